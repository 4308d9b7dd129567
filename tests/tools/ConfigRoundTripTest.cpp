// A hundred visits of the config screen, from the game and from the title: each one leaves
// the state, menu-state and hit-area stacks as it found them, so nothing grows with play.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/ConfigGame.h"
#include "tests/tools/ConfigStacks.h"

namespace {

using config_game::ConfigGame;
using config_game::Stacks;

constexpr int kTrips = 100;
constexpr uint32_t kSpaceScan = 57;

TEST(ConfigRoundTrips, AHundredVisitsFromTheGameLeaveEveryStackAsFound) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.AtClickWait());
  const Stacks before = Stacks::Of(game.Game());
  ASSERT_FALSE(before.hitIds.empty()) << "the window's buttons";
  for (int trip = 0; trip < kTrips; ++trip) {
    ASSERT_TRUE(game.OpenInGame()) << "trip " << trip;
    // Back by the button, a right click and Space in turn.
    if (trip % 3 == 0) {
      game.ClickOn(HIT_CONFIG_GAME);
    } else if (trip % 3 == 1) {
      game.Click(400, 300, 1);
    } else {
      game.Key(kSpaceScan);
    }
    ASSERT_TRUE(game.Until(&CGame::StateMessageEndWait, 20)) << "trip " << trip;
    config_game::ExpectSameStacks(before, Stacks::Of(game.Game()), "trip " + std::to_string(trip));
    if (HasFailure()) return;
  }
  EXPECT_EQ(game.Game().SoundManager.GetSystemSoundName(game.Game().SoundManager.GetSystemSoundPlays() - 1),
            "sys_003");
}

// The title's page leaves by the title, which builds its screen afresh: what its opener
// pushed is taken off again, so the stacks are as they were when it opened.
TEST(ConfigRoundTrips, AHundredVisitsFromTheTitleLeaveTheStacksAsFound) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.AtClickWait());
  const Stacks before = Stacks::Of(game.Game());
  for (int trip = 0; trip < kTrips; ++trip) {
    game.Game().OpenConfigFromTitle(game.Run().Window());
    ASSERT_TRUE(game.Until(&CGame::StateConfigFromTitle, 20)) << "trip " << trip;
    if (trip % 2 == 0) {
      game.ClickOn(HIT_CONFIG_TITLE);
    } else {
      game.Click(400, 300, 1);
    }
    // The title's fade, where there is one, runs out first.
    for (int i = 0; i < 60 && game.State() == &CGame::StateTransition; ++i) game.Step();
    const Stacks after = Stacks::Of(game.Game());
    EXPECT_TRUE(after.states == before.states) << "trip " << trip << ": " << after.states.size() << " states";
    EXPECT_EQ(after.menuStates, before.menuStates) << "trip " << trip;
    EXPECT_EQ(after.savedHitSets, before.savedHitSets) << "trip " << trip;
    config_game::ExpectConfigReleased(game.Screen(), "trip " + std::to_string(trip));
    if (HasFailure()) return;
  }
}

}  // namespace
