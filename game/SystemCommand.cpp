// The system command: its first argument picks the text area, the voice chosen by a flag,
// the chapter comment, the end of a scene replay, the message window's design or a movie.
#include <algorithm>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/ScriptArgs.h"

namespace {

enum SystemSub : int32_t {
  SUB_TEXT_AREA = 0,
  SUB_MESSAGE_WINDOW = 1,
  SUB_VOICE_BY_FLAG = 10,
  SUB_CHAPTER_COMMENT = 11,
  SUB_END_REPLAY = 13,
  SUB_WINDOW_DESIGN = 14,
  SUB_MOVIE = 15,
};

constexpr uint32_t kVoiceChoiceFlag = 20;
constexpr uint32_t kWindowDesignFlag = 1000;

uint32_t Byte(const std::string& text) { return static_cast<uint32_t>(ScriptAtoi(text)) & 0xFFu; }

// A corner of the text area: far beyond the screen is as good as far, and the area's
// width and height must stay numbers.
int32_t Corner(const std::string& text) {
  constexpr int32_t kFar = 1 << 15;
  return std::clamp(ScriptAtoi(text), -kFar, kFar);
}

}  // namespace

bool CGame::Op_SystemCommand(host::Window* window) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (!TakeExecFlag() || args.empty()) return ContinueScript();
  const size_t n = args.size();
  switch (ScriptAtoi(args[0])) {
    case SUB_TEXT_AREA:
      // The rectangle and the colour's red, green, blue and alpha.
      if (n == 9) {
        WindowShown = 0;
        MessageMode = 1;
        JoinMode = 3;
        TextAreaRect = RECT{Corner(args[1]), Corner(args[2]), Corner(args[3]), Corner(args[4])};
        TextAreaColor = Byte(args[8]) << 24 | Byte(args[5]) << 16 | Byte(args[6]) << 8 | Byte(args[7]);
        Screen.SetTextArea(window, TextAreaRect.left, TextAreaRect.top, TextAreaRect.right, TextAreaRect.bottom,
                           TextAreaColor, &InputState);
      }
      break;
    case SUB_MESSAGE_WINDOW:
      MessageMode = 0;
      Screen.EndTextArea();
      break;
    case SUB_VOICE_BY_FLAG: {
      const std::string& voice = NormalFlags[kVoiceChoiceFlag] == 0 ? ArgAt(args, 1) : ArgAt(args, 2);
      ShowDebugVoice(voice);
      SoundManager.LoadVoice(voice);
      if (n == 4) SoundManager.SetSpeaker(args[3]);
      break;
    }
    case SUB_CHAPTER_COMMENT:
      ChapterComment = ArgAt(args, 1);
      break;
    case SUB_END_REPLAY:
      // Outside a replay there is nothing to end. The script does not go on: the replay
      // list takes over.
      if (ReplayMode != 1) break;
      SoundManager.StopBGM(1);
      ResetGameState();
      EnterReplayList(window);
      return false;
    case SUB_WINDOW_DESIGN:
      if (n == 2) {
        // A design outside 0..2 keeps the window as it is.
        NormalFlags[kWindowDesignFlag] = ScriptAtoi(args[1]);
        Screen.ReleaseMessageWindow(&InputState);
        Screen.LoadMessageWindow(static_cast<uint32_t>(NormalFlags[kWindowDesignFlag]));
      }
      break;
    case SUB_MOVIE:
      // A movie that cannot start is passed over.
      if (n == 2 && PlayMovie(window, args[1])) return false;
      break;
    default:
      break;
  }
  return ContinueScript();
}
