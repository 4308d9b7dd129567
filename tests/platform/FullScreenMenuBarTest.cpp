// The full-screen menu bar on screens of every shape: the pointer as the view maps it from
// screen pixels, and the frame's show-and-hide rule on top of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/Game.h"
#include "host/FrameLayout.h"
#include "host/RawInput.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "tests/support/StartScript.h"
#include "tests/support/TestSupport.h"

namespace {

struct Screen {
  const char* name;
  int width;
  int height;
};

constexpr Screen kScreens[] = {
    {"4:3", 1024, 768},   {"16:9", 1920, 1080}, {"5:4", 1280, 1024},   {"16:10", 1920, 1200},
    {"21:9", 2560, 1080}, {"9:16", 1080, 1920}, {"800x600", 800, 600},
};

struct Fixture {
  testing_support::HeadlessHost hostEnv;
  CGame game;
  host::Window* window = nullptr;
  host::FrameLayout layout;
  double barHeight = 0;  // screen pixels
  Fixture(const Screen& screen) {
    testing_support::WriteStartScript();
    window = CreateMainWindow(game);
    window->Send(host::WM_COMMAND, CMD_SCREEN_MODE);
    layout = host::FitFrame(screen.width, screen.height, true);
    // A bar as many frame rows high as the window reports, at this screen's scale.
    barHeight = window->MenuBarHeight() * layout.scale;
  }
  ~Fixture() {
    if (window && window->IsAlive()) window->Destroy();
    game.Release();
  }
  // One frame with the pointer at screen point (x, y): the view maps it, the frame reacts.
  bool FrameAt(double x, double y) {
    const POINT p = host::PointerToFrame(layout, x, y, true, barHeight, game.IsMenuBarShown());
    host::GetRawInput().mouseX = p.x;
    host::GetRawInput().mouseY = p.y;
    game.PreFrame(window);
    return game.IsMenuBarShown();
  }
  // Frames at one point until the bar state has held for ten of them; false if it flips.
  bool Holds(double x, double y, bool shown) {
    for (int i = 0; i < 10; ++i) {
      if (FrameAt(x, y) != shown) return false;
    }
    return true;
  }
};

}  // namespace

TEST(FullScreenMenuBar, ShownWhileThePointerIsInTheTopStripOnEveryScreen) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Fixture f(screen);
    const double midX = screen.width / 2.0;
    const double stripEnd = std::max(f.barHeight, f.layout.offsetY + f.layout.scale);
    EXPECT_TRUE(f.Holds(midX, screen.height / 2.0, false)) << "the middle of the screen leaves it hidden";
    EXPECT_TRUE(f.FrameAt(midX, 0)) << "the top edge shows it in that frame";
    EXPECT_TRUE(f.Holds(midX, 0, true)) << "it stays, with no flicker";
    EXPECT_TRUE(f.Holds(2, 0, true)) << "the top-left corner is in the strip too";
    EXPECT_TRUE(f.Holds(midX, f.barHeight - 1, true)) << "over the bar's last row";
    EXPECT_TRUE(f.Holds(midX, stripEnd - 0.5, true)) << "above the frame's second row";
    EXPECT_FALSE(f.FrameAt(midX, stripEnd + 1)) << "leaving the strip hides it in that frame";
    EXPECT_TRUE(f.Holds(midX, stripEnd + 1, false)) << "and it stays hidden";
    // Coming back from below, a hidden bar returns only above the frame's second row: in
    // a band above the frame (5:4, 9:16), not over the picture (4:3, 16:9).
    const bool aboveSecondRow = f.barHeight - 1 < f.layout.offsetY + f.layout.scale;
    EXPECT_EQ(aboveSecondRow, f.layout.offsetY > f.barHeight / 2);
    EXPECT_TRUE(f.Holds(midX, f.barHeight - 1, aboveSecondRow));
    EXPECT_TRUE(f.FrameAt(screen.width - 1, 0)) << "the top-right corner shows it again";
  }
}

TEST(FullScreenMenuBar, PointerMappingAtTheTopEdge) {
  struct Case {
    Screen screen;
    double x, y;
    bool shown;
    int32_t frameX, frameY;
  };
  // 5:4 puts 32 black rows above the frame (scale 1.6); 16:9 puts 240 black columns beside
  // it (scale 1.8); the bar is 32 screen pixels, 20 rows at 1.6 and 18 at 1.8.
  const Case cases[] = {
      {{"5:4", 1280, 1024}, 640, 0, false, 400, 0},     // the band above the frame: its top row
      {{"5:4", 1280, 1024}, 640, 20, false, 400, 0},
      {{"5:4", 1280, 1024}, 640, 33, false, 400, 0},    // the frame's top row itself
      {{"5:4", 1280, 1024}, 640, 34, false, 400, 1},    // its second row: plain mapping
      {{"5:4", 1280, 1024}, 640, 0, true, 400, -20},    // over the bar: the rows above the frame
      {{"5:4", 1280, 1024}, 640, 33, true, 400, -1},
      {{"5:4", 1280, 1024}, 640, 34, true, 400, 1},     // out of the strip
      {{"16:9", 1920, 1080}, 100, 0, false, 0, 0},      // beside the frame, at the top: clamped in
      {{"16:9", 1920, 1080}, 100, 500, false, -78, 277}, // beside the frame lower down: outside
      {{"16:9", 1920, 1080}, 960, 0, true, 400, -18},
      {{"16:9", 1920, 1080}, 960, 31, true, 400, -1},
      {{"16:9", 1920, 1080}, 960, 32, true, 400, 17},
      {{"16:9", 1920, 1080}, 960, 1, false, 400, 0},
      {{"16:9", 1920, 1080}, 960, 2, false, 400, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen.name) + " y " + std::to_string(c.y) + (c.shown ? " shown" : " hidden"));
    const host::FrameLayout layout = host::FitFrame(c.screen.width, c.screen.height, true);
    const POINT p = host::PointerToFrame(layout, c.x, c.y, true, 32, c.shown);
    EXPECT_EQ(p.x, c.frameX);
    EXPECT_EQ(p.y, c.frameY);
  }
}

TEST(FullScreenMenuBar, WindowModeMapsThePointerOneToOneWherever) {
  const host::FrameLayout layout = host::FitFrame(800, 600, false);
  for (bool shown : {false, true}) {
    const POINT top = host::PointerToFrame(layout, 10.5, 0, false, 25, shown);
    EXPECT_EQ(top.x, 10);
    EXPECT_EQ(top.y, 0);
    const POINT above = host::PointerToFrame(layout, -3, -4, false, 25, shown);
    EXPECT_EQ(above.x, -3);
    EXPECT_EQ(above.y, -4);
  }
}
