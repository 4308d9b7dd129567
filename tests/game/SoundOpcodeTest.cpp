// The music, effect and voice instructions run through the game object with the sound
// manager on the headless audio device.
#include <string>
#include <vector>

#include "tests/game/SoundGameFixture.h"

using namespace picture_test;

namespace {
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SoundOpcodeTest : public SoundGameTest {};
}  // namespace

TEST_F(SoundOpcodeTest, PlayBgmByMusicNumber) {
  // The flag is set by the instructions after PlayBgm, so a value of 1 proves that the script ran
  // on past it.
  Run("PlayBgm (\"5\")\nPush 1\nPopFlag 10\n");
  EXPECT_EQ(Flag(10), 1);
  EXPECT_EQ(Music(), "BGM/M_05.dat");
  // The music file is a one-second tone, so the channel can still be playing here only if it
  // loops.
  device.Advance(2500);
  EXPECT_TRUE(game->SoundManager.BgmChannel().IsPlaying()) << "looped past its second";
  for (const char* number : {"0", "33", "40", "x"}) {
    SCOPED_TRACE(number);
    Run(std::string("PlayBgm (\"") + number + "\")\n");
    EXPECT_EQ(Music(), "BGM/M_05.dat") << "the music that plays goes on";
    EXPECT_TRUE(game->SoundManager.BgmChannel().IsPlaying());
  }
  game->DebugOptions[DEBUG_WINDOW] = 1;
  Run("StopBgm\nPush 1\nPopFlag 11\n");
  EXPECT_EQ(Flag(11), 1);
  EXPECT_EQ(Music(), "") << "stopped and forgotten";
  // The name is gone at once, but the channel is checked only after the device has moved on, which
  // leaves the stop some time to finish.
  device.Advance(200);
  EXPECT_FALSE(game->SoundManager.BgmChannel().IsPlaying());
  EXPECT_EQ(game->DebugTexts.music, "");
}

TEST_F(SoundOpcodeTest, PlaySeUnlessSkipping) {
  game->SkipState.skipMode = 1;
  // Without this setting, unread text could end skip mode when the game checks it, and the effect
  // would play.
  game->Settings.option.skipUnread = 1;
  Run("PlaySe (\"se_001\")\n");
  EXPECT_EQ(game->SoundManager.GetSEName(), "") << "skipping plays nothing";
  game->SkipState.skipMode = 0;
  Run("PlaySe (\"se_001\")\nPush 1\nPopFlag 10\n");
  EXPECT_EQ(Flag(10), 1);
  EXPECT_EQ(game->SoundManager.GetSEName(), "se_001");
  EXPECT_TRUE(game->SoundManager.SeChannel().IsPlaying());
}

TEST_F(SoundOpcodeTest, PrepareVoiceAndItsSpeaker) {
  // The cases share one game, so each must replace what the one before left: the missing voice
  // clears the earlier "v_001", yet its speaker is still taken.
  const struct {
    const char* what;
    const char* args;
    const char* voice;
    const char* speaker;
  } cases[] = {
      {"a voice", "(\"v_001\")", "v_001", ""},
      {"two arguments name no speaker", "(\"v_001\", \"Aoi\")", "v_001", ""},
      {"three name the speaker", "(\"v_001\", \"Aoi\", \"x\")", "v_001", "Aoi"},
      {"a voice that is not there", "(\"v_404\", \"Aoi\", \"x\")", "", "Aoi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->DebugOptions[DEBUG_WINDOW] = 1;
    Run(std::string("PrepareVoice ") + c.args + "\nPush 1\nPopFlag 10\n");
    EXPECT_EQ(Flag(10), 1);
    std::string voiceName, speaker;
    game->SoundManager.GetVoiceName(voiceName);
    game->SoundManager.GetSpeakerName(speaker);
    EXPECT_EQ(voiceName, c.voice);
    EXPECT_EQ(speaker, c.speaker);
    // Skips the bracket and the quote and takes the five-letter name, so the debug text must show
    // the requested voice even when it does not exist, as with "v_404".
    EXPECT_EQ(game->DebugTexts.preparedVoice, std::string(c.args).substr(2, 5));
    EXPECT_FALSE(game->SoundManager.VoiceChannel().IsPlaying()) << "the next message plays it";
  }
}
