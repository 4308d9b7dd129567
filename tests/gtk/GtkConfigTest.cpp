// The config screen in the real window: the page over the whole-game tests' story, a box
// chosen, a knob dragged and a button hovered with the desktop's mouse, then the title's
// page; each frame in the window as the game composed it.
// CORVANEL_CONFIG_SHOTS=<folder> keeps a picture of each there.
#include <gtest/gtest.h>

#include "host/RawInput.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/gtk/RealWindowGame.h"

namespace {

using gtk_test::g_argc;
using gtk_test::g_argv;

class ConfigWindowGame : public gtk_test::RealWindowGame {
 public:
  explicit ConfigWindowGame(host::GtkBackend& backend)
      : gtk_test::RealWindowGame(backend, CORVANEL_STORY, 0, "CORVANEL_CONFIG_SHOTS") {}
  void Pointer(int32_t x, int32_t y, bool down) {
    host::RawInput& raw = host::GetRawInput();
    raw.mouseX = x;
    raw.mouseY = y;
    raw.mouseButtons[0] = down ? 0x80 : 0;
    Frame();
  }
  POINT At(uint32_t hitId) {
    const ConfigScreenState& c = Game().Screen.Config;
    const RECT& r = hitId < HIT_CONFIG_PAD ? c.ConfigSelectRects[hitId - HIT_CONFIG_FIRST]
                                           : c.ConfigButtonRects[hitId == HIT_CONFIG_LOAD ? 1 : 7];
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

}  // namespace

TEST(GtkConfig, BothPagesReachTheWindow) {
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  {
    ConfigWindowGame game(backend);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.Until(&CGame::StateMessageEndWait));
    game.Pointer(600, 576, false);
    game.Pointer(714, 576, true);  // the message window's config button
    game.Pointer(714, 576, false);
    ASSERT_TRUE(game.Until(&CGame::StateConfigInGame, 40));
    game.ExpectWindowShowsTheFrame("config-gtk-in-game");
    // 速度優先 with its popup, then the SE knob dragged to the middle of its bar.
    const POINT speed = game.At(HIT_CONFIG_SPEED_FIRST);
    game.Pointer(speed.x, speed.y, true);
    game.Pointer(speed.x, speed.y, false);
    EXPECT_EQ(game.Game().Settings.SettingsSpeedPreset, 1u);
    RECT se{};
    game.Game().Screen.GetVolumeBarRect(&se, 2);
    game.Pointer(se.right - 5, se.top + 10, true);
    game.Pointer((se.left + se.right) / 2, se.top + 10, true);
    EXPECT_EQ(game.Game().Settings.sound.seVolume, -50);
    game.ExpectWindowShowsTheFrame("config-gtk-dragging");
    game.Pointer((se.left + se.right) / 2, se.top + 10, false);
    const POINT load = game.At(HIT_CONFIG_LOAD);
    game.Pointer(load.x, load.y, false);
    game.ExpectWindowShowsTheFrame("config-gtk-hover");
    // Back to the story with a right click.
    host::GetRawInput().mouseButtons[1] = 0x80;
    game.Frame();
    host::GetRawInput().mouseButtons[1] = 0;
    game.Frame();
    ASSERT_TRUE(game.Until(&CGame::StateMessageEndWait, 20));
    game.ExpectWindowShowsTheFrame("config-gtk-back");
    // The title's page, as the title's config button opens it.
    game.Game().OpenConfigFromTitle(game.Window());
    ASSERT_TRUE(game.Until(&CGame::StateConfigFromTitle, 40));
    game.ExpectWindowShowsTheFrame("config-gtk-title");
  }
  host::SetBackend(nullptr);
}
