// The simulation's screens in the real window: the test story's card screen, schedule and a
// place result played on the GTK backend, each frame in the window as the game composed it.
// CORVANEL_SIM_SHOTS=<folder> keeps a picture of each screen there.
#include <gtest/gtest.h>

#include "tests/gtk/GtkArgs.h"
#include "tests/gtk/RealWindowGame.h"

namespace {

using gtk_test::g_argc;
using gtk_test::g_argv;

// The simulation tests' story, its pictures kept where CORVANEL_SIM_SHOTS says.
class RealWindowGame : public gtk_test::RealWindowGame {
 public:
  RealWindowGame(host::GtkBackend& backend, uint32_t label)
      : gtk_test::RealWindowGame(backend, CORVANEL_SIM_STORY, label, "CORVANEL_SIM_SHOTS") {}
};

constexpr uint8_t kReturn = 28, kDown = 208, kRight = 205, kUp = 200, kLeft = 203;

}  // namespace

TEST(GtkSimulation, TheSimulationScreensReachTheWindow) {
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  {
    // The card screen, then the schedule (two moves a day, both screens).
    RealWindowGame game(backend, 50);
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
    RealWindowGame place(backend, 10);
    ASSERT_TRUE(place.Started());
    ASSERT_TRUE(place.Until(&CGame::StatePlaceEventAnime));
    for (int i = 0; i < 8; ++i) place.Frame();
    place.ExpectWindowShowsTheFrame("sim-gtk-event");
    ASSERT_TRUE(place.Until(&CGame::StatePlaceResultCount));
    for (int i = 0; i < 4; ++i) place.Frame();
    place.ExpectWindowShowsTheFrame("sim-gtk-place-result");
  }
  {
    RealWindowGame proceeds(backend, 20);
    ASSERT_TRUE(proceeds.Started());
    ASSERT_TRUE(proceeds.Until(&CGame::StateProceedsRecordAnime));
    for (int i = 0; i < 10; ++i) proceeds.Frame();
    proceeds.ExpectWindowShowsTheFrame("sim-gtk-proceeds");
  }
  {
    RealWindowGame salary(backend, 30);
    ASSERT_TRUE(salary.Started());
    ASSERT_TRUE(salary.Until(&CGame::StateSalaryPay));
    for (int i = 0; i < 20; ++i) salary.Frame();
    salary.ExpectWindowShowsTheFrame("sim-gtk-payroll");
  }
  host::SetBackend(nullptr);
}
