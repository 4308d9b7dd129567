#pragma once
#include <cstdint>
#include <string>

#include "host/Accelerators.h"
#include "host/Messages.h"
#include "resources/MenuResources.h"

namespace host {
class Window;
}
class CGame;

// wParam of the last application activation; the game advances only while non-zero.
extern uint32_t g_appActive;

// The program: lock, random seed, program folder, window, game, message loop. Returns the
// exit code. lockFolder empty = the user's runtime folder.
int WinMain(CGame& game, const std::string& lockFolder = {});

// Window, game and message loop in the current folder; an exception that escapes them
// shows its text in the fatal box and ends the program. Returns the exit code.
int RunProgram(CGame& game);

// How the program ends on an exception that escaped the window, the game or the loop:
// the fatal box with the exception's text (owned by the main window while it exists),
// then the main window is destroyed.
void EndOnException(const char* what);

// The main window, shown, with the game on it running the program's instructions; null
// (and nothing left open) when the game cannot start.
host::Window* CreateMainWindow(CGame& game);
intptr_t MainWndProc(CGame& game, host::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// One idle pass: a frame while the application is active, else (or when no state is
// installed) a wait for the next event; while a movie plays, a wait of up to a frame.
void IdleStep(CGame& game, host::Window* window);
void PaintMainWindow(CGame& game, host::Window* window);
// Runs the message loop until WM_QUIT; returns its exit code.
int RunMessageLoop(CGame& game, host::Window* window, const host::AcceleratorTable& accelerators);
