// The message window: speaker and window base, name plate, buttons, click-wait icon,
// hidden-window view.
#include <gtest/gtest.h>

#include <set>

#include "tests/screens/ScreenFixture.h"

namespace screen_test {
namespace {

// Drives a screen's message window through its own calls and reads the outcome back from the
// sprites of its main scene, the registered hit areas and rendered pixels. Each test starts from a
// freshly rebuilt base screen. The helpers load a picture straight into the character or event
// part, because the speaker check and the choice of window base depend on what those parts show.
// The remaining helpers turn the shown state into one comparable value: an image pointer, a set of
// ids or a colour.
class MessageWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen.RebuildBaseScreen(&input, 0);
  }
  // A failed ASSERT only leaves this helper, and the calling test runs on. Group is set here by
  // hand because the speaker check compares against it: with no character set up, even ミナ is not
  // the same speaker.
  void ShowCharacter() {
    ASSERT_TRUE(screen.LoadPartSprite(&screen.ChrArchive, SJ("ミナ・制服").c_str(), SJ("笑顔").c_str(), 100,
                                      &screen.ChrPart));
    screen.ChrPart.Group = SJ("ミナ・制服");
  }
  void ShowEvent() {
    ASSERT_TRUE(screen.LoadPartSprite(&screen.EventArchive, SJ("イベント").c_str(), SJ("一").c_str(), 200,
                                      &screen.EventPart));
  }
  // The image the window base sprite shows, or null when there is none.
  const CImage* ShownBase() const {
    // The sprite id is kept in part 0 whichever of the three bases is up, so only the image
    // pointer tells them apart.
    const SpriteRec* sprite = MainSprite(screen.WindowBaseParts[0].SpriteId);
    return sprite ? sprite->image : nullptr;
  }
  std::set<uint32_t> RegisteredIds() const {
    std::set<uint32_t> ids;
    // A set drops order and duplicates, so the tests compare which ids exist and not how often or
    // when they were registered.
    for (const HitArea& area : input.GetHitAreas()) ids.insert(area.id);
    return ids;
  }
  // Colour of the hover sprites shown, 0 when none is.
  uint32_t HoverShown() const {
    uint32_t colour = 0;
    for (uint32_t id : screen.WindowButtonHoverIds) {
      // With several hover sprites up, the last one in the array decides the colour.
      if (const SpriteRec* s = MainSprite(id)) colour = s->image->GetBits()[0];
    }
    return colour;
  }
};

// The group is ミナ・制服, and the part before the marker is what counts. A speaker matches when it
// begins that name (ミ does, the longer ミナミ does not), when it is the alias みな, or when the name
// stands between markers. Markers with nothing between them match nobody.
TEST_F(MessageWindowTest, SameSpeakerByNameAliasAndMarkers) {
  ShowCharacter();
  struct Case {
    const char* speaker;
    bool same;
  } cases[] = {
      {"ミナ", true},   {"みな", true},        {"サキ", false},  {"さき", false}, {"・ミナ・1", true},
      {"・ミナ", true}, {"・", false},         {"・a", false},   {"・・", false}, {"", false},
      {"ミ", true},     {"ミナミ", false},     {"語り手", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen.IsSameSpeaker(host::Utf8ToSjis(c.speaker).c_str()), c.same) << c.speaker;
  }
  EXPECT_FALSE(screen.IsSameSpeaker(nullptr));
  // The name that matched in the table stops matching as soon as an event picture is up.
  ShowEvent();
  EXPECT_FALSE(screen.IsSameSpeaker(SJ("ミナ").c_str()));
}

TEST_F(MessageWindowTest, SameSpeakerNeedsACharacterGroup) {
  EXPECT_FALSE(screen.IsSameSpeaker(SJ("ミナ").c_str()));
}

TEST_F(MessageWindowTest, WindowBaseByModeForOneMessage) {
  ShowCharacter();
  const CImage* base1 = &screen.WindowBaseParts[0].Image;
  const CImage* base2 = &screen.WindowBaseParts[1].Image;
  const CImage* base3 = &screen.WindowBaseParts[2].Image;
  struct Case {
    uint32_t mode;
    const char* speaker;
    const CImage* base;
  } cases[] = {
      {0, "ミナ", base2}, {0, "さき", base1}, {1, "ミナ", base1}, {2, "サキ", base2},
      {3, "ミナ", base3}, {0, "みな", base2}, {7, "ミナ", nullptr},
  };
  // Mode 0 chooses by speaker: base2 for the character on show, base1 for anyone else. Modes 1 to
  // 3 force base1 to base3 whoever speaks, and 7 shows no base.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + c.speaker);
    screen.SetWindowBaseMode(c.mode);
    screen.SelectWindowBase(host::Utf8ToSjis(c.speaker).c_str(), 0);
    EXPECT_EQ(ShownBase(), c.base);
    // Selecting a base uses the mode up, also the unknown 7, which still counts as a window that
    // is up although no base is shown.
    EXPECT_EQ(screen.WindowBaseMode, 0u);
    EXPECT_EQ(screen.MessageWindowUp, 1);
    if (c.base) {
      EXPECT_EQ(MainSprite(screen.WindowBaseParts[0].SpriteId)->layer, 100u);
    }
  }
  // Mode 3 lasts one message: the next one is chosen by speaker again.
  screen.SetWindowBaseMode(3);
  screen.SelectWindowBase(SJ("ミナ").c_str(), 0);
  screen.SelectWindowBase(SJ("ミナ").c_str(), 0);
  EXPECT_EQ(ShownBase(), base2);
  // An event picture forces base1.
  ShowEvent();
  screen.SelectWindowBase(SJ("ミナ").c_str(), 0);
  EXPECT_EQ(ShownBase(), base1);
  // One window base at a time.
  size_t bases = 0;
  // Counting by layer also finds a base left behind by an earlier selection, whose sprite id part
  // 0 no longer holds.
  for (const SpriteRec& s : screen.MainScene.GetSprites()) bases += s.layer == 100;
  EXPECT_EQ(bases, 1u);
}

TEST_F(MessageWindowTest, NamePlateShowsDotsForAHiddenName) {
  const RECT nameRect = NameRect(0);
  screen.ShowNamePlate(SJ("・・・").c_str(), 0);
  const std::vector<uint32_t> dots = Block(screen.TextImage, nameRect);
  size_t drawn = 0;
  for (uint32_t p : dots) drawn += p != 0;
  // Without this check the comparison below could pass on two blank blocks.
  EXPECT_GT(drawn, 0u);
  // A leading marker hides the name: だれか must draw exactly the same dots as the name made of
  // markers alone.
  screen.ShowNamePlate(SJ("・だれか").c_str(), 0);
  EXPECT_EQ(Block(screen.TextImage, nameRect), dots);
  EXPECT_NE(screen.NameFramePart.SpriteId, kNoSpriteId);
  EXPECT_EQ(MainSprite(screen.NameFramePart.SpriteId)->layer, 101u);
  // No name: the plate is cleared and has no frame.
  screen.ShowNamePlate("", 0);
  EXPECT_EQ(screen.NameFramePart.SpriteId, kNoSpriteId);
  for (uint32_t p : Block(screen.TextImage, nameRect)) ASSERT_EQ(p, 0u);
  // The name's own sprite stays in place over a cleared text area; only the frame goes.
  EXPECT_EQ(MainSprite(screen.NameSpriteId)->dest, nameRect);
}

TEST_F(MessageWindowTest, ButtonsRegisteredWhenAllowed) {
  struct Case {
    WindowButtonFlags flags;
    std::set<uint32_t> ids;
  } cases[] = {
      {0x000000, {100, 101, 102, 107}},
      {0x000001, {100, 101, 102, 104, 106, 107}},
      {0x000100, {100, 101, 102, 103, 105, 107}},
      {0x010101, {100, 101, 102, 103, 104, 105, 106, 107}},
      {0x000000, {100, 101, 102, 107}},  // the ones allowed before do not stay
  };
  // The lowest flag byte adds ids 104 and 106, the second adds 103 and 105. The third adds no hit
  // area, since 101 is registered either way, and only decides whether its image shows. Each call
  // replaces the ids of the one before.
  for (const Case& c : cases) {
    screen.RegisterWindowButtons(nullptr, &input, c.flags);
    EXPECT_EQ(RegisteredIds(), c.ids) << std::hex << c.flags;
  }
  screen.UnregisterWindowButtons(&input);
  EXPECT_TRUE(RegisteredIds().empty());
}

TEST_F(MessageWindowTest, HoverAndPressedImages) {
  screen.SelectWindowBase("", 0);
  // Save (hit 106, images 6 and 7) while saving is not allowed: no hit area, no image.
  const RECT save = ButtonRect(6);
  screen.RegisterWindowButtons(nullptr, &input, 0x010100);
  MoveMouse(save.left + 10, save.top + 10);
  screen.UpdateWindowButtons(nullptr, &input, 0x010100);
  EXPECT_EQ(HoverShown(), 0u);

  // The hit areas follow the flags given at registration, so 106 can be hit only after registering
  // again with the lowest byte set.
  screen.RegisterWindowButtons(nullptr, &input, 0x010101);
  MoveMouse(save.left + 11, save.top + 10);
  EXPECT_EQ(input.GetSelectedId(), 106);
  EXPECT_FALSE(screen.UpdateWindowButtons(nullptr, &input, 0x010101));
  EXPECT_EQ(HoverShown(), HoverColour(6));
  EXPECT_EQ(MainSprite(screen.WindowButtonHoverIds[6])->layer, 2001u);
  // Holding the button swaps image 6 for image 7, expected with 0x8000 set in its colour;
  // releasing it brings image 6 back.
  LeftButton(true);
  screen.UpdateWindowButtons(nullptr, &input, 0x010101);
  EXPECT_EQ(HoverShown(), HoverColour(7) | 0x8000u);
  LeftButton(false);
  screen.UpdateWindowButtons(nullptr, &input, 0x010101);
  EXPECT_EQ(HoverShown(), HoverColour(6));

  // Skip (hit 101) always hits, but shows only while skipping is allowed.
  const RECT skip = ButtonRect(2);
  MoveMouse(skip.left + 10, skip.top + 10);
  EXPECT_EQ(input.GetSelectedId(), 101);
  screen.UpdateWindowButtons(nullptr, &input, 0x000101);
  EXPECT_EQ(HoverShown(), 0u);
  screen.UpdateWindowButtons(nullptr, &input, 0x010101);
  EXPECT_EQ(HoverShown(), HoverColour(2));

  // Without a window base nothing follows the mouse.
  screen.ReleaseMessageWindow(&input);
  // The mouse is still over skip and the flags still allow it, so only the missing window base
  // keeps the image away.
  screen.UpdateWindowButtons(nullptr, &input, 0x010101);
  EXPECT_EQ(HoverShown(), 0u);
  EXPECT_TRUE(RegisteredIds().empty());
  EXPECT_EQ(screen.MessageWindowUp, 0);
}

TEST_F(MessageWindowTest, ClickWaitIconCyclesThroughTwentyOneFrames) {
  // Image 1 holds for five frames and images 2 to 9 for two each: 5 + 8 * 2 = 21. The second round
  // proves the step from image 9 back to 1.
  const int expected[21] = {1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9};
  for (int round = 0; round < 2; ++round) {
    for (int frame = 0; frame < 21; ++frame) {
      screen.StepClickWaitIcon(1);
      const SpriteRec* icon = MainSprite(screen.ClickWaitParts[0].SpriteId);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->layer, 201u);
      EXPECT_EQ(icon->dest, kIconRect);
      EXPECT_EQ(icon->image->GetBits()[0], IconColour(expected[frame])) << round << " " << frame;
    }
  }
  size_t icons = 0;
  for (const SpriteRec& s : screen.MainScene.GetSprites()) icons += s.layer == 201;
  // After 42 steps there is still one icon sprite, so a step replaces the picture instead of
  // adding another.
  EXPECT_EQ(icons, 1u);
  screen.StepClickWaitIcon(1);
  screen.HideClickWaitIcon(nullptr);
  EXPECT_EQ(screen.ClickWaitParts[0].SpriteId, kNoSpriteId);
  screen.StepClickWaitIcon(1);
  EXPECT_EQ(MainSprite(screen.ClickWaitParts[0].SpriteId)->image->GetBits()[0], IconColour(1));
}

TEST_F(MessageWindowTest, UnknownWindowSetKeepsTheWindow) {
  EXPECT_FALSE(screen.LoadMessageWindow(5));
  EXPECT_EQ(screen.WindowBaseParts[0].Image.GetBits()[0], kBase1);
  EXPECT_TRUE(screen.LoadMessageWindow(2));  // a set without parts in the archive: empty images
  EXPECT_FALSE(screen.WindowBaseParts[0].Image.HasPixels());
}

TEST_F(MessageWindowTest, HiddenWindowViewShowsThePicturesAlone) {
  screen.BaseImage.ClearOpaque(0x123456);
  screen.SelectWindowBase("", 0);
  screen.MainScene.Render(nullptr);
  // The point (400, 500) lies under the window base and (10, 10) outside it, so the first tells
  // whether the window is drawn.
  EXPECT_EQ(Pixel(virtualScreen, 400, 500), kBase1);
  screen.OpenHiddenWindowView(nullptr);
  EXPECT_TRUE(screen.RenderHiddenWindowView(nullptr));
  EXPECT_EQ(Pixel(virtualScreen, 400, 500), 0xFF123456u);
  screen.CloseHiddenWindowView(nullptr);
  EXPECT_TRUE(screen.OverlayScene.GetSprites().empty());
  // Closing the view empties the overlay scene, but the window returns to the virtual screen only
  // with this render.
  screen.MainScene.Render(nullptr);
  EXPECT_EQ(Pixel(virtualScreen, 400, 500), kBase1);
  EXPECT_EQ(Pixel(virtualScreen, 10, 10), 0xFF123456u);
}

}  // namespace
}  // namespace screen_test
