#pragma once
#include <cstdint>
#include <string>

#include "dialogs/DebugFlagPage.h"
#include "dialogs/DebugInfoPage.h"
#include "dialogs/DebugLabelJumpPage.h"
#include "game/DebugWindowFeed.h"
#include "platform/DialogPage.h"

// The debug window: a modeless window beside the main window with the tabs "ファイル",
// "フラグ" and "ラベルジャンプ", one page shown at a time. The game feeds it as the story
// runs; a feeder stores its value and redraws only while its page is the one shown. The
// main window's property "MyDebugBaseDlgStr" links the window to this object.
class CDebugWindow : public CDialogPageBase, public CDebugWindowFeed {
 public:
  static constexpr uint32_t kTabId = 1050;

  CDebugWindow() = default;
  ~CDebugWindow() override;

  bool Create(host::Window* mainWindow, uint16_t templateId, SettingsBlock* settings, CScriptFile* script,
              DebugFlagArrays flags) override;
  void DestroyWindow() override;

  void SetSourceName(const std::string& labelName) override;
  void SetLineNumber(uint16_t line) override;
  void SetLabelNumber(uint32_t label) override;
  void SetIndex(uint8_t kind, uint16_t entry) override;
  void SetBackgroundNames(const std::string& group, const std::string& name) override;
  void SetCharacterNames(const std::string& group, const std::string& name) override;
  void SetEventNames(const std::string& group, const std::string& name) override;
  void SetVoiceName(const std::string& name) override;
  void SetPlayingVoiceName(const std::string& name) override;
  void SetBgmName(const std::string& name) override;
  void SetInfoData(const std::string* text1, const std::string& text3, const std::string& text4,
                   const std::string& text5) override;
  void RefreshFlags() override;

  // The container's procedure.
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  // -1 before the window exists, then 0 (file page), 1 (flag page) or 2 (label-jump page).
  int32_t CurrentPage() const { return currentPage_; }
  const DebugInfoValues& InfoValues() const { return infoPage_.values; }

  // The window (the container of the pages) while it exists, and the page shown in it.
  static host::Dialog* Container();
  static host::Dialog* PageWindow() { return CDebugPageDialog::Page(); }

  static intptr_t StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

 private:
  void ShowPage(host::Dialog* container, int32_t page);
  void SetPictureNames(uint32_t slot, const std::string& group, const std::string& name);
  void RedrawInfo();

  int32_t currentPage_ = -1;
  CDebugInfoPage infoPage_;
  CDebugFlagPage flagPage_;
  CDebugLabelJumpPage labelJumpPage_;
};
