// The states that carry a message line from the script to the player's click: the message
// window (mode 0) and the text area (mode 1).
#include <string>

#include "game/Game.h"
#include "host/Text.h"

namespace {

constexpr InputCode kDecideCode = INPUT_CODE_RETURN;  // Return, the left button, the pad's decide button
constexpr InputCode kHideCode = INPUT_CODE_SPACE;     // Space, the right button, its pad assignment
constexpr double kFrameMs = 33.33;

// Replaces "@" with the given name and "$" with the surname, never inside a double-byte
// character and never inside a name just inserted.
std::string ExpandNames(const std::string& in, const char* surname, const char* givenName) {
  // The index moves past each inserted name, so a marker within a name stays as it is. With the
  // given name "Ken", "Hi @!" is replaced at index 3 and the scan goes on at index 6, the "!".
  std::string s = in;
  size_t i = 0;
  while (i < s.size()) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.c_str() + i);
    if (p[0] == 0) break;
    // The second byte of a Shift-JIS character can be 0x40, the code of "@", so a double-byte
    // character must be stepped over whole.
    if (host::GetCharCode(p) >= 256) {
      i += 2;
    } else if (p[0] == 0x40 || p[0] == 0x24) {
      const std::string name = p[0] == 0x40 ? givenName : surname;
      s.replace(i, 1, name);
      i += name.size();
    } else {
      ++i;
    }
  }
  return s;
}

}  // namespace

// Waits out the rest of a frame of about 33 ms, some 30 frames a second. The result is always
// true, so a waiting state can end with it directly.
bool CGame::PaceFrame() {
  FrameTimer.WaitFrame(kFrameMs);
  return true;
}

// Gives -1 without a press, 0 for a press on no hit area and 1 for a press on one. Callers take
// only 0 as "go on", so that clicking a window button does not also turn the page.
int32_t CGame::DecidePress() {
  const InputDevice device = InputState.PressedBy(kDecideCode);
  if (device == INPUT_DEVICE_NONE) return -1;
  return InputState.GetDecidedId(device) == 0 ? 0 : 1;
}

// One byte per button: save in bits 0 to 7, load in 8 to 15, skip in 16 to 23. With all three
// masks at 1 the result is 0x010101.
uint32_t CGame::WindowButtonFlags() const {
  return static_cast<uint32_t>(MenuMasks.save) | static_cast<uint32_t>(MenuMasks.load) << 8 |
         static_cast<uint32_t>(MenuMasks.skip) << 16;
}

// Typing needs a nonzero message speed, no shake direction and no resume mark. The mark, set by a
// load, is used up here, so only the first line after it is forced whole. Skipping overrides the
// choice last.
void CGame::ChooseTypingOrWhole(StateHandler typing, StateHandler whole) {
  if (Settings.text.messageSpeed != 0 && ShakeSettings.direction == 0 && SkipState.resume != 1) {
    CurrentState = typing;
  } else {
    CurrentState = whole;
    SkipState.resume = 0;
  }
  if (IsSkipping()) CurrentState = whole;
}

void CGame::StartVoiceOfLine() {
  SoundManager.SetSpeaker(MessageBuffers.speaker);
  ShowDebugPlayingVoice();
  if (!IsSkipping()) SoundManager.PlayPreparedVoice();
}

// Call this before EndPageVoice: the voice name, speaker name and speaker group come from the
// sound manager's current voice, which EndPageVoice makes it forget.
void CGame::FileBacklogPage(const std::string& speaker, const std::string& text, bool withSpeakerName) {
  BacklogRecord record;
  record.speaker = speaker;
  record.text = text;
  SoundManager.GetVoiceName(record.voiceName);
  if (withSpeakerName) SoundManager.GetSpeakerName(record.speakerName);
  record.speakerGroup = SoundManager.GetSpeakerId();
  Backlog.push_back(std::move(record));
}

void CGame::EndPageVoice() {
  SoundManager.StopVoiceAndSE();
  SoundManager.ForgetVoice();
}

// The running state is pushed first and popped again by StateUnhideWindow, so the page wait
// continues where it was. True tells the caller that CurrentState has changed and it must return
// without touching it.
bool CGame::HandleHideKey(host::Window*) {
  if (!IsMenuItemEnabled(MENU_HIDE) || InputState.PressedBy(kHideCode) == INPUT_DEVICE_NONE) return false;
  StateReturnStack.push_back(CurrentState);
  CurrentState = &CGame::StateHideWindow;
  return true;
}

void CGame::ToggleHideWindow(host::Window* window) {
  if (!IsMenuItemEnabled(MENU_HIDE)) return;
  // While the window is hidden, or about to be, the toggle brings it back at once. During
  // StateUnhideWindow it does nothing, since pushing that state would make it its own return
  // target.
  if ((CurrentState == &CGame::StateHiddenWindowWait || CurrentState == &CGame::StateHideWindow) &&
      !StateReturnStack.empty()) {
    StateUnhideWindow(window);
  } else if (CurrentState != &CGame::StateUnhideWindow) {
    StateReturnStack.push_back(CurrentState);
    CurrentState = &CGame::StateHideWindow;
  }
}

// ---- Message window ----

bool CGame::StateShowNamedMessage(host::Window* window) {
  // The expanded copies serve typing, whole display and the backlog. The buffers keep the raw
  // markers, and the window base and voice speaker are chosen by the raw speaker, so a name
  // entered by the player does not affect them.
  ExpandedSpeaker = ExpandNames(MessageBuffers.speaker, HeroSurname, HeroGivenName);
  ExpandedText = ExpandNames(MessageBuffers.text, HeroSurname, HeroGivenName);
  Screen.SelectFont(0);
  Screen.ShowNamePlate(ExpandedSpeaker.c_str(), StartMode);
  Screen.SelectFont(MessageBuffers.TextSize);
  Screen.SelectWindowBase(MessageBuffers.speaker, StartMode);
  Screen.RegisterWindowButtons(window, &InputState, WindowButtonFlags());
  ChooseTypingOrWhole(&CGame::StateTypeNamedText, &CGame::StateShowWholeNamedText);
  StartVoiceOfLine();
  WindowShown = 1;
  return false;
}

bool CGame::StateTypeNamedText(host::Window* window) {
  // The speed is read anew on every pass, so setting it to 0 while a line is typing shows the rest
  // at once. The test also keeps speed - 1 below from wrapping: speed 1 is passed as 0.
  const uint8_t speed = Settings.text.messageSpeed;
  if (speed == 0) {
    CurrentState = &CGame::StateShowWholeNamedText;
    return false;
  }
  Screen.StepDateOverlay();
  Screen.SelectFont(0);
  const int32_t press = DecidePress();
  // A press outside the buttons only completes the line; turning the page takes another press in
  // StateMessageEndWait.
  if (press == 0) {
    CurrentState = &CGame::StateShowWholeNamedText;
    return true;
  }
  if (press > 0) return true;
  Screen.UpdateWindowButtons(window, &InputState, WindowButtonFlags());
  Screen.ShowNamePlate(ExpandedSpeaker.c_str(), StartMode);
  Screen.SelectFont(MessageBuffers.TextSize);
  // A finished line goes straight on with the script. The wait for a click is an instruction of
  // its own, Op_WaitPage.
  if (Screen.DrawMessageTypewriter(window, ExpandedText.c_str(), static_cast<uint8_t>(speed - 1), StartMode)) {
    FetchNextOpcode();
    return true;
  }
  if (HandleSystemButtons(window) == -2) return false;
  if (IsSkipping()) {
    CurrentState = &CGame::StateShowWholeNamedText;
    return true;
  }
  return PaceFrame();
}

bool CGame::StateShowWholeNamedText(host::Window* window) {
  Screen.StepDateOverlay();
  Screen.UpdateWindowButtons(window, &InputState, WindowButtonFlags());
  Screen.SelectFont(MessageBuffers.TextSize);
  Screen.DrawMessage(window, ExpandedText.c_str(), StartMode);
  // When a shake starts, the next instruction is not fetched here.
  if (StartPendingShake()) return false;
  FetchNextOpcode();
  return true;
}

bool CGame::StateBeginMessageEndWait(host::Window* window) {
  EnableAllGameMenus(true);
  Screen.HideClickWaitIcon(window);
  CurrentState = &CGame::StateMessageEndWait;
  return false;
}

bool CGame::StateMessageEndWait(host::Window* window) {
  Screen.StepDateOverlay();
  Screen.StepClickWaitIcon(StartMode);
  Screen.UpdateWindowButtons(window, &InputState, WindowButtonFlags());
  if (DecidePress() == 0) {
    // The page is filed while the voice is still known, and the text size and base mode then
    // return to 0, so a size set by Op_SetTextSize lasts for one page only.
    FileBacklogPage(ExpandedSpeaker, ExpandedText, true);
    ClearDebugVoices(true);
    MessageBuffers.TextSize = 0;
    MessageBuffers.windowBaseMode = 0;
    EndPageVoice();
    EnableAllGameMenus(false);
    Screen.HideClickWaitIcon(window);
    FetchNextOpcode();
    return true;
  }
  Screen.MainScene.Render(window);
  if (IsSkipping()) {
    // A skipped page passes at once, filed without the speaker's name.
    FileBacklogPage(ExpandedSpeaker, ExpandedText, false);
    ClearDebugVoices(false);
    MessageBuffers.TextSize = 0;
    MessageBuffers.windowBaseMode = 0;
    EndPageVoice();
    // Only Save and Hide are greyed here, unlike after a click, so the Skip item keeps its state
    // while pages rush by.
    EnableSaveMenu(false);
    EnableHideMenu(false);
    Screen.HideClickWaitIcon(window);
    FetchNextOpcode();
    return true;
  }
  if (HandleSystemButtons(window) == -2) {
    Screen.HideClickWaitIcon(window);
    return false;
  }
  if (HandleHideKey(window)) return false;
  return PaceFrame();
}

// ---- Text area ----

bool CGame::StateShowMessage(host::Window*) {
  // Without a text area the line waits: StateOpenWindow starts the fade, StateWaitWindowOpen steps
  // it to its end, and StateReshowMessage leads back here to test again.
  if (!Screen.HasTextArea()) {
    CurrentState = &CGame::StateOpenWindow;
    return false;
  }
  Screen.CreateTextAreaSprite(MessageBuffers.text);
  ChooseTypingOrWhole(&CGame::StateTypeText, &CGame::StateShowWholeText);
  StartVoiceOfLine();
  WindowShown = 0;
  return false;
}

bool CGame::StateOpenWindow(host::Window* window) {
  Screen.BeginTextAreaFade(window, 3);
  CurrentState = &CGame::StateWaitWindowOpen;
  return false;
}

bool CGame::StateWaitWindowOpen(host::Window* window) {
  if (!Screen.StepTextAreaFade(window)) return PaceFrame();
  CurrentState = &CGame::StateReshowMessage;
  return false;
}

bool CGame::StateReshowMessage(host::Window*) {
  CurrentState = &CGame::StateShowMessage;
  return false;
}

bool CGame::StateTypeText(host::Window* window) {
  const uint8_t speed = Settings.text.messageSpeed;
  if (speed == 0) {
    CurrentState = &CGame::StateShowWholeText;
    return false;
  }
  Screen.StepDateOverlay();
  Screen.SelectFont(MessageBuffers.TextSize);
  // Drawing comes before the press is looked at, so a line that finishes in this pass goes on with
  // the script even if a press arrives with it.
  if (Screen.DrawTextAreaTypewriter(window, MessageBuffers.text, static_cast<uint8_t>(speed - 1))) {
    FetchNextOpcode();
    return true;
  }
  const int32_t press = DecidePress();
  if (press > 0) return true;
  if (press == 0 || IsSkipping()) {
    CurrentState = &CGame::StateShowWholeText;
    return true;
  }
  return PaceFrame();
}

bool CGame::StateShowWholeText(host::Window* window) {
  Screen.StepDateOverlay();
  Screen.DrawTextAreaMessage(window, MessageBuffers.text);
  if (StartPendingShake()) return false;
  FetchNextOpcode();
  return true;
}

bool CGame::StateBeginPageEndWait(host::Window*) {
  EnableAllGameMenus(true);
  CurrentState = &CGame::StatePageEndWait;
  return false;
}

bool CGame::StatePageEndWait(host::Window* window) {
  Screen.StepDateOverlay();
  Screen.MainScene.Render(window);
  if (DecidePress() == 0) {
    // JoinMode 3 means the line had no join marker, so the next one replaces the text and the area
    // is emptied. With 0 to 2 the next line is appended, and the text must stay.
    if (JoinMode == 3) Screen.ClearTextAreaText();
    ClearDebugVoices(true);
    EndPageVoice();
    EnableAllGameMenus(false);
    FetchNextOpcode();
    return true;
  }
  if (IsSkipping()) {
    FileBacklogPage(MessageBuffers.speaker, MessageBuffers.text, false);
    ClearDebugVoices(false);
    EndPageVoice();
    EnableSaveMenu(false);
    EnableHideMenu(false);
    FetchNextOpcode();
    return true;
  }
  if (HandleHideKey(window)) return false;
  return PaceFrame();
}

// ---- Hidden window ----

bool CGame::StateHideWindow(host::Window* window) {
  if (Settings.pad.inUse == 1 && InputDevices) InputDevices->StopRumble();
  SetMenuItemChecked(MENU_HIDE, true);
  Screen.OpenHiddenWindowView(window);
  CurrentState = &CGame::StateHiddenWindowWait;
  // The menu state is recorded before Skip is greyed; the other way round, PopMenuState would
  // bring Skip back greyed.
  PushMenuState();
  EnableSkipMenu(false);
  return true;
}

bool CGame::StateHiddenWindowWait(host::Window* window) {
  Screen.RenderHiddenWindowView(window);
  if (InputState.PressedBy(kHideCode) != INPUT_DEVICE_NONE) {
    CurrentState = &CGame::StateUnhideWindow;
    return false;
  }
  return PaceFrame();
}

bool CGame::StateUnhideWindow(host::Window* window) {
  SetMenuItemChecked(MENU_HIDE, false);
  PopMenuState();
  Screen.CloseHiddenWindowView(window);
  // The state pushed when hiding began takes over again. With nothing on the stack, no state is
  // left current.
  if (StateReturnStack.empty()) {
    CurrentState = nullptr;
  } else {
    CurrentState = StateReturnStack.back();
    StateReturnStack.pop_back();
  }
  return true;
}
