#pragma once
#include <cstdint>
#include <vector>

#include "platform/DirectInput.h"
#include "dialogs/SettingsPage.h"

class CInputState;
struct PadConfigRec;

// The page "ジョイスティック": which pad is used (made at once, with its dead zone and
// rumble, so its buttons can be tried), its dead zone, and the pad button of each of the
// nine game inputs, chosen from a list or learned by pressing it while the input's field
// has the focus. Every change is written into the dialog's copy as it happens.
class CSettingsPageJoystick : public CSettingsPage {
 public:
  intptr_t Create(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y, int32_t w,
                  int32_t h, CInputState* input, PadConfigRec* pad);
 private:
  struct DeviceRecord {
    char productName[kJoystickNameSize] = {};
    ProductGuid product;
  };

  void OnInitDialog(host::Dialog* dialog) override;
  void OnCommand(host::Dialog* dialog, uint32_t id, uint32_t code) override;
  void OnScroll(host::Dialog* dialog) override;
  void OnTimer(host::Dialog* dialog) override;
  void OnDeviceChange(host::Dialog* dialog);
  void OnButtonComboChange(host::Dialog* dialog, uint32_t id);
  CDirectInput* Devices() const;

  PadConfigRec* pad_ = nullptr;
  std::vector<DeviceRecord> devices_;
  int32_t focusedLabel_ = -1;
};

constexpr uint16_t kSettingsPageJoystickTemplate = 125;

// An assignment list's index for a pad code (-1 shows none), and the code of an index.
int32_t ListIndexOfPadCode(uint32_t code);
uint32_t PadCodeOfListIndex(int32_t index);
