#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "host/Accelerators.h"
#include "host/Clock.h"
#include "tools/player/PlayerInput.h"

class CGame;
namespace host {
class Window;
}

// Runs a game folder on the headless backend, frame by frame, with scripted input: the
// program's own window procedure, message dispatch and idle step, on a manual clock that
// moves 33.33 ms a frame. The game starts at the logo, or the story at a label as a new
// game starts at label 0.
namespace player {

constexpr double kFrameMs = 33.33;

struct PlayerOptions {
  std::string gameFolder;
  // True: the game starts as the program does, at the logo. False: the story starts at
  // the label in the StartMode below.
  bool fromLogo = false;
  uint32_t label = 0;
  uint32_t startMode = 1;  // the story a new game plays after the logo
  int messageSpeed = -1;   // 0..9 overrides the settings' text speed; -1 keeps it
  // False: the run takes place in a fresh folder that links to the game's data, so the
  // game folder's SaveData is neither read nor written. True: in the game folder itself.
  bool useGameSaves = false;
  // A story in assembler text played instead of the game folder's script, with the game
  // folder's pictures and sounds (not with useGameSaves).
  std::string scriptSource;
  std::string shotFolder = ".";  // where shots without a folder of their own go
  uint32_t randomSeed = 1;
};

class CHeadlessPlayer {
 public:
  explicit CHeadlessPlayer(PlayerOptions options);
  ~CHeadlessPlayer();
  CHeadlessPlayer(const CHeadlessPlayer&) = delete;
  CHeadlessPlayer& operator=(const CHeadlessPlayer&) = delete;

  // Opens the main window on the game folder and starts the game at the logo or the story
  // at the label; false with a reason when the game does not start.
  bool Start(std::string* error);
  // An exception that escapes the game (a damaged script, say) ends the run as it ends
  // the program: the fatal box (in the trace), then the window goes. Its text, or empty.
  const std::string& FatalError() const { return fatal_; }
  // Events for later frames (frame numbers as FrameNumber() counts).
  void Schedule(const InputScript& script);
  // One frame: the inputs of this frame, the queued messages, the game's idle step, the
  // trace and the shots. False once the window is gone.
  bool StepFrame();
  // Up to n frames; stops early when the window goes. Returns the frames run.
  uint32_t RunFrames(uint32_t n);

  uint32_t FrameNumber() const { return frame_; }
  bool Running() const;
  CGame& Game() { return *game_; }
  host::Window* Window() const { return window_; }
  // The window's 800 x 600 picture, 0xAARRGGBB.
  const uint32_t* Pixels() const;
  bool WritePicture(const std::string& path) const;
  // The trace so far, one line per entry: "<frame> <what> ...", UTF-8.
  const std::vector<std::string>& Trace() const { return trace_; }

 private:
  void ApplyInput(const InputEvent& e);
  void PostKey(uint32_t scan, bool down);
  void DispatchQueued();
  void TraceChanges();
  void Note(const std::string& line);
  bool MakeRunFolder(std::string* error);
  bool StartGame(std::string* error);
  void EndOnException(const std::exception& e);

  PlayerOptions options_;
  host::ManualClock clock_{1000.0};
  std::unique_ptr<CGame> game_;
  host::Window* window_ = nullptr;
  host::AcceleratorTable accelerators_;
  std::vector<InputEvent> pending_;
  uint32_t frame_ = 0;
  double startMs_ = 0;
  bool quit_ = false;
  std::string fatal_;
  std::string runFolder_;
  bool ownsRunFolder_ = false;
  std::string previousFolder_;
  std::vector<std::string> trace_;
  size_t boxesSeen_ = 0;
  size_t backlogSeen_ = 0;
  uint64_t soundsSeen_ = 0;
  std::string lastState_;
  int64_t lastLabel_ = -1;
};

// The name of a state handler for the trace ("Op_Message", "StateMessageEndWait"...);
// "none" for no state, "?" for one the table does not know.
std::string StateName(const CGame& game);

}  // namespace player
