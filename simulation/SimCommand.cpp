// The script's simulation instruction and the game object's side of the day's rules.
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/ScriptFile.h"
#include "host/Text.h"
#include "simulation/SimRules.h"

namespace {

// The values are the numbers that scripts pass as first argument, so existing ones must keep their
// meaning. Op_Simulation takes SimOpen and SimClose as the limits of the valid range; a command
// numbered above SimClose would be ignored until that test changes.
enum SimCommand : int32_t {
  SimOpen = 0,
  SimPrepareDay = 1,
  SimCharSelectOpen = 2,
  SimScheduleOpen = 3,
  SimCardSelect = 4,
  SimScheduleEdit = 5,
  SimResetDay = 6,
  SimCloseAndReset = 7,
  SimReopen = 8,
  SimResultScreen = 9,
  SimComputePlace = 10,
  SimPlayPlace = 11,
  SimApplyPlace = 12,
  SimComputeProceeds = 13,
  SimShowProceeds = 14,
  SimAddTotal = 15,
  SimComputeSalary = 16,
  SimShowSalary = 17,
  SimPaySalary = 18,
  SimClose = 19,
};

// Whether the sub-command may run with the flags as they are.
bool GateOpen(CSimVariables& v, int32_t command) {
  using namespace sim;
  // PrepareDay sets the selection mode: 0 leaves the card screen only, 1 the schedule only, and 2
  // lets both run. Opening and running a screen share one test, so a script cannot pass the gate
  // for one half and miss the other.
  switch (command) {
    case SimCharSelectOpen:
    case SimCardSelect:
      return v.Normal(FLAG_SELECTION_MODE) != 1;
    case SimScheduleOpen:
    case SimScheduleEdit:
      return v.Normal(FLAG_SELECTION_MODE) != 0;
    case SimReopen:
      // ResetDay clears this flag, so reopening is possible until a label call has been noted.
      return v.Normal(FLAG_LABEL_CALLED) == 0;
    // Computing, showing and adding the proceeds are switched together, as are the three salary
    // steps below.
    case SimComputeProceeds:
    case SimShowProceeds:
    case SimAddTotal:
      return v.Normal(FLAG_PROCEEDS_ENABLED) != 0;
    case SimComputeSalary:
    case SimShowSalary:
    case SimPaySalary:
      return v.Normal(FLAG_SALARY_ENABLED) != 0;
    default:
      return true;
  }
}

}  // namespace

// Builds a short-lived accessor over the game's flag arrays. The methods below drop theirs as soon
// as the rule has run, so the results last only because writes go through to those arrays.
CSimVariables CGame::SimVariables() {
  return CSimVariables(NormalFlags, Settings.PersistentFlags, LabelFlags, static_cast<int32_t>(kLabelCount));
}

void CGame::PrepareSimDay() {
  CSimVariables v = SimVariables();
  sim::PrepareDay(v);
}

void CGame::ResetSimDay() {
  CSimVariables v = SimVariables();
  sim::ResetDay(v);
}

void CGame::SimulatePlace() {
  CSimVariables v = SimVariables();
  sim::SimulatePlace(v);
}

// The rule may answer with a script label to call; 0 means there is none, and the script simply
// goes on.
void CGame::ApplyPlaceResult() {
  CSimVariables v = SimVariables();
  const int32_t label = sim::ApplyPlaceResult(v);
  if (label != 0) PushCallAndJump(static_cast<uint32_t>(label));
}

void CGame::ComputeDayProceeds() {
  CSimVariables v = SimVariables();
  sim::ComputeDayProceeds(v);
}

void CGame::AddProceedsToTotal() {
  CSimVariables v = SimVariables();
  sim::AddProceedsToTotal(v);
}

void CGame::ComputeSalaries() {
  CSimVariables v = SimVariables();
  sim::ComputeSalaries(v);
}

void CGame::PaySalaries() {
  CSimVariables v = SimVariables();
  sim::PaySalaries(v);
}

// Runs one sub-command. The immediate ones break out of the switch and continue the script at
// once; the others set a state or hand over to a screen method and return false, and the script
// resumes when that chain ends.
bool CGame::Op_Simulation(host::Window* window) {
  std::vector<std::string> args;
  // Read before the skip test, so that the arguments are consumed even when the instruction does
  // nothing.
  Script.ReadArgs(args);
  // A skipped instruction, one without arguments and an unknown sub-command do nothing.
  if (!TakeExecFlag() || args.empty()) return ContinueScript();
  const int32_t command = ScriptAtoi(args[0]);
  if (command < SimOpen || command > SimClose) return ContinueScript();
  CSimVariables v = SimVariables();
  // A closed gate counts as done: the script moves on without an error, so it can list all steps
  // of a day and let the flags choose.
  if (!GateOpen(v, command)) return ContinueScript();
  switch (command) {
    case SimOpen:
      // The save image of this point, which the opening saves to the autosave slot.
      BuildSaveImage(window, SJ("シミュレーション"));
      OpenSimulation(window);
      break;
    case SimPrepareDay:
      PrepareSimDay();
      break;
    case SimCharSelectOpen:
      // Only starts the opening. SimCardSelect comes later as its own command and steps that anime
      // to its end in StateCardSelectOpen.
      StartCharSelect(window, "chr_select_open");
      CurrentState = &CGame::StateSimFadeThenResume;
      return false;
    case SimScheduleOpen:
      // The schedule starts from today's places with every move of the day left.
      v.Normal(sim::FLAG_MOVES_LEFT) = v.Normal(sim::FLAG_MOVES_PER_DAY);
      // PrepareDay makes the same copy, but places may have changed since, so it is renewed for
      // the screen.
      for (int i = 0; i < sim::kHeroineCount; ++i) v.EditPlace(i) = v.Place(i);
      StartSchedule(window, "schedule_open");
      CurrentState = &CGame::StateSimFadeThenResume;
      return false;
    case SimCardSelect:
      CurrentState = &CGame::StateCardSelectOpen;
      return false;
    case SimScheduleEdit:
      CurrentState = &CGame::StateScheduleOpen;
      return false;
    case SimResetDay:
      ResetSimDay();
      break;
    case SimCloseAndReset:
      CloseSimulationAndReset(window);
      return false;
    case SimReopen:
      ReopenSimulation(window);
      return false;
    case SimResultScreen:
      // The state runs when this handler returns, after the pictures are cleared.
      CurrentState = &CGame::StateSimResultScreen;
      ClearSimPictures();
      return false;
    // Each place takes three commands, compute, show and apply, so the script can put its own
    // instructions between them.
    case SimComputePlace:
      SimulatePlace();
      break;
    case SimPlayPlace:
      CurrentState = &CGame::StateSimPlaceShow;
      return false;
    case SimApplyPlace:
      ApplyPlaceResult();
      break;
    case SimComputeProceeds:
      ComputeDayProceeds();
      break;
    case SimShowProceeds:
      CurrentState = &CGame::StateSimProceedsShow;
      return false;
    case SimAddTotal:
      AddProceedsToTotal();
      break;
    case SimComputeSalary:
      ComputeSalaries();
      break;
    case SimShowSalary:
      CurrentState = &CGame::StateSimSalaryShow;
      return false;
    case SimPaySalary:
      PaySalaries();
      break;
    case SimClose:
      CurrentState = &CGame::StateSimClose;
      return false;
    default:
      break;
  }
  return ContinueScript();
}
