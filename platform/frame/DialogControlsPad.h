#pragma once
// The dialogs' side of the input state: what a pad-driven dialog does with the game's input.
#include <cstddef>

#include "platform/DialogControls.h"

class CInputState;

// The timer step of a pad-driven dialog: poll the devices, update the input state (no
// cursor management), then SendPadKeys. Nothing without an input state.
void PadToKeyStep(host::Dialog* dialog, CInputState* input, size_t count = kPadKeyCount);
// Clears the press and release edges of the input state (none: nothing).
void ResetInputEdges(CInputState* input);
