// The result of one place on screen: the blind opens on the place, the heroines working
// there come in, the event and its combo play, the parameters roll, the blind closes.
#include "game/Game.h"
#include "host/Text.h"
#include "records/SimVariables.h"

namespace {

constexpr uint32_t kMemberMoveFrames = 10;

}  // namespace

// Prepares the place behind the blind before it starts to open. The result of ShowPlaceMembers
// does not matter yet; StatePlaceMembersShow calls it again and branches on it.
bool CGame::StateSimPlaceShow(host::Window*) {
  Screen.DrawSimPlace(NormalFlags);
  Screen.ShowPlaceMembers(NormalFlags);
  Screen.StartBlindOpen();
  CurrentState = &CGame::StatePlaceBlindOpen;
  return true;
}

bool CGame::StatePlaceBlindOpen(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  // The hurry value is not given to the animation step; the record goes only to EndAnimeFrame. The
  // counter-driven states, such as StatePlaceMembersMove, pass it to their step.
  if (!Screen.StepSimAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  Screen.EndSimAnime();
  ArmFrameWait(0, &CGame::StatePlaceMembersShow);
  return false;
}

// When ShowPlaceMembers returns false, the chain jumps to the combo and leaves out the members'
// sound, their move and the event animation. Otherwise a wait of 10 comes before the sound.
bool CGame::StatePlaceMembersShow(host::Window*) {
  if (Screen.ShowPlaceMembers(NormalFlags)) {
    ArmFrameWait(10, &CGame::StatePlaceMembersSound);
  } else {
    CurrentState = &CGame::StatePlaceComboStart;
  }
  return false;
}

// The sound has a state of its own so that it plays once; the move state that follows runs again
// until the members have arrived.
bool CGame::StatePlaceMembersSound(host::Window*) {
  PlaySimSound("sys_006");
  CurrentState = &CGame::StatePlaceMembersMove;
  return false;
}

bool CGame::StatePlaceMembersMove(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepPlaceMembers(window, kMemberMoveFrames, NormalFlags, h.hurry)) return EndCounterFrame(h);
  ArmFrameWait(10, &CGame::StatePlaceEventStart);
  return false;
}

// Without an event animation the chain goes straight to the combo check, which makes its own
// decision.
bool CGame::StatePlaceEventStart(host::Window*) {
  if (Screen.StartEventAnime(NormalFlags)) {
    ArmFrameWait(5, &CGame::StatePlaceEventSound);
  } else {
    CurrentState = &CGame::StatePlaceComboStart;
  }
  return false;
}

bool CGame::StatePlaceEventSound(host::Window*) {
  const int32_t event = NormalFlags[sim::FLAG_EVENT_ID];
  // Converted once and kept for the program's life, so the pointers from c_str stay valid after
  // the call.
  static const std::string plus = SJ("sys_013プラスアクション"), minus = SJ("sys_013マイナスアクション");
  // Events 11 to 15 are the bad ones, as in the day's rules; any other id takes the plus sound.
  PlaySimSound(event >= 11 && event <= 15 ? minus.c_str() : plus.c_str());
  CurrentState = &CGame::StatePlaceEventAnime;
  return false;
}

bool CGame::StatePlaceEventAnime(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepEventAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  Screen.EndEventAnime();
  ArmFrameWait(0, &CGame::StatePlaceComboStart);
  return false;
}

// The paths with and without members or an event meet here. With no combo to show, the result
// follows at once; otherwise the combo's sound and animation come first.
bool CGame::StatePlaceComboStart(host::Window*) {
  if (Screen.StartComboAnime(NormalFlags)) {
    ArmFrameWait(5, &CGame::StatePlaceComboSound);
  } else {
    CurrentState = &CGame::StatePlaceResultStart;
  }
  return false;
}

bool CGame::StatePlaceComboSound(host::Window*) {
  PlaySimSound("sys_010");
  CurrentState = &CGame::StatePlaceComboAnime;
  return false;
}

bool CGame::StatePlaceComboAnime(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepBannerAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  Screen.EndComboAnime();
  ArmFrameWait(5, &CGame::StatePlaceResultStart);
  return false;
}

bool CGame::StatePlaceResultStart(host::Window*) {
  // Reset once before the roll begins. StatePlaceResultCount repeats until the numbers are done,
  // so a reset there would restart them each time.
  Screen.ResetSimCounters();
  PlaySimSound("sys_007");
  CurrentState = &CGame::StatePlaceResultCount;
  return false;
}

bool CGame::StatePlaceResultCount(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimDayResult(window, NormalFlags, h.hurry)) return EndCounterFrame(h);
  return ArmFrameWait(10, &CGame::StatePlaceResultClear);
}

// The numbers are cleared before the blind starts to close.
bool CGame::StatePlaceResultClear(host::Window* window) {
  Screen.ClearDayResultNumbers(window);
  CurrentState = &CGame::StatePlaceBlindCloseStart;
  return true;
}

bool CGame::StatePlaceBlindCloseStart(host::Window*) {
  Screen.StartBlindClose();
  CurrentState = &CGame::StatePlaceBlindClose;
  return true;
}

// Last state of the chain: once the blind is down, its closed picture is shown and the script
// takes over again.
bool CGame::StatePlaceBlindClose(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  Screen.ShowClosedBlind(window);
  return ContinueScript();
}
