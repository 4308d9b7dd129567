// The backlog over the running game: opened from the message window's button, it shows
// the pages read so far, scrolls through them, replays their voices, and returns to the
// state it interrupted with that page's voice prepared again.
#include <algorithm>
#include <cstdint>

#include "game/Game.h"

namespace {

constexpr InputCode kDecideCode = INPUT_CODE_RETURN;
constexpr InputCode kHideCode = INPUT_CODE_SPACE;
constexpr InputCode kPageUpCode = 201;
constexpr InputCode kPageDownCode = 209;
constexpr int64_t kWheelNotch = 120;
constexpr int32_t kPageRows = 8;  // rows on the screen; a page turn moves one less
constexpr int32_t kPageStep = 7;

enum BacklogHit : int32_t {
  HIT_OLDEST = 200,
  HIT_PAGE_BACK = 201,
  HIT_LINE_BACK = 202,
  HIT_LINE_FORWARD = 203,
  HIT_PAGE_FORWARD = 204,
  HIT_NEWEST = 205,
  HIT_CLOSE = 206,
  HIT_FIRST_ROW = 207,
  HIT_LAST_ROW = 214,
};

const char kDecideSound[] = "sys_002";
const char kCloseSound[] = "sys_003";

}  // namespace

void CGame::OpenBacklog(host::Window*) {
  PushMenuState();
  EnableSaveMenu(false);
  EnableSkipMenu(false);
  EnableHideMenu(false);
  StateReturnStack.push_back(CurrentState);
  CurrentState = &CGame::StateBacklogOpen;
}

bool CGame::StateBacklogOpen(host::Window* window) {
  BacklogVoiceRecord = BacklogRecord{};
  SoundManager.GetVoiceName(BacklogVoiceRecord.voiceName);
  // The speaker too: preparing the voice again clears it, and the page filed after the
  // backlog closes would lose it (and with it the speaker's voice volume on replay).
  SoundManager.GetSpeakerName(BacklogVoiceRecord.speakerName);
  BacklogVoiceRecord.speakerGroup = SoundManager.GetSpeakerId();
  Screen.PlayBacklogOpenAnime(window, &InputState, StartMode);
  CurrentState = &CGame::StateBacklogOpenWait;
  return false;
}

bool CGame::StateBacklogOpenWait(host::Window* window) {
  if (!Screen.StepFullScreenAnime(window, 0)) return PaceFrame();
  CurrentState = &CGame::StateBacklogToEnd;
  return false;
}

bool CGame::StateBacklogToEnd(host::Window* window) {
  BacklogTop = Backlog.empty() ? 0 : static_cast<int32_t>(Backlog.size() - 1);
  Screen.LoadBacklogScreen(window, &InputState, StartMode);
  CurrentState = &CGame::StateBacklog;
  return false;
}

void CGame::ScrollBacklog(int32_t id) {
  // The backlog has no bound of its own; the rows are counted within an int's reach.
  const int32_t last = static_cast<int32_t>(std::min<size_t>(Backlog.size(), INT32_MAX)) - 1;
  auto sound = [this] { SoundManager.PlaySystemSound(kDecideSound); };
  if (InputState.PressedBy(INPUT_CODE_UP) != INPUT_DEVICE_NONE || id == HIT_LINE_BACK) {
    if (BacklogTop >= kPageRows) --BacklogTop;
    sound();
  }
  if (InputState.PressedBy(INPUT_CODE_DOWN) != INPUT_DEVICE_NONE || id == HIT_LINE_FORWARD) {
    if (BacklogTop < last) ++BacklogTop;
    sound();
  }
  if (InputState.PressedBy(kPageUpCode) != INPUT_DEVICE_NONE || id == HIT_PAGE_BACK) {
    if (BacklogTop >= kPageRows + kPageStep) {
      BacklogTop -= kPageStep;
    } else if (BacklogTop >= kPageRows) {
      BacklogTop = kPageStep;
    }
    sound();
  }
  if (InputState.PressedBy(kPageDownCode) != INPUT_DEVICE_NONE || id == HIT_PAGE_FORWARD) {
    BacklogTop = BacklogTop <= last - kPageStep ? BacklogTop + kPageStep : last;
    sound();
  }
  if (id == HIT_OLDEST) {
    if (BacklogTop >= kPageRows) BacklogTop = kPageStep;
    sound();
  }
  if (id == HIT_NEWEST) {
    BacklogTop = last;
    sound();
  }
  // Each notch or part of one is a line; counted wide, since the delta is the device's.
  const int64_t d = InputState.GetWheelDelta();
  const int64_t steps = d > 0 ? (d - 1) / kWheelNotch + 1 : d < 0 ? (-d - 1) / kWheelNotch + 1 : 0;
  for (int64_t s = 0; s < steps; ++s) {
    if (d > 0 && BacklogTop < last) {
      ++BacklogTop;
    } else if (d < 0 && BacklogTop >= kPageRows) {
      --BacklogTop;
    } else {
      break;
    }
  }
}

bool CGame::StateBacklog(host::Window* window) {
  const InputDevice device = InputState.ReleasedBy(kDecideCode);
  const int32_t id = device == INPUT_DEVICE_NONE ? -1 : InputState.GetDecidedId(device);
  if (!Backlog.empty()) ScrollBacklog(id);
  Screen.DrawBacklogPage(window, &InputState, Backlog, BacklogTop, StartMode);
  if (InputState.PressedBy(kHideCode) != INPUT_DEVICE_NONE || id == HIT_CLOSE) {
    SoundManager.PlaySystemSound(kCloseSound);
    CurrentState = &CGame::StateBacklogClose;
    return false;
  }
  if (id >= HIT_FIRST_ROW && id <= HIT_LAST_ROW && !Backlog.empty()) {
    const int64_t i = int64_t{BacklogTop} - (id - HIT_FIRST_ROW);
    if (i >= 0 && i < static_cast<int64_t>(Backlog.size())) {
      const BacklogRecord& record = Backlog[static_cast<size_t>(i)];
      if (!record.voiceName.empty()) SoundManager.PlayVoiceWithSpeaker(record.voiceName, record.speakerName);
    }
  }
  return PaceFrame();
}

bool CGame::StateBacklogClose(host::Window*) {
  Screen.PlayBacklogCloseAnime(&InputState, StartMode);
  CurrentState = &CGame::StateBacklogCloseWait;
  return false;
}

bool CGame::StateBacklogCloseWait(host::Window* window) {
  if (!Screen.StepFullScreenAnime(window, 0)) return PaceFrame();
  CurrentState = &CGame::StateBacklogClosed;
  return false;
}

bool CGame::StateBacklogClosed(host::Window* window) {
  Screen.RemoveBacklogAnime(window);
  Screen.RegisterWindowButtons(window, &InputState, WindowButtonFlags());
  PopStateAndRedisplay(window);
  // The interrupted page's voice is prepared again, not played.
  if (SoundManager.LoadVoice(BacklogVoiceRecord.voiceName)) SoundManager.SetSpeaker(BacklogVoiceRecord.speakerName);
  PopMenuState();
  SkipState.skipMode = 0;
  return false;
}
