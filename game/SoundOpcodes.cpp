// The instructions that name the music, the sound effects and the voice of the next
// message.
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/ScriptArgs.h"

bool CGame::Op_PlayBgm(host::Window* window) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (TakeExecFlag()) {
    // Numbers outside the music table leave the music that plays alone.
    const std::string path = MusicTablePath(ScriptAtoi(ArgAt(args, 0)));
    if (!path.empty()) {
      ShowDebugMusic(path);
      SoundManager.PlayBGM(window, path, 1, 1);
    }
  }
  return ContinueScript();
}

bool CGame::Op_StopBgm(host::Window*) {
  if (TakeExecFlag()) {
    ShowDebugMusic("");
    SoundManager.StopBGM(1);
  }
  return ContinueScript();
}

bool CGame::Op_PlaySe(host::Window*) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (TakeExecFlag() && !IsSkipping()) SoundManager.PlaySE(ArgAt(args, 0));
  return ContinueScript();
}

bool CGame::Op_PrepareVoice(host::Window*) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (TakeExecFlag()) {
    ShowDebugVoice(ArgAt(args, 0));
    // The next message plays it.
    SoundManager.LoadVoice(ArgAt(args, 0));
    if (args.size() > 2) SoundManager.SetSpeaker(args[1]);
  }
  return ContinueScript();
}
