/*
 * Tests how Frame drives the handler in CurrentState. A handler that returns false lets the next
 * one run in the same frame, one that returns true ends the frame, and an empty slot stops
 * everything. The later tests cover the ways the slot is filled or emptied: a fade that hands over
 * to a follow-up, popping the return stack, and a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"

namespace {

// A game whose states are scripted: each test state records its name and returns what
// the case says, optionally installing the next one.
class ScriptedGame : public CGame {
 public:
  // The names of the states in the order they ran, which shows how many handlers one frame called.
  std::vector<std::string> calls;
  bool StateA(host::Window*) {
    calls.push_back("A");
    CurrentState = &CGame::StateTransition;  // replaced below by the cases
    // This assignment is the one that counts: with false returned below, the frame goes straight
    // on to B.
    CurrentState = static_cast<StateHandler>(&ScriptedGame::StateB);
    return false;
  }
  bool StateB(host::Window*) {
    calls.push_back("B");
    return true;
  }
  bool StateEnd(host::Window*) {
    calls.push_back("End");
    // Together with the false below, this makes Frame look at the slot again and find it empty; it
    // must not call through it.
    CurrentState = nullptr;
    return false;
  }
  bool StateStay(host::Window*) {
    calls.push_back("Stay");
    return true;
  }
};

// Turns a member of the derived class into a handler of the base class. Such a handler may only be
// called on a ScriptedGame; on a plain CGame the call would be undefined behaviour.
StateHandler H(bool (ScriptedGame::*f)(host::Window*)) { return static_cast<StateHandler>(f); }

}  // namespace

TEST(StateMachine, FrameProtocol) {
  testing_support::HeadlessHost hostEnv;
  struct Case {
    const char* name;
    StateHandler start;
    // False only where no state is left after the frame.
    bool frameResult;
    std::vector<std::string> calls;
    bool idleAfter;
  } cases[] = {
      {"false runs the next handler in the same frame", H(&ScriptedGame::StateA), true, {"A", "B"}, false},
      {"true ends the frame", H(&ScriptedGame::StateStay), true, {"Stay"}, false},
      {"a cleared slot ends the frame", H(&ScriptedGame::StateEnd), false, {"End"}, true},
      {"an empty slot does nothing", nullptr, false, {}, true},
  };
  // In the first case A installs B and returns false, B returns true, so one frame records both,
  // gives true and leaves B in the slot.
  for (const Case& c : cases) {
    ScriptedGame game;
    game.CurrentState = c.start;
    EXPECT_EQ(game.Frame(nullptr), c.frameResult) << c.name;
    EXPECT_EQ(game.calls, c.calls) << c.name;
    EXPECT_EQ(game.CurrentState == nullptr, c.idleAfter) << c.name;
  }
}

// The stand-in fade: complete in its first frame whatever its length, until the fades exist.
TEST(StateMachine, StandInFadeOfTenFramesEndsInOneAndReturnsToItsFollowUp) {
  testing_support::HeadlessHost hostEnv;
  ScriptedGame game;
  game.FadeThen(10, H(&ScriptedGame::StateStay));
  EXPECT_TRUE(game.CurrentState == &CGame::StateTransition);
  // Ten frames of 25 steps each, then the eleventh reaches 255 and ends the fade; the
  // follow-up starts in the next frame.
  for (int frame = 1; frame <= 10; ++frame) {
    // After ten frames the fade stands at 10 * 25 = 250, still short of 255, so the transition
    // keeps the slot.
    EXPECT_TRUE(game.Frame(nullptr));
    EXPECT_TRUE(game.CurrentState == &CGame::StateTransition) << frame;
  }
  EXPECT_TRUE(game.Frame(nullptr));
  // The last fade frame only moves the follow-up into the slot; it has not been called yet.
  EXPECT_TRUE(game.calls.empty());
  EXPECT_TRUE(game.CurrentState == H(&ScriptedGame::StateStay));
  EXPECT_TRUE(game.StateReturnStack.empty());
  EXPECT_TRUE(hostEnv.backend.boxes.empty());
}

TEST(StateMachine, FadeWithNothingToReturnToShowsTheBoxOnce) {
  testing_support::HeadlessHost hostEnv;
  ScriptedGame game;
  // Installed directly instead of through FadeThen, so the return stack is empty when the fade
  // ends.
  game.CurrentState = &CGame::StateTransition;
  EXPECT_TRUE(game.Frame(nullptr));
  EXPECT_EQ(game.CurrentState, nullptr);
  ASSERT_EQ(hostEnv.backend.boxes.size(), 1u);
  EXPECT_EQ(hostEnv.backend.boxes[0].text, host::Utf8ToSjis("指定ポインタ不良"));
  EXPECT_EQ(hostEnv.backend.boxes[0].caption, host::Utf8ToSjis("塗りつぶし実行"));
  // The slot was cleared along with the first box, so this frame has no handler to run and cannot
  // show a second one.
  game.Frame(nullptr);
  EXPECT_EQ(hostEnv.backend.boxes.size(), 1u);
}

TEST(StateMachine, PopStateAndRedisplay) {
  testing_support::HeadlessHost hostEnv;
  ScriptedGame game;
  // The back of the vector is the top of the stack, so StateStay is popped first and StateB
  // remains.
  game.StateReturnStack = {H(&ScriptedGame::StateB), H(&ScriptedGame::StateStay)};
  EXPECT_FALSE(game.PopStateAndRedisplay(nullptr));
  EXPECT_TRUE(game.CurrentState == H(&ScriptedGame::StateStay));
  EXPECT_EQ(game.StateReturnStack.size(), 1u);
  game.StateReturnStack.clear();
  // Here an empty stack just clears the slot, without the message box that the fade shows.
  EXPECT_FALSE(game.PopStateAndRedisplay(nullptr));
  EXPECT_EQ(game.CurrentState, nullptr);
  EXPECT_TRUE(hostEnv.backend.boxes.empty());
}

TEST(StateMachine, ResetLeavesNoState) {
  testing_support::HeadlessHost hostEnv;
  ScriptedGame game;
  game.CurrentState = H(&ScriptedGame::StateStay);
  game.StateReturnStack.push_back(H(&ScriptedGame::StateB));
  game.ResetGameState();
  EXPECT_EQ(game.CurrentState, nullptr);
  EXPECT_TRUE(game.StateReturnStack.empty());
}
