#pragma once
// The sample game's pictures, sounds and movie with a story of the test's own (assembler
// text, label 0), on the headless player. Unlike StoryGame's, the input here is scheduled
// for the next frame and Frames runs it: so a test sees each frame the input reaches.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "game/Game.h"
#include "platform/SaveSlotFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/StoryGame.h"
#include "tools/player/HeadlessPlayer.h"

namespace testing_support {

// The flag the stories below set once they went on past the state under test.
constexpr uint32_t kResumedFlag = 10;
inline const std::string kResumeMark = "Push 1\nPopFlag 10\n";
// A save point that builds the save image, so that a save after it writes its slot.
inline const std::string kSavePointMark = "SavePoint 1, entry, 1\n";

// The story's file, written before the game that plays it starts.
struct StoryFile {
  explicit StoryFile(const std::string& body) : path(folder.File("story.txt")) {
    std::ofstream(path) << "version \"test\"\nlabel 0 start\n" << body;
  }
  TempFolder folder;
  std::string path;
};

class ScriptedRun : private StoryFile, public StoryGame {
 public:
  explicit ScriptedRun(const std::string& body, int speed = 0, uint32_t startMode = 1)
      : StoryFile(body), StoryGame(Options(path, speed, startMode)) {}
  bool In(StateHandler state) { return State() == state; }
  bool Resumed() { return Game().NormalFlags[kResumedFlag] == 1; }
  uint32_t Frame() { return Run().FrameNumber(); }
  // The autosave slot's file was written in this run's folder.
  bool Autosaved() { return SlotFileExists(Game().Settings.saveDialog.autosaveSlot, Game().StartMode); }

  // Frames until the story went on past its mark, at most limit; the number run.
  uint32_t FramesUntilResumed(uint32_t limit = 400) {
    uint32_t n = 0;
    while (n < limit && !Resumed() && Run().StepFrame()) ++n;
    return n;
  }
  void Schedule(const player::InputScript& input) { Run().Schedule(input); }
  void Click(int32_t x, int32_t y) { Schedule(player::InputScript().Click(Frame(), x, y)); }
  void Press(int32_t x, int32_t y) { Schedule(Mouse(player::InputKind::ButtonDown, x, y)); }
  void Release(int32_t x, int32_t y) { Schedule(Mouse(player::InputKind::ButtonUp, x, y)); }
  void Move(int32_t x, int32_t y) { Schedule(Mouse(player::InputKind::Move, x, y)); }
  void Key(const char* key) { Schedule(player::InputScript().Key(Frame(), player::KeyScanCode(key))); }
  void HoldCtrl(uint32_t frames) { Schedule(player::InputScript().Hold(Frame(), player::KeyScanCode("ctrl"), frames)); }

 private:
  static player::PlayerOptions Options(const std::string& story, int speed, uint32_t startMode) {
    player::PlayerOptions options = StoryOptions(speed, "");
    options.scriptSource = story;
    options.startMode = startMode;
    return options;
  }
  player::InputScript Mouse(player::InputKind kind, int32_t x, int32_t y) {
    player::InputEvent e;
    e.frame = Frame();
    e.kind = kind;
    e.x = x;
    e.y = y;
    player::InputScript s;
    s.Add(e);
    return s;
  }
};

}  // namespace testing_support
