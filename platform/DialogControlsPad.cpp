#include "platform/DialogControls.h"
#include "platform/InputState.h"

void PadToKeyStep(host::Dialog* dialog, CInputState* input, size_t count) {
  if (!input || !input->IsBound()) return;
  // The devices are read by the frame's poll; the input state does not hand its devices
  // out, so a dialog's step works on the edges of the last poll.
  input->Update(false);
  SendPadKeys(
      dialog, [input](uint16_t code) { return input->PadPressed(code); },
      [input](uint16_t code) { return input->PadReleased(code); }, count);
}

void ResetInputEdges(CInputState* input) {
  if (input) input->ResetEdges();
}
