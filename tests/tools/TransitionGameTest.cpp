// The sample game's transitions on the headless player: how many frames each takes, a few
// pixels of their middle frames worked out from the pictures before and after, and their
// first, middle and last frames as golden pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/Goldens.h"
#include "tests/tools/StoryGame.h"

namespace {

using testing_support::StoryGame;

void Golden(StoryGame& game, const char* file) {
  testing_support::ExpectMatchesGolden(file, game.Run().Pixels(), 800, 600, true);
}

constexpr uint32_t kRgb = 0x00FFFFFFu;

uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// Each colour channel of a pixel through f.
uint32_t PerChannel(uint32_t p, const std::function<uint32_t(uint32_t)>& f) {
  return f(Channel(p, 16)) << 16 | f(Channel(p, 8)) << 8 | f(Channel(p, 0));
}

// One transition, led to by `begin` and stepped frame by frame while its wait state
// lasts; at(step) looks at the frame that presented each step. The number of steps.
int RunTransition(StoryGame& game, StateHandler wait, const std::function<void()>& begin,
                  const std::function<void(int)>& at) {
  begin();
  // The frame that starts it presents its first step.
  for (int i = 0; i < 3 && game.State() != wait; ++i) game.Frames(1);
  int steps = 1;
  EXPECT_EQ(game.State(), wait) << "the transition runs";
  at(steps);
  while (game.State() == wait && steps < 400) {
    game.Frames(1);
    at(++steps);
  }
  return steps;
}

// The next transition follows the click that ends the page on screen.
std::function<void()> ClickOn(StoryGame& game) {
  return [&game] {
    ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
    game.Click();
  };
}

TEST(TransitionGame, EachTransitionOfTheSampleTakesItsFramesAndShowsBothPictures) {
  StoryGame game(0, "transitions.txt");
  ASSERT_TRUE(game.Started()) << game.Error();

  // The cross-fade in over 20 frames from black: 255 / 20 = 12 a frame, so 22 steps.
  uint32_t wallMid = 0, mina = 0;
  EXPECT_EQ(RunTransition(game, &CGame::StateWaitTransition, [&] { game.Frames(1); },
                          [&](int step) {
                            if (step == 1) Golden(game, "fade-in-first.png");
                            if (step == 11) {
                              wallMid = game.Pixel(100, 30);
                              Golden(game, "fade-in-middle.png");
                            }
                            if (step == 22) Golden(game, "fade-in-last.png");
                          }),
            22);
  const uint32_t wall = game.Pixel(100, 30), street0 = game.Pixel(0, 100), room799 = game.Pixel(799, 100);
  mina = game.Pixel(400, 250);
  EXPECT_NE(wall & kRgb, 0u) << "the background is on screen";
  EXPECT_NE(mina, wall) << "and the character over it";
  // Step 11 blends at 132 over black: floor(c * 132 / 256).
  EXPECT_EQ(wallMid & kRgb, PerChannel(wall, [](uint32_t c) { return c * 132 / 256; }));

  // The wipe to the street through the horizontal gradient over 30 frames: at step 15
  // the shift is 0, so each column's level is its weight: column 0 keeps the old picture
  // at 255 / 256, column 799 (level 255) shows the new one at 255 / 256.
  uint32_t leftMid = 0, rightMid = 0;
  EXPECT_EQ(RunTransition(game, &CGame::StateWaitMaskedTransition, ClickOn(game),
                          [&](int step) {
                            if (step == 1) Golden(game, "wipe-street-first.png");
                            if (step == 15) {
                              leftMid = game.Pixel(0, 100);
                              rightMid = game.Pixel(799, 100);
                              Golden(game, "wipe-street-middle.png");
                            }
                            if (step == 30) Golden(game, "wipe-street-last.png");
                          }),
            30);
  const uint32_t street = game.Pixel(400, 100), street799 = game.Pixel(799, 100);
  EXPECT_EQ(leftMid & kRgb, PerChannel(street0, [](uint32_t c) { return c * 255 >> 8; }));
  EXPECT_EQ(rightMid & kRgb, PerChannel(street799, [](uint32_t c) { return c * 255 >> 8; }));
  EXPECT_NE(street799, room799) << "the street is another picture";

  // The fade to black over 15 frames: 17 a frame; step 8 blends black at 136.
  uint32_t darkMid = 0;
  EXPECT_EQ(RunTransition(game, &CGame::StateWaitTransition, ClickOn(game),
                          [&](int step) {
                            if (step == 1) Golden(game, "fade-black-first.png");
                            if (step == 8) {
                              darkMid = game.Pixel(400, 100);
                              Golden(game, "fade-black-middle.png");
                            }
                            if (step == 15) Golden(game, "fade-black-last.png");
                          }),
            15);
  EXPECT_EQ(darkMid & kRgb, PerChannel(street, [](uint32_t c) { return c - (c * 136 + 255) / 256; }));
  EXPECT_EQ(game.Pixel(400, 100) & kRgb, 0u);

  // The evening through the blinds over 24 frames: at step 12 the level is 127, so of
  // every 40-column strip the first 20 columns (levels up to 121) show the new picture.
  uint32_t open = 0, shut = 0;
  EXPECT_EQ(RunTransition(game, &CGame::StateWaitMaskedTransition, ClickOn(game),
                          [&](int step) {
                            if (step == 1) Golden(game, "wipe-blinds-first.png");
                            if (step == 12) {
                              open = game.Pixel(219, 100);
                              shut = game.Pixel(220, 100);
                              Golden(game, "wipe-blinds-middle.png");
                            }
                            if (step == 24) Golden(game, "wipe-blinds-last.png");
                          }),
            24);
  EXPECT_EQ(open, game.Pixel(219, 100));
  EXPECT_NE(open & kRgb, 0u) << "the evening";
  EXPECT_EQ(shut & kRgb, 0u) << "still black";
}

}  // namespace
