// The timed wait of the script.
#include "game/Game.h"

bool CGame::Op_ClearWait(host::Window*) {
  if (TakeExecFlag()) WaitTime = 0;
  return ContinueScript();
}

bool CGame::Op_Wait(host::Window*) {
  // The time is taken whether or not the wait runs.
  WaitTime = static_cast<int32_t>(Script.ReadU32());
  if (!TakeExecFlag()) return ContinueScript();
  CurrentState = &CGame::StateWait;
  return false;
}
