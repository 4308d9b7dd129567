// The sample game itself (demo/script.txt) played to its end on the headless player by a
// player that reads the text, picks a row of the window choice and a button of the choice
// screen and a place of the town's map, skips through the week at the restaurant and the
// movie: the scenes reached in the trace and golden frames; and what the extras show after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tests/support/Goldens.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

constexpr uint32_t kFrameLimit = 20000;

struct Play {
  std::vector<std::string> trace;
  std::vector<uint32_t> labels;  // in the order the script reached them
  std::map<std::string, bool> statesSeen;
  bool ended = false;           // the story ended back at the title
  uint32_t gameEndMark = 0;
};

// Frames to golden pictures, by the state a frame belongs to and how many frames into it.
struct Shot {
  StateHandler state;
  uint32_t intoState;
  const char* file;
};

using AtTitle = std::function<void(player::CHeadlessPlayer&)>;

// Plays the sample game choosing the row (1..3), the button (1..5) and the map's place
// (1..4); shots are taken when given; what is given for the title runs at its end.
Play PlaySample(int row, int button, const std::vector<Shot>& shots = {}, int place = 1,
                const AtTitle& atTitle = nullptr) {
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
  bool skipping = false;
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
    if (state == &CGame::StatePageEndWait && inState == 2) input(player::InputKind::ButtonDown, 400, 520);
    if (state == &CGame::StateChoiceSelect && inState == 2) input(player::InputKind::Move, 400, 313 + 40 * (row - 1));
    if (state == &CGame::StateChoiceSelect && inState == 4) input(player::InputKind::ButtonDown, 400, 313 + 40 * (row - 1));
    if (state == &CGame::StateChoiceScreen && inState == 2) input(player::InputKind::Move, 100, 58 + 33 * (button - 1));
    if (state == &CGame::StateChoiceScreen && inState == 4) input(player::InputKind::ButtonDown, 100, 58 + 33 * (button - 1));
    if (state == &CGame::StateWaitMovie && inState == 5) input(player::InputKind::ButtonDown, 400, 300);
    // The week at the restaurant is played skipping, with Ctrl held, and its screens
    // answered by the keys: the second card and the schedule as dealt.
    const uint32_t label = game.Script.CurrentLabel();
    const bool inWeek = (label >= 90 && label < 140) || label >= 9000;
    if (inWeek != skipping) {
      skipping = inWeek;
      player::InputEvent e;
      e.frame = run.FrameNumber();
      e.kind = inWeek ? player::InputKind::KeyDown : player::InputKind::KeyUp;
      e.scan = player::KeyScanCode("ctrl");
      player::InputScript s;
      s.Add(e);
      run.Schedule(s);
    }
    const char* keys = nullptr;
    if (inState == 1) {
      if (state == &CGame::StateCardSelect) keys = "right right return";
      if (state == &CGame::StateCardConfirm || state == &CGame::StateOkPopup || state == &CGame::StateEmptyPopup) {
        keys = "down return";
      }
      if (state == &CGame::StateScheduleSelect) keys = "up left return";
    }
    // The map's places by the arrow keys, from none selected.
    static const char* const kPlaceKeys[4] = {"down return", "down down return", "down down down return",
                                              "up return"};
    if (state == &CGame::StateMapScreen && inState == 2) keys = kPlaceKeys[place - 1];
    if (keys) {
      uint32_t at = run.FrameNumber();
      player::InputScript s;
      for (const char* k = keys; *k;) {
        const char* end = std::strchr(k, ' ');
        const std::string key = end ? std::string(k, end) : std::string(k);
        s.Key(at, player::KeyScanCode(key));
        at += 2;
        k = end ? end + 1 : k + key.size();
      }
      run.Schedule(s);
    }
    if (state == &CGame::StateShowTitlePicture) stood = true;
    if (stood && state == &CGame::StateTitleMenu) {
      play.ended = true;
      if (atTitle) {
        // The story ends in the week's skipping: Ctrl comes up before the title is used.
        player::InputEvent e;
        e.frame = run.FrameNumber();
        e.kind = player::InputKind::KeyUp;
        e.scan = player::KeyScanCode("ctrl");
        player::InputScript s;
        s.Add(e);
        run.Schedule(s);
        run.StepFrame();
        atTitle(run);
      }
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

// A click of the mouse at a place, and the frames until the state given (at most 120).
bool ClickUntil(player::CHeadlessPlayer& run, const RECT& r, StateHandler state) {
  const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  player::InputScript s;
  // From beside the place onto it, then the button.
  const player::InputKind kinds[] = {player::InputKind::Move, player::InputKind::Move, player::InputKind::ButtonDown,
                                     player::InputKind::ButtonUp};
  for (player::InputKind kind : kinds) {
    player::InputEvent e;
    e.frame = run.FrameNumber() + static_cast<uint32_t>(s.events.size());
    e.kind = kind;
    e.x = s.events.empty() ? x + 1 : x;
    e.y = y;
    s.Add(e);
  }
  run.Schedule(s);
  for (uint32_t f = 0; f < 120; ++f) {
    run.StepFrame();
    if (run.Game().CurrentState == state) return true;
  }
  return false;
}

// Whether the labels come in this order among those reached (others may come between).
bool InOrder(const std::vector<uint32_t>& reached, const std::vector<uint32_t>& wanted) {
  size_t next = 0;
  for (uint32_t label : reached) {
    if (next < wanted.size() && label == wanted[next]) ++next;
  }
  return next == wanted.size();
}

bool Reached(const std::vector<uint32_t>& reached, uint32_t label) {
  return std::find(reached.begin(), reached.end(), label) != reached.end();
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
    uint32_t windowScene, screenScene;  // the labels the two choices lead to
  } cases[] = {
      {1, 2, 10, 21},  // omurice, then the trial of a new menu
      {3, 5, 12, 24},  // hamburg, then a lazy day off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const Play play = PlaySample(c.row, c.button);
    EXPECT_TRUE(play.ended) << "the return to the title ends the story";
    // The morning's choice returns to the start, the walk on the map (its first place) and
    // the rooftop come, then the week, and the choice screen's scene returns to its end.
    EXPECT_TRUE(InOrder(play.labels, {0, c.windowScene, 0, 50, 201, 36, 100, 130, 132, c.screenScene, 132}));
    for (uint32_t other : {10u, 11u, 12u, 20u, 21u, 22u, 23u, 24u, 202u, 203u, 204u}) {
      if (other != c.windowScene && other != c.screenScene) {
        EXPECT_FALSE(Reached(play.labels, other)) << other;
      }
    }
    EXPECT_EQ(play.gameEndMark, 1u);
    EXPECT_EQ(Boxes(play), std::vector<std::string>{}) << "no script error on the way";
    for (const char* state : {"StateChoiceSelect", "StateChoiceScreen", "StateMapScreen", "StateShake", "StateWait",
                              "StateTransition", "StateDateEyecatchWait", "StateWaitPictures", "StateWaitMovie",
                              "StateEndingSlides", "StateShowTitlePicture", "StateTitleMenu"}) {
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
  EXPECT_TRUE(InOrder(play.labels, {11, 0, 100, 20, 132}));
}

// The walk through the town and the night on the rooftop, as the extras show them after
// the story: the map was shown and the chosen place's scene ran, the gallery holds the
// place's and the rooftop's pictures, the replay list the rooftop's scene, which replays.
// The park, the map's second place, tells the rest of its evening on a page of the text
// area over the picture; the window comes back for the rooftop.
TEST(SampleStory, TheParkIsToldOnAPageOverItsPicture) {
  const Play play = PlaySample(1, 1, {{&CGame::StatePageEndWait, 2, "sample-park-page.png"}}, 2);
  ASSERT_TRUE(play.ended);
  EXPECT_TRUE(InOrder(play.labels, {0, 50, 202, 36, 100})) << ::testing::PrintToString(play.labels);
  EXPECT_TRUE(play.statesSeen.count("StatePageEndWait"));
  EXPECT_EQ(Boxes(play), std::vector<std::string>{});
}

TEST(SampleStory, TheWalkAndTheRooftopUnlockTheirExtras) {
  bool galleryOpened = false, replayOpened = false;
  std::vector<uint8_t> entries;  // the gallery's entry states
  uint8_t rooftop = 0;            // scene 7 of the replay list unlocked
  uint32_t replayedLabel = 0;
  bool backToList = false;
  const Play play = PlaySample(1, 1, {}, 3, [&](player::CHeadlessPlayer& run) {
    const ExtrasScreenState& x = run.Game().Screen.Extras;
    const RECT galleryButton{665, 460, 685, 480};  // the title's fourth button
    if (!ClickUntil(run, galleryButton, &CGame::StateExtrasMenu)) return;
    galleryOpened = ClickUntil(run, x.menu[EXTRAS_MENU_GALLERY].Image.rect, &CGame::StateGallery);
    if (!galleryOpened) return;
    for (const GalleryEntrySlot& entry : x.entries) entries.push_back(entry.state);
    if (!ClickUntil(run, x.returnHover.Image.rect, &CGame::StateExtrasMenu)) return;
    replayOpened = ClickUntil(run, x.menu[EXTRAS_MENU_REPLAY].Image.rect, &CGame::StateReplayList);
    rooftop = x.scenes[7].unlocked;
    // Replayed from the list, the scene plays from its label and its end brings the list back.
    if (!rooftop) return;
    if (!ClickUntil(run, x.scenes[7].selectRect, &CGame::StateMessageEndWait)) return;
    replayedLabel = run.Game().ScriptPosition.label;
    const RECT window{390, 510, 410, 530};
    for (int page = 0; page < 5 && !backToList; ++page) {
      backToList = ClickUntil(run, window, &CGame::StateReplayList);
    }
  });
  ASSERT_TRUE(play.ended);
  EXPECT_TRUE(play.statesSeen.count("StateMapScreen"));
  // The station is the third place: its scene returns to the walk, the rooftop follows.
  EXPECT_TRUE(InOrder(play.labels, {0, 50, 203, 36, 100})) << ::testing::PrintToString(play.labels);
  for (uint32_t other : {201u, 202u, 204u}) EXPECT_FALSE(Reached(play.labels, other)) << other;
  EXPECT_EQ(Boxes(play), std::vector<std::string>{});
  ASSERT_TRUE(galleryOpened);
  ASSERT_GT(entries.size(), 6u);
  EXPECT_EQ(entries[2], GALLERY_ENTRY_UNLOCKED) << "the station at dusk";
  EXPECT_EQ(entries[6], GALLERY_ENTRY_UNLOCKED) << "the rooftop";
  EXPECT_EQ(entries[0], GALLERY_ENTRY_LOCKED) << "the market, not visited";
  ASSERT_TRUE(replayOpened);
  ASSERT_NE(rooftop, 0);
  EXPECT_EQ(replayedLabel, 36u);
  EXPECT_TRUE(backToList);
}
