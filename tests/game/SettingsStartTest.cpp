#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/Game.h"
#include "game/SystemData.h"
#include "host/Files.h"
#include "host/Window.h"
#include "resources/Cast.h"
#include "tests/game/SettingsTestGame.h"

namespace {

using settings_test::StartedGame;

void StoreSettings(const SettingsBlock& block) {
  ASSERT_TRUE(host::CreateFolder("SaveData"));
  const std::vector<uint8_t> image = EncodeSystemData(block, {}, {});
  settings_test::WriteFile("SaveData/System.dat", std::string(image.begin(), image.end()));
}

SettingsBlock StoredScreenModes(uint8_t keepWindowMode, uint8_t windowMode) {
  SettingsBlock block{};
  FillDefaultSettings(block, "", "");
  block.option.keepWindowMode = keepWindowMode;
  block.option.windowMode = windowMode;
  return block;
}

}  // namespace

TEST(GameStart, FirstStartUsesTheDefaultsAndCloseWritesThem) {
  StartedGame g;
  g.Start();
  ASSERT_NE(g.window, nullptr);
  EXPECT_TRUE(settings_test::Exists("SaveData"));
  EXPECT_FALSE(settings_test::Exists("SaveData/System.dat"));
  EXPECT_EQ(g.game.Settings.text.messageSpeed, 5);
  EXPECT_EQ(g.game.Settings.text.effectSpeed, 5);
  EXPECT_EQ(g.game.Settings.option.windowMode, 1);
  EXPECT_EQ(g.game.Settings.saveDialog.autosaveSlot, 99u);
  EXPECT_STREQ(g.game.Settings.pad.deviceName, "NO_PAD");

  g.game.Settings.text.confirmClose = 0;
  g.game.AddSeenEvent("ev", "pic");
  EXPECT_TRUE(g.game.OnClose(g.window));
  EXPECT_EQ(settings_test::ReadFile("SaveData/System.dat").size(), 69520u + 128);
}

TEST(GameStart, KeptFullScreenModeReturnsAndIsStoredAgain) {
  StartedGame g;
  StoreSettings(StoredScreenModes(1, 0));
  g.Start();
  ASSERT_NE(g.window, nullptr);
  EXPECT_EQ(g.game.GetScreenMode(), SCREEN_FULL);
  EXPECT_EQ(g.game.Settings.option.windowMode, 0);

  g.game.Settings.text.confirmClose = 0;
  g.game.OnClose(g.window);
  CGame next;
  ASSERT_TRUE(next.ReadSystemData("SaveData/System.dat"));
  EXPECT_EQ(next.Settings.option.windowMode, 0);
}

TEST(GameStart, StoredModeIsIgnoredUnlessKept) {
  StartedGame g;
  StoreSettings(StoredScreenModes(0, 0));
  g.Start();
  ASSERT_NE(g.window, nullptr);
  EXPECT_EQ(g.game.GetScreenMode(), SCREEN_WINDOW);
  EXPECT_EQ(g.game.Settings.option.windowMode, 1);
}

TEST(GameStart, ClosingInFullScreenStoresIt) {
  StartedGame g;
  g.Start();
  ASSERT_NE(g.window, nullptr);
  g.window->Send(host::WM_COMMAND, CMD_SCREEN_MODE);
  g.game.Settings.text.confirmClose = 0;
  g.game.OnClose(g.window);
  CGame next;
  ASSERT_TRUE(next.ReadSystemData("SaveData/System.dat"));
  EXPECT_EQ(next.Settings.option.windowMode, 0);
  EXPECT_EQ(next.Settings.option.keepWindowMode, 0);
}

TEST(GameStart, CloseWritesTheFileEvenWhenThePlayerStays) {
  StartedGame g;
  g.Start();
  ASSERT_NE(g.window, nullptr);
  g.game.Settings.PersistentFlags[7] = 42;
  g.hostEnv.backend.boxAnswers = {host::IDNO};
  EXPECT_FALSE(g.game.OnClose(g.window));
  CGame next;
  ASSERT_TRUE(next.ReadSystemData("SaveData/System.dat"));
  EXPECT_EQ(next.Settings.PersistentFlags[7], 42);
}

TEST(GameStart, DefaultsRecordTheFirstStartModesHeroNames) {
  StartedGame g;
  g.Start();
  ASSERT_NE(g.window, nullptr);
  EXPECT_EQ(std::string(g.game.Settings.lastHeroSurname), cast::DefaultHeroSurname(0).substr(0, 31));
  EXPECT_EQ(std::string(g.game.Settings.lastHeroGivenName), cast::DefaultHeroGivenName(0).substr(0, 31));
  EXPECT_FALSE(cast::DefaultHeroSurname(0).empty());
}
