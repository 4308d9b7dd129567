// corvanel-record-playthrough GAME_FOLDER OUT.input: plays the sample game from the logo
// to its ending and back to the title as a player would, deciding each input from the
// state the game is in, and writes what it did as an input script of the headless
// player. The run is the same on every replay (the clock is the player's, the random
// numbers seeded), so the script alone plays the game through again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/Game.h"
#include "graphics/Image.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

class CRecorder {
 public:
  explicit CRecorder(player::CHeadlessPlayer& run) : run_(run) {}

  void Comment(const std::string& text) { out_ += "# " + text + "\n"; }
  // Frames without input.
  void Wait(uint32_t frames) { run_.RunFrames(frames); }
  void Click(int32_t x, int32_t y) {
    Line("click " + std::to_string(x) + " " + std::to_string(y));
    run_.Schedule(player::InputScript().Click(run_.FrameNumber(), x, y));
    Wait(2);
  }
  // Over a hit area of the current list: its middle, or for an area of an image's pixels
  // the hitting point nearest the middle of those that hit.
  bool ClickHit(uint32_t id) {
    for (const HitArea& a : run_.Game().InputState.GetHitAreas()) {
      if (a.id != id) continue;
      int32_t x = (a.rect.left + a.rect.right) / 2, y = (a.rect.top + a.rect.bottom) / 2;
      if (a.type == HIT_IMAGE_PIXELS && !PixelPoint(*a.image, x, y)) return false;
      // The pointer comes first, so the button under it is hovered before the press.
      Move(x, y);
      Click(x, y);
      return true;
    }
    return false;
  }
  static bool PixelPoint(CImage& image, int32_t& x, int32_t& y) {
    int64_t sx = 0, sy = 0, n = 0;
    for (int32_t py = 0; py < 600; py += 2) {
      for (int32_t px = 0; px < 800; px += 2) {
        if (image.HitTest(px, py)) sx += px, sy += py, ++n;
      }
    }
    if (n == 0) return false;
    const int32_t cx = static_cast<int32_t>(sx / n), cy = static_cast<int32_t>(sy / n);
    int64_t best = -1;
    for (int32_t py = 0; py < 600; py += 2) {
      for (int32_t px = 0; px < 800; px += 2) {
        const int64_t d = int64_t{px - cx} * (px - cx) + int64_t{py - cy} * (py - cy);
        if (image.HitTest(px, py) && (best < 0 || d < best)) best = d, x = px, y = py;
      }
    }
    return true;
  }
  void Move(int32_t x, int32_t y) {
    Line("move " + std::to_string(x) + " " + std::to_string(y));
    run_.Schedule(player::InputScript().Move(run_.FrameNumber(), x, y));
    Wait(1);
  }
  void Rclick(int32_t x, int32_t y) {
    Line("rclick " + std::to_string(x) + " " + std::to_string(y));
    run_.Schedule(player::InputScript().RightClick(run_.FrameNumber(), x, y));
    Wait(2);
  }
  void Key(const std::string& name) {
    Line("key " + name);
    run_.Schedule(player::InputScript().Key(run_.FrameNumber(), player::KeyScanCode(name)));
    Wait(2);
  }
  void Slot(bool save, uint32_t slot) {
    Line(std::string(save ? "save " : "load ") + std::to_string(slot));
    player::InputEvent e;
    e.frame = run_.FrameNumber();
    e.kind = save ? player::InputKind::SaveSlot : player::InputKind::LoadSlot;
    e.slot = slot;
    player::InputScript in;
    in.Add(e);
    run_.Schedule(in);
    Wait(2);
  }
  void Shot(const std::string& name) {
    // Taken at the end of this frame by the replay; the next input comes with the next.
    Line("shot " + name);
    Wait(1);
  }
  // Frames until the state is reached; false when not within the limit.
  bool Until(StateHandler state, uint32_t limit = 3000) {
    for (uint32_t i = 0; i < limit && run_.Game().CurrentState != state; ++i) run_.StepFrame();
    return run_.Game().CurrentState == state;
  }
  StateHandler State() { return run_.Game().CurrentState; }
  const std::string& Text() const { return out_; }

 private:
  void Line(const std::string& action) { out_ += std::to_string(run_.FrameNumber()) + " " + action + "\n"; }

  player::CHeadlessPlayer& run_;
  std::string out_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvanel-record-playthrough GAME_FOLDER OUT.input\n");
    return 2;
  }
  // The player works inside a run folder of its own: the output's path is taken whole first.
  const std::string outPath = std::filesystem::absolute(argv[2]).string();
  player::PlayerOptions options;
  options.gameFolder = argv[1];
  options.fromLogo = true;
  player::CHeadlessPlayer run(options);
  std::string error;
  if (!run.Start(&error)) {
    std::fprintf(stderr, "corvanel-record-playthrough: %s\n", error.c_str());
    return 1;
  }
  CGame& game = run.Game();
  CRecorder r(run);
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "corvanel-record-playthrough: %s (frame %u, state %s)\n", what, run.FrameNumber(),
                 player::StateName(game).c_str());
    return 1;
  };
  r.Comment("The sample game played through on the headless player, from the logo to the ending and");
  r.Comment("back to the title (written by tools/playthrough from the game's states; the test replays it).");
  r.Comment("The logo, cut short by a click.");
  r.Wait(60);
  r.Click(300, 150);
  if (!r.Until(&CGame::StateStartSelect)) return fail("no start select");
  r.Comment("The start select: story 1.");
  r.Wait(5);
  r.Move(161, 320);
  r.Click(160, 320);
  if (!r.Until(&CGame::StateTitleMenu)) return fail("no title");
  r.Comment("Its title: new game.");
  r.Wait(5);
  r.Move(676, 320);
  r.Click(675, 320);
  uint32_t pages = 0;
  bool choseWindow = false, choseScreen = false, dealt = false, walked = false;
  for (uint32_t guard = 0; guard < 60000; ++guard) {
    const StateHandler s = r.State();
    if (s == &CGame::StateMessageEndWait || s == &CGame::StatePageEndWait) {
      ++pages;
      r.Wait(3);
      if (pages == 3) {
        r.Comment("The backlog from the window's button, closed by the right button.");
        if (!r.ClickHit(100)) return fail("no backlog button");
        if (!r.Until(&CGame::StateBacklog, 200)) return fail("no backlog");
        r.Wait(10);
        r.Shot("playthrough-backlog.png");
        r.Wait(1);
        r.Rclick(300, 150);
        if (!r.Until(&CGame::StateMessageEndWait, 200)) return fail("the backlog did not close");
        r.Wait(3);
      }
      if (pages == 5) {
        r.Comment("Saved to slot 3 at this page; loaded from it two pages on.");
        r.Slot(true, 3);
      }
      if (pages == 7) {
        r.Slot(false, 3);
        if (!r.Until(&CGame::StateMessageEndWait, 300)) return fail("the load did not come back to its page");
        r.Wait(3);
      }
      if (pages == 2) r.Shot("playthrough-message.png");
      r.Click(300, 150);
    } else if (s == &CGame::StateChoiceSelect && !choseWindow) {
      r.Comment("Tomorrow's special in the choice window: the second.");
      r.Wait(5);
      r.Shot("playthrough-choice-window.png");
      if (!r.ClickHit(2)) return fail("no second choice");
      choseWindow = true;
    } else if (s == &CGame::StateCardSelect) {
      if (!dealt) {
        r.Comment("The week: each day the second card, the schedule as dealt, every popup closed.");
        r.Wait(5);
        r.Shot("playthrough-cards.png");
        dealt = true;
      }
      r.Key("right");
      r.Key("right");
      r.Key("return");
    } else if (s == &CGame::StateCardConfirm) {
      r.Key("down");
      r.Key("return");
    } else if (s == &CGame::StateScheduleSelect) {
      r.Key("up");
      r.Key("left");
      r.Key("return");
    } else if (s == &CGame::StateOkPopup || s == &CGame::StateEmptyPopup) {
      r.Key("down");
      r.Key("return");
    } else if (s == &CGame::StateChoiceSelect) {
      r.Key("down");
      r.Key("return");
    } else if (s == &CGame::StateChoiceScreen && !choseScreen) {
      r.Comment("The day off on the choice screen: the fifth.");
      r.Wait(5);
      r.Shot("playthrough-choice-screen.png");
      if (!r.ClickHit(5)) return fail("no fifth choice");
      choseScreen = true;
    } else if (s == &CGame::StateMapScreen && !walked) {
      r.Comment("The walk on the map: the market.");
      r.Wait(5);
      r.Shot("playthrough-map.png");
      uint32_t point = 0;
      for (const HitArea& a : game.InputState.GetHitAreas()) {
        if (a.id >= 1000 && a.id <= 1020 && (point == 0 || a.id < point)) point = a.id;
      }
      if (!point || !r.ClickHit(point)) return fail("no map point");
      walked = true;
    } else if (s == &CGame::StateWaitMovie) {
      // The film's own end comes with its decoder's threads, at no fixed frame: a click
      // ends it at a frame of the script's choosing.
      r.Comment("The shop's film, a second of it, then a click.");
      r.Wait(30);
      r.Click(300, 150);
    } else if ((s == &CGame::StateTitleMenu) && pages > 0) {
      r.Comment("Back at the title after the ending.");
      r.Wait(10);
      r.Shot("playthrough-title-again.png");
      r.Wait(2);
      std::ofstream(outPath) << r.Text();
      std::printf("recorded %u frames, %u pages\n", run.FrameNumber(), pages);
      return 0;
    } else {
      run.StepFrame();
    }
  }
  return fail("the game did not come back to the title");
}
