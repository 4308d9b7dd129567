#pragma once
// A game in the real window: a story of the test data with the sample game's pictures and
// sounds, played frame by frame through the program's own loop on the GTK backend, and the
// window's picture compared with the frame the game composed.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/RawInput.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "program/EntryPoint.h"
#include "tests/support/TestSupport.h"
#include "tools/assembler/Assembler.h"

namespace gtk_test {

namespace fs = std::filesystem;

class RealWindowGame {
 public:
  // The story (assembler text) with the sample game's data, started at the label; the
  // pictures the window showed go to the folder the environment variable names, if any.
  RealWindowGame(host::GtkBackend& backend, const std::string& story, uint32_t label, const char* shotsVariable)
      : backend_(backend), shotsVariable_(shotsVariable) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(CORVANEL_GAME_FOLDER, ec)) {
      const fs::path name = e.path().filename();
      if (name != "skr" && name != "SaveData") fs::create_symlink(e.path(), fs::path(folder_.Path()) / name, ec);
    }
    fs::create_directory(folder_.File("skr"), ec);
    std::vector<std::string> errors;
    EXPECT_TRUE(assembler::AssembleFile(story, folder_.File("skr/script.skr"), container::Format::Zlib, errors));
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
  host::Window* Window() const { return window_; }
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
    if (const char* folder = std::getenv(shotsVariable_)) {
      gdk_pixbuf_save(shot, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
    }
    g_object_unref(shot);
  }

 private:
  host::GtkBackend& backend_;
  const char* shotsVariable_;
  testing_support::TempFolder folder_;
  std::string old_;
  CGame game_;
  host::Window* window_ = nullptr;
};

}  // namespace gtk_test
