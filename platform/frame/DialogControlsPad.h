#pragma once
// The dialogs' side of the input state: what a pad-driven dialog does with the game's input.
#include <cstddef>

#include "platform/DialogControls.h"

class CInputState;

// The devices polled and the input state updated (no cursor management), as a dialog's
// timer does while no game frame runs; false without a bound input state.
bool PollDialogInput(CInputState* input);
// The timer step of a pad-driven dialog: PollDialogInput, then SendPadKeys from the input
// state's pad edges.
void PadToKeyStep(host::Dialog* dialog, CInputState* input, size_t count = kPadKeyCount);
// Clears the press and release edges of the input state (none: nothing).
void ResetInputEdges(CInputState* input);
// What a pad-driven dialog does as it goes: its pad timer stops, the keys it pressed are
// released, and the input it saw is forgotten.
void StopPadKeys(host::Dialog* dialog, CInputState* input);
