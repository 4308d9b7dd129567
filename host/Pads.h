#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// A force-feedback wave: a triangle of this strength and period with its envelope.
// Strengths and levels run 0..10000.
struct PadWave {
  int32_t strength = 0;
  uint32_t periodUs = 0;
  uint32_t lengthMs = 0;
  uint32_t attackMs = 0;
  int32_t attackLevel = 0;
  uint32_t fadeMs = 0;
  int32_t fadeLevel = 0;
};

// One opened game controller.
class Pad {
 public:
  virtual ~Pad() = default;

  // Reads the controller afresh; false once it has been unplugged.
  virtual bool Update() = 0;
  virtual int AxisCount() const = 0;
  virtual int16_t Axis(int index) const = 0;  // -32768..32767
  virtual int ButtonCount() const = 0;
  virtual bool Button(int index) const = 0;

  // Its force-feedback device playing one wave; false when it has none that plays it.
  virtual bool OpenWave(const PadWave& wave) = 0;
  // The wave changed to this and played once from the start.
  virtual bool PlayWave(const PadWave& wave) = 0;
  virtual void StopWave() = 0;
  virtual void CloseWave() = 0;

  // Its rumble motors: strengths 0..65535 for a time (0, 0 stops them).
  virtual bool HasMotors() const = 0;
  virtual bool SetMotors(uint16_t low, uint16_t high, uint32_t durationMs) = 0;
};

// One attached controller as the desktop lists it.
struct PadInfo {
  uint16_t vendor = 0;
  uint16_t product = 0;
  std::string name;         // UTF-8, as the driver names it
  int32_t instanceId = -1;  // the device while it stays attached; -1 when it went meanwhile
};

// The game controllers attached to the desktop, by device index (valid until the next
// Refresh).
class Pads {
 public:
  virtual ~Pads() = default;

  // Looks for controllers attached or removed since the last look.
  virtual void Refresh() = 0;
  virtual int Count() const = 0;
  virtual PadInfo Info(int index) const = 0;
  // Whether it can shake (known once it is opened, so this opens it for a moment).
  virtual bool CanShake(int index) = 0;
  // Null when it cannot be opened.
  virtual std::unique_ptr<Pad> Open(int index) = 0;
};

// The installed controllers; the headless ones until the program installs the real ones.
Pads& GetPads();
// Installs controllers (not owned); null puts the headless default back.
void SetPads(Pads* pads);

class ScopedPads {
 public:
  explicit ScopedPads(Pads& pads) { SetPads(&pads); }
  ~ScopedPads() { SetPads(nullptr); }
  ScopedPads(const ScopedPads&) = delete;
  ScopedPads& operator=(const ScopedPads&) = delete;
};

// Controllers a test attaches and moves by hand; none are attached at first.
class HeadlessPads : public Pads {
 public:
  // What a test drives and reads back of one controller.
  struct Device {
    PadInfo info;
    bool attached = true;
    bool motors = false;  // it has rumble motors (and so can shake)
    int16_t axes[4] = {};
    bool buttons[32] = {};
    uint16_t lowMotor = 0;
    uint16_t highMotor = 0;
    int motorCalls = 0;
  };

  // A new controller at the end of the list; the instance id is given here.
  std::shared_ptr<Device> Attach(uint16_t vendor, uint16_t product, const std::string& name, bool motors);
  // Unplugs it: it leaves the list at the next Refresh, and its opened pad reports it.
  void Detach(const std::shared_ptr<Device>& device);

  void Refresh() override;
  int Count() const override { return static_cast<int>(listed_.size()); }
  PadInfo Info(int index) const override;
  bool CanShake(int index) override;
  std::unique_ptr<Pad> Open(int index) override;

 private:
  std::vector<std::shared_ptr<Device>> attached_;
  std::vector<std::shared_ptr<Device>> listed_;
  int32_t nextInstance_ = 0;
};

HeadlessPads& GetHeadlessPads();

}  // namespace host
