#pragma once
// The one display object: the scenes every frame is composed from, the screen-size images,
// the picture archives, the picture slots, the message window and the text area.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/AnimeArchive.h"
#include "graphics/AnimeImage.h"
#include "graphics/Image.h"
#include "graphics/ImageArchive.h"
#include "graphics/MaskArchive.h"
#include "graphics/SpriteScene.h"
#include "graphics/TextRenderer.h"
#include "graphics/Transition.h"
#include "host/Geometry.h"
#include "host/Glyphs.h"
#include "records/BacklogRecord.h"
#include "records/Font.h"
#include "records/ScriptRecords.h"
#include "records/SettingsRecords.h"
#include "screens/ChoiceLayout.h"
#include "screens/ConfigScreen.h"
#include "screens/ExtrasScreen.h"
#include "screens/ImagePart.h"
#include "screens/LayoutTables.h"
#include "screens/MapScreen.h"
#include "screens/SimScreen.h"
#include "screens/TitleLayouts.h"

namespace host {
class Window;
}
class CInputState;
struct PictureSaveRec;

// Layers of the scenes; a sprite is drawn after every sprite of a lower layer.
enum ZOrder : uint32_t {
  Z_BACKGROUND = 0,  // picture scene: background slot; main scene: the base sprite
  Z_CHARACTER = 100,
  Z_EVENT = 200,
  Z_WINDOW_BASE = 100,
  Z_NAME_FRAME = 101,
  Z_MESSAGE_TEXT = 200,
  Z_CLICK_WAIT = 201,
  Z_TEXT_AREA_TINT = 800,
  Z_TEXT_AREA_TEXT = 900,
  Z_WINDOW_BUTTON_HOVER = 2001,
  // overlay scene: the save and load screens
  Z_SAVE_BASE = 0,
  Z_SAVE_HEADING = 100,
  Z_SAVE_THUMBNAIL = 200,
  Z_SAVE_TAB = 300,
  Z_SAVE_TEXT = 400,
  Z_SAVE_NEW = 500,
};

// The picture slots.
enum PictureSlot : uint8_t {
  SLOT_BACKGROUND = 0,
  SLOT_CHARACTER = 1,
  SLOT_EVENT = 2,
};

// Bytes of the menu masks: 0 saving allowed, 1 loading allowed, 2 skipping allowed.
using WindowButtonFlags = uint32_t;

// The save and load screens: ten pages of ten rows.
constexpr uint32_t kSavePageCount = 10;
constexpr uint32_t kSaveRowCount = 10;
constexpr uint32_t kSaveTabHit = 2100;  // + page
constexpr uint32_t kSaveRowHit = 2110;  // + row

// Persistent flags of the added data: 30 both update archives are open, 31 the player uses them.
constexpr uint32_t kUpdateArchivesOpenFlag = 30;
constexpr uint32_t kUseUpdateArchivesFlag = 31;

class CScreen {
 public:
  CScreen();
  ~CScreen();
  CScreen(const CScreen&) = delete;
  CScreen& operator=(const CScreen&) = delete;

  // ---- Life (screens/Screen.cpp, screens/ScreenReset.cpp) ----
  // Opens the archives, makes the screen images and loads the message window of windowSet.
  bool InitScreen(host::Window* window, CDibImage* virtualScreen, uint32_t windowSet);
  bool HasUpdateArchives() const;
  void ResetAll();
  void ReleaseAll(CInputState* input);
  // The bare game screen: black, empty text and name sprites, no window, no hit areas.
  // False when there is no virtual screen.
  bool RebuildBaseScreen(CInputState* input, uint32_t startMode);

  // ---- Parts and sprites (screens/Screen.cpp) ----
  // The entry index, -1 (and no pixels) when nothing matches; the update archive first
  // when the added data is in use.
  int32_t LoadPart(CImageArchive* archive, const char* group, const char* name, CMemImage* image);
  bool LoadAnime(CAnimeArchive* archive, const char* name, CAnimeImage* anime);
  // Picture-scene parts: clear, load, and show on the layer.
  bool LoadPartSprite(CImageArchive* archive, const char* group, const char* name, uint32_t layer, CImagePart* part);
  // The new sprite's id; -1 when the part already has one.
  int32_t CreatePartSprite(CImagePart* part, uint32_t layer);
  void ClearPart(CImagePart* part);
  // Background fill colour 0..2 (black, black, white); other indexes are refused.
  void SetBgColor(uint8_t index);
  // Take a sprite down; ids 0 and -1 are none.
  void ReleaseSprite(uint32_t* spriteId);
  void ReleaseOverlaySprite(uint32_t* spriteId);
  // Transparent black over the rectangle (screen coordinates).
  void ClearImageRect(RECT rect, CImage* image);

  // ---- Fonts and colours (screens/MessageWindow.cpp) ----
  bool CreateFonts(host::Window* window, LogFont font);
  void SelectFont(uint32_t id);
  void SetTextColor(ColorRef colour);
  void SetBacklogTextColor(ColorRef colour);
  void SetTextShadow(bool shadow);
  void SetGlyphFormat(uint32_t format);
  void ClearTextImage();

  // ---- Message window (screens/MessageWindow.cpp) ----
  // False (nothing changed) for a window set outside 0..2.
  bool LoadMessageWindow(uint32_t windowSet);
  void SetWindowBaseMode(uint32_t mode);
  void SelectWindowBase(const char* speaker, uint32_t startMode);
  void ShowNamePlate(const char* name, uint32_t startMode);
  bool IsSameSpeaker(const char* speaker) const;
  // One frame of the typewriter; true when the whole text is drawn.
  bool DrawMessageTypewriter(host::Window* window, const char* text, uint8_t speed, uint32_t startMode);
  bool DrawMessage(host::Window* window, const char* text, uint32_t startMode);
  // Mode 0 wrapped, 1 one line centred, 2 one line with even gaps.
  int32_t DrawTextInRect(const char* text, RECT rect, uint8_t mode, uint32_t* spriteId, CImage* image);
  int32_t DrawTextUpToInRect(const char* text, int32_t n, RECT rect, uint32_t* spriteId, CImage* image);
  void ReleaseMessageWindow(CInputState* input);

  // ---- Window buttons (screens/MessageWindow.cpp) ----
  void RegisterWindowButtons(host::Window* window, CInputState* input, WindowButtonFlags flags);
  void UnregisterWindowButtons(CInputState* input);
  bool UpdateWindowButtons(host::Window* window, CInputState* input, WindowButtonFlags flags);

  // ---- Click-wait icon and hidden-window view (screens/MessageWindow.cpp) ----
  void StepClickWaitIcon(uint32_t startMode);
  void HideClickWaitIcon(host::Window* window);
  void OpenHiddenWindowView(host::Window* window);
  bool RenderHiddenWindowView(host::Window* window);
  void CloseHiddenWindowView(host::Window* window);

  // ---- Text area (screens/TextArea.cpp) ----
  void SetTextArea(host::Window* window, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb,
                   CInputState* input);
  void EndTextArea();
  bool HasTextArea() const;
  void BeginTextAreaFade(host::Window* window, uint8_t frames);
  bool StepTextAreaFade(host::Window* window);
  void CreateTextAreaSprite(const char* text);
  bool DrawTextAreaTypewriter(host::Window* window, const char* text, uint8_t speed);
  bool DrawTextAreaMessage(host::Window* window, const char* text);
  void ClearTextAreaText();
  uint32_t DrawTextChar(const char* text, uint32_t n, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        CImage* image);
  void DrawTextCounted(const char* text, RECT rect, CImage* image);

  // ---- Backlog screen (screens/BacklogScreen.cpp) ----
  // The pages read so far over the whole screen, with its buttons and their hit areas;
  // built once the opening animation has played.
  void LoadBacklogScreen(host::Window* window, CInputState* input, uint32_t startMode);
  // One frame: hover images and voice icons, and the eight rows from record firstLine
  // down when firstLine changed. Always false.
  bool DrawBacklogPage(host::Window* window, CInputState* input, const std::vector<BacklogRecord>& backlog,
                       int32_t firstLine, uint32_t startMode);
  // Every sprite and image of the backlog screen taken down and released.
  void ReleaseBacklogScreen();

  // ---- Picture slots, display state and thumbnail (screens/PictureSlots.cpp, screens/DisplayState.cpp) ----
  // Shows the picture in slot 0..2 (PictureSlot); PictureResult bits. Other slots: 0.
  uint8_t ShowPicture(const std::string& group, const std::string& name, uint8_t slot);
  // Slot 0 becomes the fill colour (indexes outside the table are refused); 1 and 2 empty.
  void ClearPicture(uint8_t slot, uint32_t colourIndex);
  void GetBgName(std::string* group, std::string* name) const;
  void GetChrName(std::string* group, std::string* name) const;
  void GetEventName(std::string* group, std::string* name) const;
  // The three slot records and the date display's names (kDateOverlayNamesSize bytes).
  void ExportDisplayState(PictureSaveRec* bg, PictureSaveRec* chr, PictureSaveRec* event, char* dateNames) const;
  // width x height pixels 0xAARRGGBB of the whole screen; false without a virtual screen.
  bool MakeThumbnail(host::Window* window, uint32_t width, uint32_t height, uint32_t* pixels);

  // ---- Fades and wipes (screens/Fades.cpp) ----
  // Each takes the frame count of the fade (0 counts as 1). The transition: the current
  // screen, then the new pictures under the plain message window; clearText empties the text.
  void BeginTransition(uint8_t frames, uint8_t clearText);
  // From the current screen to an opaque colour.
  void BeginFadeToColor(uint32_t argb, uint8_t frames);
  // From the current screen to it with the main scene's pending changes.
  void BeginSceneFade(uint8_t frames);
  // The named mask of "Image/mask_c.dat" for the next wipe; false (and no mask) when it
  // cannot be loaded.
  bool LoadTransitionMask(const std::string& name);
  // A transition, then the wipe of effect 0..5 (mask blend, threshold, slide right, left,
  // down, up) from startStep; false for a larger effect (the images are composed all the same).
  bool BeginMaskTransition(uint8_t effect, uint32_t startStep, uint8_t frames, uint8_t clearText);
  // One frame of the running fade, presented in strips; true once it is complete. A skip
  // ends it at once on the new screen.
  bool CrossFadeStep(host::Window* window);
  bool CrossFadeStepOrSkip(host::Window* window, uint8_t skip);
  bool ExtrasCrossFadeStep(host::Window* window, uint8_t skip);
  bool SystemCrossFadeStep(host::Window* window, uint8_t skip);
  // Mode 1 the wipe, any other the cross-fade, neither marking the main scene.
  bool MapCrossFadeStep(host::Window* window, uint8_t mode, uint8_t skip);
  // One frame of the wipe; skip 1 ends it on the new screen.
  bool MaskTransitionStep(host::Window* window, uint8_t skip);

  // ---- Screen animations (screens/ScreenAnimes.cpp) ----
  // Each plays in the first animation slot on the main scene; a name that is not in the
  // archives plays nothing, and the step then ends at once.
  void PlayLogoAnime(host::Window* window);  // "LOGO" on an emptied main scene
  void PlayAnime(host::Window* window, const char* name);  // on an emptied main scene
  void ReplaceAnime(host::Window* window, const char* name);
  bool PlaySceneAnime(const char* name);  // over the scene
  void PlayBacklogOpenAnime(host::Window* window, CInputState* input, uint32_t startMode);
  void PlayBacklogCloseAnime(CInputState* input, uint32_t startMode);
  // One 33 ms tick; restart 1 moves on to the next step at once. True after the last step.
  bool StepFullScreenAnime(host::Window* window, uint8_t restart);
  // The same, and at the animation's mark step the new pictures appear under it.
  bool StepSceneAnime(host::Window* window, uint8_t restart);
  void RemoveFullScreenAnime(host::Window* window);
  void RemoveSceneAnime();
  void RemoveBacklogAnime(host::Window* window);

  // ---- Extras: menu, gallery and viewer, music room, scene replay, hidden list
  //      (screens/ExtrasMenu.cpp, screens/Gallery*.cpp, screens/CgViewer.cpp, screens/MusicRoom.cpp,
  //      screens/MusicPanel.cpp, screens/SceneReplay.cpp) ----
  // Each build empties both scenes, loads its parts and composes the screen into the new
  // image for a cross-fade of fadeFrames from the screen as it is (ExtrasCrossFadeStep).
  void BuildExtrasMenu(host::Window* window, uint32_t startMode, uint8_t fadeFrames);
  void RegisterExtrasMenuHits(host::Window* window, CInputState* input);
  // The selected button's hover face, or its pressed face while the decide code is down or
  // let go this frame; then the frame rendered.
  void UpdateExtrasMenuHover(host::Window* window, CInputState* input);
  void ReleaseExtrasMenu(host::Window* window, CInputState* input);
  // The gallery's page with the entries the seen lists unlock; the music-room button
  // (StartMode 0 and 1) or, with tracks, the track list built in (StartMode 2).
  void BuildGallery(host::Window* window, const std::vector<NamePairRecord>& eventSeenList,
                    const std::vector<NamePairRecord>& characterSeenList, int32_t currentTrack, uint32_t page,
                    uint32_t startMode, uint8_t fadeFrames);
  void BuildGalleryWithTracks(host::Window* window, const std::vector<NamePairRecord>& eventSeenList,
                              const std::vector<NamePairRecord>& characterSeenList, int32_t currentTrack,
                              uint32_t page, uint32_t startMode, uint8_t fadeFrames);
  void RegisterGalleryHits(host::Window* window, CInputState* input);
  void RegisterGalleryWithTracksHits(host::Window* window, CInputState* input);
  // One frame: entry frame, page highlight, track title, return button and the music
  // button or track mark; then the frame rendered.
  void StepGallery(host::Window* window, CInputState* input, int32_t currentTrack, uint32_t page);
  void StepGalleryWithTracks(host::Window* window, CInputState* input, int32_t currentTrack, uint32_t page);
  void CloseGallery(host::Window* window, CInputState* input);
  void CloseGalleryWithTracks(host::Window* window, CInputState* input);
  // For the viewer: the same, but the entries keep their states and seen variants.
  void CloseGalleryForViewer(host::Window* window, CInputState* input);
  void CloseGalleryWithTracksForViewer(host::Window* window, CInputState* input);
  // The first seen variant of the entry from *variant on, full screen, with its cross-fade
  // prepared; *variant becomes the one after it. False (nothing changed) when none is left.
  bool ShowNextCgVariant(host::Window* window, uint32_t page, uint32_t entry, uint32_t* variant, uint8_t fadeFrames);
  void CloseCgViewer(host::Window* window);

  // Music room: the track list, shared by the panel and the gallery with tracks.
  void LoadTrackTitles();
  void ReleaseTrackTitles();
  // The title of the track shown at its place when it has one; a track outside the list none.
  void ShowTrackTitle(int32_t track);
  void LoadTrackRects();
  void RegisterTrackHits(CInputState* input);
  void RemoveTrackHits(CInputState* input);
  void UpdateTrackHover(int32_t id, bool pressed);
  void LoadTrackMark();
  void ReleaseTrackMark();
  void LoadMusicButton(uint32_t startMode);
  void ReleaseMusicButton();
  void RegisterMusicButtonHit(CInputState* input);
  void RemoveMusicButtonHit(CInputState* input);
  void UpdateMusicButtonHover(bool listClosed, int32_t id, bool pressed);
  // The panel over the gallery (StartMode 0 and 1): nine frames opening, nine closing.
  void OpenMusicPanel(CInputState* input, uint32_t startMode);
  bool StepMusicPanelOpen(host::Window* window, uint8_t skip);
  bool StepMusicPanelClose(host::Window* window, uint8_t skip);
  void RegisterMusicPanelHits(CInputState* input);
  void StepMusicRoom(host::Window* window, int32_t currentTrack, CInputState* input);
  void BeginCloseMusicPanel(CInputState* input);
  // The panel gone and the gallery's hit areas back.
  void FinishMusicPanel(CInputState* input);

  // Scene replay: the scenes and endings whose persistent flags are set.
  void BuildReplayList(host::Window* window, const int32_t* persistentFlags, uint32_t startMode, uint8_t fadeFrames);
  void RegisterReplayListHits(CInputState* input);
  void StepReplayList(host::Window* window, CInputState* input, uint32_t startMode);
  void CloseReplayList(host::Window* window, CInputState* input);
  // The hidden list: its base part only, none in this game.
  void BuildHiddenList(host::Window* window, uint8_t fadeFrames);
  void CloseHiddenList(host::Window* window, CInputState* input);

  // ---- Map screen (screens/MapScreen.cpp, screens/MapTransition.cpp) ----
  // The story screen down and the map with its points built into the new image, with the
  // fade or the mask wipe that brings it in prepared; true.
  bool BuildMapScreen(host::Window* window, CInputState* input, const MapMoveRecord& mapMove,
                      const std::vector<MapPointRecord>& mapPoints);
  // Hit 1000 + i on the opaque pixels of point i's hit image; false.
  bool RegisterMapHits(host::Window* window, CInputState* input);
  // One frame of the points: the selected one hovered (pressed while the decide code is
  // down) with its name; false.
  bool DrawMapEntries(host::Window* window, CInputState* input, const std::vector<MapPointRecord>& mapPoints);
  // The map as shown to the old image, the story screen back in the new one, and the
  // fade or wipe between them prepared; false.
  bool BeginMapTransition(host::Window* window, CInputState* input, const MapMoveRecord& mapMove, uint32_t startMode);
  // ---- Window choices and the choice screen (screens/WindowChoices.cpp, screens/ChoiceScreen.cpp) ----
  // The frame of count window choices (its parts from the StartMode's group), not shown yet.
  void LoadChoiceFrame(host::Window* window, uint8_t count, uint32_t startMode);
  // One frame of the frame's opening; true on the sixteenth call, with the frame open.
  bool StepChoiceFrameIn(host::Window* window);
  // The texts and hit areas 1..3 of two or three choices; any other count builds nothing.
  bool ShowWindowChoices(host::Window* window, const std::vector<ChoiceRecord>& choices, CInputState* input,
                         uint32_t startMode);
  bool UpdateWindowChoiceHover(host::Window* window, CInputState* input);
  void ResetChoiceCounters();
  // Five frames of fading; true on the fifth, with the choices taken down.
  bool StepWindowChoiceFadeOut(host::Window* window, uint32_t startMode);
  void ReleaseWindowChoices(uint32_t startMode);
  // The choice screen's buttons and the opening animation for the number of choices;
  // false after the box "選択肢数不良" for a number outside 1..10 (nothing is started).
  bool BuildChoiceLayout(const std::vector<ChoiceRecord>& choices);
  bool StepChoiceScreenOpen(host::Window* window);
  // The frame, the texts and hit areas 1..n, the opening animation gone.
  bool PlaceChoiceButtons(host::Window* window, const std::vector<ChoiceRecord>& choices, CInputState* input);
  bool UpdateChoiceScreenHover(host::Window* window, CInputState* input);
  bool StepChoiceScreenFadeOut(host::Window* window);
  void ReleaseChoiceScreen();

  // ---- Date displays (screens/DateOverlay.cpp, screens/DateEyecatch.cpp) ----
  // The corner date of the group with its month, day and weekday parts; an empty group
  // only clears it.
  void SetupDateOverlay(const std::string& group, const std::string& monthPart, const std::string& dayPart,
                        const std::string& weekdayPart);
  // One frame of the corner date while it runs; draws nothing itself.
  void StepDateOverlay();
  // Down and its images released; the names stay for a save.
  void ReleaseDateOverlay();
  void ClearDateOverlay();
  bool IsDateOverlayRunning() const { return DateOverlayFrame >= 0; }
  // The eye-catch animation over the pictures, with the first and then the second
  // wallpaper and day.
  bool SetupDateEyecatch(const std::string& firstWallpaper, uint32_t firstDay, const std::string& secondWallpaper,
                         uint32_t secondDay);
  bool StepDateEyecatch(host::Window* window, uint8_t restart);
  void ClearDateEyecatch();

  // ---- Save and load screens (screens/SaveLoadScreen.cpp, screens/SaveLoadPage.cpp) ----
  // Builds the screen of the page (0..9) over the game and prepares the 15-frame fade to it.
  bool OpenSaveLoadScreen(host::Window* window, CInputState* input, uint32_t page, uint32_t lastSlot, bool isSave,
                          uint32_t startMode);
  // Another page with a fade of frames; false (nothing done) for the current page unless force is 1.
  bool ChangeSavePage(host::Window* window, uint32_t page, uint32_t lastSlot, uint32_t startMode, uint8_t force,
                      uint8_t frames);
  void RegisterSaveLoadHits(host::Window* window, CInputState* input, uint32_t startMode);
  void DrawSaveLoadScreen(host::Window* window, CInputState* input, uint32_t startMode);
  // Takes the hit areas down and prepares the 15-frame fade back to the game screen.
  void CloseSaveLoadScreen(host::Window* window, CInputState* input);
  void ResetSaveLoadScreen(host::Window* window);
  static void MakeSaveFileName(std::string& out, uint32_t slot, uint32_t startMode);
  static bool SaveFileExists(uint32_t slot, uint32_t startMode);
  // The date ("%04d年%02d月%02d日%02d時%02d分%02d秒"), the title and the thumbnail's pixels
  // (kThumbnailWidth x kThumbnailHeight, none when its word says it is not valid); true
  // only for a file that holds the whole save image.
  static bool ReadSaveSlotInfo(uint32_t slot, uint32_t startMode, std::string& date, std::string& title,
                               std::vector<uint32_t>& thumbnail);

  CImagePart SaveBasePart;
  CImagePart SaveHeadingPart;
  CImagePart SaveTabParts[kSavePageCount];
  CImagePart SaveThumbParts[kSaveRowCount];
  CImagePart SaveNewPart;
  CDibImage SaveTextLayer;  // dates and titles, over the whole screen
  uint32_t SaveTextSpriteId = kNoSpriteId;
  uint32_t SaveScreenPage = 0;
  uint32_t SaveScreenLastSlot = 0;  // the slot with the NEW mark
  RECT SaveImageRects[kSaveRowCount]{};     // thumbnail places
  RECT SaveDataRects[kSaveRowCount]{};      // hit areas of the rows
  RECT SaveTextRects[kSaveRowCount]{};      // dates
  RECT SaveDataTextRects[kSaveRowCount]{};  // titles

  // ---- Config screen (screens/ConfigScreen.cpp) ----
  // Each build loads the layout of the StartMode onto the overlay scene and prepares a
  // 15-frame cross-fade to it: the title variant, the in-game one, or as asked.
  void BuildConfigScreen(host::Window* window, CInputState* input, const SettingsBlock* settings, uint32_t startMode);
  void BuildConfigScreenInGame(host::Window* window, CInputState* input, const SettingsBlock* settings,
                               uint32_t startMode);
  void RebuildConfigScreen(host::Window* window, CInputState* input, const SettingsBlock* settings, uint32_t startMode,
                           bool inGame);
  // Hits 2000 to 2026; the title's lack the save button and the one back to the game.
  void RegisterConfigHits(host::Window* window, CInputState* input, const SettingsBlock* settings);
  void RegisterConfigHitsTitle(host::Window* window, CInputState* input, const SettingsBlock* settings);
  // One frame: marks, hover faces, and the overlay scene rendered (its result).
  bool StepConfigScreen(host::Window* window, CInputState* input, const SettingsBlock* settings);
  bool StepConfigScreenTitle(host::Window* window, CInputState* input, const SettingsBlock* settings);
  // The marks of the settings, the preset cover, the knobs and the popup of the hovered id.
  void DrawConfigState(const SettingsBlock* settings, int32_t hoveredId);
  // The hovered button's face (pressed: its pressed face), and the title's cover.
  void UpdateConfigHover(int32_t hoveredId, bool pressed, bool inGame);
  // The rectangle of bar 0 (BGM), 1 (voice) or 2 (SE); empty for another index.
  RECT* GetVolumeBarRect(RECT* out, uint32_t index) const;
  // The hits removed and a 15-frame cross-fade back to the game screen prepared.
  void CloseConfigScreen(host::Window* window, CInputState* input);
  // The parts released, their sprite ids -1 and their sprites taken off the overlay scene.
  void ResetConfigScreen(host::Window* window);

  // ---- Management simulation (screens/Sim*.cpp) ----
  // Every operation takes the simulation's flags (the script's normal flags) where it
  // reads them; the steps follow the ScreenStep convention.
  // Parts, open and close (screens/SimScreenParts.cpp, screens/SimScreenOpen.cpp).
  void ResetSimScreen();
  void ResetSimScreenAll();
  void LoadSimScreenParts(int32_t* flags);
  void OpenSimScreen(host::Window* window, CInputState* input, int32_t* flags);
  void RedrawSimScreen(uint32_t frames, CInputState* input, int32_t* flags);
  void ReturnToSimScreen(host::Window* window, CInputState* input, uint32_t frames, int32_t* flags);
  void CloseSimScreen(host::Window* window, CInputState* input, uint32_t frames, uint32_t startMode);
  bool SimCrossFadeStep(host::Window* window, uint8_t hurry);
  // Schedule, cards, bars and numbers (screens/SimScreenDraw.cpp, screens/SimDigits.cpp).
  void DrawDigitStrip(int32_t lastCell, int32_t value, RECT size, RECT area, CMemImage* strip, uint32_t* ids,
                      uint32_t layer, bool showPlus);
  // True once the number has dropped in whole (four frames after its last cell).
  bool DrawRollingDigitStrip(int32_t lastCell, int32_t value, RECT size, RECT area, CMemImage* strip, uint32_t* ids,
                             uint32_t layer, int32_t roll, bool showPlus);
  uint32_t AddSimBarSprite(int32_t max, int32_t value, RECT area, CMemImage* bar, uint32_t layer, bool fromLeft);
  void DrawSimSchedule(int32_t* flags, bool current);
  void ReleaseScheduleSprites();
  void DrawSimParameterBars(int32_t* flags);
  void DrawSimChangeBars(int32_t* flags);
  void DrawSimNumbers(int32_t* flags);
  void DrawSimWeekday(int32_t* flags);
  void DrawSimShopRank(int32_t* flags);
  void DrawSimCards(int32_t* flags);
  void DrawCardRanks(int32_t* flags);
  void DrawPayrollCards(int32_t* flags);
  void DrawPayrollRanks(int32_t* flags);
  void DrawMovesLeft(int32_t* flags);
  void RedrawSimSchedule(int32_t* flags);
  void DrawCharRank(int32_t x, int32_t y, int32_t right, int32_t bottom, int32_t rank, uint32_t* ids, uint32_t layer);
  void ReleaseRankIcons();
  void ReleaseMovesLeftSprites();
  // Selection screens (screens/SimSelectScreen.cpp, screens/SimSelectMoves.cpp).
  void OpenCharSelect(host::Window* window, const char* anime, uint8_t frames, int32_t* flags);
  void OpenSchedule(host::Window* window, const char* anime, uint8_t frames, int32_t* flags);
  void StartSelectCloseAnime(host::Window* window, const char* anime);
  void FinishSelectScreen(host::Window* window, CInputState* input);
  void AddCardHits(CInputState* input, int32_t* flags);
  void RemoveCardHits(CInputState* input);
  void AddScheduleButtonHits(CInputState* input);
  void RemoveScheduleButtonHits(CInputState* input);
  void AddChoiceHits(CInputState* input);
  void RemoveChoiceHits(CInputState* input);
  void AddPlaceHits(CInputState* input);
  void RemovePlaceHits(CInputState* input);
  void AddPopupHits(CInputState* input);
  void RemovePopupHits(CInputState* input);
  void EnterCardSelect(CInputState* input, int32_t* flags);
  void EnterSchedule(CInputState* input, int32_t* flags);
  bool UpdateCardHighlight(host::Window* window, CInputState* input, int32_t* flags);
  bool UpdateChoiceHighlight(host::Window* window, CInputState* input, int32_t* flags);
  bool UpdateScheduleHighlight(host::Window* window, CInputState* input, int32_t* flags);
  bool UpdatePlaceHighlight(host::Window* window, CInputState* input, int32_t* flags);
  bool UpdatePopupHighlight(host::Window* window, CInputState* input, int32_t* flags);
  void StartCardToChoice(host::Window* window, CInputState* input, uint8_t frames, int32_t* flags);
  bool StepCardToChoice(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry);
  void StartCardBack(host::Window* window, CInputState* input, uint8_t frames, int32_t* flags);
  bool StepCardBack(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry);
  void StartCardToPlaceSelect(host::Window* window, CInputState* input, uint8_t frames, int32_t* flags);
  bool StepCardToPlaceSelect(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry);
  void StartPlaceSelectClose(host::Window* window, CInputState* input, uint8_t frames, int32_t* flags);
  bool StepPlaceSelectClose(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry);
  void StartPopupOpen(host::Window* window, CInputState* input, uint8_t frames, int32_t* flags);
  bool StepSimPopupFade(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry);
  void StartPopupClose(host::Window* window, CInputState* input, uint8_t frames, int32_t* flags);
  bool StepPopupClose(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry);
  // Kind 0 "choice_ok", 1 "choice_cancel", any other "choice_empty".
  void ShowSimPopup(uint8_t kind);
  void ClearPopupParts();
  void ShowChoicePanel();
  void ShowPlacePanel();
  void ReleaseChoiceSprites();
  void ReleasePlaceSelectSprites();
  // Blind, animations and the result counters (screens/SimAnime.cpp, screens/SimPlaceResult.cpp,
  // screens/SimMoneyResult.cpp).
  void StartBlindOpen();
  void StartBlindClose();
  bool StepSimAnime(host::Window* window, int32_t* flags, uint8_t restart);
  void EndSimAnime();
  void ShowClosedBlind(host::Window* window);
  bool StartEventAnime(int32_t* flags);
  bool StepEventAnime(host::Window* window, int32_t* flags, uint8_t restart);
  void EndEventAnime();
  bool StartComboAnime(int32_t* flags);
  bool StepBannerAnime(host::Window* window, int32_t* flags, uint8_t restart);
  void EndComboAnime();
  bool StepRatingAnime(host::Window* window, int32_t* flags, uint8_t restart);
  void EndSimAnimeAgain();
  void DrawSimPlace(int32_t* flags);
  bool ShowPlaceMembers(int32_t* flags);
  bool StepPlaceMembers(host::Window* window, uint32_t frames, int32_t* flags, uint8_t hurry);
  void ClearPlaceMembers();
  void ResetSimCounters();
  bool StepSimDayResult(host::Window* window, int32_t* flags, uint8_t hurry);
  void ClearDayResultNumbers(host::Window* window);
  void ShowProceedsRating(int32_t* flags);
  bool StepProceedsCounters(host::Window* window, int32_t* flags, uint8_t hurry);
  bool ShowRecordBanner(int32_t* flags);
  void EndBannerAndCloseBlind();
  void EndRatingAndShowBlind(host::Window* window);
  void ShowPayrollCards(int32_t* flags);
  bool StepPayrollOpen(host::Window* window, int32_t* flags, uint8_t restart);
  bool StepSalaryCounter(host::Window* window, int32_t* flags, uint8_t hurry);
  int32_t ComputeTotalSalary(host::Window* window, int32_t* flags);
  bool StepTotalSalaryCounter(host::Window* window, int32_t* flags, uint8_t hurry);
  void ShowSalaryRating(int32_t* flags);
  bool StepTotalAfterSalary(host::Window* window, int32_t* flags, uint8_t hurry);
  void StartSalaryBlindClose();
  bool StepPayrollClose(host::Window* window, int32_t* flags, uint8_t restart);
  void ClearSalaryScreen(host::Window* window);

  // ---- Title and start-select screens (screens/TitleScreens.cpp, screens/StartSelectScreen.cpp) ----
  // Each build empties both scenes, loads its layout, shows the picture and prepares a
  // cross-fade of ten frames from the screen as it is; CrossFadeStep runs it.
  // pictureIndex 1..9 picks that title picture, any other a random one the flags allow.
  void BuildTitleScreen(host::Window* window, int32_t pictureIndex, const int32_t* persistentFlags,
                        uint32_t startMode);
  void RegisterTitleHits(host::Window* window, CInputState* input);
  // One frame of the hover faces of the selected button; always false.
  bool UpdateTitleHover(host::Window* window, CInputState* input);
  // The start-point title's picture, badges and start points follow the unlock level.
  void BuildStartPointTitle(host::Window* window, uint32_t startMode, int32_t unlockLevel);
  void RegisterStartPointTitleHits(host::Window* window, CInputState* input, int32_t unlockLevel);
  // selectedPoint 0..4 is highlighted; always false.
  bool UpdateStartPointTitleHover(host::Window* window, CInputState* input, uint32_t selectedPoint,
                                  int32_t unlockLevel);
  // Both take every sprite down and release both part blocks; the title removes hits 126
  // to 130, the start select 126 to 129 (the start points' ids stay).
  void ReleaseTitleScreen(host::Window* window, CInputState* input);
  void BuildStartSelect(host::Window* window);
  void RegisterStartSelectHits(host::Window* window, CInputState* input);
  bool UpdateStartSelectHover(host::Window* window, CInputState* input);
  void ReleaseStartSelect(host::Window* window, CInputState* input);

  CImagePart TitleParts[kTitlePartCount];
  // The start select's last hovered id, or the start-point title's last highlighted point.
  uint32_t TitleLastShown = 0;
  CImagePart StartSelectParts[kStartSelectPartCount];

  // ---- Scenes and screen images ----
  CSpriteScene PictureScene;  // target BaseImage: the picture slots
  CSpriteScene MainScene;     // target the virtual screen: everything shown
  CSpriteScene OverlayScene;  // hidden-window view and the full-screen system screens
  CMaskArchive MaskArchive;   // "Image/mask_c.dat", entry by entry
  host::Window* Window = nullptr;
  CDibImage* TargetScreen = nullptr;  // the virtual screen, owned by the game
  CDibImage OldImage;
  CDibImage NewImage;
  CDibImage BaseImage;  // the pictures alone
  uint32_t BaseSpriteId = kNoSpriteId;
  CAnimeImage AnimeSlots[2];
  CTransition Transition;  // the masked wipe
  uint32_t AnimeId = kNoSpriteId;  // the main scene's animation of the first slot while one plays
  int32_t AnimeCountdown = 0;      // milliseconds left of the current step
  uint32_t AnimeStep = 0;          // the next step

  // ---- Archives ----
  CImageArchive BackArchive;
  CImageArchive ChrArchive;
  CImageArchive EventArchive;
  CImageArchive SysArchive;
  CAnimeArchive AnimeArchive;
  CImageArchive UpdateArchive;
  CAnimeArchive UpdateAnimeArchive;
  int32_t* PersistentFlagsRef = nullptr;  // the settings' persistent flags, borrowed

  // ---- Picture slots ----
  CImagePart BgPart;
  CImagePart EventPart;
  CImagePart ChrPart;

  // ---- Text ----
  CDibImage TextImage;        // transparent; message text, names and choice texts
  uint32_t NameSpriteId = kNoSpriteId;
  uint32_t TextSpriteId = kNoSpriteId;
  LogFont MessageFont{};
  ColorRef TextColor = 0;
  ColorRef BacklogTextColor = 0;
  CTextRenderer TextRenderer;

  // ---- Message window ----
  CImagePart NameFramePart;
  CImagePart WindowBaseParts[kWindowBaseCount];  // the base sprite, whichever it shows, is [0].SpriteId
  CMemImage WindowButtonImages[2 * kWindowButtonCount];
  uint32_t WindowButtonHoverIds[kWindowButtonCount];

  // ---- Fades and typewriters ----
  uint8_t FadeFrames = 0;
  int32_t FadeCounter = 0;
  int32_t TypewriterTicks = 0;
  int32_t TypewriterChars = 0;
  // The renderer's stop offset of the last character drawn, -1 before the first: a box
  // that is full stops it advancing.
  int32_t TypewriterStop = -1;

  // ---- Window state ----
  uint32_t WindowBaseMode = 0;  // 0 by speaker, 1..3 base1..base3, for one message
  uint8_t MessageWindowUp = 0;

  // ---- Text area ----
  RECT TextAreaRect{};
  uint32_t TextAreaFillSpriteId = kNoSpriteId;
  uint32_t TextAreaColor = 0;

  // ---- Backlog screen ----
  static constexpr uint32_t kBacklogRows = 8;
  static constexpr uint32_t kBacklogPartCount = 17;
  CDibImage BacklogImage;  // names and texts of the rows
  uint32_t BacklogLineSpriteIds[2 * kBacklogRows];  // row k: name 2k, text 2k + 1
  int32_t BacklogShownFirst = -1;  // the first line drawn last time; -1 draws again
  // The base picture, then seven buttons' hover and pressed faces (a button's hover sprite
  // is kept in its pressed part), then the voice icon's two faces.
  CImagePart BacklogParts[kBacklogPartCount];
  uint32_t BacklogIconIds[kBacklogRows];
  RECT BacklogLineRects[kBacklogRows]{};  // the rows' hit areas, where their icons stand

  // ---- Click-wait icon ----
  uint32_t ClickWaitFrame = 0;
  CImagePart ClickWaitParts[kClickWaitSlotCount];  // the icon sprite is [0].SpriteId

  // ---- Extras and map ----
  ExtrasScreenState Extras;
  MapScreenState Map;
  // ---- Window choices and the choice screen ----
  CImagePart ChoiceFrameParts[kChoiceFramePartCount];  // the hover bar's sprite is [0], the frame's [1]
  uint8_t ChoiceCount = 0;
  uint32_t ChoiceTextSpriteIds[kWindowChoiceRows] = {kNoSpriteId, kNoSpriteId, kNoSpriteId};
  CImagePart ChoiceScreenParts[kChoiceScreenPartCount];  // button k: [3k-3] its hover sprite, [3k-2] sct, [3k-1] clc
  uint32_t ChoiceScreenTextIds[kChoiceScreenButtons] = {kNoSpriteId, kNoSpriteId, kNoSpriteId, kNoSpriteId,
                                                        kNoSpriteId, kNoSpriteId, kNoSpriteId, kNoSpriteId,
                                                        kNoSpriteId, kNoSpriteId};

  // ---- Date displays ----
  static constexpr uint32_t kDateFrameCount = 16;
  int32_t DateOverlayFrame = -1;  // -1 while no corner date runs
  CImagePart DateFrameParts[kDateFrameCount];  // the frame's sprite is [0]
  CImagePart DateParts[6];  // page, "NULL", month, day, weekday, digit strip
  uint32_t DateDigitSpriteIds[2] = {kNoSpriteId, kNoSpriteId};  // ones, tens
  RECT DateCellRect{};
  RECT DateOnesRect{};
  RECT DateTensRect{};
  CImagePart EyecatchParts[3];  // first wallpaper, second wallpaper, numerals
  uint32_t EyecatchDigitIds[3] = {kNoSpriteId, kNoSpriteId, kNoSpriteId};
  int32_t EyecatchFirstDay = 0;
  int32_t EyecatchSecondDay = 0;

  // ---- Config screen ----
  ConfigScreenState Config;

  // ---- Management simulation ----
  SimScreenState Sim;

 private:
  bool UsesUpdateArchives() const;
  // Every id kept for a sprite of the scene: call whenever the scene is emptied, since the
  // scene hands the same ids out again.
  void ForgetMainSceneIds();
  void ForgetPictureSceneIds();
  // Both scenes emptied of animations and sprites, and the animation slots cleared.
  void ClearScenes();
  // The slots emptied, the background's fill back to black.
  void ResetPictureSlots();
  // A sprite showing the rectangle of TextImage at the same place.
  uint32_t AddTextSprite(uint32_t layer, const RECT& rect);
  // A typewriter frame's end: the next tick, and whether the text is complete.
  bool AdvanceTypewriter(bool drew, int32_t stop, const char* text, uint8_t speed);
  // The rectangle cut to the screen; empty when it is inverted or off the screen.
  RECT ClipToScreen(const RECT& rect) const;
  // The part of the rectangle on the screen is redrawn by the main scene's next render.
  void MarkDirty(const RECT& rect);

  // Choices and dates (screens/WindowChoices.cpp, screens/ChoiceScreen.cpp, screens/Date*.cpp).
  void ForgetChoiceAndDateIds();
  void TakeDownDateOverlay();
  void TakeDownEyecatchSprites();
  void ClearWindowChoiceRows(uint32_t startMode);
  void ClearChoiceScreenTexts();

  // Backlog (screens/BacklogScreen.cpp).
  void ForgetBacklogIds();
  void TakeDownBacklogHovers();

  // Fades (screens/Fades.cpp).
  enum class FadeEnd { kPictures, kPicturesAndOverlay, kNothingMarked };
  void CopyScreenInto(CDibImage& image);
  void MarkWholeScreenDirty();
  // The screen before and after a change of pictures into the old and new images.
  void ComposePictureChange(uint8_t clearText, bool forMask);
  // Every 4-row strip of the new image (over the old one at the opacity) to the screen
  // and the window.
  void DrawStrips(host::Window* window, bool withOld, uint8_t opacity);
  bool CrossFade(host::Window* window, bool skip, FadeEnd end);
  bool Wipe(host::Window* window, uint8_t skip, bool marks);

  // Extras (screens/ExtrasParts.cpp and the extras' files).
  void ForgetExtrasSpriteIds();
  // The common start of an extras build: the screen as it is kept for the fade, both
  // scenes emptied; and its end: the main scene composed into the new image, the fade set.
  void BeginExtrasBuild();
  void FinishExtrasBuild(uint8_t fadeFrames);
  // Part from the system archive; false when it has no entry.
  bool LoadSysPart(CImagePart& part, const std::string& group, const std::string& name);
  bool LoadSysPart(CImagePart& part, const NamedPart& named) {
    return LoadSysPart(part, named.group.c_str(), named.name.c_str());
  }
  // A rect-only part's rectangle; empty when the archive has none.
  RECT ReadSysRect(const NamedPart& named);
  // Its sprite down and its picture released.
  void ReleaseExtrasPart(CImagePart& part);
  // Shown at its own place (nothing for a part without pixels).
  void ShowExtrasPart(CImagePart& part, uint32_t layer);
  // A sprite of the part's picture at the rectangle, its top-left at the rectangle's.
  uint32_t DrawPartInto(CImagePart& part, const RECT& rect, uint32_t layer);
  // The decide code held, or let go this frame.
  static bool DecideHeldOrReleased(CInputState* input);
  void BuildGalleryScreen(const std::vector<NamePairRecord>& eventSeenList,
                          const std::vector<NamePairRecord>& characterSeenList, int32_t currentTrack, uint32_t page,
                          uint32_t startMode, uint8_t fadeFrames, bool withTracks);
  void ReleaseGalleryParts(bool resetEntries);
  void RemoveGalleryHits(CInputState* input, bool withTracks);
  void StepGalleryCommon(CInputState* input, int32_t currentTrack, uint32_t page, bool pressed);
  void DrawGalleryReturnFace(int32_t selected, bool pressed);
  void ShowPanelFrame(host::Window* window);
  void ReleaseReplayParts();
  void ForgetMapSpriteIds();
  void ReleaseMapParts();
  // Hit areas, animations, sprites and the map's parts gone from the main scene.
  void ClearMapScene(CInputState* input);
  // The map's wipe prepared from the record (none for an inactive record).
  void PrepareMapWipe(const MapMoveRecord& mapMove);
  // Title screens (screens/TitleScreens.cpp).
  // The common start of the three builds: both scenes and both part blocks emptied, the
  // parts of the group loaded by their indexes (names[i] null leaves part i empty), the
  // screen as it is kept for the fade and the picture, part 0, put on the scene.
  void BeginTitleBuild(const char* group, const char* const* names, uint32_t count, CImagePart* parts);
  // The screen the scene makes in the new image, and the fade to it.
  void FinishTitleBuild();
  void ReleaseTitleParts();
  void ForgetTitleSpriteIds();
  // Hover faces of the buttons: the selected one's pressed face while the decide code is
  // down or let go this frame, else its hover face; the others none.
  void DrawButtonFaces(CImagePart* parts, const TitleButton* buttons, uint32_t count, uint32_t layer,
                       CInputState* input);
  void RegisterButtons(CInputState* input, CImagePart* parts, const TitleButton* buttons, uint32_t count);
  // The title screens' release: every sprite down unmarked, both blocks, hits first..last.
  void ReleaseTitleLayout(CInputState* input, uint32_t firstHit, uint32_t lastHit);

  // Screen animations (screens/ScreenAnimes.cpp).
  void StartAnime(const char* name);
  void EmptyMainScene();
  bool StepAnime(host::Window* window, uint8_t restart, bool recomposeAtMark);

  // The text layer and rows of a page: rectangles, thumbnails, dates and titles.
  void BuildSavePage(uint32_t page, uint32_t startMode);
  void PlaceSavePageSprites(uint32_t page, uint32_t lastSlot, uint32_t startMode);
  // Every sprite of the save and load screens' parts taken down from the overlay scene.
  void ForgetSaveLoadSprites();

  bool saveRowShown_[kSaveRowCount] = {};  // the row's slot file exists

  // Config screen (screens/ConfigScreen.cpp).
  void BuildConfigLayout(const SettingsBlock* settings, uint32_t startMode, bool inGame);
  void RegisterConfigHitsOf(CInputState* input, bool inGame);
  bool StepConfig(host::Window* window, CInputState* input, const SettingsBlock* settings, bool inGame);
  // A config sprite of the image at the rectangle's top-left, the image's own size unless
  // the rectangle gives one.
  uint32_t AddConfigSprite(uint32_t layer, CImagePart& part, int32_t x, int32_t y, int32_t w, int32_t h);

  // ---- Management simulation helpers (screens/Sim*.cpp) ----
  // The whole screen marked dirty and the main scene composed into the image.
  void ComposeMainSceneInto(CDibImage& image);
  // The main screen's contents: base, schedule, bars, numbers, weekday and shop rank.
  void DrawSimBoard(int32_t* flags);
  // The cards (and their ranks) of the heroines, one per slot.
  void DrawCardsOf(const int* heroines, int count);
  void DrawRanksOf(const int* heroines, int count, int32_t* flags);
  // The place, the deck and every card taken off the stage.
  void ReleaseStage();
  // The selection screens' common board: the main screen's contents and the cards.
  void BuildSelectionBoard(uint8_t frames, int32_t* flags);
  // The main simulation screen, composed into NewImage for the cross-fade.
  void BuildSimMainScreen(int32_t* flags);
  // The hit areas, animations and sprites of the main scene gone.
  void ClearSimScene(CInputState* input);
  // The story's message text and window taken down, its pictures cleared to black.
  void ReleaseStoryWindow(CInputState* input);
  void ClearStoryPictures(CInputState* input);
  // A sprite of the part at the rectangle, the picture's top-left at the rectangle's.
  uint32_t AddSimPartSprite(uint32_t layer, SimPart part, const RECT& rect, uint8_t opacity = 255);
  uint32_t AddSimImageSprite(uint32_t layer, CMemImage& image, const RECT& rect, uint8_t opacity = 255);
  // A sprite of the part at its own place; none for a part the archive lacks.
  uint32_t AddSimWholeSprite(uint32_t layer, SimPart part, uint8_t opacity = 255);
  // The animation bound to the main scene in place of whatever the slot showed; first
  // shows its first step at once.
  void StartSimAnime(SimAnime& anime, uint32_t slot, const char* name, uint32_t layer, bool first);
  bool StepAnime(host::Window* window, SimAnime& anime, uint8_t restart);
  void RemoveSimAnime(SimAnime& anime);
  void ReleaseBlindStills();
  // The card (and its rank icons) of the slot at the rectangle's top-left.
  void DrawSimCard(int slot, int heroine, const RECT& rect, uint32_t cardLayer, uint32_t rankLayer, int32_t* flags);
  void ReleaseCardSprites();
  void ReleaseMemberSprites();
  // The number in a moneyDigits row.
  void DrawMoneyNumber(SimMoneyRow row, int32_t value);
  void DrawParameterNumber(int k, int32_t value);
  void DrawParameterBar(int k, int32_t value);
  void DrawChangeBar(int k, int32_t value);
  // One fade step of a card glide: the card from one rectangle to the other (keeping the
  // size of the first), the panel fading in or out with it; true when it arrived.
  bool StepCardGlide(host::Window* window, int32_t* flags, SimPart panel, const RECT& from, const RECT& to,
                     bool fadeIn, uint8_t hurry);
  void ReturnCardToBoard(int32_t* flags);

  bool updateArchiveOpen_ = false;
  bool updateAnimeArchiveOpen_ = false;
};
