// The game's extras data. Written here in UTF-8 and converted to Shift-JIS once.
#include "screens/ExtrasTables.h"

#include <cstdio>
#include <deque>

#include "host/Text.h"

namespace {

// The tables' texts, converted once and kept while the program runs (a deque never moves
// what it holds).
TableText Sjis(const char* utf8) {
  static std::deque<std::string> kept;
  // A short string may keep its characters inside the string object itself, so the pointer given
  // out stays good only while the element neither moves nor changes. A container that moves its
  // elements as it grows would leave earlier table texts pointing at freed memory.
  return TableText(kept.emplace_back(host::Utf8ToSjis(utf8)).c_str());
}

// The name may be a temporary from Numbered; Sjis keeps its own converted copy, so the part
// outlives it.
NamedPart Part(const char* group, const std::string& name) { return NamedPart{Sjis(group), Sjis(name.c_str())}; }

// "prefix01" for n = 1.
std::string Numbered(const char* prefix, uint32_t n) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02u", n);
  return std::string(prefix) + digits;
}

// The gallery's one page: each entry's event pictures, by group and item.
struct EntrySource {
  // Group first, then item. Pairs a row leaves out are null, and a null group ends the row; an
  // item of "" is not null and is kept.
  const char* pictures[4][2];
};
// A row's position is its entry's number: the third row fills entries[2] and uses the parts
// numbered 03, so a row put in the middle renumbers all that follow.
constexpr EntrySource kGalleryEntries[] = {
    {{{"市場", "朝"}, {"市場", "笑顔"}}},
    {{{"公園", "昼"}, {"公園", "噴水"}}},
    {{{"駅前", "昼"}, {"駅前", "夕"}}},
    {{{"商店街", "昼"}}},
    {{{"厨房", "仕込み"}, {"厨房", "試食"}}},
    {{{"厨房", "片付け"}}},
    {{{"屋上", "星空"}}},
    {{{"夜の店", "乾杯"}, {"夜の店", "記念写真"}}},
    {{{"看板", ""}}},  // any picture of the group
    {{{"夕焼け", ""}}},
};

void FillGalleryTable(GalleryTable& table) {
  // The other pages keep exists at 0, which ends the page list after this one.
  GalleryPageRec& page = table.pages[0];
  page.exists = 1;
  page.button = Part("ギャラリー2", "button/base01");
  page.selected = Part("ギャラリー2", "button/01");
  uint32_t n = 0;
  for (const EntrySource& source : kGalleryEntries) {
    // The index is taken before n grows, so the first row fills entries[0] while the names below
    // see n = 1 and give "SelectRect/01".
    GalleryEntryRec& entry = page.entries[n++];
    entry.kind = GALLERY_EVENT;
    entry.selectRect = Part("ギャラリー2", Numbered("SelectRect/", n));
    entry.unlocked = Part("ギャラリー2", Numbered("page01/", n));
    entry.locked = Part("ギャラリー2", Numbered("サムネイル/", n));
    // The variants not written here stay empty, and the first empty picture ends the entry's list
    // for the unlock check.
    for (uint32_t v = 0; v < 4 && source.pictures[v][0]; ++v) {
      entry.variants[v] = GalleryVariant{Sjis(source.pictures[v][0]), Sjis(source.pictures[v][1])};
    }
  }
}

constexpr uint32_t kSampleTrackCount = 4;

MusicTrackTable BuildMusicTrackTable() {
  MusicTrackTable table;
  for (uint32_t k = 0; k < kSampleTrackCount; ++k) {
    MusicTrackRec& track = table.tracks[k];
    track.title = Part("音楽2", Numbered("曲名/曲", k + 1));
    track.hitRect = Part("音楽2", Numbered("DrawRect/", k + 1));
    // Copies two pointers, so both parts share the same kept texts.
    track.markRect = track.hitRect;
  }
  return table;
}

// Persistent flag and label of each scene and ending.
constexpr uint32_t kSceneFlagsAndLabels[][2] = {
    {40, 1035}, {41, 31}, {42, 30}, {43, 1636}, {44, 2136}, {45, 2580}, {46, 35}, {47, 36}, {48, 37}, {49, 4197},
    {50, 40},   {51, 41}, {52, 42}, {53, 39},   {54, 38},   {55, 33},   {56, 34}, {57, 8203}, {58, 8179}};
constexpr uint32_t kEndingFlagsAndLabels[][2] = {{10, 1301}, {11, 1302}, {12, 1642}, {13, 1644},
                                                 {14, 2138}, {15, 2611}, {16, 4233}, {17, 3205},
                                                 {18, 3203}, {19, 5201}, {20, 7625}, {21, 821},
                                                 {22, 7432}, {23, 8211}, {24, 8180}, {25, 8191}};

ReplayTable BuildReplayTable() {
  ReplayTable table;
  uint32_t n = 0;
  for (const auto& source : kSceneFlagsAndLabels) {
    // With 19 scenes for 20 slots, the last record keeps exists at 0 and ends the list.
    ReplaySceneRec& scene = table.scenes[n++];
    scene = ReplaySceneRec{1, source[0], source[1], Part("リプレイ2", Numbered("scene/", n)),
                           Part("リプレイ2", Numbered("SelectRect/", n))};
  }
  // Endings are numbered from 01 again, apart from the scenes.
  n = 0;
  for (const auto& source : kEndingFlagsAndLabels) {
    ReplayEndingRec& ending = table.endings[n++];
    ending = ReplayEndingRec{1,
                             source[0],
                             source[1],
                             Part("リプレイ2", Numbered("endingbase/", n)),
                             Part("リプレイ2", Numbered("endingselect/", n)),
                             Part("リプレイ2", Numbered("endingclick/", n))};
  }
  return table;
}

}  // namespace

const GalleryTable& GameGalleryTable() {
  // Constant-initialised, so zeroed in place; only the entries filled in are ever written.
  static GalleryTable table;
  // The flag exists only to run the fill once, on the first call, directly in the static table
  // rather than through a large local copy.
  static const bool filled = (FillGalleryTable(table), true);
  (void)filled;
  return table;
}

const MusicTrackTable& GameMusicTrackTable() {
  static const MusicTrackTable table = BuildMusicTrackTable();
  return table;
}

const ReplayTable& GameReplayTable() {
  static const ReplayTable table = BuildReplayTable();
  return table;
}
