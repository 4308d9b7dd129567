#include "platform/DialogControls.h"

// The input state and its devices are not part of the build yet: until they are, a
// pad-driven dialog works with mouse and keyboard only, as it does without an input state.
void PadToKeyStep(host::Dialog*, CInputState*, size_t) {}

void ResetInputEdges(CInputState*) {}
