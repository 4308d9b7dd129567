// Parts, sprites and the resets of the display object.
#include <gtest/gtest.h>

#include "tests/screens/ScreenFixture.h"

namespace screen_test {
namespace {

// The update archive holds only "base1", so asking for "base2" with both flags set shows the
// fallback to the archive named in the call. The other rows show that one flag alone, or no flag
// table at all, leaves the update archives unused.
TEST_F(ScreenTest, UpdateArchiveOverridesOnlyWhenBothFlagsAreSet) {
  ASSERT_TRUE(screen.HasUpdateArchives());
  struct Case {
    bool flagsGiven;
    int32_t flag30, flag31;
    const char* part;
    uint32_t colour;
    // The low byte of the expected cel colour: 1 from the ordinary animation archive, 2 from the
    // update one.
    int32_t animeCel;
  } cases[] = {
      {false, 0, 0, "base1", kBase1, 1},        {true, 1, 1, "base1", kUpdatedBase1, 2},
      {true, 1, 0, "base1", kBase1, 1},         {true, 0, 1, "base1", kBase1, 1},
      {true, 1, 1, "base2", kBase2, 2},  // only in the named archive
  };
  int32_t flags[kPersistentFlagCount] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part + std::to_string(c.flag30) + std::to_string(c.flag31));
    flags[kUpdateArchivesOpenFlag] = c.flag30;
    flags[kUseUpdateArchivesFlag] = c.flag31;
    // A null table has to count as both flags clear, not be read.
    screen.PersistentFlagsRef = c.flagsGiven ? flags : nullptr;
    CMemImage image;
    EXPECT_GE(screen.LoadPart(&screen.SysArchive, SJ("メッセージ1").c_str(), c.part, &image), 0);
    ASSERT_TRUE(image.HasPixels());
    EXPECT_EQ(image.GetBits()[0], c.colour);
    // The entry's rectangle comes along with the pixels; both archives place the window at y =
    // 380.
    EXPECT_EQ(image.rect.top, 380);
    CAnimeImage anime;
    ASSERT_TRUE(screen.LoadAnime(&screen.AnimeArchive, SJ("動き").c_str(), &anime));
    EXPECT_EQ(anime.GetCel(0)->GetBits()[0], 0xFF000000u + static_cast<uint32_t>(c.animeCel));
  }
  // Both flags are still set from the last case, so this name is missing from the update archive
  // as well as from the named one. The result is -1 and the image stays without pixels.
  CMemImage image;
  EXPECT_EQ(screen.LoadPart(&screen.SysArchive, SJ("メッセージ1").c_str(), "nothing", &image), -1);
  EXPECT_FALSE(image.HasPixels());
}

// A second folder gets the update pictures but not the update animations. It needs a display
// object of its own, because the fixture's one was already initialised on a folder with both.
TEST_F(ScreenTest, UpdateArchivesCountOnlyAsAPair) {
  testing_support::TempFolder other;
  ASSERT_EQ(chdir(oldFolder.c_str()), 0);
  ASSERT_EQ(chdir(other.Path().c_str()), 0);
  WriteGameFolder(false);
  CScreen withoutAnimations;
  withoutAnimations.InitScreen(nullptr, &virtualScreen, 0);
  EXPECT_FALSE(withoutAnimations.HasUpdateArchives());
  // Steps out of the second folder before it is destroyed at the end of this scope.
  ASSERT_EQ(chdir(oldFolder.c_str()), 0);
}

// The part passed in decides the placing: BgPart ignores the position in its archive entry, while
// ChrPart keeps it. Loading only adds sprites to PictureScene; nothing reaches BaseImage until the
// scene is composed.
TEST_F(ScreenTest, PicturesStandWhereTheirSlotsPutThem) {
  ASSERT_TRUE(screen.LoadPartSprite(&screen.BackArchive, SJ("背景").c_str(), SJ("朝").c_str(), 0, &screen.BgPart));
  ASSERT_TRUE(
      screen.LoadPartSprite(&screen.ChrArchive, SJ("ミナ・制服").c_str(), SJ("笑顔").c_str(), 100, &screen.ChrPart));
  screen.PictureScene.ComposeTo(&screen.BaseImage);
  // The background's entry says (100, 50); a background always stands at the top-left corner.
  EXPECT_EQ(Pixel(screen.BaseImage, 0, 0), kBackground);
  // The last pixel of the 40 x 30 background once it is moved to the corner. The next check finds
  // black at (100, 50), where the entry would have put it.
  EXPECT_EQ(Pixel(screen.BaseImage, 39, 29), kBackground);
  EXPECT_EQ(Pixel(screen.BaseImage, 100, 50), 0xFF000000u);
  EXPECT_EQ(Pixel(screen.BaseImage, 300, 100), kCharacter);
  EXPECT_EQ(Pixel(screen.BaseImage, 299, 100), 0xFF000000u);
  // A second sprite for a part that has one is refused.
  EXPECT_EQ(screen.CreatePartSprite(&screen.ChrPart, 100), -1);
  // A failed load still takes down what the part held: the character's sprite id and entry index
  // both go back to none.
  EXPECT_FALSE(screen.LoadPartSprite(&screen.ChrArchive, "none", "none", 100, &screen.ChrPart));
  EXPECT_EQ(screen.ChrPart.SpriteId, kNoSpriteId);
  EXPECT_EQ(screen.ChrPart.EntryIndex, -1);
}

// Index 2 fills with white, 0 and 1 with black. White comes up twice so that the change is seen in
// both directions.
TEST_F(ScreenTest, BackgroundColourFills) {
  struct Case {
    uint8_t index;
    uint32_t colour;
  } cases[] = {{2, 0xFFFFFFFFu}, {0, 0xFF000000u}, {2, 0xFFFFFFFFu}, {1, 0xFF000000u}};
  for (const Case& c : cases) {
    screen.SetBgColor(c.index);
    screen.PictureScene.ComposeTo(&screen.BaseImage);
    EXPECT_EQ(Pixel(screen.BaseImage, 0, 0), c.colour);
    EXPECT_EQ(Pixel(screen.BaseImage, 799, 599), c.colour);
    // A new colour replaces the old fill; a count above one would mean that fills pile up.
    EXPECT_EQ(screen.PictureScene.GetSprites().size(), 1u);
    EXPECT_EQ(screen.BgPart.SaveFlag, c.index);
  }
  // An index past the table is refused: the fill stays as it was.
  screen.SetBgColor(2);
  // An unchanged id shows that the refused call did not even release the sprite and make it again.
  const uint32_t sprite = screen.BgPart.SpriteId;
  screen.SetBgColor(7);
  EXPECT_EQ(screen.BgPart.SpriteId, sprite);
  EXPECT_EQ(screen.BgPart.FillColor, 0xFFFFFFFFu);
}

// Both 0 and kNoSpriteId stand for no sprite, and each is left as it was: a 0 is not turned into
// kNoSpriteId.
TEST_F(ScreenTest, ReleaseSpriteIgnoresNoneIds) {
  screen.RebuildBaseScreen(&input, 0);
  const size_t sprites = screen.MainScene.GetSprites().size();
  for (uint32_t none : {0u, kNoSpriteId}) {
    uint32_t id = none;
    screen.ReleaseSprite(&id);
    EXPECT_EQ(id, none);
    screen.ReleaseOverlaySprite(&id);
    EXPECT_EQ(id, none);
  }
  EXPECT_EQ(screen.MainScene.GetSprites().size(), sprites);
  // A copy of the id: the release resets the variable it is given, so screen.TextSpriteId keeps
  // its old value here.
  uint32_t id = screen.TextSpriteId;
  screen.ReleaseSprite(&id);
  EXPECT_EQ(id, kNoSpriteId);
  EXPECT_EQ(screen.MainScene.GetSprites().size(), sprites - 1);
}

// A busy screen: pictures, the whole message window, the icon, the text area tint, hit
// areas and a saved hit-area set.
void MakeBusy(CScreen& screen, CInputState& input) {
  screen.RebuildBaseScreen(&input, 1);
  screen.LoadPartSprite(&screen.ChrArchive, SJ("ミナ・制服").c_str(), SJ("笑顔").c_str(), 100, &screen.ChrPart);
  screen.SetBgColor(2);
  screen.SelectWindowBase(SJ("ミナ").c_str(), 1);
  screen.ShowNamePlate(SJ("ミナ").c_str(), 1);
  screen.RegisterWindowButtons(nullptr, &input, 0x010101);
  // The push comes before the new area, so there is both a saved set and a current area for the
  // release to clear.
  input.PushHitAreas();
  input.AddHitRect(5, 0, 0, 10, 10);
  screen.StepClickWaitIcon(1);
  // Set before the fade step, which uses this colour for the tint.
  screen.TextAreaColor = 0x80000000u;
  screen.StepTextAreaFade(nullptr);
}

TEST_F(ScreenTest, ReleaseAndRebuildLeaveTheBareScreen) {
  for (uint32_t mode = 0; mode < kStartModeCount; ++mode) {
    SCOPED_TRACE(mode);
    // Each round makes the screen busy in mode 1 and rebuilds it in the mode under test, so
    // nothing from the earlier layout may remain.
    MakeBusy(screen, input);
    screen.ReleaseAll(&input);
    EXPECT_TRUE(screen.RebuildBaseScreen(&input, mode));
    EXPECT_TRUE(input.GetHitAreas().empty());
    EXPECT_EQ(input.GetSavedSetCount(), 0u);
    EXPECT_TRUE(screen.PictureScene.GetSprites().empty());
    EXPECT_EQ(screen.BgPart.FillColor, 0xFF000000u);
    EXPECT_EQ(screen.MessageWindowUp, 0);
    // Whatever ids were kept before, taking things down now leaves the three sprites.
    screen.HideClickWaitIcon(nullptr);
    screen.EndTextArea();
    screen.ReleaseSprite(&screen.WindowBaseParts[0].SpriteId);
    screen.ReleaseSprite(&screen.NameFramePart.SpriteId);
    // Base image, text and name plate. The calls above would remove a fourth sprite if a kept id
    // still named one, and must not hit these three when it is stale.
    ASSERT_EQ(screen.MainScene.GetSprites().size(), 3u);
    const SpriteRec* base = MainSprite(screen.BaseSpriteId);
    const SpriteRec* text = MainSprite(screen.TextSpriteId);
    const SpriteRec* name = MainSprite(screen.NameSpriteId);
    // Fatal, because the lines below read through these pointers.
    ASSERT_TRUE(base && text && name);
    EXPECT_EQ(base->layer, 0u);
    EXPECT_EQ(base->dest, (RECT{0, 0, 800, 600}));
    EXPECT_EQ(text->layer, 200u);
    EXPECT_EQ(text->dest, TextRect(mode));
    // Source and destination are equal because the text image is laid out in screen coordinates:
    // text drawn at (x, y) in it appears at (x, y) on the screen.
    EXPECT_EQ(text->src, TextRect(mode));
    EXPECT_EQ(name->dest, NameRect(mode));
    EXPECT_EQ(Pixel(screen.BaseImage, 400, 300), 0xFF000000u);
    // The text image is cleared to fully transparent, unlike the opaque black base, so the picture
    // shows through where there is no text.
    EXPECT_EQ(Pixel(screen.TextImage, 400, 500), 0u);
  }
  // The loop compares the sprites with TextRect itself, so a wrong table would pass there. These
  // literal values pin it: mode 2 is 597 pixels wide and mode 0 is 567, both 109 high.
  EXPECT_EQ(TextRect(2), (RECT{83, 460, 680, 569}));
  EXPECT_EQ(TextRect(0), (RECT{113, 471, 680, 580}));
}

// Without a target the rebuild returns false and shows one warning, which the headless host
// records instead of displaying. The count is asserted first because the checks after it index the
// list.
TEST_F(ScreenTest, RebuildWithoutVirtualScreenWarns) {
  screen.TargetScreen = nullptr;
  EXPECT_FALSE(screen.RebuildBaseScreen(&input, 0));
  ASSERT_EQ(hostEnv.backend.boxes.size(), 1u);
  EXPECT_EQ(hostEnv.backend.boxes[0].text, SJ("仮想画面が存在していません"));
  EXPECT_EQ(hostEnv.backend.boxes[0].caption, SJ("警告"));
}

// The overlay's one sprite has to outlive both the rebuild and ResetAll, which empties the main
// scene.
TEST_F(ScreenTest, ResetAllLeavesTheOverlayScene) {
  screen.OpenHiddenWindowView(nullptr);
  screen.RebuildBaseScreen(&input, 0);
  screen.ResetAll();
  EXPECT_TRUE(screen.MainScene.GetSprites().empty());
  EXPECT_EQ(screen.OverlayScene.GetSprites().size(), 1u);
}

}  // namespace
}  // namespace screen_test
