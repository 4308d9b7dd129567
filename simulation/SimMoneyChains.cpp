// The day's proceeds and the payroll on screen, each between the blind opening and closing.
#include "game/Game.h"
#include "host/Text.h"

// First link of the proceeds chain. Each state sets the next one in CurrentState, so the chain
// keeps its place across frames without a loop; it shows figures that SimComputeProceeds must have
// put in the flags.
bool CGame::StateSimProceedsShow(host::Window*) {
  Screen.ClearPlaceMembers();
  Screen.ShowProceedsRating(NormalFlags);
  CurrentState = &CGame::StateProceedsBlindOpen;
  return true;
}

bool CGame::StateProceedsBlindOpen(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  // ArmFrameWait sets CurrentState to the wait and keeps the next state for its end, so nothing
  // may assign CurrentState after it. Ten frames of 33.33 ms are about a third of a second, and a
  // hurry cuts them short.
  ArmFrameWait(10, &CGame::StateProceedsCountStart);
  return false;
}

bool CGame::StateProceedsCountStart(host::Window*) {
  // The opening anime is ended here, after the wait, and not in the state that stepped it.
  Screen.EndSimAnime();
  // Static, so the text is prepared only the first time through.
  static const std::string bag = SJ("sys_008ドル袋落下アクション");
  PlaySimSound(bag.c_str());
  CurrentState = &CGame::StateProceedsCount;
  return true;
}

bool CGame::StateProceedsCount(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  // A click reaches the counters as hurry but does not drop the frame wait; only skipping does
  // that, in EndCounterFrame.
  if (!Screen.StepProceedsCounters(window, NormalFlags, h.hurry)) return EndCounterFrame(h);
  // PlaySimSound stops the running system sound first, so the counting sound gives way here.
  PlaySimSound("sys_009");
  // A wait of 0 frames passes to the next state on its first run, as 0 < 0 is false.
  return ArmFrameWait(0, &CGame::StateProceedsRecord);
}

bool CGame::StateProceedsRecord(host::Window*) {
  // Both branches meet at the closing blind after a pause of 50 frames. With a banner, the pause
  // starts only when its anime has ended, so the player sees it at rest.
  if (Screen.ShowRecordBanner(NormalFlags)) {
    ArmFrameWait(0, &CGame::StateProceedsRecordAnime);
  } else {
    ArmFrameWait(50, &CGame::StateProceedsBlindCloseStart);
  }
  return false;
}

bool CGame::StateProceedsRecordAnime(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepBannerAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  return ArmFrameWait(50, &CGame::StateProceedsBlindCloseStart);
}

bool CGame::StateProceedsBlindCloseStart(host::Window*) {
  Screen.EndBannerAndCloseBlind();
  CurrentState = &CGame::StateProceedsBlindClose;
  return true;
}

bool CGame::StateProceedsBlindClose(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  ArmFrameWait(0, &CGame::StateProceedsEnd);
  return false;
}

// Last link: the script's next instruction is fetched only now, so nothing after SimShowProceeds
// runs while the figures are on screen.
bool CGame::StateProceedsEnd(host::Window* window) {
  Screen.EndRatingAndShowBlind(window);
  FetchNextOpcode();
  return true;
}

// The payroll runs the same pattern with three counters in a row: the salaries, their total and
// what remains after paying. It has its own steps for the opening and closing.
bool CGame::StateSimSalaryShow(host::Window*) {
  Screen.ClearPlaceMembers();
  Screen.ShowPayrollCards(NormalFlags);
  CurrentState = &CGame::StateSalaryBlindOpen;
  return true;
}

bool CGame::StateSalaryBlindOpen(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepPayrollOpen(window, NormalFlags, 0)) return EndAnimeFrame(h);
  ArmFrameWait(10, &CGame::StateSalaryCountStart);
  return false;
}

bool CGame::StateSalaryCountStart(host::Window*) {
  Screen.EndSimAnime();
  PlaySimSound("sys_017");
  CurrentState = &CGame::StateSalaryCount;
  return true;
}

bool CGame::StateSalaryCount(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSalaryCounter(window, NormalFlags, h.hurry)) return EndCounterFrame(h);
  // The sound is left running here; PlaySimSound stops it when the total starts.
  return ArmFrameWait(30, &CGame::StateSalaryTotalStart);
}

// The total is formed after the single salaries have counted up, and the next state counts it.
bool CGame::StateSalaryTotalStart(host::Window* window) {
  Screen.ComputeTotalSalary(window, NormalFlags);
  PlaySimSound("sys_018");
  CurrentState = &CGame::StateSalaryTotalCount;
  return true;
}

bool CGame::StateSalaryTotalCount(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepTotalSalaryCounter(window, NormalFlags, h.hurry)) return EndCounterFrame(h);
  // Stopped by hand, because the next sound comes only after the wait and this one could otherwise
  // run on through it.
  SoundManager.StopSystemSound();
  return ArmFrameWait(30, &CGame::StateSalaryRating);
}

bool CGame::StateSalaryRating(host::Window*) {
  Screen.ShowSalaryRating(NormalFlags);
  PlaySimSound("sys_019");
  CurrentState = &CGame::StateSalaryPay;
  return true;
}

bool CGame::StateSalaryPay(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepTotalAfterSalary(window, NormalFlags, h.hurry)) return EndCounterFrame(h);
  return ArmFrameWait(30, &CGame::StateSalaryBlindCloseStart);
}

bool CGame::StateSalaryBlindCloseStart(host::Window*) {
  Screen.StartSalaryBlindClose();
  CurrentState = &CGame::StateSalaryBlindClose;
  return true;
}

// Follows StartSalaryBlindClose and keeps stepping until the payroll is covered; the screen is
// cleared one state later.
bool CGame::StateSalaryBlindClose(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepPayrollClose(window, NormalFlags, 0)) return EndAnimeFrame(h);
  ArmFrameWait(0, &CGame::StateSalaryEnd);
  return false;
}

bool CGame::StateSalaryEnd(host::Window* window) {
  Screen.ClearSalaryScreen(window);
  FetchNextOpcode();
  return true;
}
