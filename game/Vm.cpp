#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/OpcodesDispatch.h"
#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"

namespace {

// A cycle made only of plain instructions would never end its frame; after this many in
// a row without a frame wait, the frame ends and the cycle goes on in the next one.
constexpr uint32_t kPlainRunLimit = 1000000;

// The dispatch slot of the instruction at the cursor, which passes its code; none for the
// end of the code, a code outside both tables, operands that run past the end, or a game
// object given no tables.
const OpcodeEntry* NextInstruction(const OpcodeTables* tables, CScriptFile& script) {
  const OpcodeEntry* entry = nullptr;
  const uint8_t b = script.NextOpcode();
  if (tables && b < kOneByteOpcodeTableSize) {
    entry = &tables->oneByte[b];
  } else if (tables && b >= 0x80 && b != 0xFF && script.Cursor() < script.EndOfCode()) {
    const uint32_t index = ((b & 0x7Fu) << 8) | script.ReadU8();
    if (index < kSecondOpcodeTableSize) entry = &tables->second[index];
  }
  if (entry && !script.OperandsFit(entry->spec->operands, entry->spec->operandCount)) return nullptr;
  return entry;
}

// Moves the cursor over an instruction's operands (known to fit).
void PassOverOperands(CScriptFile& script, const script::OpcodeSpec& spec) {
  std::string text;
  std::vector<std::string> args;
  for (size_t i = 0; i < spec.operandCount; ++i) {
    switch (spec.operands[i]) {
      case script::OperandKind::Str: script.ReadScriptString(text); break;
      case script::OperandKind::Args: script.ReadArgs(args); break;
      default:
        for (size_t n = script::FixedOperandSize(spec.operands[i]); n > 0; --n) script.ReadU8();
    }
  }
}

}  // namespace

bool CGame::LoadScript(const char* path) {
  if (Script.Load(path)) return true;
  std::fprintf(stderr, "%s: %s\n", path, Script.LastError().c_str());
  return false;
}

bool CGame::FetchNextOpcode() {
  const OpcodeEntry* entry = NextInstruction(opcodeTables_, Script);
  // A skipped instruction only passes over its operands, so its handler is not needed:
  // the operand table skips it whether or not this build has the handler yet.
  if (entry && !entry->handler && ExecFlag != 1) {
    PassOverOperands(Script, *entry->spec);
    ExecFlag = 1;
    entry = NextInstruction(opcodeTables_, Script);
  }
  // The end of the code, a byte outside both tables, an instruction whose operands run
  // past the end, or one to be run whose handler this build does not have: the script
  // ends here. The slot is emptied before the box, so a command given while it is open
  // keeps the state it installs.
  if (!entry || !entry->handler) {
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
