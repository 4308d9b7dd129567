/*
 * Follows the settings through a whole run of the game: what a start takes from System.dat, what
 * the running game holds and what a close writes back. Constructing StartedGame enters a fresh
 * folder, so a test stores its file after that and before Start, which reads it. OnClose then
 * writes the file, and several tests read it into a second CGame so that they check the stored
 * bytes and not the first game's memory.
 */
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

// Call it once the StartedGame exists, since the paths are relative to the current folder. A
// failed ASSERT here returns from this helper only; the calling test goes on.
void StoreSettings(const SettingsBlock& block) {
  ASSERT_TRUE(host::CreateFolder("SaveData"));
  const std::vector<uint8_t> image = EncodeSystemData(block, {}, {});
  settings_test::WriteFile("SaveData/System.dat", std::string(image.begin(), image.end()));
}

// The defaults with just the two screen mode fields changed; a windowMode of 0 means full screen.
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
  // Starting makes the folder but not the file; the file first appears with the close below.
  EXPECT_FALSE(settings_test::Exists("SaveData/System.dat"));
  EXPECT_EQ(g.game.Settings.text.messageSpeed, 5);
  EXPECT_EQ(g.game.Settings.text.effectSpeed, 5);
  EXPECT_EQ(g.game.Settings.option.windowMode, 1);
  EXPECT_EQ(g.game.Settings.saveDialog.autosaveSlot, 99u);
  EXPECT_STREQ(g.game.Settings.pad.deviceName, "NO_PAD");

  // Without this, the close would ask the player first and its result would depend on the answer.
  g.game.Settings.text.confirmClose = 0;
  g.game.AddSeenEvent("ev", "pic");
  EXPECT_TRUE(g.game.OnClose(g.window));
  // The one seen event adds a record of 128 bytes to the 69520 bytes of a file with empty lists.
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
  // The stored mode is full screen but the keep flag is off, so the game opens in a window and the
  // setting in memory goes back to 1.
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
  // Switches the running game from its window to full screen. The keep flag stays 0, yet the close
  // still stores the current mode.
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
  // Answers the closing question with No. The flag must reach the file although OnClose returns
  // false.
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
  // Two empty names would also pass the comparisons above, so this makes sure there is a name to
  // record.
  EXPECT_FALSE(cast::DefaultHeroSurname(0).empty());
}

// A start applies the stored fonts, volumes and pad assignment; values out of their range
// are bounded by those readers and stay in the block as they were read.
TEST(GameStart, OutOfRangeStoredValuesAreAppliedBoundedAndKept) {
  StartedGame g;
  SettingsBlock block{};
  FillDefaultSettings(block, "", "");
  // From here on, values are set that the start has to bound when it applies them. The block must
  // still hold the raw numbers afterwards, so that a later close does not change the player's
  // file.
  block.text.messageSpeed = 200;
  block.text.glyphFormat = 3;
  block.text.font.height = 100000;
  block.text.font.weight = -5;
  block.sound.bgmVolume = 1;
  block.sound.voiceVolume = -101;
  block.sound.seVolume = 50;
  block.voice.speakerVolume[0] = 101;
  block.pad.deadZone = 101;
  block.pad.padCodes[0] = 1000;
  StoreSettings(block);
  g.Start();
  ASSERT_NE(g.window, nullptr);
  const SettingsBlock& kept = g.game.Settings;
  EXPECT_EQ(kept.text.messageSpeed, 200);
  EXPECT_EQ(kept.text.glyphFormat, 3u);
  EXPECT_EQ(kept.text.font.height, 100000);
  EXPECT_EQ(kept.text.font.weight, -5);
  EXPECT_EQ(kept.sound.bgmVolume, 1);
  EXPECT_EQ(kept.sound.voiceVolume, -101);
  EXPECT_EQ(kept.sound.seVolume, 50);
  EXPECT_EQ(kept.voice.speakerVolume[0], 101);
  EXPECT_EQ(kept.pad.deadZone, 101u);
  EXPECT_EQ(kept.pad.padCodes[0], 1000u);
  EXPECT_EQ(g.game.Screen.TextRenderer.GetGlyphFormat(), 6) << "an unknown glyph format keeps the renderer's own";
}

// A System.dat too short to read starts the game on the defaults, and the close writes
// them over it: the unreadable file is kept beside it as System.dat.bad first.
TEST(GameStart, AnUnreadableSystemDataIsKeptAside) {
  SettingsBlock flagged{};
  FillDefaultSettings(flagged, "", "");
  flagged.PersistentFlags[100] = 42;
  const std::vector<uint8_t> full = EncodeSystemData(flagged, {MakeNamePair("ev", "pic")}, {});
  // The first list's count takes bytes 69512 to 69515, so 69515 bytes leave it one byte short and
  // the whole file counts as unreadable.
  const std::string cutBeforeTheCount(full.begin(), full.begin() + 69515);
  const struct {
    const char* what;
    const char* stored;     // nullptr: no System.dat
    size_t storedSize;
    const char* olderBad;   // nullptr: no earlier copy
    // Whether System.dat.bad must end up with exactly the bytes that System.dat had before the
    // start.
    bool keptAside;
  } cases[] = {
      {"a cut file", cutBeforeTheCount.data(), cutBeforeTheCount.size(), nullptr, true},
      {"a cut file replaces an older copy", cutBeforeTheCount.data(), cutBeforeTheCount.size(), "older", true},
      {"a 3-byte file", "abc", 3, nullptr, true},
      {"an empty file", "", 0, nullptr, false},
      {"no file", nullptr, 0, nullptr, false},
      {"a readable file leaves an older copy alone", reinterpret_cast<const char*>(full.data()), full.size(),
       "older", false},
  };
  for (const auto& c : cases) {
    // A new game and folder for each case, so no System.dat.bad is carried over from the case
    // before.
    StartedGame g;
    ASSERT_TRUE(host::CreateFolder("SaveData"));
    // Built with an explicit length because the image contains zero bytes; as a plain C string it
    // would end at the first of them.
    const std::string stored = c.stored ? std::string(c.stored, c.storedSize) : std::string();
    if (c.stored) settings_test::WriteFile("SaveData/System.dat", stored);
    if (c.olderBad) settings_test::WriteFile("SaveData/System.dat.bad", c.olderBad);
    g.Start();
    ASSERT_NE(g.window, nullptr) << c.what;
    g.game.Settings.text.confirmClose = 0;
    EXPECT_TRUE(g.game.OnClose(g.window)) << c.what;

    // Only the complete image has this size. It brings back flag 42 and its one event, so the
    // close writes 69520 + 128 = 69648 bytes; the other cases start on the defaults and write
    // 69520.
    const bool readable = c.stored && c.storedSize == full.size();
    EXPECT_EQ(g.game.Settings.PersistentFlags[100], readable ? 42 : 0) << c.what;
    EXPECT_EQ(settings_test::ReadFile("SaveData/System.dat").size(), readable ? full.size() : 69520u) << c.what;
    if (c.keptAside) {
      // Compared inside EXPECT_TRUE, so a mismatch does not print some 69 KB of binary data.
      EXPECT_TRUE(settings_test::ReadFile("SaveData/System.dat.bad") == stored) << c.what;
    } else if (c.olderBad) {
      EXPECT_EQ(settings_test::ReadFile("SaveData/System.dat.bad"), c.olderBad) << c.what;
    } else {
      EXPECT_FALSE(settings_test::Exists("SaveData/System.dat.bad")) << c.what;
    }
  }
}
