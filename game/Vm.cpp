#include <cstdarg>
#include <cstdio>

#include "game/Game.h"
#include "game/OpcodesDispatch.h"
#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"

namespace {

// A cycle made only of plain instructions would never end its frame; after this many in
// a row without a frame wait, the frame ends and the cycle goes on in the next one.
constexpr uint32_t kPlainRunLimit = 1000000;

}  // namespace

bool CGame::LoadScript(const char* path) {
  if (Script.Load(path)) return true;
  std::fprintf(stderr, "%s: %s\n", path, Script.LastError().c_str());
  return false;
}

bool CGame::FetchNextOpcode() {
  const OpcodeEntry* entry = nullptr;
  const uint8_t b = Script.NextOpcode();
  const OpcodeTables* tables = opcodeTables_;
  if (tables && b < kOneByteOpcodeTableSize) {
    entry = &tables->oneByte[b];
  } else if (tables && b >= 0x80 && b != 0xFF && Script.Cursor() < Script.EndOfCode()) {
    const uint32_t index = ((b & 0x7Fu) << 8) | Script.ReadU8();
    if (index < kSecondOpcodeTableSize) entry = &tables->second[index];
  }
  // The end of the code, a byte outside both tables, an instruction whose operands run
  // past the end, or one whose handler this build does not have: the script ends here.
  // The slot is emptied before the box, so a command given while it is open keeps the
  // state it installs.
  if (!entry || !entry->handler || !Script.OperandsFit(entry->spec->operands, entry->spec->operandCount)) {
    CurrentState = nullptr;
    host::GetBackend().ShowMessageBox(nullptr, SJ("シナリオファイル終端"), SJ("確認"), host::MB_OK);
    return true;
  }
  if (FrameTimer.LastTime() != PlainRunFrameTime) {
    PlainRunFrameTime = FrameTimer.LastTime();
    PlainRunLength = 0;
  }
  if (++PlainRunLength > kPlainRunLimit) {
    PlainRunLength = 0;
    YieldedState = entry->handler;
    CurrentState = &CGame::StateScriptYield;
    return true;
  }
  CurrentState = entry->handler;
  return true;
}

bool CGame::StateScriptYield(host::Window*) {
  CurrentState = YieldedState;
  YieldedState = nullptr;
  return true;
}

void CGame::ShowScriptError(host::Window* window, const std::string& textSjis, const std::string& captionSjis) {
  InputState.ShowMouseCursor();
  MessageBox.Show(window, kMessageBoxTemplate, &InputState, textSjis, captionSjis);
}

void CGame::ShowStackError(host::Window* window, const std::string& textSjis, const std::string& captionSjis) {
  if (DebugOptions[LABEL_JUMP]) return;
  ShowScriptError(window, textSjis, captionSjis);
}

bool CGame::CheckScriptNumber(host::Window* window, uint32_t n, uint32_t limit, const std::string& captionSjis) {
  if (n < limit) return true;
  ShowScriptError(window, SJ("指定番号不良"), captionSjis);
  ExecFlag = 1;
  return false;
}

void CGame::WriteFlagLog(uint32_t option, const char* formatSjis, ...) {
  if (!DebugOptions[option]) return;
  char line[512];
  va_list args;
  va_start(args, formatSjis);
  std::vsnprintf(line, sizeof line, formatSjis, args);
  va_end(args);
  WritePositionLine(FlagLog);
  FlagLog.Print("%s", line);
}

// ---- The instructions of the VM core ----

bool CGame::Op_Nop(host::Window*) {
  ExecFlag = 1;
  return ContinueScript();
}

bool CGame::Op_Reserved(host::Window*) {
  ExecFlag = 1;
  return ContinueScript();
}

bool CGame::Op_Reserved1(host::Window*) {
  Script.ReadU8();
  ExecFlag = 1;
  return ContinueScript();
}

bool CGame::Op_PassThrough(host::Window*) { return ContinueScript(); }

bool CGame::Op_IFTRUE(host::Window* window) {
  if (ExecFlag != 1) {
    ExecFlag = 1;
  } else if (ValueStack.empty()) {
    ShowStackError(window, SJ("IFTRUE指定不良"), SJ("IFTRUE"));
  } else {
    const int32_t v = ValueStack.back();
    ValueStack.pop_back();
    ExecFlag = v != 0 ? 1 : 0;
    WriteFlagLog(FLAG_LOG, SJ("if( %d != 0 ) -> スタック() : %d\n").c_str(), v, v != 0 ? 1 : 0);
  }
  return ContinueScript();
}

bool CGame::Op_IFFALSE(host::Window* window) {
  if (ExecFlag != 1) {
    ExecFlag = 1;
  } else if (ValueStack.empty()) {
    ShowStackError(window, SJ("IFFALSE指定不良"), SJ("IFFALSE"));
  } else {
    const int32_t v = ValueStack.back();
    ValueStack.pop_back();
    ExecFlag = v == 0 ? 1 : 0;
    WriteFlagLog(FLAG_LOG, SJ("if( %d == 0 ) -> スタック() : %d\n").c_str(), v, v == 0 ? 1 : 0);
  }
  return ContinueScript();
}
