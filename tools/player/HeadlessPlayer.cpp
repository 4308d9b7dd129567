/*
 * Plays the game without a desktop: scripted input goes in, and a trace of lines and pictures
 * comes out. Start prepares a folder, clears the host's shared state, creates the game and its
 * window and jumps to a label or stays at the logo. After that each StepFrame waits for its time,
 * applies the input due, dispatches messages, runs one idle step, traces what changed and takes
 * the pictures. Clock, raw input, message queue, backend and current directory belong to the whole
 * process, so two players must not run at once.
 */
#include "tools/player/HeadlessPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "game/Game.h"
#include "host/Backend.h"
#include "host/Png.h"
#include "host/ProgramFolder.h"
#include "host/Random.h"
#include "host/RawInput.h"
#include "host/Text.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "resources/MenuResources.h"
#include "tools/assembler/Assembler.h"

namespace fs = std::filesystem;

namespace player {
namespace {

// An empty path means the current folder. If the path can't be resolved it comes back unchanged.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::absolute(path.empty() ? "." : path, ec);
  return ec ? path : p.lexically_normal().string();
}

// A Shift-JIS text as one trace word: UTF-8 in quotes, line feeds as \n.
std::string Text(const std::string& sjis) {
  std::string out = "\"";
  for (char c : host::SjisToUtf8(sjis)) {
    if (c == '\n') out += "\\n";
    else if (c == '"') out += "\\\"";
    else out += c;
  }
  return out + "\"";
}

// Bit 0x80 marks a key as down; the two scan codes are the two keys of one modifier.
bool Held(const host::RawInput& raw, uint32_t a, uint32_t b) { return (raw.keys[a] | raw.keys[b]) & 0x80; }

}  // namespace

// Paths are fixed now because StartGame changes the current directory, after which a relative path
// would lead into the run folder. An empty scriptSource stays empty, since that means the game's
// own story.
CHeadlessPlayer::CHeadlessPlayer(PlayerOptions options) : options_(std::move(options)) {
  options_.gameFolder = Absolute(options_.gameFolder);
  options_.shotFolder = Absolute(options_.shotFolder);
  if (!options_.scriptSource.empty()) options_.scriptSource = Absolute(options_.scriptSource);
}

// The window goes before the game it was created for. The queue is emptied after both, so messages
// from the shutdown don't reach a later player. The host holds a pointer to the member clock_,
// which must be taken back before the member is gone.
CHeadlessPlayer::~CHeadlessPlayer() {
  if (window_ && window_->IsAlive()) window_->Destroy();
  if (game_) game_->Release();
  game_.reset();
  host::ClearMessageQueue();
  host::GetRawInput().Reset();
  host::SetClock(nullptr);
  g_appActive = 0;
  std::error_code ec;
  // Leaves the run folder before it is removed.
  if (!previousFolder_.empty()) fs::current_path(previousFolder_, ec);
  if (ownsRunFolder_) fs::remove_all(runFolder_, ec);  // links only: the game's data stays
}

// Either plays in the game's own folder, or makes a temporary one with links to the game's
// entries, so that saves and an assembled story stay apart from the game's data.
bool CHeadlessPlayer::MakeRunFolder(std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(options_.gameFolder, ec)) {
    if (error) *error = "no game folder " + options_.gameFolder;
    return false;
  }
  if (options_.useGameSaves) {
    if (!options_.scriptSource.empty()) {
      if (error) *error = "a story of its own is played only in a run folder of its own";
      return false;
    }
    runFolder_ = options_.gameFolder;
    return true;
  }
  std::random_device rd;
  for (;;) {
    const fs::path p = fs::temp_directory_path() / ("corvanel-play-" + std::to_string(rd()));
    // False without an error means the name is already taken, so another number is tried; a real
    // error ends the loop.
    if (fs::create_directory(p, ec)) {
      runFolder_ = p.string();
      break;
    }
    if (ec) {
      if (error) *error = "cannot make a run folder: " + ec.message();
      return false;
    }
  }
  // Set before the links are made, so the destructor also removes a folder that was only partly
  // filled.
  ownsRunFolder_ = true;
  for (const fs::directory_entry& entry : fs::directory_iterator(options_.gameFolder, ec)) {
    const fs::path name = entry.path().filename();
    // A link to SaveData would send this run's saves into the game's folder. With a story of its
    // own, skr must be a real directory here, or the assembled script would be written through the
    // link over the game's script.
    if (name == "SaveData" || (name == "skr" && !options_.scriptSource.empty())) continue;
    fs::create_symlink(entry.path(), fs::path(runFolder_) / name, ec);
    if (ec) {
      if (error) *error = "cannot link " + entry.path().string() + ": " + ec.message();
      return false;
    }
  }
  if (options_.scriptSource.empty()) return true;
  std::vector<std::string> errors;
  fs::create_directory(fs::path(runFolder_) / "skr", ec);
  if (!assembler::AssembleFile(options_.scriptSource, runFolder_ + "/skr/script.skr", container::Format::Zlib,
                               errors)) {
    if (error) *error = options_.scriptSource + ": " + (errors.empty() ? "cannot be assembled" : errors[0]);
    return false;
  }
  return true;
}

// An exception during the start becomes a false result with a reason, and its trace lines are
// kept.
bool CHeadlessPlayer::Start(std::string* error) {
  try {
    return StartGame(error);
  } catch (const std::exception& e) {
    EndOnException(e);
    if (error) *error = "the game ended on an error: " + fatal_;
    return false;
  }
}

void CHeadlessPlayer::EndOnException(const std::exception& e) {
  fatal_ = e.what();
  ::EndOnException(e.what());
  // Puts everything that changed up to the error ahead of the fatal line.
  TraceChanges();
  Note("fatal " + fatal_);
}

bool CHeadlessPlayer::StartGame(std::string* error) {
  std::error_code ec;
  // Kept before anything can fail, so the destructor can return to it.
  previousFolder_ = fs::current_path(ec).string();
  if (!MakeRunFolder(error)) return false;
  if (!host::SetCurrentDirectory(runFolder_)) {
    if (error) *error = "cannot enter " + runFolder_;
    return false;
  }
  host::SetBackend(nullptr);
  host::HeadlessBackend& backend = host::GetHeadlessBackend();
  // The backend outlives a player; boxes left from an earlier run would be traced as this one's,
  // and old answers would be given to its boxes.
  backend.boxes.clear();
  backend.boxAnswers.clear();
  backend.dialogs.clear();
  backend.dialogScripts.clear();
  host::ClearMessageQueue();
  host::GetRawInput().Reset();
  host::SetClock(&clock_);
  // Seeded before the game exists, so draws made while it starts also follow from the chosen seed.
  host::SeedRandom(options_.randomSeed);
  g_appActive = 0;

  game_ = std::make_unique<CGame>();
  window_ = CreateMainWindow(*game_);
  // Comes before the window is tested, so a box shown by a failed start still reaches the trace.
  TraceChanges();
  if (!window_) {
    if (error) *error = "the game did not start in " + options_.gameFolder;
    return false;
  }
  LoadAcceleratorResource(kMainAcceleratorsId, accelerators_);
  window_->Send(host::WM_ACTIVATEAPP, 1);
  CGame& game = *game_;
  // A negative speed keeps the game's setting; larger values are capped, so 12 becomes 9.
  if (options_.messageSpeed >= 0) game.Settings.text.messageSpeed = static_cast<uint8_t>(std::min(options_.messageSpeed, 9));
  // Frame times count from here, so time spent on starting doesn't make the first frames late.
  startMs_ = clock_.NowMs();
  if (options_.fromLogo) {
    Note("start logo");
    return true;
  }

  // The story starts the way a new game starts it, at the chosen label and without the
  // fade from black (the logo and title are not part of a run).
  game.ResetGameState();
  game.StartMode = options_.startMode;
  game.Screen.UnregisterWindowButtons(&game.InputState);
  game.Screen.ReleaseAll(&game.InputState);
  game.MenuMasks = MenuMasksRecord{};
  if (!game.Script.JumpToLabel(options_.label)) {
    if (error) *error = "the script has no label " + std::to_string(options_.label);
    return false;
  }
  // Labels at or beyond kLabelCount have no flag, and writing one would run past the table.
  if (options_.label < kLabelCount) game.LabelFlags[options_.label] = 1;
  game.Screen.ReleaseAll(&game.InputState);
  game.Screen.RebuildBaseScreen(&game.InputState, game.StartMode);
  game.EnableSaveMenu(false);
  game.EnableLoadMenu(false);
  game.EnableSkipMenu(false);
  game.EnableHideMenu(false);
  game.EnableStartOverMenu(false);
  game.EnableTitleMenu(true);
  game.SetDefaultHeroNames();
  game.FetchNextOpcode();
  Note("start label " + std::to_string(options_.label) + " mode " + std::to_string(options_.startMode));
  return true;
}

bool CHeadlessPlayer::Running() const { return window_ && window_->IsAlive() && !quit_; }

// May be called repeatedly. The stable sort keeps events of one frame in the order they were
// given, so a button's down stays ahead of its up.
void CHeadlessPlayer::Schedule(const InputScript& script) {
  pending_.insert(pending_.end(), script.events.begin(), script.events.end());
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

bool CHeadlessPlayer::StepFrame() {
  if (!Running()) return false;
  // The due time comes from the start and the frame number, not from the previous frame, so delays
  // don't add up: frame 10 is due 10 * kFrameMs after the start.
  clock_.SleepUntil(startMs_ + frame_ * kFrameMs);
  std::vector<InputEvent> shots;
  size_t taken = 0;
  // Events for frames already past are taken too, so a late Schedule call loses nothing.
  while (taken < pending_.size() && pending_[taken].frame <= frame_) {
    const InputEvent& e = pending_[taken++];
    // Pictures wait until the step is done, so they show the result of this frame's input.
    if (e.kind == InputKind::Shot) {
      shots.push_back(e);
    } else {
      ApplyInput(e);
    }
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
  try {
    DispatchQueued();
    // Asked again because a dispatched message may have quit the game or destroyed the window.
    if (Running()) IdleStep(*game_, window_);
  } catch (const std::exception& e) {
    EndOnException(e);
  }
  TraceChanges();
  for (const InputEvent& shot : shots) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04u.png", frame_);
    std::string path = shot.file.empty() ? name : shot.file;
    // Only a bare name goes into the shot folder. Without a name, frame 42 gives frame-0042.png
    // there.
    if (path.find('/') == std::string::npos) path = options_.shotFolder + "/" + path;
    Note(WritePicture(path) ? "shot " + path : "shot failed " + path);
  }
  ++frame_;
  return Running();
}

// The frame in which the game ends is counted too, so a result below n means it ended early.
uint32_t CHeadlessPlayer::RunFrames(uint32_t n) {
  uint32_t ran = 0;
  for (; ran < n && Running(); ++ran) StepFrame();
  return ran;
}

// Changes the raw state at once, but posts window messages instead of sending them; DispatchQueued
// handles them later in the same frame.
void CHeadlessPlayer::ApplyInput(const InputEvent& e) {
  host::RawInput& raw = host::GetRawInput();
  switch (e.kind) {
    case InputKind::Move:
      raw.mouseX = e.x;
      raw.mouseY = e.y;
      break;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp: {
      const bool down = e.kind == InputKind::ButtonDown;
      raw.mouseX = e.x;
      raw.mouseY = e.y;
      raw.mouseButtons[e.button & 3] = down ? 0x80 : 0;
      // Only the left button has window messages, as on the desktop.
      if (e.button == 0) window_->Post(down ? host::WM_LBUTTONDOWN : host::WM_LBUTTONUP);
      Note(std::string(e.button ? "right" : "left") + (down ? " down " : " up ") + std::to_string(e.x) + " " +
           std::to_string(e.y));
      break;
    }
    case InputKind::KeyDown:
    case InputKind::KeyUp:
      PostKey(e.scan, e.kind == InputKind::KeyDown);
      Note(std::string(e.kind == InputKind::KeyDown ? "key down " : "key up ") + std::to_string(e.scan));
      break;
    case InputKind::SaveSlot:
    case InputKind::LoadSlot: {
      const bool save = e.kind == InputKind::SaveSlot;
      // The last value tells the two apart: 0 saves, 1 loads.
      window_->Post(WM_SAVELOAD_SLOT, e.slot, save ? 0 : 1);
      Note(std::string(save ? "save " : "load ") + std::to_string(e.slot));
      break;
    }
    case InputKind::Answer:
      // Queued ahead, so the answer has to be scheduled before the box that needs it appears.
      host::GetHeadlessBackend().boxAnswers.push_back(e.answer);
      Note("answer " + BoxAnswerName(e.answer));
      break;
    case InputKind::Shot:
      break;
  }
}

void CHeadlessPlayer::PostKey(uint32_t scan, bool down) {
  host::RawInput& raw = host::GetRawInput();
  // The modifiers are those held before this key changes, as the desktop reports them.
  uint32_t mods = 0;
  if (Held(raw, 42, 54)) mods |= host::kModShift;
  if (Held(raw, 29, 157)) mods |= host::kModControl;
  if (Held(raw, 56, 184)) mods |= host::kModAlt;
  // The raw state changes even for keys that return below without a message. The mask keeps the
  // index within 0 to 255.
  raw.keys[scan & 0xFF] = down ? 0x80 : 0;
  const uint32_t vk = VirtualKeyOfScan(scan);
  // F10 and Alt+F belong to the menu bar, as on the desktop.
  if (vk == 0 || vk == host::VK_F10 || (mods == host::kModAlt && vk == 'F')) return;
  host::Msg msg;
  msg.window = window_;
  // Another key pressed with Alt held is a system key; Alt itself is left out, so its release is
  // sent as a plain WM_KEYUP.
  const bool alt = (mods & host::kModAlt) != 0 && vk != host::VK_MENU;
  if (down) {
    msg.message = alt ? static_cast<uint32_t>(host::WM_SYSKEYDOWN) : static_cast<uint32_t>(host::WM_KEYDOWN);
  } else {
    msg.message = alt ? static_cast<uint32_t>(host::WM_SYSKEYUP) : static_cast<uint32_t>(host::WM_KEYUP);
  }
  msg.wParam = vk;
  msg.modifiers = mods;
  window_->Post(msg);
}

// Runs until the queue is empty, so messages posted by a handler are still dealt with in this
// frame. A quit stops it and leaves the rest unread.
void CHeadlessPlayer::DispatchQueued() {
  host::Msg msg;
  while (!quit_ && host::PeekMessage(msg, true)) {
    if (msg.message == host::WM_QUIT) {
      quit_ = true;
      TraceChanges();  // the box that agreed comes before the quit
      Note("quit");
      break;
    }
    // Looked up for each message, since the one before may have destroyed the window.
    host::Window* target = window_ && window_->IsAlive() ? window_ : nullptr;
    // This match only writes the trace line; TranslateAccelerator below does the work, and what it
    // doesn't take is dispatched.
    if (const host::Accelerator* acc = target ? host::MatchAccelerator(accelerators_, msg) : nullptr) {
      Note("command " + std::to_string(acc->command));
    }
    if (!host::TranslateAccelerator(target, accelerators_, msg)) host::DispatchMessage(msg);
  }
}

// Compares the game with what was last seen and notes the differences. Boxes, sounds and the
// backlog are lists with a counter, so several new entries in one frame each get a line. Label and
// state are single values, and changes between two calls show only as the last one.
void CHeadlessPlayer::TraceChanges() {
  const host::HeadlessBackend& backend = host::GetHeadlessBackend();
  // Boxes come before the test for a game because they belong to the backend.
  for (; boxesSeen_ < backend.boxes.size(); ++boxesSeen_) {
    const host::HeadlessBackend::Box& box = backend.boxes[boxesSeen_];
    Note("box " + Text(box.text) + " " + Text(box.caption));
  }
  if (!game_) return;
  // The label the script last jumped to (a call, a return, a branch).
  const uint32_t label = game_->Script.CurrentLabel();
  if (label != lastLabel_) {
    lastLabel_ = label;
    Note("label " + std::to_string(label));
  }
  const std::string state = StateName(*game_);
  if (state != lastState_) {
    lastState_ = state;
    Note("state " + state);
  }
  const uint64_t plays = game_->SoundManager.GetSystemSoundPlays();
  // Play numbers count up from the first sound; one without a name is noted as "?".
  for (; soundsSeen_ < plays; ++soundsSeen_) {
    const std::string name = game_->SoundManager.GetSystemSoundName(soundsSeen_);
    Note("sound " + (name.empty() ? std::string("?") : Text(name)));
  }
  for (; backlogSeen_ < game_->Backlog.size(); ++backlogSeen_) {
    const BacklogRecord& r = game_->Backlog[backlogSeen_];
    Note("backlog speaker=" + Text(r.speaker) + " text=" + Text(r.text) + " voice=" + Text(r.voiceName) +
         " name=" + Text(r.speakerName));
  }
}

// Every line begins with the frame number, as in "12 label 3", which lets a trace be matched with
// the script's frames.
void CHeadlessPlayer::Note(const std::string& line) { trace_.push_back(std::to_string(frame_) + " " + line); }

const uint32_t* CHeadlessPlayer::Pixels() const { return window_ ? window_->Pixels() : nullptr; }

// Without a window there is nothing to write, and the result is false.
bool CHeadlessPlayer::WritePicture(const std::string& path) const {
  return window_ && host::WritePng(path, window_->Pixels(), host::Window::kClientWidth, host::Window::kClientHeight,
                                   false);
}

}  // namespace player
