/*
 * Edits the settings on a private copy and writes that copy back only on OK. The tab pages get
 * pointers into the copy and store their controls there when they are destroyed, so the open page
 * has to go before the copy is used or another page reads it. OK copies the block back, applies
 * the volumes and tells the main window. Cancel writes back the mixer state read at opening and
 * sets volumes and joystick again from the settings left untouched.
 */
#include "dialogs/SettingsDialog.h"

#include <cstring>

#include "host/Text.h"
#include "host/Window.h"
#include "platform/DialogControls.h"
#include "platform/frame/DialogControlsPad.h"
#include "platform/frame/InputState.h"
#include "resources/MenuResources.h"
#include "sound/SoundManager.h"

namespace {
constexpr uint32_t kTabControl = 1010;
// The persistent flag set when the title's additional data is installed.
constexpr int kExtraDataFlag = 30;
// Where the pages go in the client area: inside the tab control, clear of its edges.
constexpr int32_t kPageLeft = 12;
constexpr int32_t kPageTop = 35;
constexpr int32_t kPageMargin = 12;

// The order must follow the TAB_ values, because a tab's position is what ShowPage receives.
const char* const kTabLabels[] = {"基本", "基本２", "音量", "音声設定", "ジョイスティック", "追加データ"};
}  // namespace

intptr_t CSettingsDialog::DoModal(host::DialogOwner parent, uint16_t templateId,
                                  SettingsBlock* settings, CSoundManager* soundManager, CInputState* input,
                                  uint32_t* startMode, uint32_t startTab) {
  live_ = settings;
  // The block is copied byte for byte here and again in OnOK, so settings must point to a whole
  // block, and the block must have no members that own memory.
  std::memcpy(&copy_, settings, sizeof copy_);
  soundManager_ = soundManager;
  input_ = input;
  startMode_ = startMode;
  startTab_ = startTab;
  return CModalDialog::DoModal(parent, templateId);
}

uint32_t CSettingsDialog::TabCount() const {
  // Only the last label depends on the flag, so leaving it out does not move the other five tabs.
  return live_ && live_->PersistentFlags[kExtraDataFlag] != 0 ? 6 : 5;
}

intptr_t CSettingsDialog::DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case host::WM_INITDIALOG: {
      // The input method stays as the desktop has it: the dialog has nothing to switch.
      ReadMixerVolumes();
      for (uint32_t tab = 0; tab < TabCount(); ++tab) DlgComboInsert(dialog, kTabControl, host::Utf8ToSjis(kTabLabels[tab]), -1);
      // A tab the settings do not show opens the first one instead.
      if (startTab_ >= TabCount()) startTab_ = TAB_BASIC;
      dialog->SetSelection(kTabControl, static_cast<int32_t>(startTab_));
      ShowPage(dialog, startTab_);
      dialog->SetFocus(host::IDOK);
      ResetInputEdges(input_);
      return 0;
    }
    case host::WM_NOTIFY: {
      const auto* header = reinterpret_cast<const host::NotifyHeader*>(lParam);
      if (!header || header->idFrom != kTabControl || header->code != host::TCN_SELCHANGE) return 0;
      // A selection of -1 would become 0xFFFFFFFF, which matches no case in ShowPage and leaves
      // the dialog without a page.
      startTab_ = static_cast<uint32_t>(dialog->GetSelection(kTabControl));
      ShowPage(dialog, startTab_);
      return 1;
    }
    case host::WM_COMMAND: {
      const uint32_t id = host::LowWord(wParam);
      if (id == host::IDOK || id == host::IDCANCEL) {
        // Destroyed before either outcome, since this is when the page's controls reach copy_. If
        // it came after OnOK, the last edits on the open page would miss the settings.
        DestroyPage();
        if (id == host::IDOK) OnOK(dialog);
        else OnCancel(dialog->Owner());
        dialog->End(id == host::IDOK ? 1 : 2);
        dialog->Owner().Invalidate();
        ReleaseSyntheticKeys();
      } else if (id == kVolumeChangedCommand) {
        // Volume changes go to the main window while the dialog is still open, before OK or Cancel
        // is decided.
        if (host::Window* main = dialog->Owner().TopWindow()) main->Send(host::WM_COMMAND, wParam, lParam);
      }
      return 0;
    }
    case host::WM_PAINT:
      if (host::Dialog* page = CTabPageDialog::Page()) page->Invalidate();
      ReleaseSyntheticKeys();
      return 0;
    case host::WM_DESTROY:
      ResetInputEdges(input_);
      return 0;
    default:
      return 0;
  }
}

void CSettingsDialog::DestroyPage() {
  // Its own destroy handler stores its controls into the copy.
  if (page_) page_->Destroy();
  page_ = nullptr;
}

void CSettingsDialog::ShowPage(host::Dialog* dialog, uint32_t tab) {
  // The old page must store its values before the next one reads them, as pages share records:
  // copy_.option goes to three of them and copy_.sound to two.
  DestroyPage();
  const RECT& client = dialog->Rect();
  const int32_t x = kPageLeft, y = kPageTop;
  // A client area of 640 by 480 leaves a page of 616 by 433.
  const int32_t w = RectWidth(client) - kPageLeft - kPageMargin;
  const int32_t h = RectHeight(client) - kPageTop - kPageMargin;
  switch (tab) {
    case TAB_BASIC:
      basicPage_.Create(dialog, kSettingsPageBasicTemplate, x, y, w, h, input_, &copy_.text);
      page_ = &basicPage_;
      break;
    case TAB_BASIC2:
      basic2Page_.Create(dialog, kSettingsPageBasic2Template, x, y, w, h, input_, &copy_.text,
                         &copy_.option);
      page_ = &basic2Page_;
      break;
    case TAB_VOLUME:
      volumePage_.Create(dialog, kSettingsPageVolumeTemplate, x, y, w, h, input_, &copy_.sound,
                         &copy_.option, &mixerWorking_, soundManager_, startMode_);
      page_ = &volumePage_;
      break;
    case TAB_VOICE:
      voicePage_.Create(dialog, kSettingsPageVoiceTemplate, x, y, w, h, input_, &copy_.voice,
                        &copy_.option, &copy_.sound, &mixerWorking_, soundManager_);
      page_ = &voicePage_;
      break;
    case TAB_JOYSTICK:
      joystickPage_.Create(dialog, kSettingsPageJoystickTemplate, x, y, w, h, input_, &copy_.pad);
      page_ = &joystickPage_;
      break;
    case TAB_EXTRA_DATA:
      extraDataPage_.Create(dialog, kSettingsPageExtraDataTemplate, x, y, w, h, input_, &copy_);
      page_ = &extraDataPage_;
      break;
    default:
      break;
  }
}

// Runs before the first page is made, so the levels kept for OnCancel are those from before any
// change in this dialog.
void CSettingsDialog::ReadMixerVolumes() { mixerAtOpen_.Read(); }

void CSettingsDialog::ApplyVolumes() {
  if (!soundManager_ || !live_) return;
  // Reads the live settings, not the copy: after OK they already hold the new values, on cancel
  // still the old ones.
  const SoundSettingsRec& sound = live_->sound;
  soundManager_->SetBGMVolume(sound.bgmVolume);
  soundManager_->SetVoiceVolume(sound.voiceVolume);
  soundManager_->SetSEVolume(sound.seVolume);
  // System sounds have no value of their own here and follow the effects volume.
  soundManager_->SetSystemVolume(sound.seVolume);
}

void CSettingsDialog::OnOK(host::Dialog* dialog) {
  // This comes first because ApplyVolumes reads live_; the main window is told last, when the new
  // settings are in place.
  std::memcpy(live_, &copy_, sizeof copy_);
  ApplyVolumes();
  if (host::Window* main = dialog->Owner().TopWindow()) main->Send(host::WM_COMMAND, CMD_APPLY_TEXT_SETTINGS, 0);
}

// Sound is restored before the joystick, so a dialog without input devices still gets its volumes
// back.
void CSettingsDialog::OnCancel(const host::DialogOwner& parent) {
  mixerAtOpen_.Write();
  ApplyVolumes();
  CDirectInput* devices = input_ ? input_->GetDevices() : nullptr;
  if (!devices || !live_) return;
  // Taken from live_, since copy_.pad may hold edits that have just been given up.
  const PadConfigRec& pad = live_->pad;
  if (pad.inUse == 0) {
    devices->ReleaseJoystick();
    return;
  }
  devices->CreateJoystickByGuid(parent.TopWindow(), pad.product, pad.deviceName, false,
                                sizeof pad.deviceName - 1);
  devices->SetDeadZone(pad.deadZone);
  devices->CreateRumbleEffect(1);
}
