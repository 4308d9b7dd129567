// Screen animations on the main scene: how long each step stays (its time in 10 ms units
// against ticks of 33 ms), the end, the restart, names not in the archive, the backlog's
// animations by story, and the new pictures appearing at the mark step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Window.h"
#include "tests/screens/ScreenFixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kCel = 0xFF00C0FFu;

// A 10 x 10 cel at x = 100, 200, 300 ... for the steps, over a black backdrop when asked.
archives::Animation Walk(const std::string& nameUtf8, std::vector<uint32_t> times, uint32_t mark, bool backdrop) {
  archives::Animation a;
  a.name = host::Utf8ToSjis(nameUtf8);
  a.stepTimes = times;
  a.markStep = mark;
  PartRec shown;
  shown.visible = 1;
  shown.opacity = 255;
  if (backdrop) {
    archives::Cel black;
    black.rect = RECT{0, 0, 800, 600};
    black.pixels.assign(800 * 600, 0xFF000000u);
    black.track.assign(times.size(), shown);
    a.cels.push_back(black);
  }
  archives::Cel cel;
  cel.rect = RECT{0, 0, 10, 10};
  cel.pixels.assign(100, kCel);
  for (size_t step = 0; step < times.size(); ++step) {
    PartRec at = shown;
    at.x = 100 * static_cast<int32_t>(step + 1);
    at.y = 50;
    cel.track.push_back(at);
  }
  a.cels.push_back(cel);
  return a;
}

class ScreenAnimeTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::vector<archives::Animation> anims = {
        Walk("walk", {1, 10, 4}, 0, true),
        Walk("still", {0, 10}, 0, true),
        Walk("long", {0xFFFFFFFFu}, 0, true),
        Walk("change", {1, 1, 1}, 1, false),
        Walk("バックログスタート2", {10}, 0, false),
        Walk("バックログ終了18", {10}, 0, false),
    };
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(archives::BuildAnimeArchive(anims, container::Format::Zlib, bytes, &error)) << error;
    // A file of its own: the screen keeps its archive open.
    ASSERT_TRUE(host::WriteFileAtomically("Image/Walks.pcd", bytes.data(), bytes.size()));
    ASSERT_TRUE(screen.AnimeArchive.Open("Image/Walks.pcd"));
  }
  // Where the cel stands now: its x (100, 200, ...), or 0 when it is nowhere in sight.
  int32_t CelAt() const {
    for (int32_t x = 100; x <= 500; x += 100) {
      if (Pixel(virtualScreen, x + 5, 55) == kCel) return x;
    }
    return 0;
  }

  host::Window window{"anime", nullptr};
};

TEST_F(ScreenAnimeTest, EachStepStaysForItsTimeInTicksOf33Ms) {
  screen.PlayAnime(&window, "walk");
  ASSERT_NE(screen.AnimeId, kNoSpriteId);
  // 10 ms: one frame; 100 ms: four; 40 ms: two; then the end.
  const int32_t shown[] = {100, 200, 200, 200, 200, 300, 300};
  for (int call = 0; call < 7; ++call) {
    EXPECT_FALSE(screen.StepFullScreenAnime(&window, 0)) << "call " << call + 1;
    EXPECT_EQ(CelAt(), shown[call]) << "call " << call + 1;
    EXPECT_EQ(window.Pixels()[55 * 800 + shown[call] + 5] & 0xFFFFFF, kCel & 0xFFFFFF) << "presented";
  }
  EXPECT_TRUE(screen.StepFullScreenAnime(&window, 0)) << "the step after the last has time 0";
  screen.RemoveFullScreenAnime(&window);
  EXPECT_EQ(screen.AnimeId, kNoSpriteId);
  EXPECT_TRUE(screen.MainScene.GetAnims().empty());
}

TEST_F(ScreenAnimeTest, AFirstStepOfTimeZeroEndsOnTheFirstCall) {
  screen.PlayAnime(&window, "still");
  EXPECT_TRUE(screen.StepFullScreenAnime(&window, 0));
}

TEST_F(ScreenAnimeTest, AHugeStepTimeIsHeldNotWrapped) {
  screen.PlayAnime(&window, "long");
  for (int call = 0; call < 5; ++call) EXPECT_FALSE(screen.StepFullScreenAnime(&window, 0));
}

TEST_F(ScreenAnimeTest, ANameNotInTheArchivePlaysNothingAndEndsAtOnce) {
  screen.PlayLogoAnime(&window);  // this archive has no "LOGO"
  EXPECT_EQ(screen.AnimeId, kNoSpriteId);
  EXPECT_TRUE(screen.StepFullScreenAnime(&window, 0));
  screen.PlayAnime(&window, "walk");
  screen.ReplaceAnime(&window, "walks");
  EXPECT_EQ(screen.AnimeId, kNoSpriteId);
  EXPECT_TRUE(screen.MainScene.GetAnims().empty());
  EXPECT_TRUE(screen.StepFullScreenAnime(&window, 0));
}

TEST_F(ScreenAnimeTest, RestartMovesOnAStepEveryCall) {
  screen.PlayAnime(&window, "walk");
  for (int32_t x : {100, 200, 300}) {
    EXPECT_FALSE(screen.StepFullScreenAnime(&window, 1));
    EXPECT_EQ(CelAt(), x);
  }
  EXPECT_TRUE(screen.StepFullScreenAnime(&window, 1));
}

TEST_F(ScreenAnimeTest, TheNewPicturesAppearUnderThePictureChangeAtItsMarkStep) {
  ASSERT_TRUE(screen.RebuildBaseScreen(&input, 0));
  screen.ClearPicture(SLOT_BACKGROUND, 0);
  screen.BeginTransition(1, 1);
  ASSERT_TRUE(screen.CrossFadeStepOrSkip(&window, 0));
  // The change: white instead of black, shown only from step 1 of the animation.
  screen.ClearPicture(SLOT_BACKGROUND, 2);
  EXPECT_TRUE(screen.PlaySceneAnime("change"));
  EXPECT_FALSE(screen.StepSceneAnime(&window, 0));
  EXPECT_EQ(Pixel(virtualScreen, 600, 400), 0xFF000000u) << "step 0: the old pictures";
  EXPECT_EQ(CelAt(), 100);
  EXPECT_FALSE(screen.StepSceneAnime(&window, 0));
  EXPECT_EQ(Pixel(virtualScreen, 600, 400), 0xFFFFFFFFu) << "the mark step: the new pictures";
  EXPECT_EQ(CelAt(), 200);
  EXPECT_FALSE(screen.StepSceneAnime(&window, 0));
  EXPECT_TRUE(screen.StepSceneAnime(&window, 0));
  screen.RemoveSceneAnime();
  EXPECT_TRUE(screen.MainScene.GetAnims().empty());
}

TEST_F(ScreenAnimeTest, TheBacklogAnimationsFollowTheStoryAndTakeTheirHitAreasAway) {
  for (int32_t id : {1, 10, 100, 107, 200, 214}) input.AddHitRect(static_cast<uint32_t>(id), 0, 0, 10, 10);
  screen.PlayBacklogOpenAnime(&window, &input, 1);  // story 1: "バックログスタート2"
  EXPECT_NE(screen.AnimeId, kNoSpriteId);
  std::vector<uint32_t> left;
  for (const HitArea& a : input.GetHitAreas()) left.push_back(a.id);
  EXPECT_EQ(left, (std::vector<uint32_t>{200, 214})) << "window buttons and choices go";
  EXPECT_FALSE(screen.StepSceneAnime(&window, 0));
  screen.RemoveBacklogAnime(&window);
  screen.PlayBacklogCloseAnime(&input, 2);  // story 2: "バックログ終了18"
  EXPECT_NE(screen.AnimeId, kNoSpriteId);
  EXPECT_TRUE(input.GetHitAreas().empty()) << "the backlog's own go too";
  screen.RemoveBacklogAnime(&window);
  screen.PlayBacklogOpenAnime(&window, &input, 0);  // story 0's is not in this archive
  EXPECT_EQ(screen.AnimeId, kNoSpriteId);
}

TEST_F(ScreenAnimeTest, ReleaseAndRebuildLeaveNoAnimationAndPointThePicturesBack) {
  ASSERT_TRUE(screen.RebuildBaseScreen(&input, 0));
  screen.BeginTransition(1, 1);
  ASSERT_TRUE(screen.CrossFadeStep(&window));
  ASSERT_EQ(screen.PictureScene.GetTarget(), &virtualScreen);
  screen.PlaySceneAnime("walk");
  ASSERT_NE(screen.AnimeId, kNoSpriteId);
  screen.ReleaseAll(&input);
  EXPECT_EQ(screen.AnimeId, kNoSpriteId);
  EXPECT_TRUE(screen.MainScene.GetAnims().empty());
  ASSERT_TRUE(screen.RebuildBaseScreen(&input, 0));
  EXPECT_EQ(screen.PictureScene.GetTarget(), &screen.BaseImage);
  EXPECT_TRUE(screen.StepFullScreenAnime(&window, 0)) << "nothing left to play";
}

}  // namespace
}  // namespace screen_test
