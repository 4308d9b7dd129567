/*
 * Runs short assembled scripts on a headless game and checks what the Simulation instruction
 * leaves in the flags. A test builds a SimRun, may preset flags, and calls Run, which assembles
 * the script, loads it, starts at label 0 and plays one frame; the results are then read back from
 * the game. The cases go from the argument and gates of one command, through a called event scene,
 * to a whole day of commands. The queue of random draws lives outside the game, so SimRun empties
 * it at both ends of its life.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Game.h"
#include "host/Random.h"
#include "program/OpcodeTable.h"
#include "simulation/SimRules.h"
#include "tests/support/TestSupport.h"
#include "tools/assembler/Assembler.h"

using namespace sim;

namespace {

// A game on the headless host that runs an assembled script from label 0 for one frame.
struct SimRun {
  // Declared before the game so that it is built first and destroyed last, since members are
  // destroyed in reverse order.
  testing_support::HeadlessHost hostEnv;
  std::unique_ptr<CGame> game = std::make_unique<CGame>();

  SimRun() { host::ClearRandomDraws(); }
  ~SimRun() { host::ClearRandomDraws(); }
  void Run(const std::string& body) {
    // A failed ASSERT leaves only Run, not the calling test, so the caller's expectations still
    // execute and fail as well.
    const assembler::AssemblyResult result = assembler::AssembleScript("version \"1.00\"\nlabel 0 start\n" + body);
    ASSERT_TRUE(result.Ok()) << result.errors[0].ToString();
    ASSERT_TRUE(game->Script.LoadImage(result.image));
    ASSERT_TRUE(game->Script.JumpToLabel(0));
    game->SetOpcodeTables(&kOpcodeTables);
    game->FetchNextOpcode();
    game->Frame(nullptr);
  }
  int32_t Flag(int32_t n) const { return game->NormalFlags[n]; }
};

}  // namespace

// The number 4294967311 is 2^32 + 15: cut to 32 bits it would become 15 and wrongly act. A command
// that acts adds today's 500 to the money, which starts at 0.
TEST(SimCommand, DispatchAndGates) {
  const struct {
    const char* name;
    const char* argument;
    int32_t proceedsEnabled;
    uint8_t execFlag;
    bool acts;
  } cases[] = {
      {"the add-total command", "15", 1, 1, true},
      {"its gate closed", "15", 0, 1, false},
      {"leading blanks and a sign", " +15", 1, 1, true},
      {"skipped after a false condition", "15", 1, 0, false},
      {"below the table", "-1", 1, 1, false},
      {"above the table", "20", 1, 1, false},
      {"a number too large for 32 bits", "4294967311", 1, 1, false},
      {"no number", "abc", 1, 1, false},
  };
  for (const auto& c : cases) {
    SimRun run;
    run.game->NormalFlags[FLAG_PROCEEDS_ENABLED] = c.proceedsEnabled;
    run.game->NormalFlags[FLAG_TODAY] = 500;
    run.game->ExecFlag = c.execFlag;
    run.Run(std::string("Simulation (\"") + c.argument + "\")\nPush 1\nPopFlag 10\n");
    EXPECT_EQ(run.Flag(FLAG_MONEY), c.acts ? 500 : 0) << c.name;
    EXPECT_EQ(run.Flag(10), 1) << c.name << ": the next instruction runs in the same frame";
    EXPECT_EQ(run.game->ExecFlag, 1) << c.name;
  }
}

TEST(SimCommand, EmptyArgumentListIsSkipped) {
  SimRun run;
  run.Run("Simulation ()\nPush 1\nPopFlag 10\n");
  EXPECT_EQ(run.Flag(10), 1);
}

TEST(SimCommand, ScheduleOpenStartsFromTodaysPlaces) {
  SimRun run;
  // These flags must be set before the script runs, because the command copies from them: 3 moves,
  // and place 2 for heroine 4.
  run.game->NormalFlags[FLAG_SELECTION_MODE] = 1;
  run.game->NormalFlags[FLAG_MOVES_PER_DAY] = 3;
  run.game->NormalFlags[FLAG_PLACE + 4] = 2;
  run.Run("Simulation (\"3\")\n");
  EXPECT_EQ(run.Flag(FLAG_MOVES_LEFT), 3);
  EXPECT_EQ(run.Flag(FLAG_EDIT_PLACE + 4), 2);
}

TEST(SimCommand, EventSceneIsCalledAndReturns) {
  SimRun run;
  // Neither the places nor the step are set, so both stay 0, the kitchen. GoLabel 1 jumps over the
  // scene, which would otherwise run a second time by falling through.
  run.Run(
      "Push 1\nPopFlag 4001\nPush 1\nPopFlag 4005\n"  // heroines 1 and 5 at the kitchen: event 5
      "Push 1\nPopFlag 4050\n"                        // heroine 1 holds the card
      "Simulation (\"10\")\nSimulation (\"12\")\nPush 7\nPopFlag 11\nGoLabel 1\n"
      "label 9001 scene\nPush 1\nPopFlag 12\nRet\n"
      "label 1 after\n");
  EXPECT_EQ(run.Flag(FLAG_EVENT_ID), 5);
  EXPECT_EQ(run.Flag(12), 1) << "the scene ran";
  EXPECT_EQ(run.Flag(11), 7) << "and returned to the instruction after the call";
  EXPECT_EQ(run.game->LabelFlags[9001], 1);
  EXPECT_EQ(run.Flag(FLAG_LABEL_CALLED), 1);
}

TEST(SimCommand, AWholeDay) {
  SimRun run;
  // Must come after SimRun is built, because its constructor empties the queue.
  for (int i = 0; i < 20; ++i) host::QueueRandomDraws({0});  // every random term 0
  run.Run(
      "Push 1\nPopFlag 4000\n"                      // heroine 0 on the staff
      "Push 100\nPopFlag 4530\nPush 100\nPopFlag 4550\n"  // her abilities 3 and 5
      "Push 1\nPopFlag 5002\n"                      // preset 1: she works in the kitchen
      "Push 9\nPopFlag 4050\n"                      // the card is with someone elsewhere
      "Push 1\nPopFlag 5003\nPush 1\nPopFlag 5004\n"
      "Simulation (\"1\")\nSimulation (\"6\")\n"
      "Simulation (\"10\")\nSimulation (\"12\")\nSimulation (\"10\")\nSimulation (\"12\")\n"
      "Simulation (\"10\")\nSimulation (\"12\")\nSimulation (\"10\")\nSimulation (\"12\")\n"
      "Simulation (\"13\")\nSimulation (\"15\")\nSimulation (\"16\")\nSimulation (\"18\")\n");
  // One pair of commands 10 and 12 handles one place, so four pairs bring the step to 4.
  EXPECT_EQ(run.Flag(FLAG_PLACE_STEP), 4);
  // Kitchen +7/+1/+2, then the three empty places.
  EXPECT_EQ(run.Flag(FLAG_COOKING), 7 - 10 - 10 - 10);
  EXPECT_EQ(run.Flag(FLAG_CLEANLINESS), 1 - 10 - 50 - 10);
  EXPECT_EQ(run.Flag(FLAG_REPUTATION), 2 - 50 - 10 - 50);
  EXPECT_EQ(run.Flag(4530), 147);  // grew in the kitchen
  EXPECT_EQ(run.Flag(4510), -10);
  // (235 + 200) * 50 + (-200 + 3000) * 222
  EXPECT_EQ(run.Flag(FLAG_TODAY), 643350);
  EXPECT_EQ(run.Flag(FLAG_RECORD_MARK), 1);
  EXPECT_EQ(run.game->Settings.PersistentFlags[5000], 643350);
  EXPECT_EQ(run.game->Settings.PersistentFlags[5001], 643350);
  EXPECT_EQ(run.Flag(FLAG_MONEY), 643350);  // the payroll total comes from the salary screen
  // Her abilities now total 200 + 35 growth = 235, and the salary adds 10 for each point.
  EXPECT_EQ(run.Flag(FLAG_SALARY), 30000 + 2350);
  EXPECT_EQ(run.Flag(FLAG_PAYROLL), 0);
}
