#pragma once
// The game's data behind the extras: the gallery's pages and entries, the music room's
// tracks and the scene replay's scenes and endings. Names are Shift-JIS.
#include <cstdint>
#include <string>

constexpr uint32_t kGalleryPageCount = 25;
constexpr uint32_t kGalleryEntryCount = 25;
constexpr uint32_t kGalleryVariantCount = 25;
constexpr uint32_t kMusicTrackCount = 35;
constexpr uint32_t kReplaySlotCount = 20;

// A text of the tables: Shift-JIS, kept for the program's life; none reads as "". A
// pointer, not a string, so that a table starts as zeros the loader lays out: the 25
// pages of 25 entries of 25 variants cost memory only where a text is written.
class TableText {
 public:
  constexpr TableText() = default;
  constexpr TableText(const char* text) : text_(text) {}
  const char* c_str() const { return text_ ? text_ : ""; }
  bool empty() const { return !text_ || !*text_; }

 private:
  const char* text_ = nullptr;
};

// A part of the system archive by group and name; an empty group is none.
struct NamedPart {
  TableText group;
  TableText name;
  bool Empty() const { return group.empty(); }
};

enum GalleryKind : uint32_t {
  GALLERY_EVENT = 0,      // an event picture, by the event seen list
  GALLERY_CHARACTER = 1,  // a character over a background, by the character seen list
};

// One picture of an entry: its archive group and item; an empty label matches any.
struct GalleryVariant {
  TableText picture;
  TableText label;
};

struct GalleryEntryRec {
  uint32_t kind = GALLERY_EVENT;
  NamedPart background;  // kind 1 only, from the background archive
  NamedPart selectRect;  // the entry's place and hit area
  GalleryVariant variants[kGalleryVariantCount];  // up to the first empty picture
  NamedPart unlocked;
  NamedPart locked;
};

struct GalleryPageRec {
  uint32_t exists = 0;  // the pages end at the first 0
  NamedPart button;
  NamedPart selected;
  GalleryEntryRec entries[kGalleryEntryCount];
};

struct GalleryTable {
  GalleryPageRec pages[kGalleryPageCount];
};

// Track k plays music number k + 1; the tracks end at the first empty title group.
struct MusicTrackRec {
  NamedPart title;
  NamedPart hitRect;
  NamedPart markRect;
};

struct MusicTrackTable {
  MusicTrackRec tracks[kMusicTrackCount];
};

// A scene or ending of the replay list: shown while its persistent flag is not 0 and
// replayed from its label. The lists end at the first record that does not exist.
struct ReplaySceneRec {
  uint32_t exists = 0;
  uint32_t flag = 0;
  uint32_t label = 0;
  NamedPart image;
  NamedPart selectRect;
};

struct ReplayEndingRec {
  uint32_t exists = 0;
  uint32_t flag = 0;
  uint32_t label = 0;
  NamedPart normal;
  NamedPart selected;
  NamedPart pressed;
};

struct ReplayTable {
  ReplaySceneRec scenes[kReplaySlotCount];
  ReplayEndingRec endings[kReplaySlotCount];
};

// The game's own tables, built once.
const GalleryTable& GameGalleryTable();
const MusicTrackTable& GameMusicTrackTable();
const ReplayTable& GameReplayTable();
