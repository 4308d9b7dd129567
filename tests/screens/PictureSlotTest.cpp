// The picture slots: showing, replacing and clearing pictures, a missing picture, the
// slot records of a save and the save thumbnail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/Text.h"
#include "screens/DisplayState.h"
#include "screens/Screen.h"
#include "tests/support/Goldens.h"
#include "tests/support/TestSupport.h"
#include "tests/support/PictureArchives.h"

namespace {

using testing_support::ArchivePicture;
using testing_support::FilledPicture;
using testing_support::WritePictureArchive;

// Runs the three picture slots (0 background, 1 character, 2 event) against real archives written
// into a temporary game folder. Names go in as UTF-8, are converted to Shift-JIS, and the outcome
// is read from the slot parts, the composed base image, the message boxes the headless host
// recorded, the save records and the thumbnail. Pictures must be composed before their pixels are
// read. Each picture has a plain colour of its own, so one pixel tells which picture lies there.
constexpr uint32_t kRoom = 0xFF336699u;
constexpr uint32_t kHall = 0xFF996633u;
constexpr uint32_t kMina = 0xFFCC2222u;
constexpr uint32_t kMeeting = 0xFF22CC22u;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The edges are multiples of 10, so in an 80 x 60 thumbnail the character fills whole pixels:
// columns 30 to 33, rows 10 to 19.
constexpr RECT kMinaRect{300, 100, 340, 200};

// A background with something to average: a gradient, and a one-pixel checkerboard of
// black and white in its top-left 100 x 100.
std::vector<uint32_t> PatternedBackground() {
  std::vector<uint32_t> pixels(800 * 600);
  for (uint32_t y = 0; y < 600; ++y) {
    for (uint32_t x = 0; x < 800; ++x) {
      // Red runs from 0 to 255 across the width and green down the height, while blue changes from
      // pixel to pixel within 0 to 63. At (799, 0) this gives 0xFFFF001F.
      uint32_t p = 0xFF000000u | (x * 255 / 799) << 16 | (y * 255 / 599) << 8 | ((x ^ y) & 0x3F);
      if (x < 100 && y < 100) p = (x + y) % 2 == 0 ? kWhite : kBlack;
      pixels[y * 800 + x] = p;
    }
  }
  return pixels;
}

// A game folder with the three picture archives and the display object on an 800 x 600
// virtual screen.
class PictureSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldFolder = cwd;
    // The archives are written under relative paths, so the folder has to change before they are
    // written. The old one is noted first, for TearDown to return to.
    ASSERT_EQ(chdir(temp.Path().c_str()), 0);
    ASSERT_TRUE(host::CreateFolder("Image"));
    const RECT whole{0, 0, 800, 600};
    // The picture 廊下 has an empty name and is asked for by its group alone.
    WritePictureArchive("Image/Back_c.pcd", {FilledPicture("部屋", "昼", whole, kRoom), FilledPicture("廊下", "", whole, kHall),
                                             ArchivePicture("模様", "昼", whole, PatternedBackground())});
    WritePictureArchive("Image/Chr_c.pcd", {FilledPicture("ミナ・制服", "笑顔", kMinaRect, kMina)});
    WritePictureArchive("Image/Event_c.pcd", {FilledPicture("出会い", "一", whole, kMeeting)});
    virtualScreen.Create(nullptr, 800, 600);
    virtualScreen.ClearOpaque(0);
    screen.InitScreen(nullptr, &virtualScreen, 0);
    ASSERT_TRUE(screen.RebuildBaseScreen(nullptr, 1));
  }
  // TearDown runs before the members are destroyed, so the process has left the temporary folder
  // by the time temp goes.
  void TearDown() override { ASSERT_EQ(chdir(oldFolder.c_str()), 0); }

  uint8_t Show(uint8_t slot, const std::string& group, const std::string& name) {
    return screen.ShowPicture(host::Utf8ToSjis(group), host::Utf8ToSjis(name), slot);
  }
  // "group/name" of a slot showing a picture, "fill AARRGGBB" of a background fill,
  // "" for a slot without a sprite.
  std::string Shown(const CImagePart& part) const {
    // The sprite check has to come first: a character or event that failed to load also has entry
    // index -1 and would otherwise read as a fill.
    if (part.SpriteId == kNoSpriteId) return "";
    if (part.EntryIndex == -1) {
      char text[32];
      std::snprintf(text, sizeof text, "fill %08X", part.FillColor);
      return text;
    }
    return host::SjisToUtf8(part.Group) + "/" + host::SjisToUtf8(part.Name);
  }
  uint32_t BasePixel(int32_t x, int32_t y) {
    // Composing first brings the latest slot changes into BaseImage, which is then read as rows of
    // 800 pixels.
    screen.PictureScene.Compose();
    return screen.BaseImage.GetBits()[y * 800 + x];
  }
  size_t Boxes() const { return hostEnv.backend.boxes.size(); }

  // Members are destroyed in reverse order: the screen goes before the virtual screen it was given
  // a pointer to, and the host goes last.
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder temp;
  std::string oldFolder;
  CDibImage virtualScreen;
  CScreen screen;
};

TEST_F(PictureSlotTest, SlotChanges) {
  // The rows run in order on one screen, so each expects what the rows before it left. A
  // background that loads takes character and event away, while a missing one leaves the character
  // up. A character takes the event away, but an event keeps the character. Asking again for
  // missing names adds PICTURE_SAME_NAMES to the result, while repeating a loaded background
  // returns 0.
  const struct {
    const char* what;
    uint8_t slot;
    const char* group;
    const char* name;
    uint8_t result;
    bool box;
    const char* bg;
    const char* chr;
    const char* event;
  } steps[] = {
      {"a background", 0, "部屋", "昼", 0, false, "部屋/昼", "", ""},
      {"the same background again", 0, "部屋", "昼", 0, false, "部屋/昼", "", ""},
      {"a character", 1, "ミナ・制服", "笑顔", 0, false, "部屋/昼", "ミナ・制服/笑顔", ""},
      {"an event keeps the character", 2, "出会い", "一", 0, false, "部屋/昼", "ミナ・制服/笑顔", "出会い/一"},
      {"a character takes the event away", 1, "ミナ・制服", "笑顔", 0, false, "部屋/昼", "ミナ・制服/笑顔", ""},
      {"the event again", 2, "出会い", "一", 0, false, "部屋/昼", "ミナ・制服/笑顔", "出会い/一"},
      {"a background by group only takes both away", 0, "廊下", "", 0, false, "廊下/", "", ""},
      {"a character while no event is up", 1, "ミナ・制服", "笑顔", 0, false, "廊下/", "ミナ・制服/笑顔", ""},
      {"a missing background: no box, a black fill", 0, "倉庫", "夜", PICTURE_NOT_LOADED, false, "fill FF000000",
       "ミナ・制服/笑顔", ""},
      {"the same missing background", 0, "倉庫", "夜", PICTURE_NOT_LOADED | PICTURE_SAME_NAMES, false,
       "fill FF000000", "ミナ・制服/笑顔", ""},
      {"a missing character: the box", 1, "サキ・私服", "怒り", PICTURE_NOT_LOADED, true, "fill FF000000", "", ""},
      {"the same missing character", 1, "サキ・私服", "怒り", PICTURE_NOT_LOADED | PICTURE_SAME_NAMES, true,
       "fill FF000000", "", ""},
      {"a missing event: the box", 2, "夢", "一", PICTURE_NOT_LOADED, true, "fill FF000000", "", ""},
      {"a slot that does not exist", 3, "部屋", "昼", 0, false, "fill FF000000", "", ""},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    const size_t boxes = Boxes();
    EXPECT_EQ(Show(s.slot, s.group, s.name), s.result);
    EXPECT_EQ(Shown(screen.BgPart), s.bg);
    EXPECT_EQ(Shown(screen.ChrPart), s.chr);
    EXPECT_EQ(Shown(screen.EventPart), s.event);
    // This must be an ASSERT, because back() below needs at least one recorded box.
    ASSERT_EQ(Boxes(), boxes + (s.box ? 1 : 0));
    if (s.box) {
      EXPECT_EQ(hostEnv.backend.boxes.back().text, SJ("画像読み込みエラー"));
      EXPECT_EQ(hostEnv.backend.boxes.back().caption, SJ("確認"));
    }
    if (s.slot <= 2 && (s.result & PICTURE_NOT_LOADED)) {
      // The names asked for are kept, also when the load failed.
      std::string group, name;
      if (s.slot == 0) screen.GetBgName(&group, &name);
      if (s.slot == 1) screen.GetChrName(&group, &name);
      if (s.slot == 2) screen.GetEventName(&group, &name);
      EXPECT_EQ(host::SjisToUtf8(group), s.group);
      EXPECT_EQ(host::SjisToUtf8(name), s.name);
    }
  }
}

TEST_F(PictureSlotTest, MissingBackgroundLeavesNoOldPictureBehind) {
  Show(0, "部屋", "昼");
  Show(1, "ミナ・制服", "笑顔");
  EXPECT_EQ(BasePixel(10, 10), kRoom);
  EXPECT_EQ(BasePixel(310, 110), kMina);
  Show(0, "倉庫", "夜");
  // The point (10, 10) shows only the background and (310, 110) lies inside the character, so the
  // black fill must cover the room and still leave the character on top.
  EXPECT_EQ(BasePixel(10, 10), kBlack) << "the room must not stay in the composed pictures";
  EXPECT_EQ(BasePixel(310, 110), kMina);
}

TEST_F(PictureSlotTest, ClearPicture) {
  // The colour is an index: 0 and 1 both fill black, 2 fills white, and anything higher is refused
  // with the old picture kept. The save flag records the index itself, which is how the two blacks
  // differ. 258 cut to eight bits would be 2, so the range check has to see the full value. For
  // the character slot the index does not matter.
  const struct {
    const char* what;
    uint8_t slot;
    uint32_t colour;
    const char* bg;
    const char* chr;
    uint8_t saveFlag;
  } cases[] = {
      {"black", 0, 0, "fill FF000000", "ミナ・制服/笑顔", 0},
      {"black again", 0, 1, "fill FF000000", "ミナ・制服/笑顔", 1},
      {"white, kept for a save", 0, 2, "fill FFFFFFFF", "ミナ・制服/笑顔", 2},
      {"an index past the table is refused", 0, 3, "部屋/昼", "ミナ・制服/笑顔", 0},
      {"an index that would narrow to white is refused", 0, 258, "部屋/昼", "ミナ・制服/笑顔", 0},
      {"the character", 1, 2, "部屋/昼", "", 0},
      {"a slot that does not exist", 7, 0, "部屋/昼", "ミナ・制服/笑顔", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Showing the pictures again gives each row the same start and also puts the save flag back to
    // 0; without that, the refused rows would still see the 2 of the white one.
    Show(0, "部屋", "昼");
    Show(1, "ミナ・制服", "笑顔");
    screen.ClearPicture(c.slot, c.colour);
    EXPECT_EQ(Shown(screen.BgPart), c.bg);
    EXPECT_EQ(Shown(screen.ChrPart), c.chr);
    EXPECT_EQ(screen.BgPart.SaveFlag, c.saveFlag);
  }
  screen.ClearPicture(0, 2);
  EXPECT_EQ(BasePixel(10, 10), kWhite);
}

TEST_F(PictureSlotTest, ExportDisplayState) {
  Show(0, "部屋", "昼");
  const std::string longGroup(100, 'g');
  // No archive holds this group, so the slot keeps the long name but has no entry and no sprite.
  screen.ShowPicture(longGroup, "x", 1);
  PictureSaveRec bg, chr, event;
  // The filler values make sure that the empty name and the -1 values checked later were written
  // by the export and were not there before.
  std::memset(event.group, 0x55, sizeof event.group);
  event.entryIndex = event.spriteId = 99;
  char dateNames[kDateOverlayNamesSize];
  std::memset(dateNames, 0x55, sizeof dateNames);
  screen.ExportDisplayState(&bg, &chr, &event, dateNames);

  EXPECT_STREQ(bg.group, SJ("部屋").c_str());
  EXPECT_STREQ(bg.name, SJ("昼").c_str());
  EXPECT_EQ(bg.entryIndex, 0);
  EXPECT_EQ(bg.spriteId, static_cast<int32_t>(screen.BgPart.SpriteId));
  EXPECT_NE(bg.spriteId, -1);
  // The field holds 64 bytes and the last is kept for the NUL, so 63 of the 100 characters remain.
  EXPECT_EQ(std::string(chr.group), std::string(63, 'g')) << "cut to its field";
  EXPECT_EQ(chr.entryIndex, -1);
  EXPECT_EQ(chr.spriteId, -1);
  EXPECT_STREQ(event.group, "");
  EXPECT_EQ(event.entryIndex, -1);
  EXPECT_EQ(event.spriteId, -1);
  EXPECT_EQ(std::vector<char>(dateNames, dateNames + sizeof dateNames), std::vector<char>(sizeof dateNames, 0));

  uint8_t bytes[kPictureSaveRecSize + 1];
  // One byte past the record serves as a guard and must survive the write.
  bytes[kPictureSaveRecSize] = 0xAB;
  WritePictureSaveRec(bg, bytes);
  EXPECT_EQ(bytes[kPictureSaveRecSize], 0xAB);
  EXPECT_EQ(bytes[128], 0);  // entry index 0, little-endian
  // The sprite id follows the two 64-byte names and the four-byte entry index, so its lowest byte
  // is at 64 + 64 + 4 = 132.
  EXPECT_EQ(bytes[132], static_cast<uint8_t>(bg.spriteId));
  PictureSaveRec back;
  ReadPictureSaveRec(bytes, back);
  EXPECT_STREQ(back.group, bg.group);
  EXPECT_EQ(back.spriteId, bg.spriteId);

  // A damaged save: names without their NUL are read as 63 bytes.
  std::memset(bytes, 'z', 128);
  ReadPictureSaveRec(bytes, back);
  EXPECT_EQ(std::string(back.group), std::string(63, 'z'));
  EXPECT_EQ(std::string(back.name), std::string(63, 'z'));
}

TEST_F(PictureSlotTest, ThumbnailMatchesTheGoldenPicture) {
  Show(0, "模様", "昼");
  Show(1, "ミナ・制服", "笑顔");
  screen.PictureScene.Compose();
  // A half-transparent band over the bottom, as a message window would be.
  CMemImage band;
  band.Create(800, 120);
  band.ClearBGRA(0xFF, 0xFF, 0xFF, 0x80);
  band.rect = RECT{0, 480, 800, 600};
  screen.MainScene.AddImageSprite(100, &band);
  screen.MainScene.Render(nullptr);
  // The copy is taken after rendering, so that any drawing the thumbnail does on the virtual
  // screen would show as a difference.
  const std::vector<uint32_t> before(virtualScreen.GetBits(), virtualScreen.GetBits() + 800 * 600);
  // This rectangle stands for a change still waiting to be drawn; making the thumbnail must
  // neither use it up nor add to it.
  screen.MainScene.AddDirtyRect(5, 6, 7, 8);

  std::vector<uint32_t> thumb(kThumbnailWidth * kThumbnailHeight);
  ASSERT_TRUE(screen.MakeThumbnail(nullptr, kThumbnailWidth, kThumbnailHeight, thumb.data()));

  // Each pixel is the opaque average of a 10 x 10 block: the checkerboard gives grey 127.
  for (int y = 0; y < 10; ++y) {
    // Half of each block's 100 pixels are white: 50 * 255 / 100 = 127.5, cut down to 127 or 0x7F.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(thumb[y * 80 + x], 0xFF7F7F7Fu) << x << "," << y;
  }
  // Thumbnail pixel (31, 12) averages x 310 to 319 and y 120 to 129, all inside the character, so
  // its colour comes out unmixed.
  EXPECT_EQ(thumb[12 * 80 + 31], kMina) << "the character lies over whole blocks";
  // The half-transparent band must not lower the alpha of the rows it covers.
  for (uint32_t p : thumb) EXPECT_EQ(p >> 24, 0xFFu);
  // Nothing presented, and what waited to be drawn still waits.
  EXPECT_EQ(std::vector<uint32_t>(virtualScreen.GetBits(), virtualScreen.GetBits() + 800 * 600), before);
  EXPECT_EQ(screen.MainScene.GetDirty().Rects().size(), 1u);
  EXPECT_EQ(screen.MainScene.GetDirty().Rects().front().left, 5);

  testing_support::ExpectMatchesGolden("thumbnail_golden.png", thumb.data(), kThumbnailWidth, kThumbnailHeight);
}

TEST_F(PictureSlotTest, ThumbnailOfAnotherShapeStaysInsideItsPixels) {
  Show(0, "部屋", "昼");
  screen.PictureScene.Compose();
  // 80 wide scales by 0.1, which would give 60 rows; only 20 are asked for.
  std::vector<uint32_t> thumb(80 * 20 + 1, 0x12345678u);
  ASSERT_TRUE(screen.MakeThumbnail(nullptr, 80, 20, thumb.data()));
  // The extra element behind the 20 rows must keep its filler, while the last requested pixel must
  // have been written.
  EXPECT_EQ(thumb[80 * 20], 0x12345678u);
  EXPECT_EQ(thumb[80 * 20 - 1], kRoom);
}

// InitScreen is not called here, so the screen has no virtual screen to take a picture from and
// must return false.
TEST(PictureSlotThumbnail, RefusedWithoutVirtualScreen) {
  testing_support::HeadlessHost hostEnv;
  CScreen screen;
  uint32_t pixels[80 * 60];
  EXPECT_FALSE(screen.MakeThumbnail(nullptr, 80, 60, pixels));
}

}  // namespace
