// The message instructions: a line, the text size, the page end, the window base and the
// message window's visibility.
#include <string>

#include "game/Game.h"

bool CGame::Op_Message(host::Window*) {
  std::string line;
  // The line is read before the flag is tested, so that an instruction not carried out still moves
  // the script past its operand.
  Script.ReadScriptString(line);
  if (!TakeExecFlag()) return ContinueScript();
  if (MessageMode == 0) {
    SplitSpeaker(line);
    CurrentState = &CGame::StateShowNamedMessage;
    return false;
  }
  if (MessageMode == 1) {
    JoinMessageLine(line);
    CurrentState = &CGame::StateShowMessage;
    return false;
  }
  return ContinueScript();
}

bool CGame::Op_SetTextSize(host::Window*) {
  const int8_t size = Script.ReadI8();
  if (TakeExecFlag()) {
    // Negative sizes are stored after the positive ones: -1 becomes 3 and -2 becomes 4, while 0
    // and any unlisted size become 0.
    switch (size) {
      case -2: MessageBuffers.TextSize = 4; break;
      case -1: MessageBuffers.TextSize = 3; break;
      case 1: MessageBuffers.TextSize = 1; break;
      case 2: MessageBuffers.TextSize = 2; break;
      default: MessageBuffers.TextSize = 0; break;
    }
  }
  return ContinueScript();
}

bool CGame::Op_WaitPage(host::Window*) {
  if (!TakeExecFlag()) return ContinueScript();
  if (MessageMode == 0) {
    CurrentState = &CGame::StateBeginMessageEndWait;
    return false;
  }
  if (MessageMode == 1) {
    CurrentState = &CGame::StateBeginPageEndWait;
    return false;
  }
  return ContinueScript();
}

bool CGame::Op_SetWindowBase(host::Window*) {
  const uint8_t mode = Script.ReadU8();
  // The mode is kept in the buffers as well because a load restores them, and StateResumeAfterLoad
  // sets a nonzero mode again from the saved copy. Modes above 3 change nothing.
  if (TakeExecFlag() && mode <= 3) {
    MessageBuffers.windowBaseMode = mode;
    Screen.SetWindowBaseMode(mode);
  }
  return ContinueScript();
}

bool CGame::Op_MessageWindow(host::Window*) {
  const uint8_t on = Script.ReadU8();
  if (TakeExecFlag()) {
    if (on == 0) {
      WindowShown = 0;
      Screen.ReleaseMessageWindow(&InputState);
    } else {
      // Only the mark is set here; the name plate and text are drawn by the message states.
      WindowShown = 1;
    }
  }
  return ContinueScript();
}
