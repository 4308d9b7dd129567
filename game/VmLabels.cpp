// Jumps, calls, returns and branches between labels, and the position records: label
// header, save point and line.
#include <algorithm>
#include <cstring>

#include "game/Game.h"
#include "host/Text.h"

namespace {

// Label names are kept to 127 bytes.
void CopyLabelName(char (&to)[128], const std::string& from) {
  // At most 127 bytes are copied, which leaves the last of the 128 for the terminator: a 200-byte
  // name keeps its first 127, and an empty one becomes just the zero.
  const size_t n = std::min<size_t>(from.size(), sizeof to - 1);
  std::memcpy(to, from.data(), n);
  to[n] = 0;
}

// The kinds that Op_SavePoint or SavePointTitle treat specially; a kind not listed here builds a
// save image titled from the message text.
constexpr uint8_t kPositionOnlySavePoint = 0;
constexpr uint8_t kMapMoveSavePoint = 6;
constexpr uint8_t kSimulationSavePoint = 10;

// 0 <= top < count: the branch index; -1 otherwise.
int32_t BranchIndex(const std::vector<int32_t>& stack, size_t count) {
  // back() needs a non-empty stack, so both callers test for that first. With three labels a top
  // of 2 gives 2, while 3 or -1 gives -1. The value stays on the stack for the caller to pop.
  const int32_t top = stack.back();
  return top >= 0 && static_cast<size_t>(top) < count ? top : -1;
}

}  // namespace

void CGame::PushCallAndJump(uint32_t label) {
  // Names are pushed only while DEBUG_WINDOW is on, so this stack can be shorter than CallStack;
  // Op_Ret therefore tests it for empty separately.
  if (DebugOptions[DEBUG_WINDOW]) CallNameStack.emplace_back(ScriptPosition.labelName);
  CallStack.push_back({ScriptPosition.label, Script.GetReturnEntry(ScriptPosition.label, ScriptPosition.entry)});
  // The flag is set even when LABEL_JUMP holds the jump back, unlike in Op_GoLabel, which marks
  // the label only when it jumps.
  if (label < kLabelCount) LabelFlags[label] = 1;
  if (!DebugOptions[LABEL_JUMP]) Script.JumpToLabel(label);
}

bool CGame::Op_GoLabel(host::Window* window) {
  // The operand is read before any test, so the script stands past it even when the jump is not
  // taken.
  const uint32_t label = Script.ReadU32();
  if (CheckScriptNumber(window, label, kLabelCount, SJ("GoLabel")) && TakeExecFlag()) {
    if (!DebugOptions[LABEL_JUMP]) {
      WriteFlagLog(LABEL_LOG, "LabelJump : %d -> %d\n", static_cast<int>(ScriptPosition.label), static_cast<int>(label));
      Script.JumpToLabel(label);
      LabelFlags[label] = 1;
    }
    RefreshDebugFlags();
  }
  return ContinueScript();
}

bool CGame::Op_CallLabel(host::Window* window) {
  const uint32_t label = Script.ReadU32();
  if (CheckScriptNumber(window, label, kLabelCount, SJ("CallLabel")) && TakeExecFlag()) {
    WriteFlagLog(LABEL_LOG, "LabelCall : %d -> %d\n", static_cast<int>(ScriptPosition.label), static_cast<int>(label));
    PushCallAndJump(label);
  }
  return ContinueScript();
}

bool CGame::Op_Ret(host::Window* window) {
  // TakeExecFlag stands first so that it is called even when LABEL_JUMP suppresses the return.
  if (TakeExecFlag() && !DebugOptions[LABEL_JUMP]) {
    if (CallStack.empty()) {
      ShowStackError(window, SJ("コールデータサイズ不良"), SJ("Ret"));
    } else {
      const CallRecord call = CallStack.back();
      CallStack.pop_back();
      // Only the low 16 bits name the entry: 0x10003 returns to entry 3.
      const uint16_t entry = static_cast<uint16_t>(call.returnEntry & 0xFFFF);
      Script.JumpToLabelEntry(call.label, entry);
      // The position is put back here so that label and entry name the caller at once, without
      // waiting for a label header or save point.
      ScriptPosition.label = call.label;
      ScriptPosition.entry = entry;
      if (DebugOptions[DEBUG_WINDOW] && !CallNameStack.empty()) {
        CopyLabelName(ScriptPosition.labelName, CallNameStack.back());
        CallNameStack.pop_back();
      }
      if (CDebugWindow* debug = DebugFeed()) {
        debug->SetSourceName(ScriptPosition.labelName);
        debug->SetLabelNumber(call.label);
      }
      WriteFlagLog(LABEL_LOG, "Ret : %d -> %d\n", static_cast<int>(call.label), 0);
    }
  }
  return ContinueScript();
}

bool CGame::Op_callbranch(host::Window* window) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (TakeExecFlag()) {
    // The empty test must precede BranchIndex, which reads the top unconditionally.
    if (ValueStack.empty()) {
      ShowStackError(window, SJ("スタックサイズ不良"), SJ("callbranch"));
    } else if (const int32_t i = BranchIndex(ValueStack, args.size()); i < 0) {
      ShowStackError(window, SJ("指定位置不良"), SJ("callbranch"));
    } else {
      // The return goes to the entry after the current one.
      if (DebugOptions[DEBUG_WINDOW]) CallNameStack.emplace_back(ScriptPosition.labelName);
      CallStack.push_back({ScriptPosition.label, static_cast<uint16_t>(ScriptPosition.entry + 1)});
      // With the arguments 10, 20, 30 and a top of 1, label 20 is called.
      const int32_t target = ScriptAtoi(args[i]);
      if (target >= 0 && static_cast<uint32_t>(target) < kLabelCount) LabelFlags[target] = 1;
      if (!DebugOptions[LABEL_JUMP]) Script.JumpToLabel(static_cast<uint32_t>(target));
      // The index is popped only on this path; after either error it is still on the stack.
      ValueStack.pop_back();
    }
  }
  return ContinueScript();
}

// Unlike callbranch, an empty stack or an index outside the list shows no error: the script simply
// runs on to the next instruction, and the index stays on the stack.
bool CGame::Op_gobranch(host::Window*) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (TakeExecFlag() && !ValueStack.empty()) {
    if (const int32_t i = BranchIndex(ValueStack, args.size()); i >= 0) {
      const int32_t target = ScriptAtoi(args[i]);
      if (target >= 0 && static_cast<uint32_t>(target) < kLabelCount) LabelFlags[target] = 1;
      if (!DebugOptions[LABEL_JUMP]) Script.JumpToLabel(static_cast<uint32_t>(target));
      ValueStack.pop_back();
    }
  }
  return ContinueScript();
}

// The exec flag is not consulted, so the recorded position follows the script in any case. The
// name kept here is the one a later call pushes for its return.
bool CGame::Op_LabelHeader(host::Window*) {
  const uint32_t label = Script.ReadU32();
  std::string name;
  Script.ReadScriptString(name);
  ScriptPosition.label = label;
  CopyLabelName(ScriptPosition.labelName, name);
  if (CDebugWindow* debug = DebugFeed()) {
    debug->SetSourceName(ScriptPosition.labelName);
    debug->SetLabelNumber(label);
  }
  return ContinueScript();
}

bool CGame::Op_SavePoint(host::Window* window) {
  const uint8_t kind = Script.ReadU8();
  const uint16_t entry = Script.ReadU16();
  const uint16_t line = Script.ReadU16();
  ScriptPosition.kind = kind;
  ScriptPosition.entry = entry;
  ScriptPosition.line = line;
  if (CDebugWindow* debug = DebugFeed()) {
    debug->SetIndex(kind, entry);
    debug->SetLineNumber(line);
  }
  // Kind 0 only records the position; the simulation builds its own image when it opens.
  if (kind != kPositionOnlySavePoint && kind != kSimulationSavePoint) BuildSaveImage(window, SavePointTitle(kind));
  return ContinueScript();
}

// When the text has no line break, find gives npos and substr returns all of it; an empty text
// gives an empty title.
std::string CGame::SavePointTitle(uint8_t kind) const {
  if (kind == kMapMoveSavePoint) return SJ("マップ移動");
  // Op_SavePoint never asks for this title, because it builds no image for that kind.
  if (kind == kSimulationSavePoint) return SJ("シミュレーション");
  // The first line of the message last shown.
  return ExpandedText.substr(0, ExpandedText.find('\n'));
}

bool CGame::Op_Line(host::Window*) {
  const uint16_t line = Script.ReadU16();
  // The read mark uses the label and entry left by the last label header and save point, so those
  // records must come before the line.
  MarkRead(ScriptPosition.label, ScriptPosition.entry);
  ScriptPosition.line = line;
  if (CDebugWindow* debug = DebugFeed()) debug->SetLineNumber(line);
  return ContinueScript();
}

bool CGame::Op_ErrorMessage(host::Window* window) {
  ShowScriptError(window, SJ("エラーメッセージ呼び出し"), SJ("確認"));
  ExecFlag = 1;
  return ContinueScript();
}
