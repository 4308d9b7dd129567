#pragma once
// What the display object keeps for the extras: the extras menu, the picture gallery and
// its viewer, the music room, the scene replay list and the hidden list. Their hit ids
// and layers, and the unlock rule of the gallery.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/SpriteScene.h"
#include "host/Geometry.h"
#include "records/SeenPictures.h"
#include "screens/ExtrasTables.h"
#include "screens/ImagePart.h"

enum ExtrasHit : uint32_t {
  HIT_EXTRAS_REPLAY = 3000,
  HIT_EXTRAS_GALLERY = 3001,
  HIT_EXTRAS_RETURN = 3002,
  HIT_GALLERY_FIRST_PAGE = 4000,   // + page
  HIT_GALLERY_FIRST_ENTRY = 4100,  // + entry, unlocked entries only
  HIT_GALLERY_RETURN = 5000,
  HIT_FIRST_TRACK = 5100,  // + track
  HIT_MUSIC_ROOM = 5200,
  HIT_FIRST_REPLAY_SCENE = 5500,   // + scene
  HIT_FIRST_REPLAY_ENDING = 5600,  // + ending
  HIT_REPLAY_RETURN = 5700,
  HIT_HIDDEN_RETURN = 6100,       // reserved: the hidden list has no entries
  HIT_FIRST_HIDDEN_ENTRY = 6200,  // reserved, 15 ids
};
constexpr uint32_t kHiddenEntryHitCount = 15;

// Layers of the extras on the main scene.
enum ExtrasLayer : uint32_t {
  Z_EXTRAS_BASE = 100,
  Z_EXTRAS_PICTURE = 200,  // buttons' hover faces, thumbnails, titles, scene images
  Z_EXTRAS_MARK = 300,     // entry and scene frames, the page highlight, endings
  Z_EXTRAS_ENDING_HOVER = 301,
  Z_MUSIC_PANEL = 400,
  Z_EXTRAS_LABEL = 500,  // return buttons, the track mark
  Z_MUSIC_BUTTON = 1000,
  Z_VIEWER_PICTURE = 100,
  Z_VIEWER_CHARACTER = 101,
};

// The extras menu's parts, in loading order: the base, then hover and pressed faces.
enum ExtrasMenuPart : uint32_t {
  EXTRAS_MENU_BASE = 0,
  EXTRAS_MENU_REPLAY = 1,   // sct_reply, then clc_reply
  EXTRAS_MENU_GALLERY = 3,  // sct_cg, clc_cg
  EXTRAS_MENU_RETURN = 5,   // sct_rtn, clc_rtn
  EXTRAS_MENU_PART_COUNT = 7,
};

// The music-room button's faces: list closed (hover, pressed), then list open.
enum MusicButtonPart : uint32_t {
  MUSIC_BUTTON_CLOSED_HOVER = 0,
  MUSIC_BUTTON_CLOSED_PRESSED = 1,
  MUSIC_BUTTON_OPEN_HOVER = 2,
  MUSIC_BUTTON_OPEN_PRESSED = 3,
  MUSIC_BUTTON_PART_COUNT = 4,
};
constexpr uint32_t kMusicPanelFrameCount = 9;
// The group of the music-room button and the music panel; null in StartMode 2, which has neither.
const std::string* MusicPanelGroup(uint32_t startMode);

enum GalleryEntryState : uint8_t {
  GALLERY_ENTRY_NONE = 0,
  GALLERY_ENTRY_UNLOCKED = 1,
  GALLERY_ENTRY_LOCKED = 2,
};

// What the seen lists unlock on one page: each entry's state and which variants were seen.
struct GalleryUnlocks {
  uint8_t state[kGalleryEntryCount] = {};
  uint8_t variantSeen[kGalleryEntryCount][kGalleryVariantCount] = {};
};

// The entries of the page: false (all reset) for a page that does not exist and for an
// entry of an unknown kind. A variant is seen when any record of its kind's list has its
// picture as the key and, unless the variant's label is empty, its label.
bool CheckGalleryUnlocks(const GalleryTable& table, const std::vector<NamePairRecord>& eventSeenList,
                         const std::vector<NamePairRecord>& characterSeenList, uint32_t page, GalleryUnlocks& out);

struct GalleryPageButton {
  uint8_t used = 0;
  CImagePart normal;
  CImagePart selected;
};

struct GalleryEntrySlot {
  uint8_t state = GALLERY_ENTRY_NONE;
  CImagePart thumbnail;
  uint8_t variantSeen[kGalleryVariantCount] = {};
  RECT selectRect{};
};

struct MusicTrackSlot {
  uint8_t used = 0;
  RECT markRect{};
  RECT hitRect{};
};

struct ReplaySceneSlot {
  uint8_t unlocked = 0;
  CImagePart image;
  RECT selectRect{};
};

struct ReplayEndingSlot {
  uint8_t unlocked = 0;
  CImagePart normal;
  CImagePart selected;
  CImagePart pressed;
};

struct ExtrasScreenState {
  // The tables the screens follow: the game's, unless a test gives others.
  const GalleryTable* gallery = &GameGalleryTable();
  const MusicTrackTable* music = &GameMusicTrackTable();
  const ReplayTable* replay = &GameReplayTable();

  // Extras menu.
  CImagePart menu[EXTRAS_MENU_PART_COUNT];

  // Gallery and viewer.
  CImagePart background;
  CImagePart hoverFrame;
  CImagePart pressedFrame;
  uint32_t frameSpriteId = kNoSpriteId;  // the entry frame, drawn into the entry's rectangle
  GalleryPageButton pages[kGalleryPageCount];
  GalleryEntrySlot entries[kGalleryEntryCount];
  int32_t hoveredEntry = -1;  // the selected id the frame was last drawn for
  bool hoveredPressed = false;  // and whether it was drawn pressed
  uint32_t shownPage = 0;     // the page whose highlight is shown
  CImagePart viewerPicture;
  CImagePart viewerCharacter;
  CImagePart returnHover;
  CImagePart returnPressed;
  uint32_t returnSpriteId = kNoSpriteId;

  // Music room.
  CImagePart musicButton[MUSIC_BUTTON_PART_COUNT];
  uint32_t musicButtonSpriteId = kNoSpriteId;
  int32_t shownTitle = -1;
  CImagePart titles[kMusicTrackCount];
  MusicTrackSlot tracks[kMusicTrackCount];
  CImagePart mark;
  CImagePart panelFrames[kMusicPanelFrameCount];
  uint32_t panelSpriteId = kNoSpriteId;
  uint32_t frameCounter = 0;

  // Scene replay.
  ReplaySceneSlot scenes[kReplaySlotCount];
  ReplayEndingSlot endings[kReplaySlotCount];
  CImagePart wallpaper;
  CImagePart sceneHover;
  CImagePart scenePressed;
  CImagePart replayReturnHover;
  CImagePart replayReturnPressed;
  uint32_t sceneFrameSpriteId = kNoSpriteId;
  uint32_t replayReturnSpriteId = kNoSpriteId;
  int32_t lastScene = -1;
  int32_t lastEnding = -1;
  bool replayHoverPressed = false;  // the last frame drew the pressed faces

  // Hidden list: never filled in this game.
  CImagePart hiddenParts[3];
  CImagePart hiddenEntries[30];
};
