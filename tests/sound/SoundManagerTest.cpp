/*
 * Drives CSoundManager through music, effects, system sounds and voices on a headless audio device
 * whose time moves when a test calls Advance. The fixture writes a small game folder, makes it the
 * working folder and hands the manager pointers to two settings records, which the tests then
 * change directly. Results are read back from three sides: the channels' state, the names a save
 * would record, and the device's count of samples that were not silent. Return values need care,
 * because a sound suppressed by a switch still counts as played.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "game/SettingsBlock.h"
#include "host/Files.h"
#include "host/Text.h"
#include "resources/Cast.h"
#include "sound/DirectSound.h"
#include "sound/SoundManager.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/soundpack/SoundPack.h"

namespace {

using sound_test::Pattern;

// A game folder with music, effects, system sounds and voices, and a sound manager on the
// headless device.
struct ManagerFixture : ::testing::Test {
  // The device is declared before scoped and so already exists when it is installed here.
  ManagerFixture() : scoped(device) {}

  // The folder must be entered first, since every path below is relative and would otherwise be
  // written into the folder the tests were started from. The archives must exist before a test
  // asks for a sound by name.
  void SetUp() override {
    ASSERT_TRUE(inFolder.Entered());
    host::CreateFolder("BGM");
    host::CreateFolder("SoundData");
    host::WriteFileAtomically("BGM/M_01.dat", soundgen::MakeWav(Pattern(1.2, 44100, 2, 1)));
    host::WriteFileAtomically("BGM/M_02.dat", soundgen::MakeWav(Pattern(1.0, 22050, 2, 2)));
    // Holds the same sound as M_02.dat, so when it is refused the name must be the reason and not
    // the content.
    host::WriteFileAtomically("BGM/other.dat", soundgen::MakeWav(Pattern(1.0, 22050, 2, 2)));
    Pack("SoundData/SE_b.vbd", {{"se_001", soundgen::MakeWav(Pattern(0.3, 22050, 1, 3))},
                                {"se_091", soundgen::MakeWav(Pattern(0.2, 11025, 1, 4), 8)}});
    std::vector<soundpack::Entry> system;
    // Makes sys_001 to sys_011, each with its own seed. The eleven entries are the number that the
    // preload test counts as reads.
    for (int n = 1; n <= 11; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "sys_%03d", n);
      system.push_back({name, soundgen::MakeWav(Pattern(0.1, 44100, 2, 10 + n))});
    }
    Pack("SoundData/System_b.vbd", system);
    Pack("SoundData/voice_b.vbd", {{"voice_001", soundgen::MakeWav(Pattern(0.5, 22050, 1, 5))},
                                   {"voice_002", soundgen::MakeWav(Pattern(0.4, 22050, 1, 6))}});
    // The records start zeroed, which would leave each speaker switched off, so the groups are
    // turned on at full volume.
    for (int g = 0; g < kSpeakerGroupCount; ++g) {
      voice.speakerOn[g] = 1;
      voice.speakerVolume[g] = 100;
    }
    // Groups 2 to 6 have no names. The last group, 8, is also the one that unknown speakers fall
    // into.
    table = {{0, {"Aoi", "Akane"}}, {1, {"Ren"}}, {2, {}}, {3, {}}, {4, {}}, {5, {}},
             {6, {}}, {7, {"Kai"}}, {8, {"Crowd"}}};
    // Without a device no test could run, so this one ends the set-up. The manager comes after it
    // because it is given the device.
    ASSERT_TRUE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 44100, 16));
    EXPECT_TRUE(manager.Init(nullptr, &ds, &voice, &sound));
    manager.SetSpeakerTable(&table);
  }

  // A failed ASSERT here leaves this helper alone; SetUp carries on, and the test is still marked
  // as failed.
  void Pack(const std::string& path, const std::vector<soundpack::Entry>& entries) {
    std::string error;
    ASSERT_TRUE(soundpack::WriteArchive(path, entries, &error)) << error;
  }

  // Whether anything but silence was rendered since Listen.
  bool Audible() const { return device.AudibleSamples() > heard; }
  // The device's count keeps growing, so a test that has already made a sound must move the mark
  // before it can ask about the next one.
  void Listen() { heard = device.AudibleSamples(); }

  // The order of the members matters. They are destroyed from the last to the first: the manager
  // goes before the device and the settings it points to, and inFolder leaves the temporary folder
  // before temp is destroyed.
  testing_support::HeadlessHost host;
  host::HeadlessAudioDevice device;
  host::ScopedAudioDevice scoped;
  testing_support::TempFolder temp;
  sound_test::WorkingFolder inFolder{temp.Path()};
  SoundSettingsRec sound{};
  VoiceSettingsRec voice{};
  SpeakerVoiceTable table;
  CDirectSound ds;
  CSoundManager manager;
  int64_t heard = 0;
};

TEST_F(ManagerFixture, MusicLoopsUntilStoppedAndIsKeptWhenAskedAgain) {
  ASSERT_TRUE(manager.PlayBGM(nullptr, "BGM/M_01.dat", 1, 0));
  // Three seconds is two and a half passes of the 1.2 s file.
  device.Advance(3000);
  EXPECT_TRUE(manager.BgmChannel().IsPlaying()) << "looping past its 1.2 s";
  std::string name;
  manager.GetBGMName(name);
  EXPECT_EQ(name, "BGM/M_01.dat");

  // The same music, not forced: kept without a fade (no main-thread sleep).
  const double before = host.clock.NowMs();
  EXPECT_TRUE(manager.PlayBGM(nullptr, "BGM/M_01.dat", 1, 0));
  // The clock must stand exactly still; the forced call below moves it by at least 40 ms.
  EXPECT_EQ(host.clock.NowMs(), before);
  // Forced: faded, reloaded and restarted.
  EXPECT_TRUE(manager.PlayBGM(nullptr, "BGM/M_01.dat", 1, 1));
  EXPECT_GE(host.clock.NowMs(), before + 40);
  EXPECT_TRUE(manager.BgmChannel().IsPlaying());

  // With 0 the music ends but its name stays for a save; with 1 the name is cleared too.
  manager.StopBGM(0);
  device.Advance(100);
  EXPECT_FALSE(manager.BgmChannel().IsPlaying());
  manager.GetBGMName(name);
  EXPECT_EQ(name, "BGM/M_01.dat");
  manager.StopBGM(1);
  manager.GetBGMName(name);
  EXPECT_EQ(name, "");
}

TEST_F(ManagerFixture, MusicOnceEndsByItself) {
  // The third argument, 0, asks for a single pass. The file lasts one second and the device runs
  // for two.
  ASSERT_TRUE(manager.PlayBGM(nullptr, "BGM/M_02.dat", 0, 0));
  device.Advance(2000);
  EXPECT_FALSE(manager.BgmChannel().IsPlaying());
}

TEST_F(ManagerFixture, OnlyTheGamesMusicIsOpened) {
  // The names are refused although some of the files exist: other.dat is in the folder, and
  // another path reaches a real music file by a detour. The last differs from a valid name in case
  // alone.
  for (const char* path : {"BGM/other.dat", "../BGM/M_01.dat", "/etc/passwd", "BGM/M_33.dat", "bgm/m_01.dat"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(manager.PlayBGM(nullptr, path, 1, 1));
    // Starts with a value that is not empty, so the check shows that the manager wrote the empty
    // name.
    std::string name = "x";
    manager.GetBGMName(name);
    EXPECT_EQ(name, "");
  }
  // This name has no underscore and is still accepted, so names follow the table and not one
  // pattern. Index 32 gives a valid path, while 33 gives an empty one.
  EXPECT_TRUE(IsMusicName("BGM/M55.dat"));
  EXPECT_TRUE(IsMusicName(MusicTablePath(32)));
  EXPECT_EQ(MusicTablePath(33), "");
  EXPECT_FALSE(manager.PlayBGM(nullptr, "BGM/M_05.dat", 1, 1)) << "a table name whose file is missing";
}

TEST_F(ManagerFixture, MusicThatCannotBePlayedEndsTheMusicThatPlays) {
  // A missing file and a name that is not the game's music end alike: silence, and no
  // name that a save would record while nothing plays.
  for (const char* path : {"BGM/M_05.dat", "../BGM/M_01.dat"}) {
    SCOPED_TRACE(path);
    // The music is started again in each round, because the refused call of the round before has
    // ended it.
    ASSERT_TRUE(manager.PlayBGM(nullptr, "BGM/M_01.dat", 1, 0));
    device.Advance(300);
    ASSERT_TRUE(manager.BgmChannel().IsPlaying());
    EXPECT_FALSE(manager.PlayBGM(nullptr, path, 1, 0));
    device.Advance(200);
    EXPECT_FALSE(manager.BgmChannel().IsPlaying());
    std::string name = "x";
    manager.GetBGMName(name);
    EXPECT_EQ(name, "");
  }
}

TEST_F(ManagerFixture, SwitchesOffRecordOrLoadButDoNotPlay) {
  // Set after Init, and it takes effect at once, because the manager reads the record through its
  // pointer.
  sound.bgmOff = 1;
  sound.seOff = 1;
  EXPECT_TRUE(manager.PlayBGM(nullptr, "BGM/M_01.dat", 1, 0));
  std::string name;
  manager.GetBGMName(name);
  EXPECT_EQ(name, "BGM/M_01.dat") << "a later save still records it";
  EXPECT_FALSE(manager.BgmChannel().IsPlaying());
  // The calls report success and keep the name although nothing is heard; the silence is checked
  // at the end over the whole run.
  EXPECT_TRUE(manager.PlaySE("se_001"));
  EXPECT_EQ(manager.GetSEName(), "se_001");
  EXPECT_TRUE(manager.PlaySystemSound("sys_002"));
  device.Advance(500);
  EXPECT_FALSE(Audible());
}

TEST_F(ManagerFixture, EffectsAndSystemSoundsPlayByName) {
  EXPECT_TRUE(manager.PlaySE("se_001"));
  device.Advance(600);
  EXPECT_TRUE(Audible());
  EXPECT_FALSE(manager.PlaySE("se_999"));
  EXPECT_EQ(manager.GetSEName(), "") << "a sound that cannot load leaves no name for a save";

  EXPECT_TRUE(manager.PreloadSystemSounds());
  // One read for each of the eleven sounds. The count must stay the same after the two plays
  // below.
  EXPECT_EQ(manager.SystemChannel().GetEntryReads(), 11u);
  // The effect above was already audible, so the mark moves before the system sounds are judged.
  Listen();
  EXPECT_TRUE(manager.PlaySystemSound("sys_003"));
  EXPECT_TRUE(manager.PlaySystemSound("sys_011"));
  EXPECT_EQ(manager.SystemChannel().GetEntryReads(), 11u) << "system sounds come from memory";
  device.Advance(400);
  EXPECT_TRUE(Audible());
  EXPECT_FALSE(manager.PlaySystemSound("sys_012"));
}

// The setting runs from -100 to 0 in steps of 50 units, so -10 is -500. The group's percentage
// then covers the way up from -5000: at 50 % it is -5000 + 4500 / 2 = -2750. Exact sums for 70 %
// and 57 % would be -1850 and -2150; the table holds -1849 and -2149, so the rounding is fixed as
// well.
TEST_F(ManagerFixture, VoiceVolumeFollowsTheSpeakersGroup) {
  struct Case {
    int32_t percent;
    int32_t voiceSetting;
    int32_t expected;
  };
  const Case cases[] = {
      {100, -10, -500}, {50, -10, -2750}, {0, -10, -5000}, {0, 0, -5000}, {70, -10, -1849},
      {57, 0, -2149},   {250, -10, -500},  // a damaged percentage counts as 100
      {100, -300, -5000},                 // a damaged setting counts as -100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.percent << " % at " << c.voiceSetting);
    // Index 1 is the group of "Ren", the speaker set below.
    voice.speakerVolume[1] = c.percent;
    manager.SetVoiceVolume(c.voiceSetting);
    // Loading again in each round also clears the speaker; otherwise the second SetSpeaker would
    // be refused.
    ASSERT_TRUE(manager.LoadVoice("voice_001"));
    EXPECT_TRUE(manager.SetSpeaker("Ren"));
    EXPECT_TRUE(manager.PlayPreparedVoice());
    EXPECT_EQ(manager.GetSpeakerGroup(), 1);
    EXPECT_EQ(manager.VoiceChannel().GetVolume(), c.expected);
  }
  // Limited to -100 and then multiplied by 50, which gives -5000. The -20 below gives -1000.
  manager.SetBGMVolume(-300);
  EXPECT_EQ(manager.BgmChannel().GetVolume(), -5000);
  manager.SetSEVolume(-20);
  EXPECT_EQ(manager.SeChannel().GetVolume(), -1000);
  EXPECT_EQ(manager.SystemChannel().GetVolume(), -1000) << "the effect setting drives system sounds";
}

// The speaker asked for must begin a name in the table, not the other way round: "Ak" begins
// "Akane", but "Renn" is longer than "Ren" and falls to group 8. The empty speaker begins any name
// and so gets the first group.
TEST_F(ManagerFixture, SpeakerGroupsByPrefix) {
  const struct {
    const char* speaker;
    int32_t group;
  } cases[] = {{"Aoi", 0}, {"Ak", 0}, {"", 0}, {"Ren", 1}, {"Kai", 7}, {"Crowd", 8}, {"Nobody", 8}, {"Renn", 8}};
  for (const auto& c : cases) {
    manager.SetVoiceVolumeBySpeaker(c.speaker);
    EXPECT_EQ(manager.GetSpeakerGroup(), c.group) << c.speaker;
  }
  EXPECT_EQ(FindSpeakerGroup(DefaultSpeakerVoiceTable(), "unknown speaker"), 8);
}

TEST(SpeakerVoiceTable, GroupsTheSampleCast) {
  // The speakers the message lines of the sample story are split by; the hero is unvoiced.
  const struct {
    const char* speaker;
    int32_t group;
  } cases[] = {{cast::kHeroineMina, 0}, {cast::kHeroineSaki, 1}, {cast::kNarrator, 2},
               {"語", 2},  // a prefix selects the name's group
               {"みな", 0}, {"さき", 1},  // the other spellings of the heroines
               {"", 0},    {"$", 8}, {"@", 8}, {"ミナミ", 8}};
  for (const auto& c : cases) {
    // The literals are UTF-8 and the table is searched in Shift-JIS, so each name is converted
    // before the lookup.
    EXPECT_EQ(FindSpeakerGroup(DefaultSpeakerVoiceTable(), host::Utf8ToSjis(c.speaker)), c.group) << c.speaker;
  }
  EXPECT_EQ(DefaultSpeakerVoiceTable().size(), 9u);
}

TEST_F(ManagerFixture, VoicesAreGatedPerSpeakerAndByTheSwitch) {
  voice.speakerOn[1] = 0;
  ASSERT_TRUE(manager.LoadVoice("voice_001"));
  manager.SetSpeaker("Ren");
  EXPECT_TRUE(manager.PlayPreparedVoice()) << "suppressed, yet reported as done";
  // Longer than the half second of voice_001, so a voice that did play would have been heard.
  device.Advance(700);
  EXPECT_FALSE(Audible());
  EXPECT_TRUE(manager.PlayVoiceWithSpeaker("voice_002", "Aoi"));
  device.Advance(700);
  EXPECT_TRUE(Audible());
  Listen();
  sound.voiceOff = 1;
  EXPECT_TRUE(manager.PlayVoiceWithSpeaker("voice_002", "Aoi"));
  device.Advance(700);
  EXPECT_FALSE(Audible());
  // A missing voice fails even while the voice switch is off, so the switch does not hide a load
  // error.
  EXPECT_FALSE(manager.PlayVoiceWithSpeaker("voice_404", "Aoi"));
}

// Loading a voice forgets the speaker, and the first speaker set after that stays until the next
// load or a stop with 1. StopVoice(0) keeps the voice's name; StopVoice(1) clears both names and
// sets the speaker's id back to -1.
TEST_F(ManagerFixture, VoiceAndSpeakerNames) {
  ASSERT_TRUE(manager.LoadVoice("voice_001"));
  EXPECT_TRUE(manager.SetSpeaker("Aoi"));
  EXPECT_FALSE(manager.SetSpeaker("Ren")) << "the first speaker stays";
  EXPECT_FALSE(manager.SetSpeaker(""));
  std::string name;
  manager.GetSpeakerName(name);
  EXPECT_EQ(name, "Aoi");
  ASSERT_TRUE(manager.LoadVoice("voice_002"));
  manager.GetSpeakerName(name);
  EXPECT_EQ(name, "") << "a new voice clears the speaker";
  manager.SetSpeaker("Ren");
  manager.StopVoice(0);
  manager.GetVoiceName(name);
  EXPECT_EQ(name, "voice_002");
  manager.StopVoice(1);
  manager.GetVoiceName(name);
  EXPECT_EQ(name, "");
  manager.GetSpeakerName(name);
  EXPECT_EQ(name, "");
  EXPECT_EQ(manager.GetSpeakerId(), -1);
  EXPECT_FALSE(manager.PlayPreparedVoice()) << "no voice prepared";
  EXPECT_FALSE(manager.LoadVoice("missing"));
  manager.GetVoiceName(name);
  EXPECT_EQ(name, "");
}

TEST_F(ManagerFixture, StopAllEndsEveryChannelAndForgetsEveryName) {
  manager.PlayBGM(nullptr, "BGM/M_01.dat", 1, 0);
  manager.PlaySE("se_001");
  manager.LoadVoice("voice_001");
  manager.PlayPreparedVoice();
  // Lets the three channels run for a while, so that StopAll has something to end.
  device.Advance(200);
  manager.StopAll();
  device.Advance(100);
  EXPECT_FALSE(manager.BgmChannel().IsPlaying());
  EXPECT_FALSE(manager.SeChannel().IsPlaying());
  EXPECT_FALSE(manager.VoiceChannel().IsPlaying());
  std::string name = "x";
  manager.GetBGMName(name);
  EXPECT_EQ(name, "");
  EXPECT_EQ(manager.GetSEName(), "");
  EXPECT_FALSE(manager.SilentChannel().IsPlaying()) << "the silent loop never runs";
}

TEST(SoundManagerWithoutDevice, EverythingFailsQuietly) {
  testing_support::HeadlessHost host;
  host::HeadlessAudioDevice device;
  // Must come before InitDirectSound, which then finds no device and fails.
  device.SetAvailable(false);
  host::ScopedAudioDevice scoped(device);
  CDirectSound ds;
  EXPECT_FALSE(ds.InitDirectSound(nullptr, DSSCL_PRIORITY, 2, 44100, 16));
  SoundSettingsRec sound{};
  VoiceSettingsRec voice{};
  CSoundManager manager;
  EXPECT_FALSE(manager.PlaySE("se_001")) << "before Init";
  EXPECT_FALSE(manager.Init(nullptr, &ds, &voice, &sound));
  EXPECT_FALSE(manager.PlayBGM(nullptr, "BGM/M_01.dat", 1, 0));
  EXPECT_FALSE(manager.PlaySE("se_001"));
  EXPECT_FALSE(manager.LoadVoice("voice_001"));
  // With no device there is nothing to preload, and this counts as success, unlike the play and
  // load calls around it.
  EXPECT_TRUE(manager.PreloadSystemSounds());
  // The failures must show no message box to the player.
  EXPECT_TRUE(host.backend.boxes.empty());
}

}  // namespace
