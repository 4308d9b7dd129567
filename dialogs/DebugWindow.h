#pragma once
#include <cstdint>
#include <string>

#include "dialogs/DebugFlagPage.h"
#include "dialogs/DebugInfoPage.h"
#include "dialogs/DebugLabelJumpPage.h"
#include "platform/DialogPage.h"

namespace host {
class Window;
}
struct SettingsBlock;

// The debug window's template: the container of its three pages.
constexpr uint16_t kDebugWindowTemplate = 126;

// Where the debug window reads and edits the normal and label flags: the game's own arrays.
struct DebugFlagArrays {
  int32_t* normal = nullptr;
  int32_t normalCount = 0;
  int32_t* label = nullptr;
  int32_t labelCount = 0;
};

// The debug window: a modeless window beside the main window with the tabs "ファイル",
// "フラグ" and "ラベルジャンプ", one page shown at a time. The game feeds it as the story
// runs; a feeder stores its value and redraws only while its page is the one shown. The
// main window's property "MyDebugBaseDlgStr" links the window to this object. Texts are
// Shift-JIS, as the script gives them.
class CDebugWindow : public CDialogPageBase {
 public:
  static constexpr uint32_t kTabId = 1050;

  CDebugWindow() = default;
  ~CDebugWindow() override;

  // Opens the window beside the main window; false when none could be made (one a run).
  // The settings block holds the persistent flags; labels copies the script's label
  // numbers (none: no script). Everything given stays valid while the window lives.
  bool Create(host::Window* mainWindow, uint16_t templateId, SettingsBlock* settings,
              CDebugLabelJumpPage::LabelCopy labels, DebugFlagArrays flags);
  void DestroyWindow();

  // The file page's values: stored always, shown only while that page is up.
  void SetSourceName(const std::string& labelName);
  void SetLineNumber(uint16_t line);
  void SetLabelNumber(uint32_t label);
  void SetIndex(uint8_t kind, uint16_t entry);
  void SetBackgroundNames(const std::string& group, const std::string& name);
  void SetCharacterNames(const std::string& group, const std::string& name);
  void SetEventNames(const std::string& group, const std::string& name);
  void SetVoiceName(const std::string& name);
  void SetPlayingVoiceName(const std::string& name);
  void SetBgmName(const std::string& name);
  // Information fields 1, 3, 4 and 5 (field 2 stays empty); without a first text (null)
  // all five become empty.
  void SetInfoData(const std::string* text1, const std::string& text3, const std::string& text4,
                   const std::string& text5);
  // Redraws the flag page's rows from the flags, only while that page is up.
  void RefreshFlags();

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
