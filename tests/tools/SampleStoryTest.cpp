// The sample game itself (demo/script.txt) played to its end on the headless player by a
// player that reads the text, picks a row of the window choice and a button of the choice
// screen, and skips the movie: the scenes reached in the trace and golden frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tests/support/Goldens.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

constexpr uint32_t kFrameLimit = 5000;

struct Play {
  std::vector<std::string> trace;
  std::vector<uint32_t> labels;  // in the order the script reached them
  std::map<std::string, bool> statesSeen;
  bool ended = false;           // the story ended at the return to the title
  uint32_t gameEndMark = 0;
};

// Frames to golden pictures, by the state a frame belongs to and how many frames into it.
struct Shot {
  StateHandler state;
  uint32_t intoState;
  const char* file;
};

// Plays the sample game choosing the row (1..3) and the button (1..5); shots are taken
// when given.
Play PlaySample(int row, int button, const std::vector<Shot>& shots = {}) {
  player::PlayerOptions options;
  options.gameFolder = CORVANEL_GAME_FOLDER;
  options.messageSpeed = 0;
  player::CHeadlessPlayer run(options);
  Play play;
  std::string error;
  EXPECT_TRUE(run.Start(&error)) << error;
  CGame& game = run.Game();
  StateHandler last = nullptr;
  uint32_t inState = 0;
  bool stood = false;
  auto input = [&](player::InputKind kind, int32_t x, int32_t y) {
    player::InputEvent e;
    e.frame = run.FrameNumber();
    e.kind = kind;
    e.x = x;
    e.y = y;
    player::InputScript s;
    s.Add(e);
    if (kind == player::InputKind::ButtonDown) {
      e.frame += 1;
      e.kind = player::InputKind::ButtonUp;
      s.Add(e);
    }
    run.Schedule(s);
  };
  for (uint32_t f = 0; f < kFrameLimit && run.Running(); ++f) {
    const StateHandler state = game.CurrentState;
    inState = state == last ? inState + 1 : 0;
    last = state;
    for (const Shot& shot : shots) {
      if (shot.state == state && shot.intoState == inState) {
        testing_support::ExpectMatchesGolden(shot.file, run.Pixels(), 800, 600, true);
      }
    }
    // What a reader does in each waiting state, a few frames after it came.
    if (state == &CGame::StateMessageEndWait && inState == 2) input(player::InputKind::ButtonDown, 400, 520);
    if (state == &CGame::StateChoiceSelect && inState == 2) input(player::InputKind::Move, 400, 313 + 40 * (row - 1));
    if (state == &CGame::StateChoiceSelect && inState == 4) input(player::InputKind::ButtonDown, 400, 313 + 40 * (row - 1));
    if (state == &CGame::StateChoiceScreen && inState == 2) input(player::InputKind::Move, 100, 58 + 33 * (button - 1));
    if (state == &CGame::StateChoiceScreen && inState == 4) input(player::InputKind::ButtonDown, 100, 58 + 33 * (button - 1));
    if (state == &CGame::StateWaitMovie && inState == 5) input(player::InputKind::ButtonDown, 400, 300);
    if (state == &CGame::StateTitleStandIn) stood = true;
    if (stood && !state) {
      play.ended = true;
      break;
    }
    run.StepFrame();
  }
  play.trace = run.Trace();
  for (const std::string& line : play.trace) {
    // "<frame> label <n>": the label the script jumped to.
    const size_t at = line.find(' ');
    if (line.compare(at, 7, " label ") == 0) play.labels.push_back(static_cast<uint32_t>(std::stoul(line.substr(at + 7))));
    const size_t st = line.find(" state ");
    if (st != std::string::npos) play.statesSeen[line.substr(st + 7)] = true;
  }
  play.gameEndMark = game.Settings.gameEndMark;
  return play;
}

std::vector<std::string> Boxes(const Play& play) {
  std::vector<std::string> out;
  for (const std::string& line : play.trace) {
    if (line.find(" box ") != std::string::npos) out.push_back(line);
  }
  return out;
}

}  // namespace

TEST(SampleStory, PlaysThroughEitherChoicesToItsEnd) {
  const struct {
    int row, button;
    std::vector<uint32_t> labels;
  } cases[] = {
      {1, 2, {0, 10, 0, 21, 0}},  // omurice, then the trial of a new menu
      {3, 5, {0, 12, 0, 24, 0}},  // hamburg, then a lazy afternoon
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const Play play = PlaySample(c.row, c.button);
    EXPECT_TRUE(play.ended) << "the return to the title ends the story";
    EXPECT_EQ(play.labels, c.labels);
    EXPECT_EQ(play.gameEndMark, 1u);
    EXPECT_EQ(Boxes(play), std::vector<std::string>{}) << "no script error on the way";
    for (const char* state : {"StateChoiceSelect", "StateChoiceScreen", "StateShake", "StateWait", "StateTransition",
                              "StateDateEyecatchWait", "StateWaitPictures", "StateWaitMovie", "StateEndingSlides",
                              "StateTitleStandIn", "none"}) {
      EXPECT_TRUE(play.statesSeen.count(state)) << state;
    }
  }
}

TEST(SampleStory, FramesOfTheShakeTheEyecatchTheSceneChangeAndTheEnding) {
  const Play play = PlaySample(2, 1,
                               {{&CGame::StateShake, 0, "sample-shake.png"},
                                {&CGame::StateDateEyecatchWait, 12, "sample-eyecatch-night.png"},
                                {&CGame::StateDateEyecatchWait, 40, "sample-eyecatch-morning.png"},
                                {&CGame::StateWaitPictures, 12, "sample-scene-change.png"},
                                {&CGame::StateEndingSlides, 40, "sample-ending.png"}});
  EXPECT_TRUE(play.ended);
  EXPECT_EQ(play.labels, (std::vector<uint32_t>{0, 11, 0, 20, 0}));
}
