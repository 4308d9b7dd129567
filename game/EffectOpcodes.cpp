// The instructions that prepare how the next screen update shows the new pictures, start
// it, and ask for a shake after the next message.
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/ScriptArgs.h"
#include "host/Text.h"

bool CGame::Op_UpdateScreen(host::Window*) {
  if (!TakeExecFlag()) return ContinueScript();
  CurrentState = &CGame::StateStartTransition;
  return false;
}

bool CGame::Op_Effect(host::Window* window) {
  const uint8_t kind = Script.ReadU8();
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (!TakeExecFlag()) return ContinueScript();
  if (kind == 0) {
    TransitionSettingsRecord& t = TransitionSettings;
    if (args.size() == 2) {
      t.masked = 1;
      t.maskParam = static_cast<uint8_t>(ScriptAtoi(args[0]));
      t.maskName = args[1];
      t.second = 0;
    } else if (args.size() == 4) {
      t.masked = 1;
      t.maskParam = static_cast<uint8_t>(ScriptAtoi(args[0]));
      t.second = static_cast<uint32_t>(ScriptAtoi(args[1]));
      // A frame count of one byte; it replaces the whole count, so an earlier count of
      // 256 leaves nothing above it.
      t.frames = static_cast<uint32_t>(ScriptAtoi(args[2])) & 0xFFu;
      t.maskName = args[3];
    } else {
      ShowScriptError(window, SJ("指定エラー"), SJ("MaskEffect"));
    }
  } else if (kind != 1) {
    // Kind 1 is the plain drawn update and needs nothing prepared.
    ShowScriptError(window, SJ("FX番号指定エラー"), SJ("DrawEffect"));
  }
  return ContinueScript();
}

bool CGame::Op_SetTransitionFrames(host::Window*) {
  const uint8_t n = Script.ReadU8();
  if (TakeExecFlag()) TransitionSettings.frames = n + 1u;
  return ContinueScript();
}

bool CGame::Op_Shake(host::Window*) {
  const uint8_t direction = Script.ReadU8();
  const uint8_t amplitude = Script.ReadU8();
  if (TakeExecFlag() && direction <= 2) {
    ShakeSettings.direction = direction;
    ShakeSettings.amplitude = amplitude;
  }
  return ContinueScript();
}
