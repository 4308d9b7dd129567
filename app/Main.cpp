#include "game/Game.h"
#include "host/gtk/GtkBackend.h"
#include "platform/EntryPoint.h"

int main(int argc, char** argv) {
  // The toolkit first; the game object lives strictly inside its lifetime.
  host::GtkBackend backend(argc, argv);
  if (!backend.IsReady()) return 1;
  host::SetBackend(&backend);
  int code = 0;
  {
    CGame game;
    code = WinMain(game, nullptr, 1);
  }
  host::SetBackend(nullptr);
  return code;
}
