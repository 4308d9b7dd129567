#pragma once
// A game object started with its main window in a fresh folder, for the tests of the
// settings at start, at close and while the game runs.
#include "game/Game.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "tests/game/SettingsTestFiles.h"
#include "tests/support/StartScript.h"
#include "tests/support/TestSupport.h"

namespace settings_test {

struct StartedGame {
  InFreshFolder here;
  testing_support::HeadlessHost hostEnv;
  CGame game;
  host::Window* window = nullptr;
  // The game reads whatever settings the test left in the folder.
  void Start() {
    testing_support::WriteStartScript();
    window = CreateMainWindow(game);
  }
  ~StartedGame() {
    if (window && window->IsAlive()) window->Destroy();
    game.Release();
  }
};

}  // namespace settings_test
