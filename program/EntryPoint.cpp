#include "program/EntryPoint.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "game/Game.h"
#include "host/Backend.h"
#include "host/Clock.h"
#include "host/ProgramFolder.h"
#include "host/Random.h"
#include "host/Text.h"
#include "host/Window.h"
#include "platform/InstanceMutex.h"
#include "program/OpcodeTable.h"

uint32_t g_appActive = 0;

namespace {

// The longest a frame loop waits for events while a movie plays: one game frame.
constexpr double kMovieWaitMs = 33;
// One frame at 30 frames per second, as the game states pace it.
constexpr double kFrameWaitMs = 33.33;

// Built before the program starts and released when it ends: a second start meanwhile
// finds the lock taken.
CInstanceMutex g_instanceMutex;

// Owns the main window once created; the game only ever sees the raw pointer.
std::unique_ptr<host::Window> g_window;

// Commands of the six game items do nothing while their item is greyed, whatever sent them.
bool CommandAllowed(CGame& game, uint32_t id) {
  switch (id) {
    case CMD_SAVE:
    case CMD_LOAD:
    case CMD_START_OVER:
    case CMD_SKIP:
    case CMD_HIDE_WINDOW:
    case CMD_TITLE:
      return game.IsMenuItemEnabled(id);
    default:
      return true;
  }
}

void HandleCommand(CGame& game, host::Window* window, uint32_t id, intptr_t lParam) {
  if (!CommandAllowed(game, id)) return;
  switch (id) {
    case CMD_EXIT:
      window->Send(host::WM_CLOSE);
      break;
    case CMD_ABOUT:
      game.InputState.ResetEdges();
      game.ShowAboutDialog(window);
      break;
    case CMD_SETTINGS:
      game.InputState.ResetEdges();
      game.OpenSettingsDialog(window, 0);
      break;
    case CMD_SCREEN_MODE:
      game.ToggleScreenMode(window);
      break;
    case CMD_APPLY_TEXT_SETTINGS:
      game.ApplyTextSettings(window);
      break;
    case CMD_SKIP:
      game.ToggleSkip();
      break;
    case CMD_HIDE_WINDOW:
      game.ToggleHideWindow(window);
      break;
    case CMD_TITLE:
      game.ReturnToTitle(window);
      break;
    case CMD_SAVE:
      game.OpenSaveListDialog(window, true);
      break;
    case CMD_LOAD:
      game.OpenSaveListDialog(window, false);
      break;
    case CMD_START_OVER:
      game.StartOver(window, true);
      break;
    case CMD_DEBUG_LABEL_JUMP:
      game.DebugJumpToLabel(static_cast<uint16_t>(lParam & 0xFFFF));
      break;
    default:
      break;
  }
}

}  // namespace

intptr_t MainWndProc(CGame& game, host::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  using namespace host;
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      PaintMainWindow(game, window);
      return 0;
    case WM_CLOSE:
      // Never the default: the window closes only when the game agrees.
      if (game.OnClose(window)) window->Destroy();
      return 0;
    case WM_ENDSESSION:
      // The desktop ends the program (a termination signal): the system data is kept as a
      // close keeps it, and the window goes without asking.
      if (wParam == 0) return 0;
      if (!game.WriteSystemData()) std::fprintf(stderr, "corvanel3: SaveData/System.dat could not be written\n");
      window->Destroy();
      return 0;
    case WM_ACTIVATEAPP:
      game.InputState.ResetEdges();
      g_appActive = static_cast<uint32_t>(wParam);
      if (wParam != 0) game.OnActivate();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        game.OnDecideDown();
      } else if (wParam == VK_ESCAPE || wParam == VK_F12) {
        window->Send(WM_CLOSE);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_RETURN) game.OnDecideUp();
      return 0;
    case WM_LBUTTONDOWN:
      game.OnDecideDown();
      return 0;
    case WM_LBUTTONUP:
      game.OnDecideUp();
      return 0;
    case WM_ENTERMENULOOP:
      game.InputState.ShowMouseCursor();
      return 0;
    case WM_COMMAND:
      HandleCommand(game, window, LowWord(wParam), lParam);
      return 0;
    case WM_SAVELOAD_SLOT:
      // Slots run 0..99; anything else is not a slot.
      if (wParam > 99) return 0;
      if (lParam == 0) {
        game.SaveToSlot(window, static_cast<uint32_t>(wParam));
      } else {
        game.LoadFromSlot(window, static_cast<uint32_t>(wParam));
      }
      return 0;
    default:
      return 0;
  }
}

void PaintMainWindow(CGame& game, host::Window* window) { game.Paint(window); }

void IdleStep(CGame& game, host::Window* window) {
  host::Backend& backend = host::GetBackend();
  if (g_appActive != 0 && !backend.InMenuLoop()) {
    game.Tick(window);
    // A movie is shown by the media framework's threads while the game only asks for its
    // end: wait for events up to a frame. With no state installed nothing runs until an
    // event installs one, except a pad's hot keys, which are read once a frame.
    if (game.MoviePlayer.GetDuration() != 0) {
      backend.PumpEvents(kMovieWaitMs);
    } else if (!game.CurrentState) {
      if (game.GetInputDevices().HasJoystick()) {
        game.FrameTimer.WaitFrame(kFrameWaitMs);
      } else {
        backend.PumpEvents(host::kWaitForEvent);
      }
    }
  } else {
    // Inactive, or a menu is open: only an event can change that.
    backend.PumpEvents(host::kWaitForEvent);
  }
}

host::Window* CreateMainWindow(CGame& game) {
  g_window = std::make_unique<host::Window>(
      "Corvanel3", [&game](host::Window* w, uint32_t m, uintptr_t wp, intptr_t lp) {
        return MainWndProc(game, w, m, wp, lp);
      });
  host::Window* window = g_window.get();
  window->Show();
  game.SetOpcodeTables(&kOpcodeTables);
  game.InitFrame(window, 800, 600, 1, kMainMenuId, kMainIconId);
  if (!game.Init(window)) {
    window->Destroy();
    // The frame lets go of the window before the window object goes.
    game.Release();
    g_window.reset();
    return nullptr;
  }
  game.EnterFirstState();
  return window;
}

int RunMessageLoop(CGame& game, host::Window* window, const host::AcceleratorTable& accelerators) {
  host::Backend& backend = host::GetBackend();
  for (;;) {
    backend.PumpEvents(0);
    host::Msg msg;
    if (!host::PeekMessage(msg, false)) {
      IdleStep(game, window);
      continue;
    }
    host::PeekMessage(msg, true);
    if (msg.message == host::WM_QUIT) return static_cast<int>(msg.wParam);
    if (!host::TranslateAccelerator(window->IsAlive() ? window : nullptr, accelerators, msg)) {
      host::DispatchMessage(msg);
    }
  }
}

void EndOnException(const char* what) {
  host::Window* owner = g_window && g_window->IsAlive() ? g_window.get() : nullptr;
  const std::string text =
      host::Utf8ToSjis(what ? what : "") + SJ("\n予想外のエラーが発生しました\nプログラムを終了させます");
  host::GetBackend().ShowMessageBox(owner, text, SJ("確認"), host::MB_OK);
  if (owner) owner->Destroy();
}

int RunProgram(CGame& game) {
  int exitCode = 0;
  try {
    host::Window* window = CreateMainWindow(game);
    host::AcceleratorTable accelerators;
    if (window && LoadAcceleratorResource(kMainAcceleratorsId, accelerators)) {
      exitCode = RunMessageLoop(game, window, accelerators);
    }
  } catch (const std::exception& e) {
    EndOnException(e.what());
    exitCode = 0;
  }
  game.Release();
  g_window.reset();
  host::ClearMessageQueue();
  return exitCode;
}

int WinMain(CGame& game, const std::string& lockFolder) {
  if (!g_instanceMutex.Create("WndClass", lockFolder)) return 0;
  host::SeedRandom(host::TimeGetTime());
  host::SetCurrentDirectory(host::FolderOf(host::ProgramPath()));
  return RunProgram(game);
}
