/*
 * Runs a tabbed modeless window and takes in the values the game feeds it. Create hands the flag
 * arrays and the label source to the pages, links this object to the main window and then makes
 * the container, whose WM_INITDIALOG adds the tabs and opens the first page. Tab changes swap
 * pages through ShowPage, while the feeders write into infoPage_.values and ask for a redraw only
 * if currentPage_ names that page. A jump from the label page passes through DlgProc on its way to
 * the main window.
 */
#include "dialogs/DebugWindow.h"

#include "host/Geometry.h"
#include "host/Text.h"
#include "host/Window.h"
#include "records/SettingsRecords.h"

namespace {

constexpr const char* kProperty = "MyDebugBaseDlgStr";
// The pages sit inside the tab control, clear of its tabs and edges.
constexpr int32_t kPageLeft = 12;
constexpr int32_t kPageTop = 35;
constexpr int32_t kPageMargin = 12;

// The main window the container belongs to, and the container.
host::Window* g_mainWindow = nullptr;
host::Dialog* g_container = nullptr;

CDialogPageBase* Linked() {
  return g_mainWindow ? static_cast<CDialogPageBase*>(host::GetProperty(g_mainWindow, kProperty)) : nullptr;
}

}  // namespace

CDebugWindow::~CDebugWindow() {
  // The container goes first, while the link still leads its closing messages to this object. The
  // link is removed afterwards, and only if it is this object's own.
  DestroyWindow();
  if (Linked() == this) host::RemoveProperty(g_mainWindow, kProperty);
}

host::Dialog* CDebugWindow::Container() { return host::IsDialog(g_container) ? g_container : nullptr; }

bool CDebugWindow::Create(host::Window* mainWindow, uint16_t templateId, SettingsBlock* settings,
                          CDebugLabelJumpPage::LabelCopy labels, DebugFlagArrays flags) {
  // One window for the run, over a main window that exists.
  if (!mainWindow || !mainWindow->IsAlive() || Container()) return false;
  flagPage_.SetFlags(CDebugFlagPage::NORMAL, flags.normal, flags.normalCount);
  flagPage_.SetFlags(CDebugFlagPage::PERSISTENT, settings ? settings->PersistentFlags : nullptr,
                     kPersistentFlagCount);
  flagPage_.SetFlags(CDebugFlagPage::LABEL, flags.label, flags.labelCount);
  // The label count doubles as the jump limit: with a count of 200, label 199 is accepted and 200
  // is refused.
  labelJumpPage_.SetLabels(std::move(labels), static_cast<uint32_t>(flags.labelCount));
  // Remembered before the container is made, because Linked() looks the property up on this window
  // for every message.
  g_mainWindow = mainWindow;
  if (host::SetProperty(mainWindow, kProperty, static_cast<CDialogPageBase*>(this)) != 1) return false;
  host::Dialog* container = host::CreateDialog(LoadDialogTemplate(templateId), mainWindow, &CDebugWindow::StaticDlgProc);
  if (!container) return false;
  g_container = container;
  container->PlaceBesideOwner();
  container->Show();
  container->Invalidate();
  container->Paint();
  return true;
}

void CDebugWindow::DestroyWindow() {
  if (host::Dialog* container = Container()) host::DestroyDialog(container);
  g_container = nullptr;
  // With -1 the feeders go on storing their values but redraw nothing.
  currentPage_ = -1;
}

void CDebugWindow::ShowPage(host::Dialog* container, int32_t page) {
  // The old page goes before the next is made, since only one page window is tracked.
  CDebugPageDialog::DestroyPage();
  const RECT& client = container->Rect();
  const int32_t x = kPageLeft, y = kPageTop;
  // A client area of 500 by 400 gives w = 500 - 12 - 12 = 476 and h = 400 - 35 - 12 = 353.
  const int32_t w = RectWidth(client) - kPageLeft - kPageMargin;
  const int32_t h = RectHeight(client) - kPageTop - kPageMargin;
  switch (page) {
    case 0:
      infoPage_.CreatePage(container, CDebugInfoPage::kTemplate, x, y, w, h);
      // During the first WM_INITDIALOG currentPage_ is still -1, so the fields are left to the
      // page's own WM_PAINT handler; a later return to the tab fills them here.
      if (currentPage_ == 0) infoPage_.Refresh();
      break;
    case 1:
      flagPage_.CreatePage(container, CDebugFlagPage::kTemplate, x, y, w, h);
      break;
    case 2:
      labelJumpPage_.CreatePage(container, CDebugLabelJumpPage::kTemplate, x, y, w, h);
      break;
    default:
      break;
  }
}

intptr_t CDebugWindow::DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case host::WM_INITDIALOG:
      // A tab's position is its page number, so this order must match the cases of ShowPage.
      for (const char* tab : {"ファイル", "フラグ", "ラベルジャンプ"}) dialog->InsertItem(kTabId, -1, host::Utf8ToSjis(tab));
      dialog->SetSelection(kTabId, 0);
      ShowPage(dialog, 0);
      currentPage_ = 0;
      return 1;
    case host::WM_NOTIFY: {
      const auto* header = reinterpret_cast<const host::NotifyHeader*>(lParam);
      if (header && header->idFrom == kTabId && header->code == host::TCN_SELCHANGE) {
        // Stored before ShowPage runs, because its case 0 checks currentPage_ to decide whether to
        // fill the fields.
        currentPage_ = dialog->GetSelection(kTabId);
        ShowPage(dialog, currentPage_);
      }
      return 0;
    }
    // A jump is handed on with both parameters unchanged: wParam holds the command id and lParam
    // the label number that the page put there.
    case host::WM_COMMAND: {
      const uint32_t id = host::LowWord(wParam);
      if (id == host::IDOK || id == host::IDCANCEL) {
        dialog->End(id);
        if (g_mainWindow && g_mainWindow->IsAlive()) g_mainWindow->InvalidateAll();
      } else if (id == CDebugLabelJumpPage::kJumpCommand) {
        // Not while a dialog or box holds the game inside one of its steps: the step would
        // go on from wherever the jump left the script.
        if (!host::TopModalDialog() && g_mainWindow && g_mainWindow->IsAlive())
          g_mainWindow->Send(host::WM_COMMAND, wParam, lParam);
      }
      return 0;
    }
    case host::WM_PAINT:
      // The page is repainted with its container; for the file page that also writes its fields
      // again.
      if (host::Dialog* page = PageWindow()) page->Invalidate();
      return 0;
    default:
      return 0;
  }
}

intptr_t CDebugWindow::StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return ForwardToLinked(Linked(), dialog, message, wParam, lParam);
}

// ---- Feeders ----

void CDebugWindow::RedrawInfo() {
  // Closing by OK or Cancel leaves currentPage_ as it was. Refresh then stops at its own IsShown
  // check once the page window is gone.
  if (currentPage_ == 0) infoPage_.Refresh();
}

void CDebugWindow::SetSourceName(const std::string& labelName) {
  infoPage_.values.sourceName = labelName;
  RedrawInfo();
}

void CDebugWindow::SetLineNumber(uint16_t line) {
  infoPage_.values.line = line;
  RedrawInfo();
}

void CDebugWindow::SetLabelNumber(uint32_t label) {
  infoPage_.values.label = label;
  RedrawInfo();
}

void CDebugWindow::SetIndex(uint8_t kind, uint16_t entry) {
  infoPage_.values.kind = kind;
  infoPage_.values.index = entry;
  RedrawInfo();
}

// slot must be 0 to 2, the range of both arrays; the three wrappers below pass constants within
// it.
void CDebugWindow::SetPictureNames(uint32_t slot, const std::string& group, const std::string& name) {
  infoPage_.values.texts.pictureGroup[slot] = group;
  infoPage_.values.texts.pictureName[slot] = name;
  RedrawInfo();
}

void CDebugWindow::SetBackgroundNames(const std::string& group, const std::string& name) {
  SetPictureNames(0, group, name);
}

void CDebugWindow::SetCharacterNames(const std::string& group, const std::string& name) {
  SetPictureNames(1, group, name);
}

void CDebugWindow::SetEventNames(const std::string& group, const std::string& name) { SetPictureNames(2, group, name); }

void CDebugWindow::SetVoiceName(const std::string& name) {
  infoPage_.values.texts.preparedVoice = name;
  RedrawInfo();
}

void CDebugWindow::SetPlayingVoiceName(const std::string& name) {
  infoPage_.values.texts.playingVoice = name;
  RedrawInfo();
}

void CDebugWindow::SetBgmName(const std::string& name) {
  infoPage_.values.texts.music = name;
  RedrawInfo();
}

void CDebugWindow::SetInfoData(const std::string* text1, const std::string& text3, const std::string& text4,
                               const std::string& text5) {
  std::string* info = infoPage_.values.texts.info;
  // The pointer decides for the whole set, not the text behind it: an empty first text still lets
  // text3 to text5 through, a null one blanks them.
  info[0] = text1 ? *text1 : "";
  info[1].clear();
  info[2] = text1 ? text3 : "";
  info[3] = text1 ? text4 : "";
  info[4] = text1 ? text5 : "";
  RedrawInfo();
}

void CDebugWindow::RefreshFlags() {
  // Nothing has to be stored for the other case, as the flag page reads the game's arrays itself
  // when it fills its rows.
  if (currentPage_ == 1) flagPage_.Refresh();
}
