#include "game/Game.h"

bool CGame::IsSkipping() {
  if (SkipState.skipMode != 0) {
    if (Settings.option.skipUnread != 0) return true;
    if (IsRead(ScriptPosition.label, ScriptPosition.entry)) return true;
    SkipState.skipMode = 0;  // unread text ends skip mode
  }
  // Holding Ctrl skips read and unread text alike.
  return InputState.IsCtrlHeld();
}
