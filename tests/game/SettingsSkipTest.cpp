#include <gtest/gtest.h>

#include "game/Game.h"
#include "tests/support/TestSupport.h"

TEST(SkipMode, UnreadTextEndsItUnlessSkipUnreadIsSet) {
  testing_support::HeadlessHost hostEnv;
  CGame game;
  game.SetDefaultSettings();
  game.MarkRead(10, 4);
  game.ScriptPosition.label = 10;
  game.SkipState[0] = 1;

  game.ScriptPosition.entry = 4;
  EXPECT_TRUE(game.IsSkipping());
  game.ScriptPosition.entry = 5;
  EXPECT_FALSE(game.IsSkipping());
  EXPECT_EQ(game.SkipState[0], 0);

  game.SkipState[0] = 1;
  game.Settings.option.skipUnread = 1;
  EXPECT_TRUE(game.IsSkipping());
  EXPECT_EQ(game.SkipState[0], 1);

  game.SkipState[0] = 0;
  EXPECT_FALSE(game.IsSkipping());
}
