// The config screen's drawing on a small layout: which boxes the settings mark, where the
// knobs stand, the preset cover, the hover faces and popups, the hits of both variants, the
// layout of each StartMode, and a layout that lacks parts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"
#include "tests/support/PictureArchives.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::FilledPicture;

// Writes two flat-coloured layouts to a temporary archive, builds the config page from one, and
// checks the sprites it puts in the overlay scene. SetUp prepares the archive, the screen and
// default settings; a test then calls Build, changes the settings or the hovered id, and calls
// DrawConfigState or UpdateConfigHover. ConfigMarkSprites links settings to sprites: the check
// marks come first, then the three volume knobs. The start mode picks the layout, and the base
// colour tells which one was used.
constexpr uint32_t kBase2 = 0xFF102030u, kBase18 = 0xFF304050u;
constexpr RECT kCheckPlace{5, 5, 15, 15};  // the mark's own place: not where it is drawn
constexpr RECT kKnobPlace{4, 0, 20, 24};   // its right edge halved (10) is not half its width (8)
// Four pixels a volume step: -20 stands at 100 + 320 = 420, and at 410 once the knob's offset of
// 10 is taken off.
constexpr int32_t kBarLeft = 100, kBarWidth = 400;

// Box 4 is (140, 20) to (150, 30), ten pixels square like the mark, so a mark's right edge can be
// checked against the box's.
RECT CheckBox(uint32_t k) { return RECT{20 + 30 * int32_t(k), 20, 30 + 30 * int32_t(k), 30}; }
RECT Bar(uint32_t b) { return RECT{kBarLeft, 200 + 40 * int32_t(b), kBarLeft + kBarWidth, 224 + 40 * int32_t(b)}; }
RECT ButtonRect(uint32_t b) { return RECT{20 + 90 * int32_t(b), 500, 100 + 90 * int32_t(b), 540}; }

// The screen's name functions give Shift-JIS, while the literals in this file and the names given
// to FilledPicture are UTF-8.
std::string Utf8(const char* sjis) { return host::SjisToUtf8(sjis); }

// One layout in the group; the detailed-settings button's place is left out.
std::vector<archives::Picture> Layout(const std::string& group, uint32_t baseColour) {
  std::vector<archives::Picture> p;
  p.push_back(FilledPicture(group, "base", RECT{0, 0, 800, 600}, baseColour));
  p.push_back(FilledPicture(group, "簡易設定", RECT{10, 60, 600, 180}, 0x80FFFFFFu));
  p.push_back(FilledPicture(group, "check", kCheckPlace, 0xFFFF0000u));
  p.push_back(FilledPicture(group, "ボリュームツマミ", kKnobPlace, 0xFF00FF00u));
  for (uint32_t k = 0; k < kConfigCheckCount; ++k) {
    p.push_back(FilledPicture(group, Utf8(ConfigCheckRectName(k)), CheckBox(k), 0));
    const RECT box = CheckBox(k);
    // Two pixels larger on each side than the mark's box, so a mark placed by this rectangle would
    // stand at 138 instead of 140 for box 4.
    p.push_back(FilledPicture(group, Utf8(ConfigSelectRectName(k)),
                              RECT{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2}, 0));
  }
  for (uint32_t b = 0; b < kConfigBarCount; ++b) {
    // The bars take the selection names that follow the check boxes', the same order as the knobs
    // in ConfigMarkSprites.
    p.push_back(FilledPicture(group, Utf8(ConfigSelectRectName(kConfigCheckCount + b)), Bar(b), 0));
  }
  for (uint32_t b = 0; b < kConfigButtonCount; ++b) {
    // Left out so that the hit registration meets a button whose place is missing.
    if (ConfigButtonRectHit(b) == HIT_CONFIG_DETAILED) continue;
    p.push_back(FilledPicture(group, Utf8(ConfigButtonRectName(b)), ButtonRect(b), 0));
  }
  for (uint32_t part = 0; part < kConfigButtonPartCount; ++part) {
    // The faces share one place and differ in colour by their number; the tests tell them apart by
    // image address.
    p.push_back(FilledPicture(group, Utf8(ConfigButtonPartName(part)), RECT{0, 560, 40, 600}, 0xFF000000u | part));
  }
  p.push_back(FilledPicture(group, Utf8(ConfigPopupName(0)), RECT{600, 20, 780, 80}, 0xFF0000A0u));
  p.push_back(FilledPicture(group, Utf8(ConfigPopupName(1)), RECT{600, 20, 780, 80}, 0xFF0000B0u));
  return p;
}

class ConfigScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Entered());
    ASSERT_TRUE(host::CreateFolder("Image"));
    // Start mode 1 reads this group and mode 2 the next. They differ in base colour alone, which
    // is how the layout test knows them apart.
    std::vector<archives::Picture> pictures = Layout("コンフィグ2", kBase2);
    for (archives::Picture& p : Layout("コンフィグ18", kBase18)) pictures.push_back(p);
    testing_support::WritePictureArchive("Image/Sys_c.pcd", pictures);
    virtualScreen.Create(nullptr, 800, 600);
    virtualScreen.ClearOpaque(0xFF000000u);
    screen.InitScreen(nullptr, &virtualScreen, 0);
    // The defaults the page reads.
    settings.SettingsSpeedPreset = 2;
    settings.text.messageSpeed = settings.text.effectSpeed = 5;
    settings.option.windowMode = 1;
    settings.sound.bgmVolume = -20;
    settings.sound.voiceVolume = -10;
    settings.sound.seVolume = -20;
  }
  void Build(uint32_t startMode = 1, bool inGame = true) {
    screen.RebuildConfigScreen(nullptr, &input, &settings, startMode, inGame);
  }
  // Covers the check boxes alone; the knobs' ids lie behind them in the same array and are looked
  // up by index.
  std::set<uint32_t> Marked() const {
    std::set<uint32_t> out;
    for (uint32_t k = 0; k < kConfigCheckCount; ++k) {
      if (screen.Config.ConfigMarkSprites[k] != kNoSpriteId) out.insert(k);
    }
    return out;
  }
  // Null when the scene has no such id. The pointer leads into the scene's own list, so the tests
  // look a sprite up again after each drawing call.
  const SpriteRec* Sprite(uint32_t id) const {
    for (const SpriteRec& s : screen.OverlayScene.GetSprites()) {
      if (s.id == id) return &s;
    }
    return nullptr;
  }
  // Finds a sprite by the address of its image, for the covers, whose sprite ids the tests do not
  // read.
  const SpriteRec* SpriteOf(const CImagePart& part) const {
    for (const SpriteRec& s : screen.OverlayScene.GetSprites()) {
      if (s.image == &part.Image) return &s;
    }
    return nullptr;
  }

  // Members go in reverse order of declaration: the screen goes before the image it draws to, and
  // the folder and host outlast both.
  testing_support::HeadlessHost hostEnv;
  testing_support::TempWorkFolder folder;
  CDibImage virtualScreen;
  CScreen screen;
  CInputState input;
  SettingsBlock settings{};
};

// Check boxes by index: 0 speed first, 1 effects first, 2 custom, 3 full screen, 4 window,
// 5-7 effect normal, fast, none, 8-9 skip read, all, 10-12 message normal, fast, no wait,
// 13-15 BGM, voice, SE on.
TEST_F(ConfigScreenTest, TheSettingsMarkTheirBoxesAndAPresetShowsTheCover) {
  struct Row {
    uint32_t preset;
    uint8_t message, effect, skipUnread, windowMode, bgmOff, voiceOff, seOff;
    std::set<uint32_t> marked;
    bool cover;
  };
  // Speed 0 marks no wait (12) and none (7), 1 and 2 mark fast (11 and 6), and 3, 5 and 9 mark
  // normal (10 and 5). Presets cross over: 1 marks box 0 and 0 marks box 1, both under the cover,
  // while 2 and the unknown 7 mark custom and stay uncovered.
  const std::vector<Row> rows = {
      {2, 5, 5, 0, 1, 0, 0, 0, {2, 4, 5, 8, 10, 13, 14, 15}, false},
      {2, 0, 0, 1, 0, 1, 1, 1, {2, 3, 7, 9, 12}, false},
      {2, 1, 1, 0, 1, 0, 1, 0, {2, 4, 6, 8, 11, 13, 15}, false},
      {2, 2, 2, 0, 1, 0, 0, 1, {2, 4, 6, 8, 11, 13, 14}, false},
      {2, 3, 3, 0, 1, 1, 0, 0, {2, 4, 5, 8, 10, 14, 15}, false},
      {2, 9, 9, 0, 1, 0, 0, 0, {2, 4, 5, 8, 10, 13, 14, 15}, false},
      {1, 0, 0, 0, 1, 0, 0, 0, {0, 4, 7, 8, 12, 13, 14, 15}, true},
      {0, 3, 3, 0, 1, 0, 0, 0, {1, 4, 5, 8, 10, 13, 14, 15}, true},
      {7, 5, 5, 0, 1, 0, 0, 0, {2, 4, 5, 8, 10, 13, 14, 15}, false},
  };
  Build();
  // The rows run on one page without a rebuild, so a mark left over from the row before would turn
  // up in the set.
  for (const Row& r : rows) {
    settings.SettingsSpeedPreset = r.preset;
    settings.text.messageSpeed = r.message;
    settings.text.effectSpeed = r.effect;
    settings.option.skipUnread = r.skipUnread;
    settings.option.windowMode = r.windowMode;
    settings.sound.bgmOff = r.bgmOff;
    settings.sound.voiceOff = r.voiceOff;
    settings.sound.seOff = r.seOff;
    screen.DrawConfigState(&settings, 0);
    EXPECT_EQ(Marked(), r.marked) << "preset " << r.preset << " message " << int(r.message) << " effect "
                                  << int(r.effect);
    const SpriteRec* cover = SpriteOf(screen.Config.ConfigParts[CONFIG_PRESET_COVER]);
    EXPECT_EQ(cover != nullptr, r.cover) << "preset " << r.preset;
    if (cover) {
      EXPECT_EQ(cover->layer, Z_CONFIG_PRESET_COVER);
    }
  }
  // Each mark stands in its box, its own top-left at the box's.
  const SpriteRec* mark = Sprite(screen.Config.ConfigMarkSprites[4]);
  // The last row has windowMode 1, so box 4 is marked at this point.
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->layer, Z_CONFIG_MARK);
  EXPECT_EQ(mark->dest.left, CheckBox(4).left);
  EXPECT_EQ(mark->dest.top, CheckBox(4).top);
  EXPECT_EQ(mark->dest.right, CheckBox(4).right);
  // The source stays at the part's own place, (5, 5), while the destination moves to (140, 20).
  EXPECT_EQ(mark->src.left, kCheckPlace.left);
  EXPECT_EQ(mark->src.top, kCheckPlace.top);
}

// x = left + trunc(width x (volume + 100) x 0.01) - (the knob's right edge) / 2, at the bar's top.
TEST_F(ConfigScreenTest, EachKnobStandsAtItsLevelLessHalfItsRightEdge) {
  Build();
  struct Case {
    int32_t volume;
    int32_t x;
  };
  // At -1 the level is trunc(400 x 99 x 0.01) = 396, giving 100 + 396 - 10 = 486. Volumes outside
  // -100 to 0 stop at the ends: 40 gives 490 like 0, and -300 gives 90 like -100.
  for (const Case& c : {Case{-100, 90}, Case{-50, 290}, Case{-20, 410}, Case{-1, 486}, Case{0, 490},
                        Case{40, 490}, Case{-300, 90}}) {
    settings.sound.bgmVolume = c.volume;
    // The other two knobs are held at opposite ends, so a bar that read its neighbour's volume
    // would stand in the wrong place.
    settings.sound.voiceVolume = -100;
    settings.sound.seVolume = 0;
    screen.DrawConfigState(&settings, 0);
    const SpriteRec* bgm = Sprite(screen.Config.ConfigMarkSprites[kConfigCheckCount]);
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->dest.left, c.x) << "volume " << c.volume;
    EXPECT_EQ(bgm->dest.top, Bar(0).top);
    // The knob is 16 wide, yet 10 is taken off and not 8; with half the width, volume -20 would
    // stand at 412.
    EXPECT_EQ(bgm->dest.right - bgm->dest.left, 16);
    EXPECT_EQ(bgm->dest.bottom - bgm->dest.top, 24);
    EXPECT_EQ(bgm->src.left, kKnobPlace.left);
    EXPECT_EQ(Sprite(screen.Config.ConfigMarkSprites[kConfigCheckCount + 1])->dest.left, 90);
    EXPECT_EQ(Sprite(screen.Config.ConfigMarkSprites[kConfigCheckCount + 2])->dest.top, Bar(2).top);
    EXPECT_EQ(Sprite(screen.Config.ConfigMarkSprites[kConfigCheckCount + 2])->dest.left, 490);
  }
}

TEST_F(ConfigScreenTest, HoveredButtonsShowTheirFacesAndThePresetsTheirPopups) {
  Build(1, true);
  const ConfigScreenState& c = screen.Config;
  struct Case {
    int32_t hovered;
    bool pressed;
    uint32_t face;  // 0: none
  };
  // For 2022 the pressed face is the one right after the hovered face, 4 after 3. Id 2018 has no
  // face even when pressed, and 0 means that nothing is hovered.
  for (const Case& k : {Case{2022, false, 3}, Case{2022, true, 4}, Case{2019, false, 13}, Case{2020, true, 16},
                        Case{2025, false, 5}, Case{2026, true, 8}, Case{2018, true, 0}, Case{0, false, 0}}) {
    screen.UpdateConfigHover(k.hovered, k.pressed, true);
    const SpriteRec* face = Sprite(c.ConfigHoverSpriteId);
    EXPECT_EQ(face != nullptr, k.face != 0) << k.hovered;
    if (face) {
      EXPECT_EQ(face->image, &c.ConfigButtonParts[k.face].Image) << k.hovered;
      EXPECT_EQ(face->layer, Z_CONFIG_HOVER);
    }
    EXPECT_EQ(SpriteOf(c.ConfigButtonParts[kConfigUnavailableCover]), nullptr) << "in game: no cover";
  }
  // The last argument is false for the title, where the cover stands even with nothing hovered.
  screen.UpdateConfigHover(0, false, false);
  const SpriteRec* cover = SpriteOf(c.ConfigButtonParts[kConfigUnavailableCover]);
  ASSERT_NE(cover, nullptr) << "the title's cover";
  EXPECT_EQ(cover->layer, Z_CONFIG_HOVER);

  // The popup's index is the id less 2000. Ending on 2002, which has none, also shows that the
  // popup before it was taken down.
  for (int32_t hovered : {2000, 2001, 2002}) {
    screen.DrawConfigState(&settings, hovered);
    const SpriteRec* popup = Sprite(c.ConfigPopupSpriteId);
    EXPECT_EQ(popup != nullptr, hovered != 2002);
    if (popup) {
      EXPECT_EQ(popup->image, &c.ConfigPopupParts[hovered - 2000].Image);
    }
  }
}

TEST_F(ConfigScreenTest, TheTitleRegistersNeitherSaveNorTheWayBackAndAMissingPlaceNeverHits) {
  Build();
  for (bool inGame : {true, false}) {
    // Cleared so that the second pass does not count the areas the first one registered.
    input.ClearHitAreas();
    if (inGame) {
      screen.RegisterConfigHits(nullptr, &input, &settings);
    } else {
      screen.RegisterConfigHitsTitle(nullptr, &input, &settings);
    }
    std::vector<uint32_t> ids;
    for (const HitArea& a : input.GetHitAreas()) {
      ids.push_back(a.id);
      // The button without a place is still registered under its id, but with no width, so the
      // list of ids stays complete.
      if (a.id == HIT_CONFIG_DETAILED) {
        EXPECT_EQ(a.rect.right - a.rect.left, 0) << "read as an empty rectangle";
      }
    }
    std::vector<uint32_t> expected;
    for (uint32_t id = HIT_CONFIG_FIRST; id <= HIT_CONFIG_LAST; ++id) {
      if (inGame || (id != HIT_CONFIG_SAVE && id != HIT_CONFIG_GAME)) expected.push_back(id);
    }
    // Compares whole lists, so the ascending order and a doubled id count as well.
    EXPECT_EQ(ids, expected);
  }
  RECT bar{};
  screen.GetVolumeBarRect(&bar, 1);
  EXPECT_EQ(bar.top, Bar(1).top);
  // bar still holds the second bar's rectangle, so a right edge of 0 shows that an index past the
  // last bar overwrites it.
  screen.GetVolumeBarRect(&bar, 3);
  EXPECT_EQ(bar.right, 0) << "no fourth bar";
}

// Each StartMode has its layout; one from a damaged save gets the first story's (which this
// archive lacks, so the page stays empty and the fade shows the screen as it was).
TEST_F(ConfigScreenTest, EachStartModeHasItsLayoutAndAStartModeWithoutOneShowsNothing) {
  struct Case {
    uint32_t startMode;
    uint32_t base;
  };
  for (const Case& c : {Case{1, kBase2}, Case{2, kBase18}, Case{9, 0xFF000000u}}) {
    virtualScreen.ClearOpaque(0xFF000000u);
    Build(c.startMode);
    // The point (700, 300) lies on the base, clear of the bars, which end at 500. Alpha is forced
    // on so that colour alone is compared.
    EXPECT_EQ(screen.NewImage.GetBits()[300 * 800 + 700] | 0xFF000000u, c.base) << "mode " << c.startMode;
    EXPECT_EQ(screen.FadeFrames, 15);
    EXPECT_EQ(screen.OverlayScene.GetTarget(), &virtualScreen);
  }
  EXPECT_TRUE(screen.OverlayScene.GetSprites().empty());
  // Mode 9 is still up from the loop. On a page with a layout these two calls would show a popup,
  // a button face and the cover.
  screen.DrawConfigState(&settings, 2000);
  screen.UpdateConfigHover(2022, true, false);
  EXPECT_TRUE(screen.OverlayScene.GetSprites().empty()) << "nothing to show, nothing shown";
}

TEST_F(ConfigScreenTest, TheResetReleasesThePartsAndEmptiesTheOverlay) {
  Build();
  // Puts up a hover face and the title's cover, so the reset has more than the page itself to take
  // down.
  screen.UpdateConfigHover(2021, false, false);
  ASSERT_FALSE(screen.OverlayScene.GetSprites().empty());
  screen.ResetConfigScreen(nullptr);
  EXPECT_TRUE(screen.OverlayScene.GetSprites().empty());
  const ConfigScreenState& c = screen.Config;
  for (const CImagePart& p : c.ConfigParts) EXPECT_FALSE(p.Image.HasPixels());
  for (const CImagePart& p : c.ConfigButtonParts) EXPECT_EQ(p.SpriteId, kNoSpriteId);
  for (uint32_t id : c.ConfigMarkSprites) EXPECT_EQ(id, kNoSpriteId);
  // The global reset does the same.
  Build();
  screen.ReleaseAll(&input);
  EXPECT_TRUE(screen.OverlayScene.GetSprites().empty());
  EXPECT_FALSE(c.ConfigParts[CONFIG_BASE].Image.HasPixels());
}

}  // namespace
