/*
 * Drives the main window with messages and checks what the game does in response. Each test builds
 * a Fixture, which runs on a headless host, creates the window through CreateMainWindow and takes
 * both down again. Commands, keys and save-slot messages go in through Send, and the tests then
 * read the game's state, menu or files. The last two tests call PreFrame and IdleStep directly,
 * because those act on the pointer position and the active flag rather than on a message.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/Game.h"
#include "host/Accelerators.h"
#include "host/Files.h"
#include "host/RawInput.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "resources/MenuResources.h"
#include "tests/support/StartScript.h"
#include "tests/game/SettingsTestFiles.h"
#include "tests/support/TestSupport.h"

namespace {

// A window wired to the game's window procedure, as the program makes it.
struct Fixture {
  // Declared first, so the headless host exists before the game is constructed and is destroyed
  // after it.
  testing_support::HeadlessHost hostEnv;
  CGame game;
  host::Window* window = nullptr;
  Fixture() {
    testing_support::WriteStartScript();
    window = CreateMainWindow(game);
  }
  ~Fixture() {
    // Several tests close the window themselves. The object can still be asked IsAlive afterwards,
    // and that check keeps Destroy from running twice. The game is released last, since the
    // window's procedure works on it.
    if (window && window->IsAlive()) window->Destroy();
    game.Release();
  }
  void Command(uint32_t id) { window->Send(host::WM_COMMAND, id); }
};

}  // namespace

TEST(MainWindow, StartsAtTheLogoWithTheGameItemsGreyed) {
  Fixture f;
  ASSERT_NE(f.window, nullptr);
  EXPECT_EQ(f.window->Title(), "Corvanel3");
  // Before a game runs none of the six game items can be used; the other items can.
  for (uint32_t id : {135u, 137u, 130u, 131u, 132u, 1100u}) EXPECT_FALSE(f.game.IsMenuItemEnabled(id)) << id;
  for (uint32_t id : {118u, 119u, 103u, 116u}) EXPECT_TRUE(f.game.IsMenuItemEnabled(id)) << id;
  EXPECT_TRUE(f.game.CurrentState == &CGame::StateLogo);
}

TEST(MainWindow, GreyedCommandsDoNothingFromAnySource) {
  // Skip and hide are the two whose effect shows in this build; from the menu, an
  // accelerator or a pad hot key they all arrive as the same command.
  struct Case {
    uint32_t command;
    uint8_t menuKey;
  } cases[] = {{CMD_SKIP, 'A'}, {CMD_HIDE_WINDOW, 'H'}};
  for (const Case& c : cases) {
    for (bool viaAccelerator : {false, true}) {
      Fixture f;
      // Any state but the logo would do; a known one lets the test see whether the command moved
      // the game or pushed a return state.
      f.game.CurrentState = &CGame::StateTransition;
      const size_t depth = f.game.StateReturnStack.size();
      if (viaAccelerator) {
        host::Msg msg;
        msg.window = f.window;
        msg.message = host::WM_SYSKEYDOWN;
        msg.wParam = c.menuKey;
        msg.modifiers = host::kModAlt;
        host::AcceleratorTable table;
        ASSERT_TRUE(LoadAcceleratorResource(kMainAcceleratorsId, table));
        // The accelerator table claims the key press even though the item is greyed, so a true
        // result here does not mean the command took effect. The checks below decide that.
        EXPECT_TRUE(host::TranslateAccelerator(f.window, table, msg));
      } else {
        f.Command(c.command);
      }
      EXPECT_EQ(f.game.SkipState.skipMode, 0) << c.command;
      EXPECT_TRUE(f.game.CurrentState == &CGame::StateTransition) << c.command;
      EXPECT_EQ(f.game.StateReturnStack.size(), depth) << c.command;
    }
  }
}

TEST(MainWindow, GreyedSkipCommandDoesNothingFromAnySource) {
  Fixture f;
  f.Command(CMD_SKIP);
  EXPECT_EQ(f.game.SkipState.skipMode, 0);
  // The same command was ignored a moment ago, so the enabled menu item is what lets it through.
  // From then on each command flips the mode: 0 to 1, then back to 0.
  f.game.EnableSkipMenu(true);
  f.Command(CMD_SKIP);
  EXPECT_EQ(f.game.SkipState.skipMode, 1);
  f.Command(CMD_SKIP);
  EXPECT_EQ(f.game.SkipState.skipMode, 0);
}

TEST(MainWindow, ScreenModeTogglesFromCommandAndKeepsTheSetting) {
  Fixture f;
  EXPECT_EQ(f.game.GetScreenMode(), SCREEN_WINDOW);
  f.Command(CMD_SCREEN_MODE);
  EXPECT_EQ(f.game.GetScreenMode(), SCREEN_FULL);
  EXPECT_TRUE(f.window->IsFullscreen());
  // The stored option is 1 for windowed and 0 for full screen, so it has to change together with
  // the live mode.
  EXPECT_EQ(f.game.Settings.option.windowMode, 0);
  EXPECT_EQ(f.window->GetMenu(), nullptr);  // detached in full screen
  EXPECT_FALSE(f.game.IsMenuItemEnabled(135));  // still readable while detached
  f.Command(CMD_SCREEN_MODE);
  EXPECT_EQ(f.game.GetScreenMode(), SCREEN_WINDOW);
  EXPECT_NE(f.window->GetMenu(), nullptr);
  EXPECT_EQ(f.game.Settings.option.windowMode, 1);
}

TEST(MainWindow, CloseCommandDestroysTheWindowAndQuits) {
  Fixture f;
  // The message queue is shared by the whole process. Emptying it first makes WM_QUIT the next
  // message to be read, not something left from creating the window.
  host::ClearMessageQueue();
  f.Command(CMD_EXIT);
  EXPECT_FALSE(f.window->IsAlive());
  host::Msg msg;
  ASSERT_TRUE(host::PeekMessage(msg, true));
  EXPECT_EQ(msg.message, host::WM_QUIT);
}

TEST(MainWindow, EscapeAndF12Close) {
  for (uint32_t key : {host::VK_ESCAPE, host::VK_F12}) {
    Fixture f;
    f.window->Send(host::WM_KEYDOWN, key);
    EXPECT_FALSE(f.window->IsAlive()) << key;
  }
}

// The save list's message reaches saving or loading for the slots 0..99 only.
TEST(MainWindow, SaveLoadSlotMessageReachesOnlyTheHundredSlots) {
  // An lParam of 0 asks for a save and anything else for a load. The slot is pointer-sized, so it
  // must be range-checked before it is narrowed: 2^32 + 5 would otherwise pass as slot 5.
  const struct {
    uintptr_t slot;
    intptr_t lParam;
    bool reaches;
  } cases[] = {
      {0, 0, true},    {99, 1, true},  {98, 0, true},  {100, 0, false}, {100, 1, false},
      {static_cast<uintptr_t>(-1), 1, false},
      {(uintptr_t{1} << 32) + 5, 0, false},  // slot 5 in the low 32 bits only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    settings_test::InFreshFolder here;
    Fixture f;
    f.game.BuildSaveImage(f.window, "t");
    // The name uses the low 32 bits of the slot, so a narrowed 2^32 + 5 would be caught by the
    // appearance of SaveFile5.dat.
    const std::string file = "SaveData/SaveFile" + std::to_string(c.slot & 0xFFFFFFFFu) + ".dat";
    // A load needs a file to read, so valid slots are saved first. Save cases start with no file,
    // which makes its existence proof of the save.
    if (c.lParam != 0 && c.slot < 100) {
      ASSERT_TRUE(f.game.SaveToSlot(f.window, static_cast<uint32_t>(c.slot)));
    }
    // Cleared so that StateTransition can only be there because the load installed it.
    f.game.CurrentState = nullptr;
    f.window->Send(WM_SAVELOAD_SLOT, c.slot, c.lParam);
    EXPECT_TRUE(f.window->IsAlive());
    if (c.lParam == 0) {
      EXPECT_EQ(host::FileExists(file), c.reaches) << "saved";
    } else {
      EXPECT_EQ(f.game.CurrentState == &CGame::StateTransition, c.reaches) << "loaded";
    }
  }
}

TEST(MainWindow, FullScreenMenuBarFollowsThePointer) {
  Fixture f;
  f.Command(CMD_SCREEN_MODE);
  host::RawInput& input = host::GetRawInput();
  // Starts well below the top edge, so the first frame in full screen leaves the bar hidden.
  input.mouseX = 400;
  input.mouseY = 300;
  f.game.PreFrame(f.window);
  EXPECT_FALSE(f.game.IsMenuBarShown());
  input.mouseY = 0;
  f.game.PreFrame(f.window);
  EXPECT_TRUE(f.game.IsMenuBarShown());
  EXPECT_NE(f.window->GetMenu(), nullptr);
  // The bar lies above the client area, where the pointer's y is negative. Treating that as having
  // left the top edge would hide the bar while it is in use.
  input.mouseY = -5;  // over the bar itself
  f.game.PreFrame(f.window);
  EXPECT_TRUE(f.game.IsMenuBarShown());
  input.mouseY = 50;
  f.game.PreFrame(f.window);
  EXPECT_FALSE(f.game.IsMenuBarShown());
  EXPECT_EQ(f.window->GetMenu(), nullptr);
}

TEST(MainWindow, IdleStepRunsFramesOnlyWhileActive) {
  Fixture f;
  // The active flag is a global that outlives the fixture, so it is set here and cleared again at
  // the end for the tests that follow.
  g_appActive = 0;
  const double before = f.hostEnv.clock.NowMs();
  IdleStep(f.game, f.window);
  EXPECT_EQ(f.hostEnv.backend.eventWaits, 1) << "an inactive pass waits for the next event";
  EXPECT_EQ(f.hostEnv.clock.NowMs(), before);
  f.window->Send(host::WM_ACTIVATEAPP, 1);
  EXPECT_EQ(g_appActive, 1u);
  // A frame whose state is done at once costs no wait.
  f.game.FadeThen(1, &CGame::StateTransition);
  const double active = f.hostEnv.clock.NowMs();
  IdleStep(f.game, f.window);
  EXPECT_EQ(f.hostEnv.clock.NowMs(), active);
  // One pass was enough to finish the one-step fade and install the next state, without adding to
  // the wait count.
  EXPECT_TRUE(f.game.CurrentState == &CGame::StateTransition) << "the frame ran";
  EXPECT_EQ(f.hostEnv.backend.eventWaits, 1);
  // With no state installed the pass waits for the next event instead of spinning.
  f.game.CurrentState = nullptr;
  IdleStep(f.game, f.window);
  EXPECT_EQ(f.hostEnv.backend.eventWaits, 2);
  g_appActive = 0;
}
