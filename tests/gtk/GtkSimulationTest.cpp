// The simulation's screens in the real window: the test story's card screen, schedule and a
// place result played on the GTK backend, each frame in the window as the game composed it.
// CORVANEL_SIM_SHOTS=<folder> keeps a picture of each screen there.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "game/Game.h"
#include "host/RawInput.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "program/EntryPoint.h"
#include "resources/Cast.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/gtk/RealWindowGame.h"
#include "tests/support/TestSupport.h"
#include "tools/assembler/Assembler.h"

namespace {

using gtk_test::RealWindowGame;
using gtk_test::g_argc;
using gtk_test::g_argv;

constexpr uint8_t kReturn = 28, kDown = 208, kRight = 205, kUp = 200, kLeft = 203;

}  // namespace

TEST(GtkSimulation, TheSimulationScreensReachTheWindow) {
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  {
    // The card screen, then the schedule (two moves a day, both screens).
    RealWindowGame game(backend, CORVANEL_SIM_STORY, 50, "CORVANEL_SIM_SHOTS");
    ASSERT_TRUE(game.Started());
    game.Game().NormalFlags[sim::FLAG_MOVES_SETTING] = 2;
    ASSERT_TRUE(game.Until(&CGame::StateCardSelect));
    game.Key(kRight);
    game.Key(kRight);
    game.ExpectWindowShowsTheFrame("sim-gtk-cards");
    game.Key(kReturn);
    ASSERT_TRUE(game.Until(&CGame::StateCardConfirm));
    game.Key(kDown);
    game.ExpectWindowShowsTheFrame("sim-gtk-confirm");
    game.Key(kReturn);
    ASSERT_TRUE(game.Until(&CGame::StateScheduleSelect));
    game.Key(kRight);
    game.Key(kReturn);
    ASSERT_TRUE(game.Until(&CGame::StatePlaceSelect));
    game.Key(kRight);
    game.ExpectWindowShowsTheFrame("sim-gtk-place-choice");
    game.Key(kLeft);
    game.Key(kReturn);
    ASSERT_TRUE(game.Until(&CGame::StateScheduleSelect));
    game.Key(kUp);
    game.Key(kLeft);
    game.Key(kReturn);
    ASSERT_TRUE(game.Until(&CGame::StateOkPopup));
    game.Key(kDown);
    game.ExpectWindowShowsTheFrame("sim-gtk-popup");
    game.Key(kReturn);
    ASSERT_TRUE(game.Until(&CGame::StateSimSelectClose));
  }
  {
    // A place result (one game, one main window at a time).
    RealWindowGame place(backend, CORVANEL_SIM_STORY, 10, "CORVANEL_SIM_SHOTS");
    ASSERT_TRUE(place.Started());
    ASSERT_TRUE(place.Until(&CGame::StatePlaceEventAnime));
    for (int i = 0; i < 8; ++i) place.Frame();
    place.ExpectWindowShowsTheFrame("sim-gtk-event");
    ASSERT_TRUE(place.Until(&CGame::StatePlaceResultCount));
    for (int i = 0; i < 4; ++i) place.Frame();
    place.ExpectWindowShowsTheFrame("sim-gtk-place-result");
  }
  {
    RealWindowGame proceeds(backend, CORVANEL_SIM_STORY, 20, "CORVANEL_SIM_SHOTS");
    ASSERT_TRUE(proceeds.Started());
    ASSERT_TRUE(proceeds.Until(&CGame::StateProceedsRecordAnime));
    for (int i = 0; i < 10; ++i) proceeds.Frame();
    proceeds.ExpectWindowShowsTheFrame("sim-gtk-proceeds");
  }
  {
    RealWindowGame salary(backend, CORVANEL_SIM_STORY, 30, "CORVANEL_SIM_SHOTS");
    ASSERT_TRUE(salary.Started());
    ASSERT_TRUE(salary.Until(&CGame::StateSalaryPay));
    for (int i = 0; i < 20; ++i) salary.Frame();
    salary.ExpectWindowShowsTheFrame("sim-gtk-payroll");
  }
  host::SetBackend(nullptr);
}
