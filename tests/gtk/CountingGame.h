#pragma once
// The game object of the GTK tests, counting the frames the program's loop runs.
#include "game/Game.h"

namespace gtk_test {

class CountingGame : public CGame {
 public:
  bool Frame(host::Window* window) override {
    ++frames;
    return CGame::Frame(window);
  }
  int frames = 0;
};

}  // namespace gtk_test
