#pragma once
#include <cstdint>
#include <string>

namespace host {
class Window;
}
class CScriptFile;
struct SettingsBlock;

// The debug window's template: the container of its three pages.
constexpr uint16_t kDebugWindowTemplate = 126;

// What the debug window shows besides the flags and the script position (Shift-JIS).
struct DebugTextsRecord {
  std::string pictureGroup[3];  // background, character, event
  std::string pictureName[3];
  std::string preparedVoice;
  std::string playingVoice;
  std::string music;
  std::string info[5];
};

// Where the debug window reads and edits the flags: the game's own arrays.
struct DebugFlagArrays {
  int32_t* normal = nullptr;  // kNormalFlagCount
  int32_t* label = nullptr;   // kLabelCount
};

// What the game tells its debug window as the story runs. The window itself is one of
// the dialogs, above the game; the program hands the game one (CGame::DebugWindow).
// Texts are Shift-JIS, as the script gives them.
class CDebugWindowFeed {
 public:
  virtual ~CDebugWindowFeed() = default;

  // Opens the window beside the main window; false when none could be made. The
  // settings block holds the persistent flags; every pointer stays valid while it lives.
  virtual bool Create(host::Window* mainWindow, uint16_t templateId, SettingsBlock* settings, CScriptFile* script,
                      DebugFlagArrays flags) = 0;
  virtual void DestroyWindow() = 0;

  // The file page's values: stored always, shown only while that page is up.
  virtual void SetSourceName(const std::string& labelName) = 0;
  virtual void SetLineNumber(uint16_t line) = 0;
  virtual void SetLabelNumber(uint32_t label) = 0;
  virtual void SetIndex(uint8_t kind, uint16_t entry) = 0;
  virtual void SetBackgroundNames(const std::string& group, const std::string& name) = 0;
  virtual void SetCharacterNames(const std::string& group, const std::string& name) = 0;
  virtual void SetEventNames(const std::string& group, const std::string& name) = 0;
  virtual void SetVoiceName(const std::string& name) = 0;
  virtual void SetPlayingVoiceName(const std::string& name) = 0;
  virtual void SetBgmName(const std::string& name) = 0;
  // Information fields 1, 3, 4 and 5 (field 2 stays empty); without a first text (null)
  // all five become empty.
  virtual void SetInfoData(const std::string* text1, const std::string& text3, const std::string& text4,
                           const std::string& text5) = 0;
  // Redraws the flag page's rows from the flags, only while that page is up.
  virtual void RefreshFlags() = 0;
};
