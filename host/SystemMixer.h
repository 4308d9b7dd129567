#pragma once
// The system mixer: the speakers' master level, the wave-out level and the CD audio level
// of the desktop's sound card, read and set through the four calls of the platform's mixer
// (line by component type, its control by type, the control's value read and written).
// The records and result codes are the few the game's mixer code uses.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/MultimediaResults.h"

namespace host {

// Result codes of the mixer calls besides the shared ones.
enum : uint32_t {
  MIXERR_INVALLINE = 1024,
  MIXERR_INVALCONTROL = 1025,
};

// Line component types, the volume control type, and the flags of the four calls. The
// object flag says whether the mixer argument is an open handle or a device number.
enum : uint32_t {
  MIXERLINE_COMPONENTTYPE_DST_SPEAKERS = 4,
  MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC = 0x1005,
  MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT = 0x1008,
  MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001,
  MIXER_OBJECTF_MIXER = 0x00000000,
  MIXER_OBJECTF_HMIXER = 0x80000000,
  MIXER_GETLINEINFOF_COMPONENTTYPE = 0x00000003,
  MIXER_GETLINECONTROLSF_ONEBYTYPE = 0x00000002,
  MIXER_GETCONTROLDETAILSF_VALUE = 0x00000000,
  MIXER_SETCONTROLDETAILSF_VALUE = 0x00000000,
};

// A line: asked for by its component type, answered with its id, channels and controls.
struct MixerLineRecord {
  uint32_t size = sizeof(MixerLineRecord);
  uint32_t componentType = 0;
  uint32_t lineId = 0;
  uint32_t channels = 0;
  uint32_t controls = 0;
  char name[64] = {};  // the card's own name of the line (UTF-8)
};

// A control: its id, type, bounds and number of steps.
struct MixerControlRecord {
  uint32_t size = sizeof(MixerControlRecord);
  uint32_t controlId = 0;
  uint32_t controlType = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  uint32_t steps = 0;
};

// The controls of one line, asked for by control type; `control` receives `controls` of
// them (one, the way the game asks).
struct MixerLineControlsRecord {
  uint32_t size = sizeof(MixerLineControlsRecord);
  uint32_t lineId = 0;
  uint32_t controlType = 0;
  uint32_t controls = 0;
  uint32_t controlSize = sizeof(MixerControlRecord);
  MixerControlRecord* control = nullptr;
};

// A control's value: `channels` 1 reads or writes one unsigned value for all channels.
struct MixerControlDetailsRecord {
  uint32_t size = sizeof(MixerControlDetailsRecord);
  uint32_t controlId = 0;
  uint32_t channels = 0;
  uint32_t multipleItems = 0;
  uint32_t detailSize = sizeof(uint32_t);
  uint32_t* details = nullptr;
};

using HMIXER = uint32_t;  // an open mixer; 0 is none

// The three lines the game knows.
enum class MixerLine : uint8_t { Master, Wave, Cd };
constexpr int kMixerLineCount = 3;

// What a backend reports of one line.
struct MixerLineState {
  std::string name;  // the card's name of it (UTF-8)
  uint32_t channels = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  uint32_t value = 0;  // the loudest channel
};

// The mixer calls, answered from a backend's lines. The calls check their records and
// flags the same way for every backend.
class SystemMixer {
 public:
  virtual ~SystemMixer() = default;

  uint32_t GetNumDevs();
  uint32_t Open(uint32_t deviceId, HMIXER* out);
  uint32_t Close(HMIXER mixer);
  uint32_t GetLineInfo(uint32_t mixer, MixerLineRecord* line, uint32_t flags);
  uint32_t GetLineControls(uint32_t mixer, MixerLineControlsRecord* controls, uint32_t flags);
  uint32_t GetControlDetails(uint32_t mixer, MixerControlDetailsRecord* details, uint32_t flags);
  uint32_t SetControlDetails(uint32_t mixer, MixerControlDetailsRecord* details, uint32_t flags);

 protected:
  virtual uint32_t DeviceCount() = 0;
  // False when the device lacks the line (or has gone).
  virtual bool ReadLine(uint32_t device, MixerLine line, MixerLineState* out) = 0;
  // Sets every channel of the line; false when it cannot.
  virtual bool WriteLine(uint32_t device, MixerLine line, uint32_t value) = 0;

 private:
  // The device a mixer argument names; false with the result code when it names none.
  bool Device(uint32_t mixer, uint32_t flags, uint32_t* device, uint32_t* result);
  // The checks of a value call, and the line its control belongs to.
  uint32_t ValueCall(uint32_t mixer, const MixerControlDetailsRecord* details, uint32_t flags, uint32_t valueFlag,
                     uint32_t* device, MixerLine* line, MixerLineState* state);

  std::map<HMIXER, uint32_t> open_;  // handle -> device
  HMIXER nextHandle_ = 1;
};

// The test host's mixer: one device whose lines a test shapes, every write recorded.
class HeadlessSystemMixer : public SystemMixer {
 public:
  struct Line {
    bool present = true;
    std::string name;
    int32_t minimum = 0;
    int32_t maximum = 65535;
    uint32_t value = 0;
  };
  struct Write {
    MixerLine line;
    uint32_t value;
  };

  HeadlessSystemMixer() { Reset(); }
  // One device, the three lines at 0..65535 and three quarters up; no writes recorded.
  void Reset();
  // Without a device every call fails, as on a machine without a sound card.
  void SetDevicePresent(bool present) { devicePresent_ = present; }
  Line& LineOf(MixerLine line) { return lines_[static_cast<int>(line)]; }
  const Line& LineOf(MixerLine line) const { return lines_[static_cast<int>(line)]; }

  std::vector<Write> writes;

 protected:
  uint32_t DeviceCount() override { return devicePresent_ ? 1 : 0; }
  bool ReadLine(uint32_t device, MixerLine line, MixerLineState* out) override;
  bool WriteLine(uint32_t device, MixerLine line, uint32_t value) override;

 private:
  bool devicePresent_ = true;
  Line lines_[kMixerLineCount];
};

// The installed mixer; the process's headless mixer until the program installs another.
SystemMixer& GetSystemMixer();
// Installs a mixer (not owned); null puts the headless default back.
void SetSystemMixer(SystemMixer* mixer);
HeadlessSystemMixer& GetHeadlessSystemMixer();

}  // namespace host
