/*
 * Feeds a dialog from the game's input: each timer step polls the devices, updates the input state
 * and turns pad edges into keys. StopPadKeys ends this.
 */
#include "platform/frame/DialogControlsPad.h"

#include "platform/frame/AppFrame.h"
#include "platform/frame/InputState.h"

bool PollDialogInput(CInputState* input) {
  if (!input || !input->IsBound()) return false;
  // No game frame runs while a dialog is open, so its timer polls the devices itself.
  if (CDirectInput* devices = input->GetDevices()) devices->Poll(g_mainWnd);
  input->Update(false);
  return true;
}

void PadToKeyStep(host::Dialog* dialog, CInputState* input, size_t count) {
  if (!PollDialogInput(input)) return;
  SendPadKeys(
      dialog, [input](uint16_t code) { return input->PadPressed(code); },
      [input](uint16_t code) { return input->PadReleased(code); }, count);
}

void ResetInputEdges(CInputState* input) {
  if (input) input->ResetEdges();
}

void StopPadKeys(host::Dialog* dialog, CInputState* input) {
  // The timer stops first, so no later step can press keys after they are released.
  dialog->KillTimer(kPadTimerId);
  ReleaseSyntheticKeys();
  ResetInputEdges(input);
}
