// The config screen's controls on the headless player with the sample game's page: what
// each box changes in the settings and what it plays, decided by a click, by Return and by
// a pad's decide button over it; the preset gate; the volume bars dragged.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/Audio.h"
#include "tests/tools/ConfigGame.h"

namespace {

using config_game::ConfigGame;
using Sounds = std::vector<std::string>;

constexpr uint32_t kReturnScan = 28;

std::string Speeds(const SettingsBlock& s) {
  return "preset " + std::to_string(s.SettingsSpeedPreset) + " message " + std::to_string(s.text.messageSpeed) +
         " effect " + std::to_string(s.text.effectSpeed);
}
std::string Switches(const SettingsBlock& s) {
  return "skipUnread " + std::to_string(s.option.skipUnread) + " bgmOff " + std::to_string(s.sound.bgmOff) +
         " voiceOff " + std::to_string(s.sound.voiceOff) + " seOff " + std::to_string(s.sound.seOff);
}

struct ControlCase {
  uint32_t id;
  std::function<void(SettingsBlock&)> before;
  std::function<std::string(const SettingsBlock&)> shown;
  std::string after;
  Sounds sounds;  // the system sounds asked for
  bool heard = true;  // false: asked while the effects were off
};

void Custom(SettingsBlock& s, uint8_t message, uint8_t effect) {
  s.SettingsSpeedPreset = 2;
  s.text.messageSpeed = message;
  s.text.effectSpeed = effect;
}

const std::vector<ControlCase>& ControlCases() {
  static const std::vector<ControlCase> cases = {
      {2000, [](SettingsBlock& s) { Custom(s, 5, 5); }, Speeds, "preset 1 message 0 effect 0", {"sys_002"}},
      {2001, [](SettingsBlock& s) { Custom(s, 5, 5); }, Speeds, "preset 0 message 3 effect 3", {"sys_002"}},
      {2002, [](SettingsBlock& s) { s.SettingsSpeedPreset = 0; }, Speeds, "preset 2 message 5 effect 5", {"sys_002"}},
      {2005, [](SettingsBlock& s) { Custom(s, 5, 0); }, Speeds, "preset 2 message 5 effect 3", {"sys_002"}},
      {2006, [](SettingsBlock& s) { Custom(s, 5, 5); }, Speeds, "preset 2 message 5 effect 1", {"sys_002"}},
      {2007, [](SettingsBlock& s) { Custom(s, 5, 5); }, Speeds, "preset 2 message 5 effect 0", {"sys_002"}},
      {2010, [](SettingsBlock& s) { Custom(s, 0, 5); }, Speeds, "preset 2 message 3 effect 5", {"sys_002"}},
      {2011, [](SettingsBlock& s) { Custom(s, 5, 5); }, Speeds, "preset 2 message 1 effect 5", {"sys_002"}},
      {2012, [](SettingsBlock& s) { Custom(s, 5, 5); }, Speeds, "preset 2 message 0 effect 5", {"sys_002"}},
      // Under a preset the speed boxes are dead: no change, no sound.
      {2005, [](SettingsBlock& s) { s.SettingsSpeedPreset = 1; s.text.effectSpeed = 0; }, Speeds,
       "preset 1 message 5 effect 0", {}},
      {2007, [](SettingsBlock& s) { s.SettingsSpeedPreset = 0; s.text.effectSpeed = 3; }, Speeds,
       "preset 0 message 5 effect 3", {}},
      {2010, [](SettingsBlock& s) { s.SettingsSpeedPreset = 1; s.text.messageSpeed = 0; }, Speeds,
       "preset 1 message 0 effect 5", {}},
      {2012, [](SettingsBlock& s) { s.SettingsSpeedPreset = 0; s.text.messageSpeed = 3; }, Speeds,
       "preset 0 message 3 effect 5", {}},
      {2008, [](SettingsBlock& s) { s.option.skipUnread = 1; }, Switches,
       "skipUnread 0 bgmOff 0 voiceOff 0 seOff 0", {"sys_002"}},
      {2009, [](SettingsBlock& s) { s.option.skipUnread = 0; }, Switches,
       "skipUnread 1 bgmOff 0 voiceOff 0 seOff 0", {"sys_002"}},
      {2013, [](SettingsBlock&) {}, Switches, "skipUnread 0 bgmOff 1 voiceOff 0 seOff 0", {"sys_002"}},
      {2013, [](SettingsBlock& s) { s.sound.bgmOff = 1; }, Switches, "skipUnread 0 bgmOff 0 voiceOff 0 seOff 0",
       {"sys_002"}},
      {2014, [](SettingsBlock&) {}, Switches, "skipUnread 0 bgmOff 0 voiceOff 1 seOff 0", {"sys_002"}},
      {2014, [](SettingsBlock& s) { s.sound.voiceOff = 1; }, Switches, "skipUnread 0 bgmOff 0 voiceOff 0 seOff 0",
       {"sys_002"}},
      // The effects' own switch sounds before it turns: heard going off, silent coming on.
      {2015, [](SettingsBlock&) {}, Switches, "skipUnread 0 bgmOff 0 voiceOff 0 seOff 1", {"sys_002"}},
      {2015, [](SettingsBlock& s) { s.sound.seOff = 1; }, Switches, "skipUnread 0 bgmOff 0 voiceOff 0 seOff 0",
       {"sys_002"}, false},
      // The bars decided on: the music's says nothing, the voice's and the effects' play a sample.
      {2016, [](SettingsBlock&) {}, Speeds, "preset 2 message 5 effect 5", {}},
      {2017, [](SettingsBlock&) {}, Speeds, "preset 2 message 5 effect 5", {}},
      {2018, [](SettingsBlock&) {}, Speeds, "preset 2 message 5 effect 5", {}},
  };
  return cases;
}

// Everything a case does not set, as the defaults have it.
void Reset(SettingsBlock& s) {
  Custom(s, 5, 5);
  s.option.skipUnread = 0;
  s.sound.bgmOff = s.sound.voiceOff = s.sound.seOff = 0;
}

enum class Hand { Mouse, Keyboard, Pad };

void Decide(ConfigGame& game, Hand hand, uint32_t id) {
  const POINT p = game.At(id);
  switch (hand) {
    case Hand::Mouse:
      game.Click(p.x, p.y);
      break;
    case Hand::Keyboard:
      game.Move(p.x, p.y);
      game.Key(kReturnScan);
      break;
    case Hand::Pad:
      game.Move(p.x, p.y);
      game.PadButton(0);
      break;
  }
}

class ConfigControls : public ::testing::TestWithParam<Hand> {};

TEST_P(ConfigControls, EachBoxChangesItsSettingAndSoundsAsItShould) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  if (GetParam() == Hand::Pad) game.AttachPad();
  ASSERT_TRUE(game.OpenInGame());
  CSoundManager& sound = game.Game().SoundManager;
  for (const ControlCase& c : ControlCases()) {
    Reset(game.Settings());
    c.before(game.Settings());
    sound.StopVoice(1);
    sound.StopSE(1);
    game.Step();
    const uint64_t mark = game.SystemSoundMark();
    Decide(game, GetParam(), c.id);
    EXPECT_EQ(c.shown(game.Settings()), c.after) << "control " << c.id;
    EXPECT_EQ(game.SystemSoundsSince(mark), c.sounds) << "control " << c.id;
    if (!c.sounds.empty()) {
      EXPECT_EQ(sound.SystemChannel().IsPlaying(), c.heard) << "control " << c.id;
    }
    if (c.id == HIT_CONFIG_VOICE_BAR) {
      EXPECT_TRUE(sound.VoiceChannel().IsPlaying()) << "the sample voice";
    }
    if (c.id == HIT_CONFIG_SE_BAR) {
      EXPECT_EQ(sound.GetSEName(), "se_091");
    }
    EXPECT_EQ(game.State(), &CGame::StateConfigInGame);
  }
}

INSTANTIATE_TEST_SUITE_P(ByHand, ConfigControls, ::testing::Values(Hand::Mouse, Hand::Keyboard, Hand::Pad),
                         [](const ::testing::TestParamInfo<Hand>& info) {
                           return info.param == Hand::Mouse ? "Click" : info.param == Hand::Keyboard ? "Return"
                                                                                                       : "PadDecide";
                         });

// The screen mode follows its two boxes; deciding on the mode already set changes nothing.
TEST(ConfigScreenMode, TheTwoBoxesToggleTheScreenModeOnlyToTheOtherMode) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.OpenInGame());
  ASSERT_EQ(game.Game().GetScreenMode(), SCREEN_WINDOW);
  struct Step {
    uint32_t id;
    uint8_t windowMode;
    ScreenMode mode;
  };
  for (const Step& s : {Step{2004, 1, SCREEN_WINDOW}, Step{2003, 0, SCREEN_FULL}, Step{2003, 0, SCREEN_FULL},
                        Step{2004, 1, SCREEN_WINDOW}}) {
    const uint64_t mark = game.SystemSoundMark();
    game.ClickOn(s.id);
    EXPECT_EQ(game.Settings().option.windowMode, s.windowMode) << s.id;
    EXPECT_EQ(game.Game().GetScreenMode(), s.mode) << s.id;
    EXPECT_EQ(game.SystemSoundsSince(mark), Sounds{"sys_002"}) << "the sound plays in either case";
  }
}

// Off keeps the music's name; on plays that music again from its start, looped.
TEST(ConfigMusic, TheMusicBoxStopsTheMusicAndStartsItAgain) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  CSoundManager& sound = game.Game().SoundManager;
  ASSERT_TRUE(sound.PlayBGM(game.Run().Window(), "BGM/M_02.dat", 1, 0));
  ASSERT_TRUE(game.OpenInGame());
  ASSERT_TRUE(sound.BgmChannel().IsPlaying());
  game.ClickOn(HIT_CONFIG_BGM_ON);
  EXPECT_EQ(sound.BgmChannel().GetState(), CHANNEL_STATE_STOPPED);
  game.Step(2);  // the music's own thread lets go of it
  EXPECT_FALSE(sound.BgmChannel().IsPlaying());
  std::string name;
  sound.GetBGMName(name);
  EXPECT_EQ(name, "BGM/M_02.dat");
  game.ClickOn(HIT_CONFIG_BGM_ON);
  EXPECT_TRUE(sound.BgmChannel().IsPlaying());
  EXPECT_EQ(game.Settings().sound.bgmOff, 0);
  // Without music to come back, turning it on plays nothing and keeps no name.
  game.ClickOn(HIT_CONFIG_BGM_ON);
  sound.StopBGM(1);
  game.ClickOn(HIT_CONFIG_BGM_ON);
  game.Step(2);
  sound.GetBGMName(name);
  EXPECT_EQ(name, "");
  EXPECT_FALSE(sound.BgmChannel().IsPlaying());
}

// Pressed on a bar, the level follows the pointer until the button is let go; pressed
// elsewhere, passing over a bar moves nothing.
TEST(ConfigBars, ABarFollowsThePointerFromAPressOnIt) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.OpenInGame());
  RECT se{};
  game.Screen().GetVolumeBarRect(&se, 2);
  const int32_t width = se.right - se.left, y = (se.top + se.bottom) / 2;
  ASSERT_EQ(width, 360);
  game.Press(se.left + width / 2, y);
  EXPECT_EQ(game.Game().ConfigGripId, HIT_CONFIG_SE_BAR);
  struct Point {
    int32_t x;
    int32_t level;
  };
  // -100 - trunc((x - left) / width * -100): 1/360 of the way is still -100, 359/360 is -1.
  for (const Point& p : {Point{se.left + width / 2, -50}, Point{se.left - 30, -100}, Point{se.left, -100},
                         Point{se.left + 1, -100}, Point{se.left + 90, -75}, Point{se.left + 100, -73},
                         Point{se.right - 1, -1}, Point{se.right, 0}, Point{se.right + 40, 0}}) {
    game.Move(p.x, y + 50);  // off the bar's height too: only x counts
    EXPECT_EQ(game.Settings().sound.seVolume, p.level) << "x " << p.x;
    EXPECT_EQ(game.Game().SoundManager.SeChannel().GetVolume(), p.level * 50);
    EXPECT_EQ(game.Game().SoundManager.SystemChannel().GetVolume(), p.level * 50);
  }
  // Let go away from the bar: no decide on it, so no sample.
  game.Release(se.left - 30, y);
  EXPECT_EQ(game.Game().ConfigGripId, 0u);
  EXPECT_EQ(game.Game().SoundManager.GetSEName(), "");
  game.Move(se.left + width / 2, y);
  EXPECT_EQ(game.Settings().sound.seVolume, 0) << "no press, no drag";

  // Pressed on the voice box, dragged over the bars: nothing moves.
  const int32_t bgm = game.Settings().sound.bgmVolume, voice = game.Settings().sound.voiceVolume;
  const POINT box = game.At(HIT_CONFIG_VOICE_ON);
  game.Press(box.x, box.y);
  for (uint32_t bar = 0; bar < 3; ++bar) {
    RECT r{};
    game.Screen().GetVolumeBarRect(&r, bar);
    game.Move(r.left + 10, (r.top + r.bottom) / 2);
  }
  game.Release(box.x, box.y);
  EXPECT_EQ(game.Settings().sound.bgmVolume, bgm);
  EXPECT_EQ(game.Settings().sound.voiceVolume, voice);
  EXPECT_EQ(game.Settings().sound.seVolume, 0);

  // Dragged past the left end and let go over the bar: -100, and the sample.
  game.Game().SoundManager.StopSE(1);
  game.Press(se.left + 200, y);
  game.Move(se.left - 100, y);
  EXPECT_EQ(game.Settings().sound.seVolume, -100);
  game.Release(se.left + 5, y);
  EXPECT_EQ(game.Game().SoundManager.GetSEName(), "se_091");
  EXPECT_TRUE(game.Game().SoundManager.SeChannel().IsPlaying());
  EXPECT_EQ(game.Settings().sound.seVolume, -100) << "the release itself moves nothing";
}

// The music's level reaches the output while the knob moves: the buffer the mixer reads
// takes each frame's level, and what comes out of the device falls with it.
TEST(ConfigBars, TheMusicLevelReachesTheDeviceWhileTheKnobMoves) {
  ConfigGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  CSoundManager& sound = game.Game().SoundManager;
  ASSERT_TRUE(sound.PlayBGM(game.Run().Window(), "BGM/M_02.dat", 1, 0));
  ASSERT_TRUE(game.OpenInGame());
  RECT bgm{};
  game.Screen().GetVolumeBarRect(&bgm, 0);
  const int32_t y = (bgm.top + bgm.bottom) / 2;
  host::HeadlessAudioDevice& device = host::GetHeadlessAudioDevice();
  const auto level = [&sound] {
    host::AudioBuffer* buffer = sound.BgmChannel().GetStream().GetBuffer();
    return buffer ? buffer->GetVolume() : 1;
  };
  // The root mean square of what the device puts out over the next frames.
  const auto loudness = [&] {
    device.KeepRendered(44100);
    game.Step(15);
    double sum = 0;
    for (int16_t v : device.Captured()) sum += double(v) * v;
    return device.Captured().empty() ? 0.0 : std::sqrt(sum / double(device.Captured().size()));
  };
  game.Press(bgm.right - 40, y);
  for (int32_t x : {bgm.right, bgm.left + 180, bgm.left + 36, bgm.right}) {
    game.Move(x, y);
    EXPECT_EQ(level(), game.Settings().sound.bgmVolume * 50) << "the same frame, at x " << x;
  }
  const double full = loudness();
  game.Move(bgm.left, y);
  EXPECT_EQ(level(), -5000);
  const double quiet = loudness();
  game.Release(bgm.left, y);
  ASSERT_GT(full, 100.0) << "the music is heard at full level";
  // -50 dB is a factor of about 0.003; the tune's own swell cannot make up for it.
  EXPECT_LT(quiet, full * 0.02);
}

}  // namespace
