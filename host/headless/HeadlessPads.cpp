/*
 * Simulated controllers whose state is set from outside through a shared Device. Attach and Detach
 * change the attached set, Refresh copies it to the list that indices refer to, and Open hands out
 * a pad reading the same Device, so later changes to its axes and buttons show at once.
 */
#include <algorithm>

#include "host/Pads.h"

namespace host {
namespace {

Pads* g_pads = nullptr;

class HeadlessPad : public Pad {
 public:
  explicit HeadlessPad(std::shared_ptr<HeadlessPads::Device> device) : device_(std::move(device)) {}

  // Turns false once Detach has cleared the flag; the shared pointer keeps the Device valid for a
  // pad still held open.
  bool Update() override { return device_->attached; }
  int AxisCount() const override { return 4; }
  // An index outside 0..3 reads as a centred axis instead of running past the array.
  int16_t Axis(int index) const override { return index >= 0 && index < 4 ? device_->axes[index] : 0; }
  int ButtonCount() const override { return 32; }
  bool Button(int index) const override { return index >= 0 && index < 32 && device_->buttons[index]; }

  // No force-feedback device: only the motors, as most controllers have.
  bool OpenWave(const PadWave&) override { return false; }
  bool PlayWave(const PadWave&) override { return false; }
  void StopWave() override {}
  void CloseWave() override {}

  bool HasMotors() const override { return device_->motors; }
  // Keeps the last strengths and counts the calls; the duration is ignored, so the motors stay as
  // set until the next call.
  bool SetMotors(uint16_t low, uint16_t high, uint32_t) override {
    if (!device_->motors) return false;
    device_->lowMotor = low;
    device_->highMotor = high;
    ++device_->motorCalls;
    return true;
  }

 private:
  std::shared_ptr<HeadlessPads::Device> device_;
};

}  // namespace

std::shared_ptr<HeadlessPads::Device> HeadlessPads::Attach(uint16_t vendor, uint16_t product,
                                                           const std::string& name, bool motors) {
  auto device = std::make_shared<Device>();
  device->info.vendor = vendor;
  device->info.product = product;
  device->info.name = name;
  device->info.instanceId = nextInstance_++;
  device->motors = motors;
  attached_.push_back(device);
  return device;
}

void HeadlessPads::Detach(const std::shared_ptr<Device>& device) {
  // The flag is cleared as well as the entry removed, because listed_ and open pads may still hold
  // this Device.
  device->attached = false;
  attached_.erase(std::remove(attached_.begin(), attached_.end(), device), attached_.end());
}

// Indices keep their meaning between refreshes: a pad attached since then is not counted until the
// next one.
void HeadlessPads::Refresh() { listed_ = attached_; }

PadInfo HeadlessPads::Info(int index) const {
  if (index < 0 || index >= Count()) return PadInfo{};
  return listed_[static_cast<size_t>(index)]->info;
}

bool HeadlessPads::CanShake(int index) { return index >= 0 && index < Count() && listed_[index]->motors; }

std::unique_ptr<Pad> HeadlessPads::Open(int index) {
  // A pad detached after the last refresh is still listed but can no longer be opened.
  if (index < 0 || index >= Count() || !listed_[static_cast<size_t>(index)]->attached) return nullptr;
  return std::make_unique<HeadlessPad>(listed_[static_cast<size_t>(index)]);
}

HeadlessPads& GetHeadlessPads() {
  static HeadlessPads pads;
  return pads;
}

Pads& GetPads() { return g_pads ? *g_pads : GetHeadlessPads(); }

void SetPads(Pads* pads) { g_pads = pads; }

}  // namespace host
