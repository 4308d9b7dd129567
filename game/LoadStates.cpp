// The states after a load's fade: the pictures come in, then the saved message is shown
// again, or the script goes on, by the kind of the save point.
#include <string>

#include "game/Game.h"

namespace {

constexpr uint8_t kMessageSavePoint = 3;
constexpr uint8_t kDatedMessageSavePoint = 4;
constexpr uint8_t kDateFirstSavePoint = 8;
constexpr uint8_t kLoopedPlay = 1;
constexpr uint8_t kForcedPlay = 1;
constexpr uint8_t kPicturesFadeFrames = 10;

}  // namespace

bool CGame::StatePostLoadFade(host::Window*) {
  // The restored pictures come in; the text of the saved message is shown again after.
  Screen.BeginTransition(kPicturesFadeFrames, 1);
  CurrentState = &CGame::StatePostLoadWait;
  return false;
}

bool CGame::StatePostLoadWait(host::Window* window) {
  Screen.UpdateWindowButtons(window, &InputState, WindowButtonFlags());
  const bool skip = DecidePress() == 0;
  if (!Screen.CrossFadeStepOrSkip(window, skip ? 1 : 0)) return PaceFrame();
  CurrentState = &CGame::StateResumeAfterLoad;
  return true;
}

bool CGame::StateResumeAfterLoad(host::Window* window) {
  const SaveImageRecord& image = SaveImage;
  if (image.bgmName[0] != '\0') {
    ShowDebugMusic(image.bgmName);
    SoundManager.PlayBGM(window, image.bgmName, kLoopedPlay, kForcedPlay);
  }
  // The next message is shown whole, the next transition lasts one frame.
  SkipState.resume = 1;
  const uint8_t kind = image.position.kind;
  const uint32_t base = image.messageBuffers.windowBaseMode;
  auto restoreBase = [&] {
    if (base != 0) Screen.SetWindowBaseMode(base);
  };
  auto restoreVoice = [&] {
    if (image.voiceName[0] == '\0') return;
    SoundManager.LoadVoice(image.voiceName);
    SoundManager.SetSpeaker(image.speakerName);
  };
  // The corner date again from its saved names: the group, the unloaded part, then the
  // month, day and weekday parts. An empty group only clears it.
  auto restoreDate = [&] {
    const std::string group = image.dateOverlayNames[0];
    const std::string month = image.dateOverlayNames[2];
    const std::string day = image.dateOverlayNames[3];
    const std::string weekday = image.dateOverlayNames[4];
    Screen.SetupDateOverlay(group, month, day, weekday);
    ShowDebugDate(&group, month, day, weekday);
  };
  // Kinds 3 and 4 bring the date back before the window base, kind 8 after it; in the
  // text area kind 3 has no date.
  if (MessageMode == 0 && (kind == kMessageSavePoint || kind == kDatedMessageSavePoint || kind == kDateFirstSavePoint)) {
    if (kind != kDateFirstSavePoint) restoreDate();
    restoreBase();
    if (kind == kDateFirstSavePoint) restoreDate();
    restoreVoice();
    CurrentState = &CGame::StateShowNamedMessage;
    return false;
  }
  if (MessageMode == 1 && (kind == kMessageSavePoint || kind == kDatedMessageSavePoint)) {
    if (kind == kDatedMessageSavePoint) restoreDate();
    restoreBase();
    return ContinueScript();
  }
  if (MessageMode == 1 && kind == kDateFirstSavePoint) {
    restoreBase();
    restoreDate();
    restoreVoice();
    WindowShown = 0;
    Screen.SetTextArea(window, TextAreaRect.left, TextAreaRect.top, TextAreaRect.right, TextAreaRect.bottom,
                       TextAreaColor, &InputState);
    CurrentState = &CGame::StateShowMessage;
    return false;
  }
  return ContinueScript();
}
