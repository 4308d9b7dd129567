#pragma once
#include <cstdint>

#include "dialogs/SettingsPageBasic.h"
#include "dialogs/SettingsPageBasic2.h"
#include "dialogs/SettingsPageExtraData.h"
#include "dialogs/SettingsPageJoystick.h"
#include "dialogs/SettingsPageVoice.h"
#include "dialogs/SettingsPageVolume.h"
#include "platform/ModalDialog.h"
#include "records/SettingsRecords.h"

class CInputState;
class CSoundManager;

// The settings dialog "設定": its pages edit a whole copy of the settings; OK writes the
// copy back and has the game apply it, Cancel undoes what the pages applied while they
// were open (system mixer, volumes, pad). One page exists at a time: leaving one stores
// its controls into the copy before the next is made from it.
class CSettingsDialog : public CModalDialog {
 public:
  // The tabs, in order.
  enum Tab : uint32_t {
    TAB_BASIC = 0,
    TAB_BASIC2 = 1,
    TAB_VOLUME = 2,
    TAB_VOICE = 3,
    TAB_JOYSTICK = 4,
    TAB_EXTRA_DATA = 5,
  };

  // Copies the live block and runs the dialog on the tab given; 1 after OK, 2 after Cancel.
  intptr_t DoModal(host::DialogOwner parent, uint16_t templateId, SettingsBlock* settings,
                   CSoundManager* soundManager, CInputState* input, uint32_t* startMode, uint32_t startTab);
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  void ShowPage(host::Dialog* dialog, uint32_t tab);
  void ReadMixerVolumes();
  void ApplyVolumes();
  void OnOK(host::Dialog* dialog);
  void OnCancel(const host::DialogOwner& parent);

  uint32_t StartTab() const { return startTab_; }
  const SettingsBlock& Copy() const { return copy_; }
  const MixerLevels& MixerAtOpen() const { return mixerAtOpen_; }
  CSettingsPageVoice& VoicePage() { return voicePage_; }

 private:
  // The tabs the live settings show: the additional data only when it is installed.
  uint32_t TabCount() const;
  void DestroyPage();

  uint32_t startTab_ = 0;
  CSettingsPageBasic basicPage_;
  CSettingsPageVolume volumePage_;
  CSettingsPageBasic2 basic2Page_;
  CSettingsPageJoystick joystickPage_;
  CSettingsPageVoice voicePage_;
  CSettingsPageExtraData extraDataPage_;
  SettingsBlock* live_ = nullptr;
  SettingsBlock copy_{};
  uint32_t* startMode_ = nullptr;
  MixerLevels mixerAtOpen_;
  MixerLevels mixerWorking_;
  CSoundManager* soundManager_ = nullptr;
  CInputState* input_ = nullptr;
  CTabPageDialog* page_ = nullptr;  // the page object whose window is open
};

constexpr uint16_t kSettingsTemplate = 117;
