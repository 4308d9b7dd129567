/*
 * Lists the attached controllers, opens one of them and reads it into the scaled state that the
 * pad queries compare. EnumerateJoysticks has to fill the list first, since a pad is opened by its
 * index there, directly or through a product and name. The chosen index is kept 1-based with the
 * dead zone and rumble type, which lets the same pad be opened again after its device was closed.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/Pads.h"
#include "host/Text.h"
#include "platform/DirectInput.h"

// Controllers come from the desktop's controller list (host/Pads.h); without controller
// support it is empty.

ProductGuid ProductGuidFromUsbIds(uint16_t vendor, uint16_t product) {
  // The form settings written on the original platform hold, so that they still match.
  ProductGuid guid{};
  // Vendor 0x1234 and product 0x5678 give 0x56781234; Data2 and Data3 stay zero.
  guid.Data1 = (uint32_t{product} << 16) | vendor;
  const uint8_t tail[8] = {0, 0, 'P', 'I', 'D', 'V', 'I', 'D'};
  std::memcpy(guid.Data4, tail, sizeof tail);
  return guid;
}

int32_t ScaleJoystickAxis(int32_t raw, uint32_t deadZone) {
  const double v = std::clamp(raw / 32767.0, -1.0, 1.0);
  const double dead = std::min(deadZone, 10000u) / 10000.0;
  const double magnitude = std::fabs(v);
  // The second test keeps a full dead zone from dividing by zero below.
  if (magnitude < dead || dead >= 1.0) return 0;
  // With a dead zone of 5000, raw 24576 is about 0.75 of the travel and gives 50, just short of a
  // direction; 32767 gives 100.
  const double scaled = (magnitude - dead) / (1.0 - dead) * 100.0;
  const int32_t value = static_cast<int32_t>(scaled);
  return v < 0 ? -value : value;
}

namespace {

// Shift-JIS, cut to fit the name field without splitting a double-byte character.
std::string EntryName(const std::string& utf8) {
  std::string name = host::Utf8ToSjis(utf8);
  size_t end = 0;
  while (end < name.size()) {
    const size_t length = host::IsSjisLeadByte(static_cast<uint8_t>(name[end])) ? 2 : 1;
    // One byte is left for the zero, so 259 fit: after 258 bytes a double-byte character is
    // dropped whole.
    if (end + length > kJoystickNameSize - 1) break;
    end += length;
  }
  // A lone lead byte at the end counts as two and takes end past the size.
  name.resize(std::min(end, name.size()));
  return name;
}

void CopyEntry(const JoystickEntry& entry, ProductGuid* product, char* name) {
  if (product) *product = entry.product;
  if (name) {
    const size_t length = std::min(entry.name.size(), kJoystickNameSize - 1);
    std::memcpy(name, entry.name.data(), length);
    name[length] = '\0';
  }
}

}  // namespace

bool CDirectInput::EnumerateJoysticks() {
  if (!initialised_) return false;
  joysticks_.clear();
  forceFeedback_.clear();
  host::Pads& pads = host::GetPads();
  pads.Refresh();  // picks up controllers attached since the last look
  const int count = pads.Count();
  for (int i = 0; i < count; ++i) {
    const host::PadInfo info = pads.Info(i);
    JoystickEntry entry;
    entry.product = ProductGuidFromUsbIds(info.vendor, info.product);
    entry.name = EntryName(info.name);
    entry.instanceId = info.instanceId;
    if (entry.instanceId < 0) continue;  // detached meanwhile
    if (pads.CanShake(i)) forceFeedback_.push_back(entry);
    joysticks_.push_back(entry);
  }
  return !joysticks_.empty();
}

// A list index is not a device index, since enumeration skips detached entries and devices can
// come and go. The instance id is tried on all devices first, so that two pads of the same product
// and name are told apart.
int CDirectInput::FindDeviceIndex(const JoystickEntry& entry) const {
  const host::Pads& pads = host::GetPads();
  const int count = pads.Count();
  for (int i = 0; i < count; ++i) {
    if (pads.Info(i).instanceId == entry.instanceId) return i;
  }
  // Plugged in again since the enumeration: the same product under the same name.
  for (int i = 0; i < count; ++i) {
    const host::PadInfo info = pads.Info(i);
    if (ProductGuidFromUsbIds(info.vendor, info.product) == entry.product && EntryName(info.name) == entry.name) {
      return i;
    }
  }
  return -1;
}

void CDirectInput::CloseJoystick() { joystick_.reset(); }

bool CDirectInput::CreateJoystick(host::Window* window, uint32_t index, bool) {
  // Background and foreground reading are the same here: the desktop reports
  // controllers whether or not the program has the focus.
  window_ = window;
  // Cleared first, so that a failure below leaves no pad chosen. A caller that needs the old
  // values copies them beforehand.
  chosen_ = 0;
  rumbleType_ = 0;
  if (!initialised_) return false;
  DropRumble();
  CloseJoystick();
  if (index >= joysticks_.size()) return false;
  const int device = FindDeviceIndex(joysticks_[index]);
  if (device < 0) return false;
  joystick_ = host::GetPads().Open(device);
  if (!joystick_) return false;
  deadZone_ = kDefaultDeadZone;
  chosenDeadZone_ = kDefaultDeadZone;
  joy_ = JoystickState{};
  prevJoy_ = JoystickState{};
  joystickReset_ = true;  // a fresh device reports no edges in its first frame
  chosen_ = static_cast<uint8_t>(index + 1);
  return true;
}

bool CDirectInput::CreateJoystickByGuid(host::Window* window, const ProductGuid& product, const char* name,
                                        bool foreground, size_t nameMax) {
  const size_t length = name ? strnlen(name, nameMax) : 0;
  for (size_t i = 0; i < joysticks_.size(); ++i) {
    const JoystickEntry& entry = joysticks_[i];
    if (entry.product != product) continue;
    if (entry.name.size() < length || std::memcmp(entry.name.data(), name, length) != 0) continue;
    // The first match decides, even when opening it fails.
    return CreateJoystick(window, static_cast<uint32_t>(i), foreground);
  }
  return false;
}

bool CDirectInput::GetCurrentJoystick(ProductGuid* product, char* name) const {
  if (joysticks_.empty() || chosen_ == 0 || chosen_ > joysticks_.size()) return false;
  CopyEntry(joysticks_[chosen_ - 1u], product, name);
  return true;
}

bool CDirectInput::GetJoystickEntry(uint32_t index, ProductGuid* product, char* name) const {
  if (index >= joysticks_.size()) return false;
  CopyEntry(joysticks_[index], product, name);
  return true;
}

void CDirectInput::RecreateChosenJoystick(host::Window* window) {
  if (chosen_ == 0) return;
  // Made again with what the player had set: dead zone and rumble.
  const uint32_t deadZone = chosenDeadZone_;
  const uint8_t rumbleType = rumbleType_;
  // CreateJoystick resets both values, so they were copied above. When it fails no pad stays
  // chosen, and later calls do nothing until one is opened anew.
  if (!CreateJoystick(window, chosen_ - 1u, true)) return;
  deadZone_ = deadZone;
  chosenDeadZone_ = deadZone;
  if (rumbleType != 0) CreateRumbleEffect(rumbleType);
}

void CDirectInput::ReacquireJoystick(host::Window* window) { RecreateChosenJoystick(window); }

bool CDirectInput::SetDeadZone(uint32_t percent) {
  if (!joystick_) return false;
  // Percent to hundredths: 25 becomes 2500, and more than 100 counts as 100.
  deadZone_ = std::min(percent, 100u) * 100;
  chosenDeadZone_ = deadZone_;
  return true;
}

void CDirectInput::ReadJoystick(JoystickState& out) const {
  const int axes = joystick_->AxisCount();
  // An axis the controller lacks reads as centred.
  auto axis = [&](int i) { return i < axes ? ScaleJoystickAxis(joystick_->Axis(i), deadZone_) : 0; };
  out.x = axis(0);
  out.y = axis(1);
  out.z = axis(2);
  out.rz = axis(3);
  const int buttons = std::min<int>(joystick_->ButtonCount(), kJoystickButtonCount);
  for (int i = 0; i < static_cast<int>(kJoystickButtonCount); ++i) {
    // 0x80 is the bit the edge tests look at.
    out.buttons[i] = (i < buttons && joystick_->Button(i)) ? 0x80 : 0;
  }
}

bool CDirectInput::PollJoystick(host::Window*) {
  if (!joystick_) return false;
  // Copied before the update, so a failed read leaves both states equal and shows no edge.
  prevJoy_ = joy_;
  if (!joystick_->Update()) {
    // Mouse and keyboard are reset along with the pad, so none of them reports edges at its next
    // successful poll.
    ResetDevices();
    return false;
  }
  ReadJoystick(joy_);
  if (joystickReset_) {
    prevJoy_ = joy_;
    joystickReset_ = false;
  }
  return true;
}
