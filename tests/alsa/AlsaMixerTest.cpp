#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/SystemMixer.h"
#include "host/alsa/AlsaMixer.h"
#include "sound/SystemVolume.h"
#include "tests/support/TestSupport.h"

namespace {

// ALSA reads this process's configuration from the folder: the card "default" is the
// fake card of the plugin, its state in a file of the folder. Each case runs in a process
// of its own, so each may point ALSA elsewhere.
class FakeCard {
 public:
  explicit FakeCard(const std::string& elements) {
    std::ofstream(folder_.File("asound.conf"))
        << "ctl_type.corvanel_fake { lib \"" FAKE_CARD_PLUGIN "\" }\n"
        << "ctl.!default { type corvanel_fake state \"" << State() << "\" }\n";
    Plug(elements);
    setenv("ALSA_CONFIG_PATH", folder_.File("asound.conf").c_str(), 1);
  }
  std::string State() const { return folder_.File("card"); }
  void Plug(const std::string& elements) { std::ofstream(State()) << elements; }
  void Unplug() { std::remove(State().c_str()); }
  // What the card holds now, as its file says.
  std::string Contents() const {
    std::ifstream in(State());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  testing_support::TempFolder folder_;
};

// Installs the ALSA mixer for the test.
struct InstalledAlsa {
  InstalledAlsa() { host::SetSystemMixer(&mixer); }
  ~InstalledAlsa() { host::SetSystemMixer(nullptr); }
  host::AlsaSystemMixer mixer;
};

TEST(AlsaMixer, TheThreeLinesAreTheCardsMasterPcmAndCd) {
  FakeCard card("Master 0 65535 40000 30000\nPCM 0 255 100 100\nCD 0 31 31 31\n");
  InstalledAlsa alsa;
  EXPECT_EQ(alsa.mixer.GetNumDevs(), 1u);
  int32_t level = -1;
  ASSERT_EQ(GetMasterVolume(0, &level), 1);
  EXPECT_EQ(level, 40000);  // the louder channel
  ASSERT_EQ(GetWaveVolume(0, &level), 1);
  EXPECT_EQ(level, 100 * 257);
  ASSERT_EQ(GetCdVolume(0, &level), 1);
  EXPECT_EQ(level, 31 * 2114);

  host::MixerLineRecord line;
  line.componentType = host::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT;
  ASSERT_EQ(alsa.mixer.GetLineInfo(0, &line, host::MIXER_GETLINEINFOF_COMPONENTTYPE), host::MMSYSERR_NOERROR);
  EXPECT_STREQ(line.name, "PCM");
  EXPECT_EQ(line.channels, 2u);

  EXPECT_TRUE(SetMasterVolume(0, 65535));
  EXPECT_TRUE(SetWaveVolume(0, 50 * 257));
  EXPECT_TRUE(SetCdLineVolume(0, 70000));  // clamped to the control
  EXPECT_EQ(card.Contents(), "Master 0 65535 65535 65535\nPCM 0 255 50 50\nCD 0 31 31 31\n");
  uint32_t value = 0;
  ASSERT_TRUE(GetMasterLineVolume(0, &value, nullptr, nullptr, nullptr));
  EXPECT_EQ(value, 65535u);
}

TEST(AlsaMixer, ACardWithoutALineFailsForThatLineOnly) {
  // A desktop sound server's card: one element, no CD.
  FakeCard card("Master 0 65536 32768 32768\n");
  InstalledAlsa alsa;
  int32_t level = -1;
  ASSERT_EQ(GetMasterVolume(0, &level), 1);
  EXPECT_EQ(level, 32768);
  EXPECT_EQ(GetWaveVolume(0, &level), 0);
  EXPECT_EQ(GetCdVolume(0, &level), 0);
  EXPECT_FALSE(SetWaveVolume(0, 100));
  EXPECT_FALSE(SetCdVolume(0, 100));
  EXPECT_EQ(level, 32768);
  EXPECT_TRUE(SetMasterVolume(0, 16384));
  EXPECT_EQ(card.Contents(), "Master 0 65536 16384 16384\n");
}

TEST(AlsaMixer, NearestElementsStandInAndNoneServesTwoLines) {
  struct Case {
    const char* elements;
    const char* master;  // element names the lines find; "" none
    const char* wave;
  };
  const Case cases[] = {
      {"Speaker 0 100 10 -1\nWave 0 100 20 -1\n", "Speaker", "Wave"},
      {"PCM 0 100 10 10\n", "PCM", ""},
      {"Headphone 0 100 10 10\nPCM 0 100 20 20\n", "Headphone", "PCM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    FakeCard card(c.elements);
    InstalledAlsa alsa;
    for (auto [componentType, expected] : {std::pair{host::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, c.master},
                                          std::pair{host::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, c.wave}}) {
      host::MixerLineRecord line;
      line.componentType = componentType;
      const uint32_t result = alsa.mixer.GetLineInfo(0, &line, host::MIXER_GETLINEINFOF_COMPONENTTYPE);
      if (*expected) {
        EXPECT_EQ(result, host::MMSYSERR_NOERROR);
        EXPECT_STREQ(line.name, expected);
      } else {
        EXPECT_EQ(result, host::MIXERR_INVALLINE);
      }
    }
  }
}

TEST(AlsaMixer, ACardThatGoesAwayFailsCleanlyAndIsFoundAgain) {
  FakeCard card("Master 0 65535 1000 1000\nPCM 0 65535 2000 2000\n");
  InstalledAlsa alsa;
  int32_t level = -1;
  ASSERT_EQ(GetMasterVolume(0, &level), 1);
  card.Unplug();
  EXPECT_EQ(GetMasterVolume(0, &level), 0);
  EXPECT_FALSE(SetWaveVolume(0, 5000));
  EXPECT_EQ(alsa.mixer.GetNumDevs(), 0u);
  EXPECT_EQ(level, 1000);
  card.Plug("Master 0 65535 3000 3000\nPCM 0 65535 2000 2000\n");
  ASSERT_EQ(GetMasterVolume(0, &level), 1);
  EXPECT_EQ(level, 3000);
  EXPECT_TRUE(SetWaveVolume(0, 5000));
  EXPECT_EQ(card.Contents(), "Master 0 65535 3000 3000\nPCM 0 65535 5000 5000\n");
}

TEST(AlsaMixer, AMachineWithoutACardFailsEveryCall) {
  // The machine's own configuration, where "default" is the first hardware card; none is
  // there in a container, so the case tells nothing where there is one.
  testing_support::TempFolder folder;
  std::ofstream(folder.File("asound.conf")) << "ctl.!default { type hw card 0 }\n";
  setenv("ALSA_CONFIG_PATH", folder.File("asound.conf").c_str(), 1);
  if (std::ifstream("/proc/asound/cards").good() && std::ifstream("/dev/snd/controlC0").good())
    GTEST_SKIP() << "this machine has a sound card";
  InstalledAlsa alsa;
  EXPECT_EQ(alsa.mixer.GetNumDevs(), 0u);
  int32_t level = 99;
  EXPECT_EQ(GetMasterVolume(0, &level), 0);
  EXPECT_EQ(GetWaveVolume(0, &level), 0);
  EXPECT_EQ(GetCdVolume(0, &level), 0);
  EXPECT_FALSE(SetMasterVolume(0, 0));
  EXPECT_EQ(level, 99);
  host::HMIXER handle = 7;
  EXPECT_EQ(alsa.mixer.Open(0, &handle), host::MMSYSERR_BADDEVICEID);
  EXPECT_EQ(handle, 0u);
}

}  // namespace
