// The save and load screens' openers and states: one intro and one loop per way in, all
// running the same page, row and tab decisions; they differ in what they save or load and
// in where a cancel leads.
#include <algorithm>
#include <cstdio>

#include "game/Game.h"
#include "host/Text.h"

namespace {

constexpr InputCode kDecideCode = INPUT_CODE_RETURN;
constexpr InputCode kCancelCode = INPUT_CODE_SPACE;
constexpr uint8_t kPageChangeFrames = 2;
constexpr uint32_t kLastSlot = kSaveSlotCount - 1;

// Slots count from 0 in the code and from 1 in the question, so slot 0 is asked about as number 1
// and slot 99 as number 100. snprintf cuts a longer text at 63 bytes and still ends it with a zero
// byte.
std::string SlotQuestion(const char* formatUtf8, uint32_t slot) {
  char text[64];
  std::snprintf(text, sizeof text, host::Utf8ToSjis(formatUtf8).c_str(), static_cast<int>(slot + 1));
  return text;
}

}  // namespace

// A StartMode outside the table reads the record of mode 0, so the array is not indexed past its
// end. With a hundred slots, a stored 250 comes back as 99.
uint32_t CGame::LastSavedSlot() const {
  // A stored slot beyond the hundred marks the last one.
  const uint32_t mode = StartMode < kSaveStartModeCount ? StartMode : 0;
  return std::min(Settings.saveDialog.lastSavedSlot[mode], kLastSlot);
}

// Shared by all the openers here. The running state has to be pushed before CurrentState is
// overwritten, or the intro itself would be stacked as the state to return to; openers that pass
// false for returnsToGame leave the stack alone.
void CGame::OpenSaveLoadScreen(host::Window* window, bool save, StateHandler intro, bool returnsToGame) {
  if (returnsToGame) StateReturnStack.push_back(CurrentState);
  CurrentState = intro;
  InputState.PushHitAreas();
  // The menu state is saved before the four calls below change it; StateSaveLoadExitToGame brings
  // it back with PopMenuState.
  PushMenuState();
  EnableSaveMenu(save);
  EnableLoadMenu(!save);
  EnableSkipMenu(false);
  EnableHideMenu(false);
  const uint32_t last = LastSavedSlot();
  // Integer division gives the page that holds the slot: were there 10 rows to a page, slot 37
  // would be on page 3.
  SavePage = last / kSaveRowCount;
  Screen.OpenSaveLoadScreen(window, &InputState, SavePage, last, save, StartMode);
}

void CGame::OpenSaveScreen(host::Window* window) { OpenSaveLoadScreen(window, true, &CGame::StateSaveIntro, true); }
void CGame::OpenLoadScreen(host::Window* window) { OpenSaveLoadScreen(window, false, &CGame::StateLoadIntro, true); }
void CGame::OpenLoadScreenFromTitle(host::Window* window) {
  OpenSaveLoadScreen(window, false, &CGame::StateLoadFromTitleIntro, false);
}
// The config screen below has pushed the state to return to already.
void CGame::OpenSaveScreenFromConfig(host::Window* window) {
  OpenSaveLoadScreen(window, true, &CGame::StateSaveFromConfigIntro, false);
}
void CGame::OpenLoadScreenFromConfig(host::Window* window) {
  OpenSaveLoadScreen(window, false, &CGame::StateLoadFromConfigIntro, false);
}
void CGame::OpenLoadScreenFromTitleConfig(host::Window* window) {
  OpenSaveLoadScreen(window, false, &CGame::StateLoadFromTitleConfigIntro, false);
}

// Steps the cross-fade once a frame, then hands over to the loop. The rows and tabs are registered
// only after the last step, and the loop comes back through here after a page change or a save, so
// they are registered afresh for what is then shown.
bool CGame::SaveLoadIntro(host::Window* window, StateHandler loop) {
  if (!Screen.SystemCrossFadeStep(window, 0)) return PaceFrame();
  Screen.RegisterSaveLoadHits(window, &InputState, StartMode);
  // A press held from the config screen below moves no knob when it comes back.
  ConfigGripId = 0;
  CurrentState = loop;
  return false;
}

bool CGame::StateSaveIntro(host::Window* window) { return SaveLoadIntro(window, &CGame::StateSaveScreen); }
bool CGame::StateLoadIntro(host::Window* window) { return SaveLoadIntro(window, &CGame::StateLoadScreen); }
bool CGame::StateLoadFromTitleIntro(host::Window* window) {
  return SaveLoadIntro(window, &CGame::StateLoadFromTitleScreen);
}
bool CGame::StateSaveFromConfigIntro(host::Window* window) {
  return SaveLoadIntro(window, &CGame::StateSaveFromConfigScreen);
}
bool CGame::StateLoadFromConfigIntro(host::Window* window) {
  return SaveLoadIntro(window, &CGame::StateLoadFromConfigScreen);
}
bool CGame::StateLoadFromTitleConfigIntro(host::Window* window) {
  return SaveLoadIntro(window, &CGame::StateLoadFromTitleConfigScreen);
}

bool CGame::StateSaveScreen(host::Window* window) {
  return SaveLoadLoop(window, true, &CGame::StateSaveIntro, &CGame::LeaveSaveLoadToGame);
}
bool CGame::StateLoadScreen(host::Window* window) {
  return SaveLoadLoop(window, false, &CGame::StateLoadIntro, &CGame::LeaveSaveLoadToGame);
}
bool CGame::StateLoadFromTitleScreen(host::Window* window) {
  return SaveLoadLoop(window, false, &CGame::StateLoadFromTitleIntro, &CGame::LeaveLoadToTitle);
}
bool CGame::StateSaveFromConfigScreen(host::Window* window) {
  return SaveLoadLoop(window, true, &CGame::StateSaveFromConfigIntro, &CGame::LeaveSaveLoadToConfig);
}
bool CGame::StateLoadFromConfigScreen(host::Window* window) {
  return SaveLoadLoop(window, false, &CGame::StateLoadFromConfigIntro, &CGame::LeaveSaveLoadToConfig);
}
bool CGame::StateLoadFromTitleConfigScreen(host::Window* window) {
  return SaveLoadLoop(window, false, &CGame::StateLoadFromTitleConfigIntro, &CGame::LeaveLoadToTitleConfig);
}

// One frame of the screen. Cancel is tested first, so a frame in which both keys are released
// leaves without saving or loading. A path that changes the state returns false at once; a refused
// or failed choice falls through to the draw at the end and the screen stays open.
bool CGame::SaveLoadLoop(host::Window* window, bool save, StateHandler intro, void (CGame::*leave)(host::Window*)) {
  const bool decide = InputState.ReleasedBy(kDecideCode) != INPUT_DEVICE_NONE;
  const bool cancel = InputState.ReleasedBy(kCancelCode) != INPUT_DEVICE_NONE;
  const int32_t id = InputState.GetSelectedId();
  if (cancel) {
    SoundManager.PlaySystemSound("sys_003");
    (this->*leave)(window);
    return false;
  }
  // Ids become offsets from the first tab and the first row; an id below the base turns negative,
  // which the range tests reject.
  const int32_t tab = id - static_cast<int32_t>(kSaveTabHit);
  const int32_t row = id - static_cast<int32_t>(kSaveRowHit);
  if (decide && tab >= 0 && tab < static_cast<int32_t>(kSavePageCount)) {
    if (Screen.ChangeSavePage(window, static_cast<uint32_t>(tab), LastSavedSlot(), StartMode, 0, kPageChangeFrames)) {
      SoundManager.PlaySystemSound("sys_002");
      SavePage = static_cast<uint32_t>(tab);
      CurrentState = intro;
      return false;
    }
  } else if (decide && row >= 0 && row < static_cast<int32_t>(kSaveRowCount)) {
    SoundManager.PlaySystemSound("sys_002");
    // The reverse of the division in OpenSaveLoadScreen: with 10 rows to a page, row 7 of page 3
    // would be slot 37. It relies on SavePage matching the page on screen, so the tab branch
    // updates it only when the change succeeded.
    const uint32_t slot = SavePage * kSaveRowCount + static_cast<uint32_t>(row);
    if (save ? SaveFromScreen(window, slot) : LoadFromScreen(window, slot)) {
      if (!save) return false;  // the load has installed its own state
      CurrentState = intro;
      return false;
    }
  }
  Screen.DrawSaveLoadScreen(window, &InputState, StartMode);
  return PaceFrame();
}

// True only once the file is written, which sends the loop back to the intro. A reserved slot, an
// answer other than Yes and a failed write all give false and leave page and state alone.
bool CGame::SaveFromScreen(host::Window* window, uint32_t slot) {
  // The quick-save slot and the autosave slot are never written from here.
  if (slot == kQuickSaveSlot || slot == Settings.saveDialog.autosaveSlot) return false;
  if (CScreen::SaveFileExists(slot, StartMode)) {
    InputState.ShowMouseCursor();
    MessageBox.Show(window, kMessageBoxTemplate, &InputState, SlotQuestion("%d番に上書きしますか？", slot),
                    SJ("確認"));
    if (MessageBox.result != MYMB_YES) return false;
  }
  // A failed save has shown its box; the page stays as it was.
  if (!SaveToSlot(window, slot)) return false;
  // Read again because SaveToSlot has updated the record: for a StartMode within the table this is
  // now the slot just written, and the screen turns to its page.
  const uint32_t last = LastSavedSlot();
  Screen.ChangeSavePage(window, last / kSaveRowCount, last, StartMode, 1, kPageChangeFrames);
  SavePage = last / kSaveRowCount;
  return true;
}

// An empty slot is ignored without a question. LoadFromSlot runs only after a Yes, and its success
// tells the loop to leave CurrentState alone.
bool CGame::LoadFromScreen(host::Window* window, uint32_t slot) {
  if (!CScreen::SaveFileExists(slot, StartMode)) return false;
  InputState.ShowMouseCursor();
  MessageBox.Show(window, kMessageBoxTemplate, &InputState, SlotQuestion("%d番をロードしますか？", slot),
                  SJ("確認"));
  return MessageBox.result == MYMB_YES && LoadFromSlot(window, slot);
}

// Only starts the way out: the pictures are still needed during the fade, so
// StateSaveLoadExitToGame resets them when it is over.
void CGame::LeaveSaveLoadToGame(host::Window* window) {
  Screen.CloseSaveLoadScreen(window, &InputState);
  CurrentState = &CGame::StateSaveLoadExitToGame;
}

void CGame::LeaveLoadToTitle(host::Window* window) {
  Screen.ResetSaveLoadScreen(window);
  ReturnToTitle(window);
}

void CGame::LeaveSaveLoadToConfig(host::Window* window) {
  // The config page is laid out again over the save screen and faded in; the save screen's
  // pictures go once nothing shows them.
  Screen.RebuildConfigScreen(window, &InputState, &Settings, StartMode, true);
  Screen.ResetSaveLoadScreen(window);
  CurrentState = &CGame::StateSaveLoadExitToConfig;
}

void CGame::LeaveLoadToTitleConfig(host::Window* window) {
  Screen.RebuildConfigScreen(window, &InputState, &Settings, StartMode, false);
  Screen.ResetSaveLoadScreen(window);
  CurrentState = &CGame::StateLoadFromTitleConfigClose;
}

bool CGame::StateSaveLoadExitToConfig(host::Window* window) {
  if (!Screen.ExtrasCrossFadeStep(window, 0)) return PaceFrame();
  CurrentState = &CGame::StateReopenConfigInGame;
  return false;
}

bool CGame::StateLoadFromTitleConfigClose(host::Window* window) {
  if (!Screen.ExtrasCrossFadeStep(window, 0)) return PaceFrame();
  CurrentState = &CGame::StateReopenConfigFromTitle;
  return false;
}

// Once the fade is over, this undoes OpenSaveLoadScreen: hit areas, state and menu state each
// answer a push made there. The openers that lead here pass true for returnsToGame, so the state
// to go back to is on the stack.
bool CGame::StateSaveLoadExitToGame(host::Window* window) {
  if (!Screen.SystemCrossFadeStep(window, 0)) return PaceFrame();
  Screen.ResetSaveLoadScreen(window);
  InputState.PopHitAreas();
  PopStateAndRedisplay(window);
  PopMenuState();
  return false;
}
