/*
 * Checks the volume functions and the mixer holder against a headless mixer whose lines are plain
 * records that a test can edit. A test sets a line's range, value or presence, calls the get and
 * set functions, then reads the record and the list of writes to see what reached the control.
 * Levels are on a scale of 65536, which the functions convert to and from the control's own range.
 * The mixer outlives the fixture, so it is reset before and after each test to keep one test's
 * edits out of the next.
 */
#include <gtest/gtest.h>

#include "host/SystemMixer.h"
#include "sound/MixerDevice.h"
#include "sound/SystemVolume.h"

namespace {

using host::MixerLine;

class SystemVolumeTest : public ::testing::Test {
 protected:
  SystemVolumeTest() : mixer(host::GetHeadlessSystemMixer()) { mixer.Reset(); }
  ~SystemVolumeTest() override { mixer.Reset(); }
  host::HeadlessSystemMixer& mixer;
};

TEST_F(SystemVolumeTest, LevelsFollowTheControlsRangeOnTheScaleOf65536) {
  // Each row is a round trip: value is read as level, and that level set again has to end at
  // written. For 0..31 the factor is 65536 / 31 = 2114 in whole numbers, so the control's top
  // reads as 65534 and not 65536.
  struct Case {
    int32_t minimum, maximum;
    uint32_t value;
    int32_t level;     // what the get function reads
    uint32_t written;  // what setting that level back writes
  };
  const Case cases[] = {
      {0, 65535, 40000, 40000, 40000},        // factor 1: the level is the raw value
      {0, 65535, 65535, 65535, 65535},
      {0, 100, 37, 37 * 655, 37},             // 65536 / 100 = 655 in whole numbers
      {0, 100, 100, 65500, 100},
      {0, 31, 31, 31 * 2114, 31},
      {100, 200, 150, 50 * 655, 150},         // the minimum counts
      {0, 100000, 50000, 32768, 50000},       // wider than the scale: in proportion
      {0, 100000, 99999, 65535, 99999},
      {0, 1000000, 1, 0, 0},                  // below the scale's resolution
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " value " << c.value);
    mixer.Reset();
    host::HeadlessSystemMixer::Line& line = mixer.LineOf(MixerLine::Master);
    line.minimum = c.minimum;
    line.maximum = c.maximum;
    line.value = c.value;
    // Starts outside the scale, so a get that reports success without storing a level is noticed.
    int32_t level = -1;
    ASSERT_EQ(GetMasterVolume(0, &level), 1);
    EXPECT_EQ(level, c.level);
    // Moves the control to its bottom first. Left at c.value it would pass the last check even if
    // the set did nothing.
    line.value = c.maximum == c.minimum ? 0 : static_cast<uint32_t>(c.minimum);
    mixer.writes.clear();
    ASSERT_TRUE(SetMasterVolume(0, level));
    EXPECT_EQ(line.value, c.written);
  }
}

TEST_F(SystemVolumeTest, SettingClampsToTheControlAndSkipsAValueItHolds) {
  host::HeadlessSystemMixer::Line& wave = mixer.LineOf(MixerLine::Wave);
  wave.value = 1000;
  // 70000 is in the control's own units and lies above its maximum of 65535, so the maximum is
  // what gets written.
  EXPECT_TRUE(SetWaveLineVolume(0, 70000));
  EXPECT_EQ(wave.value, 65535u);
  ASSERT_EQ(mixer.writes.size(), 1u);
  EXPECT_TRUE(SetWaveLineVolume(0, 65535));
  EXPECT_TRUE(SetWaveVolume(0, 65536));  // the top of the scale is the control's top
  EXPECT_EQ(mixer.writes.size(), 1u) << "a value the control already holds is written again";
  EXPECT_TRUE(SetWaveVolume(0, -5));  // below the scale: the bottom
  EXPECT_EQ(wave.value, 0u);

  uint32_t value = 0, steps = 0;
  // Neither -1 can come from a range of 0..65535, so both outputs must really be stored.
  int32_t minimum = -1, maximum = -1;
  ASSERT_TRUE(GetWaveLineVolume(0, &value, &minimum, &maximum, &steps));
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 65535);
  EXPECT_EQ(steps, 65535u);
  // Each output is optional: a caller may pass null for what it does not need.
  EXPECT_TRUE(GetWaveLineVolume(0, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(SystemVolumeTest, AMissingLineFailsAloneAndLeavesItsOutputsAsTheyWere) {
  mixer.LineOf(MixerLine::Cd).present = false;
  // These start values are recognizable, so the checks further down show that a failed get stores
  // nothing.
  int32_t level = 1234;
  uint32_t value = 77;
  EXPECT_EQ(GetCdVolume(0, &level), 0);
  EXPECT_FALSE(GetCdLineVolume(0, &value, nullptr, nullptr, nullptr));
  // The general function returns the mixer's error code, where the CD functions above only report
  // failure as 0 or false.
  EXPECT_EQ(GetLineVolume(0, host::MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, &value, nullptr, nullptr, nullptr),
            host::MIXERR_INVALLINE);
  EXPECT_FALSE(SetCdVolume(0, 100));
  EXPECT_EQ(level, 1234);
  EXPECT_EQ(value, 77u);

  EXPECT_TRUE(SetMasterVolume(0, 1000));
  EXPECT_TRUE(SetWaveVolume(0, 2000));
  EXPECT_EQ(GetMasterVolume(0, &level), 1);
  EXPECT_EQ(level, 1000);
  EXPECT_EQ(GetWaveVolume(0, &level), 1);
  EXPECT_EQ(level, 2000);
}

TEST_F(SystemVolumeTest, AControlWithoutARangeOrACardWithoutLinesGivesNoLevel) {
  // With equal ends the range is 0 wide, and there is no factor to divide the scale by, so both
  // directions must refuse.
  mixer.LineOf(MixerLine::Master).minimum = 5;
  mixer.LineOf(MixerLine::Master).maximum = 5;
  int32_t level = 42;
  EXPECT_EQ(GetMasterVolume(0, &level), 0);
  EXPECT_FALSE(SetMasterVolume(0, 100));
  EXPECT_EQ(level, 42);

  mixer.Reset();
  mixer.SetDevicePresent(false);
  // The braced list needs one common pointer type, so these loops compile only while the three
  // functions share a signature.
  for (auto get : {&GetMasterVolume, &GetWaveVolume, &GetCdVolume}) EXPECT_EQ(get(0, &level), 0);
  for (auto set : {&SetMasterVolume, &SetWaveVolume, &SetCdVolume}) EXPECT_FALSE(set(0, 100));
  EXPECT_EQ(level, 42);
  EXPECT_TRUE(mixer.writes.empty());
  // A card that is absent gives a device error, unlike the line error for a present card that
  // lacks the line.
  EXPECT_EQ(GetLineVolume(0, host::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, nullptr, nullptr, nullptr, nullptr),
            host::MMSYSERR_BADDEVICEID);
}

TEST_F(SystemVolumeTest, AFreshHolderOpensNothingAndAsksDeviceZero) {
  CMixerDevice holder;
  EXPECT_TRUE(holder.Open(0));
  EXPECT_FALSE(holder.HasHandle());
  // Open succeeds without taking a handle and the id stays at -1, yet the line query below is
  // still answered.
  EXPECT_EQ(holder.DeviceId(), -1);
  host::MixerLineRecord line;
  // With the component type flag this field is the input that selects the line; the name and the
  // control count are filled in by the call.
  line.componentType = host::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT;
  EXPECT_EQ(holder.GetLineInfo(&line, host::MIXER_GETLINEINFOF_COMPONENTTYPE), host::MMSYSERR_NOERROR);
  EXPECT_STREQ(line.name, "PCM");
  EXPECT_EQ(line.controls, 1u);
  // The holder's own id re-opens; there is no device -1.
  EXPECT_FALSE(holder.Open(-1));
  EXPECT_FALSE(holder.HasHandle());

  // An open handle addresses its device; a closed one nothing.
  host::HMIXER handle = 0;
  host::SystemMixer& system = host::GetSystemMixer();
  ASSERT_EQ(system.Open(0, &handle), host::MMSYSERR_NOERROR);
  // MIXER_OBJECTF_HMIXER makes the first argument count as a handle and not as a device id. The
  // same call after Close must therefore fail as a bad handle.
  EXPECT_EQ(system.GetLineInfo(handle, &line, host::MIXER_GETLINEINFOF_COMPONENTTYPE | host::MIXER_OBJECTF_HMIXER),
            host::MMSYSERR_NOERROR);
  EXPECT_EQ(system.Close(handle), host::MMSYSERR_NOERROR);
  EXPECT_EQ(system.GetLineInfo(handle, &line, host::MIXER_GETLINEINFOF_COMPONENTTYPE | host::MIXER_OBJECTF_HMIXER),
            host::MMSYSERR_INVALHANDLE);
  EXPECT_EQ(system.Open(1, &handle), host::MMSYSERR_BADDEVICEID);
}

}  // namespace
