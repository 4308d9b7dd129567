#pragma once
#include <cstdint>
#include <string>

#include "host/Accelerators.h"
#include "host/Messages.h"

namespace host {
class Window;
}
class CGame;

// Sent by the save list dialog: wParam = slot, lParam 0 = save, otherwise load.
constexpr uint32_t WM_SAVELOAD_SLOT = host::WM_USER + 0x50;

enum MenuCommand : uint32_t {
  CMD_EXIT = 103,
  CMD_ABOUT = 116,
  CMD_SETTINGS = 118,
  CMD_SCREEN_MODE = 119,
  CMD_APPLY_TEXT_SETTINGS = 128,
  CMD_SKIP = 130,
  CMD_HIDE_WINDOW = 131,
  CMD_TITLE = 132,
  CMD_SAVE = 135,
  CMD_LOAD = 137,
  CMD_START_OVER = 1100,
  CMD_DEBUG_LABEL_JUMP = 1101,
};

// wParam of the last application activation; the game advances only while non-zero.
extern uint32_t g_appActive;

// The program: lock, random seed, program folder, window, game, message loop. Returns the
// exit code. lockFolder empty = the user's runtime folder.
int WinMain(CGame& game, void* instance, int showCommand, const std::string& lockFolder = {});

// Window, game and message loop in the current folder; an exception that escapes them
// shows its text in the fatal box and ends the program. Returns the exit code.
int RunProgram(CGame& game, void* instance, int showCommand);

// How the program ends on an exception that escaped the window, the game or the loop:
// the fatal box with the exception's text (owned by the main window while it exists),
// then the main window is destroyed.
void EndOnException(const char* what);

host::Window* CreateMainWindow(CGame& game, void* instance, int showCommand);
intptr_t MainWndProc(CGame& game, host::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// One idle pass: a frame while the application is active, else (or when no state is
// installed) a wait of up to 16 ms for events; while a movie plays, a wait of up to a frame.
void IdleStep(CGame& game, host::Window* window);
void PaintMainWindow(CGame& game, host::Window* window);
// Runs the message loop until WM_QUIT; returns its exit code.
int RunMessageLoop(CGame& game, host::Window* window, const host::AcceleratorTable& accelerators);
