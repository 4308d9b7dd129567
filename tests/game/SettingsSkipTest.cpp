/*
 * Checks when the game counts as skipping: through skip mode, which unread text ends unless a
 * setting allows it, or through a held Ctrl key.
 */
#include <gtest/gtest.h>

#include "game/Game.h"
#include "host/RawInput.h"
#include "tests/game/SettingsTestGame.h"
#include "tests/support/TestSupport.h"

TEST(SkipMode, UnreadTextEndsItUnlessSkipUnreadIsSet) {
  testing_support::HeadlessHost hostEnv;
  CGame game;
  game.SetDefaultSettings();
  // Makes entry 4 of label 10 read while entry 5 stays unread.
  game.MarkRead(10, 4);
  game.ScriptPosition.label = 10;
  game.SkipState.skipMode = 1;

  game.ScriptPosition.entry = 4;
  EXPECT_TRUE(game.IsSkipping());
  game.ScriptPosition.entry = 5;
  EXPECT_FALSE(game.IsSkipping());
  // Asking has a side effect: IsSkipping itself cleared the mode, so it is set again below.
  EXPECT_EQ(game.SkipState.skipMode, 0);

  game.SkipState.skipMode = 1;
  game.Settings.option.skipUnread = 1;
  EXPECT_TRUE(game.IsSkipping());
  EXPECT_EQ(game.SkipState.skipMode, 1);

  game.SkipState.skipMode = 0;
  EXPECT_FALSE(game.IsSkipping());
}

TEST(SkipMode, HoldingCtrlSkipsUnreadTextWithSkipModeOff) {
  settings_test::StartedGame g;
  g.Start();
  ASSERT_NE(g.window, nullptr);
  g.game.ScriptPosition.label = 3;
  g.game.ScriptPosition.entry = 9;  // unread
  host::RawInput& raw = host::GetRawInput();
  raw.keys[INPUT_CODE_LCONTROL] = 0x80;
  g.game.PollInput(g.window);
  g.game.InputState.Update(false);
  EXPECT_TRUE(g.game.IsSkipping());
  raw.keys[INPUT_CODE_LCONTROL] = 0;
  g.game.PollInput(g.window);
  g.game.InputState.Update(false);
  EXPECT_FALSE(g.game.IsSkipping());
  // The raw input outlives this test's game, so a key left down could reach later tests.
  raw.Reset();
}
