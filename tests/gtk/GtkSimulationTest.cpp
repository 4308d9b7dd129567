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
#include "tests/support/TestSupport.h"
#include "tools/assembler/Assembler.h"

namespace {

namespace fs = std::filesystem;
using gtk_test::g_argc;
using gtk_test::g_argv;

class RealWindowGame {
 public:
  RealWindowGame(host::GtkBackend& backend, uint32_t label) : backend_(backend) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(CORVANEL_GAME_FOLDER, ec)) {
      const fs::path name = e.path().filename();
      if (name != "skr" && name != "SaveData") fs::create_symlink(e.path(), fs::path(folder_.Path()) / name, ec);
    }
    fs::create_directory(folder_.File("skr"), ec);
    std::vector<std::string> errors;
    EXPECT_TRUE(assembler::AssembleFile(CORVANEL_SIM_STORY, folder_.File("skr/script.skr"), container::Format::Zlib, errors));
    char cwd[4096];
    old_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    EXPECT_EQ(chdir(folder_.Path().c_str()), 0);
    window_ = CreateMainWindow(game_);
    if (!window_) return;
    window_->Send(host::WM_ACTIVATEAPP, 1);
    // As a new game starts the story at a label, without the fade from black.
    game_.ResetGameState();
    game_.StartMode = 1;
    game_.Screen.ReleaseAll(&game_.InputState);
    game_.MenuMasks = MenuMasksRecord{};
    game_.Script.JumpToLabel(label);
    game_.Screen.RebuildBaseScreen(&game_.InputState, game_.StartMode);
    game_.FetchNextOpcode();
  }
  ~RealWindowGame() {
    if (window_ && window_->IsAlive()) window_->Destroy();
    game_.Release();
    host::GetRawInput().Reset();
    EXPECT_EQ(chdir(old_.c_str()), 0);
  }
  bool Started() const { return window_ != nullptr; }
  CGame& Game() { return game_; }
  // Frames of the program's own loop until the state is reached (at most limit).
  bool Until(StateHandler state, int limit = 600) {
    for (int i = 0; i < limit && game_.CurrentState != state; ++i) Frame();
    return game_.CurrentState == state;
  }
  void Frame() {
    backend_.PumpEvents(1);
    IdleStep(game_, window_);
  }
  void Key(uint8_t scan) {
    host::GetRawInput().keys[scan] = 0x80;
    Frame();
    host::GetRawInput().keys[scan] = 0;
    Frame();
  }
  // The window's picture against the frame the game composed, and kept if asked for.
  void ExpectWindowShowsTheFrame(const char* name) {
    for (int i = 0; i < 10; ++i) backend_.PumpEvents(5);
    GtkWidget* top = static_cast<GtkWidget*>(backend_.mainToplevel_);
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(top));
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    GtkWidget* overlay = GTK_WIDGET(g_list_nth_data(children, 1));
    g_list_free(children);
    GtkWidget* area = gtk_bin_get_child(GTK_BIN(overlay));
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(area), 0, 0, 800, 600);
    ASSERT_NE(shot, nullptr);
    const uint32_t* frame = game_.VirtualScreen.GetBits();
    size_t differing = 0;
    const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
    for (int y = 0; y < 600; y += 3) {
      for (int x = 0; x < 800; x += 3) {
        const guchar* p = gdk_pixbuf_get_pixels(shot) + y * stride + x * channels;
        const uint32_t v = frame[y * 800 + x];
        differing += p[0] != ((v >> 16) & 0xFF) || p[1] != ((v >> 8) & 0xFF) || p[2] != (v & 0xFF);
      }
    }
    EXPECT_EQ(differing, 0u) << name;
    if (const char* folder = std::getenv("CORVANEL_SIM_SHOTS")) {
      gdk_pixbuf_save(shot, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
    }
    g_object_unref(shot);
  }

 private:
  host::GtkBackend& backend_;
  testing_support::TempFolder folder_;
  std::string old_;
  CGame game_;
  host::Window* window_ = nullptr;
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
