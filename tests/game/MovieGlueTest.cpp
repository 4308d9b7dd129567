#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/Game.h"
#include "host/Movie.h"
#include "host/RawInput.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "tests/support/StartScript.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr uint32_t kGameItems[6] = {MENU_SAVE, MENU_LOAD, MENU_SKIP, MENU_HIDE, MENU_TITLE, MENU_START_OVER};

// The started game in a folder whose Movie/ holds the build's movies.
struct MovieGame {
  testing_support::InMovieFolder folder;
  testing_support::HeadlessHost hostEnv;
  CGame game;
  host::Window* window = nullptr;
  MovieGame() {
    testing_support::WriteStartScript();
    window = CreateMainWindow(game);
    g_appActive = 1;
  }
  ~MovieGame() {
    g_appActive = 0;
    host::GetRawInput().Reset();
    if (window && window->IsAlive()) window->Destroy();
    game.Release();
  }
  std::vector<bool> Items() const {
    std::vector<bool> enabled;
    for (uint32_t id : kGameItems) enabled.push_back(game.IsMenuItemEnabled(id));
    return enabled;
  }
  // Save, skip and start over on; load, hide and title greyed.
  void SetSomeItems() {
    game.EnableSaveMenu(true);
    game.EnableSkipMenu(true);
    game.EnableStartOverMenu(true);
  }
  // Frames as the loop runs them while the movie wait asks for the end, until it ends;
  // a moment of real time each lets the decoder keep up. The frame it ended in, or -1.
  int FramesUntilDone(const std::function<void(int)>& eachFrame = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int frame = 0; std::chrono::steady_clock::now() < deadline; ++frame) {
      if (eachFrame) eachFrame(frame);
      IdleStep(game, window);
      if (game.IsMovieDone()) return frame;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
  }
};

TEST(MovieGlue, TheSixItemsAreGreyedWhileTheMoviePlaysAndAsBeforeAfterIt) {
  MovieGame g;
  ASSERT_NE(g.window, nullptr);
  g.SetSomeItems();
  const std::vector<bool> before = g.Items();
  ASSERT_TRUE(g.game.StartMovie("Movie\\opening.ogv"));
  EXPECT_EQ(g.Items(), std::vector<bool>(6, false));
  EXPECT_NEAR(static_cast<double>(g.game.MoviePlayer.GetDuration()), 3000.0, 33.0);
  const double waitedBefore = g.hostEnv.backend.waitedMs;
  bool greyedThroughout = true;
  const int frames = g.FramesUntilDone([&](int) { greyedThroughout = greyedThroughout && g.Items() == std::vector<bool>(6, false); });
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(greyedThroughout);
  // The loop waited a frame's time in each frame instead of spinning, and the movie took
  // its three seconds of that time.
  EXPECT_GE(g.hostEnv.backend.waitedMs - waitedBefore, 2960.0);
  EXPECT_NEAR(g.hostEnv.backend.waitedMs - waitedBefore, 33.0 * frames, 34.0);
  EXPECT_EQ(g.Items(), before);
  EXPECT_EQ(g.game.MoviePlayer.GetDuration(), 0u);
  EXPECT_EQ(g.game.MoviePlayer.Graph(), nullptr);
  EXPECT_TRUE(g.game.MenuStateStack.empty());
}

TEST(MovieGlue, AnItemWhoseMaskClosedDuringTheMovieStaysGreyedAfterIt) {
  MovieGame g;
  g.SetSomeItems();
  ASSERT_TRUE(g.game.StartMovie("Movie\\small.ogv"));
  g.game.MenuMasks.save = 0;  // no saving from here on, as in a scene replay
  ASSERT_GE(g.FramesUntilDone(), 0);
  EXPECT_FALSE(g.game.IsMenuItemEnabled(MENU_SAVE));
  EXPECT_TRUE(g.game.IsMenuItemEnabled(MENU_SKIP));
  EXPECT_TRUE(g.game.IsMenuItemEnabled(MENU_START_OVER));
}

TEST(MovieGlue, ADecidePressEndsTheMovieInThatFrame) {
  struct Case {
    const char* device;
    void (*press)(host::RawInput&);
  };
  const Case cases[] = {
      {"left button", [](host::RawInput& raw) {
         raw.mouseX = 400;
         raw.mouseY = 300;
         raw.mouseButtons[0] = 0x80;
       }},
      {"Enter", [](host::RawInput& raw) { raw.keys[INPUT_CODE_RETURN] = 0x80; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    MovieGame g;
    g.SetSomeItems();
    const std::vector<bool> before = g.Items();
    ASSERT_TRUE(g.game.StartMovie("Movie\\opening.ogv"));
    const int frames = g.FramesUntilDone([&](int frame) {
      if (frame == 10) c.press(host::GetRawInput());
    });
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(g.game.MoviePlayer.GetDuration(), 0u);
    EXPECT_EQ(g.Items(), before);
  }
}

TEST(MovieGlue, NothingIsPaintedWhileAMovieIsLoadedAndTheFrameComesBackAfterIt) {
  MovieGame g;
  constexpr uint32_t kGameFrame = 0xFF2060A0u;
  constexpr uint32_t kOnScreen = 0xFF000000u;
  g.game.VirtualScreen.ClearOpaque(kGameFrame);
  const std::vector<uint32_t> black(800 * 600, kOnScreen);
  g.window->Blit(black.data(), 800, 0, 0, 800, 600);
  ASSERT_TRUE(g.game.StartMovie("Movie\\small.ogv"));
  g.game.Paint(g.window);
  EXPECT_EQ(g.window->Pixels()[300 * 800 + 400], kOnScreen);
  host::ClearMessageQueue();
  ASSERT_TRUE(g.game.StopMovie());
  // The window is asked to repaint, and its paint draws the game's frame again.
  host::Msg msg;
  ASSERT_TRUE(host::PeekMessage(msg, true));
  EXPECT_EQ(msg.message, host::WM_PAINT);
  host::DispatchMessage(msg);
  EXPECT_EQ(g.window->Pixels()[300 * 800 + 400], kGameFrame);
  EXPECT_EQ(g.window->Pixels()[0], kGameFrame);
}

// A movie that cannot start leaves no trace: player released, items and input as before.
TEST(MovieGlue, AMovieThatCannotStartLeavesNoTrace) {
  MovieGame g;
  g.SetSomeItems();
  const std::vector<bool> before = g.Items();
  const std::string names[] = {"Movie\\missing.ogv", "Movie", "..\\Movie\\opening.ogv", "http://127.0.0.1/opening.ogv",
                               "skr\\script.skr"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(g.game.StartMovie(name));
    EXPECT_EQ(g.game.MoviePlayer.Graph(), nullptr);
    EXPECT_EQ(g.game.MoviePlayer.GetDuration(), 0u);
    EXPECT_EQ(g.Items(), before);
    EXPECT_TRUE(g.game.MenuStateStack.empty());
    EXPECT_TRUE(g.game.InputState.IsCursorShown());
    // The game goes on: its frames run and paint.
    IdleStep(g.game, g.window);
    g.game.Paint(g.window);
  }
  // And a good movie still starts afterwards.
  EXPECT_TRUE(g.game.StartMovie("Movie\\small.ogv"));
  EXPECT_TRUE(g.game.StopMovie());
  EXPECT_EQ(g.Items(), before);
}

}  // namespace
