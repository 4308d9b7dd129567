// The extras and the map in the real window: the extras menu, a gallery page with an
// entry unlocked, the viewer, the music panel open, the replay list and the town map, each
// frame in the window as the game composed it.
// CORVANEL_EXTRAS_SHOTS=<folder> keeps a picture of each there.
#include <gtest/gtest.h>

#include <cstring>

#include "host/RawInput.h"
#include "host/Text.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/gtk/RealWindowGame.h"

namespace {

using gtk_test::g_argc;
using gtk_test::g_argv;

template <size_t N>
void Put(char (&field)[N], const char* utf8) {
  const std::string sjis = host::Utf8ToSjis(utf8);
  std::memcpy(field, sjis.data(), std::min(sjis.size(), N - 1));
}

class ExtrasWindowGame : public gtk_test::RealWindowGame {
 public:
  explicit ExtrasWindowGame(host::GtkBackend& backend)
      : gtk_test::RealWindowGame(backend, CORVANEL_EXTRAS_STORY, 0, "CORVANEL_EXTRAS_SHOTS") {}
  // A click of the desktop's mouse in the middle of the rectangle.
  void Click(const RECT& r) {
    host::RawInput& raw = host::GetRawInput();
    raw.mouseX = (r.left + r.right) / 2;
    raw.mouseY = (r.top + r.bottom) / 2;
    Frame();
    raw.mouseButtons[0] = 0x80;
    Frame();
    raw.mouseButtons[0] = 0;
    Frame();
  }
  bool Open(void (CGame::*opener)(host::Window*), StateHandler loop) {
    (Game().*opener)(Window());
    return Until(loop, 60);
  }
};

}  // namespace

TEST(GtkExtras, TheScreensReachTheWindow) {
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  {
    ExtrasWindowGame game(backend);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.Until(&CGame::StateMessageEndWait));
    CGame& g = game.Game();
    g.AddSeenEvent(host::Utf8ToSjis("駅前"), host::Utf8ToSjis("昼"));
    g.Settings.PersistentFlags[40] = 1;
    g.Settings.PersistentFlags[10] = 1;
    ASSERT_TRUE(game.Open(&CGame::EnterExtrasMenu, &CGame::StateExtrasMenu));
    game.ExpectWindowShowsTheFrame("extras-gtk-menu");
    game.Click(g.Screen.Extras.menu[EXTRAS_MENU_GALLERY].Image.rect);
    ASSERT_TRUE(game.Until(&CGame::StateGallery, 40));
    game.ExpectWindowShowsTheFrame("extras-gtk-gallery");
    game.Click(g.Screen.Extras.entries[2].selectRect);
    ASSERT_TRUE(game.Until(&CGame::StateCgViewer, 40));
    game.ExpectWindowShowsTheFrame("extras-gtk-viewer");
    game.Click(RECT{390, 290, 410, 310});
    ASSERT_TRUE(game.Until(&CGame::StateGallery, 40));
    game.Click(g.Screen.Extras.musicButton[MUSIC_BUTTON_CLOSED_HOVER].Image.rect);
    ASSERT_TRUE(game.Until(&CGame::StateMusicRoom, 40));
    game.Click(g.Screen.Extras.tracks[1].hitRect);
    EXPECT_EQ(g.CurrentTrack, 1);
    game.ExpectWindowShowsTheFrame("extras-gtk-music");
    game.Click(g.Screen.Extras.returnHover.Image.rect);
    ASSERT_TRUE(game.Until(&CGame::StateExtrasMenu, 40));
    game.Click(g.Screen.Extras.menu[EXTRAS_MENU_REPLAY].Image.rect);
    ASSERT_TRUE(game.Until(&CGame::StateReplayList, 40));
    game.ExpectWindowShowsTheFrame("extras-gtk-replay");
    // The town, as the story's map-move command asks for it.
    g.MapMoveRec = MapMoveRecord{};
    Put(g.MapMoveRec.group, "マップ");
    Put(g.MapMoveRec.name, "町");
    g.MapMoveRec.period = 10;
    for (const char* place : {"市場", "公園", "駅前", "商店街"}) {
      MapPointRecord p;
      Put(p.group, "マップ");
      Put(p.normalImage, place);
      Put(p.hoverImage, (std::string(place) + "_sct").c_str());
      Put(p.pressedImage, (std::string(place) + "_clc").c_str());
      Put(p.hitImage, (std::string(place) + "_hit").c_str());
      Put(p.nameGroup, "マップ名");
      Put(p.nameImage, place);
      p.label = 201 + static_cast<uint32_t>(g.MapPoints.size());
      g.MapPoints.push_back(p);
    }
    g.CurrentState = &CGame::StateMapScreenStart;
    ASSERT_TRUE(game.Until(&CGame::StateMapScreen, 40));
    game.Key(208);  // Down: the cursor to the market, its name shown
    game.ExpectWindowShowsTheFrame("extras-gtk-map");
  }
  host::SetBackend(nullptr);
}
