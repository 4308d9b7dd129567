// The real window with the sample game's pictures: the window choices over the dining
// room with the corner date standing, then the choice screen; what X shows is the frame
// the game composed. CORVANEL_CHOICE_SHOTS=<folder> keeps a picture of each there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/Game.h"
#include "host/gtk/GtkBackend.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/gtk/RealWindowGame.h"
#include "tests/support/TestSupport.h"

using gtk_test::g_argc;
using gtk_test::g_argv;
using gtk_test::RealWindowGame;

TEST(GtkChoices, TheRealWindowShowsTheChoicesAndTheCornerDate) {
  testing_support::TempFolder story;
  std::ofstream(story.File("story.txt"))
      << "version \"1\"\nlabel 0 start\n"
         "  Push 6\n  PopFlag 4300\n  Push 9\n  PopFlag 4301\n  Push 0\n  PopFlag 4302\n  DateOverlay (\"日付表示\")\n"
         "  ShowImage 0, (\"店内\", \"昼\")\n  SetTransitionFrames 0\n  UpdateScreen\n"
         "  ClearChoices\n  AddChoice 0, \"オムライス\"\n  AddChoice 1, \"ナポリタン\"\n  AddChoice 2, \"ハンバーグ\"\n"
         "  ShowChoices\n  PopFlag 11\n"
         "  AddChoice 3, \"チラシ作り\"\n  AddChoice 4, \"のんびり休む\"\n  AltChoices (\"10\")\n";
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  {
    RealWindowGame game(backend, story.File("story.txt"), 0, "CORVANEL_CHOICE_SHOTS");
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.Until(&CGame::StateChoiceSelect));
    EXPECT_GE(game.Game().Screen.DateOverlayFrame, 16) << "the page stands";
    game.ExpectWindowShowsTheFrame("gtk-window-choices");
    // The second row, by the keys.
    game.Key(208);
    game.Key(208);
    game.Key(28);
    ASSERT_TRUE(game.Until(&CGame::StateChoiceScreen));
    EXPECT_EQ(game.Game().NormalFlags[11], 1);
    game.ExpectWindowShowsTheFrame("gtk-choice-screen");
  }
  host::SetBackend(nullptr);
}
