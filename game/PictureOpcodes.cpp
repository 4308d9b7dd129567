// The instructions that put pictures into the three slots and take them out, and the
// scene command with its picture change and date eye-catch.
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/ScriptArgs.h"
#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"

namespace {

void SetPictureTexts(DebugTextsRecord& texts, uint8_t slot, const std::string& group, const std::string& name) {
  if (slot > SLOT_EVENT) return;
  texts.pictureGroup[slot] = group;
  texts.pictureName[slot] = name;
}

// The debug window's names follow the slot rules of the screen: a background takes the
// character and event away while an event is up, a character the event.
void ShowPictureTexts(DebugTextsRecord& texts, uint8_t slot, const std::string& group, const std::string& name) {
  if (slot > SLOT_EVENT) return;
  SetPictureTexts(texts, slot, group, name);
  if (slot == SLOT_BACKGROUND && !texts.pictureGroup[SLOT_EVENT].empty()) {
    SetPictureTexts(texts, SLOT_CHARACTER, "", "");
    SetPictureTexts(texts, SLOT_EVENT, "", "");
  } else if (slot == SLOT_CHARACTER) {
    SetPictureTexts(texts, SLOT_EVENT, "", "");
  }
}

}  // namespace

bool CGame::Op_ShowImage(host::Window* window) {
  const uint8_t slot = Script.ReadU8();
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (!TakeExecFlag()) return ContinueScript();

  const std::string& a0 = ArgAt(args, 0);
  const std::string& a1 = ArgAt(args, 1);
  const std::string& a2 = ArgAt(args, 2);
  std::string group;
  std::string name;
  bool show = false;
  if (args.size() == 1 || args.size() == 2) {
    group = a0;
    name = a1;
    show = true;
  } else if (args.size() == 3 && slot == SLOT_CHARACTER) {
    // Name, costume and expression: the group is the character's key.
    MakeCharacterKey(group, a0, a1);
    name = a2;
    show = true;
  } else if (args.size() == 3) {
    ShowScriptError(window, SJ("指定ファイル名不良"), SJ("確認"));
  }
  if (show) LogImageResult(slot, Screen.ShowPicture(group, name, slot), group, name);

  // The extras' lists learn of every picture asked for, shown or not.
  if (slot == SLOT_EVENT) {
    AddSeenEvent(a0, a1);
  } else if (slot == SLOT_CHARACTER) {
    if (args.size() == 3) {
      AddSeenCharacter(group, a2);
    } else {
      AddSeenCharacter(a0, a1);
    }
  }
  if (show && DebugOptions[DEBUG_WINDOW]) {
    ShowPictureTexts(DebugTexts, slot, group, name);
    RefreshDebugNames();
  }
  return ContinueScript();
}

bool CGame::Op_ClearImage(host::Window*) {
  const uint8_t slot = Script.ReadU8();
  const uint8_t colour = Script.ReadU8();
  if (TakeExecFlag()) {
    Screen.ClearPicture(slot, colour);
    if (DebugOptions[DEBUG_WINDOW]) {
      SetPictureTexts(DebugTexts, slot, "", "");
      RefreshDebugNames();
    }
  }
  return ContinueScript();
}

bool CGame::Op_ClearCharacters(host::Window*) {
  if (TakeExecFlag()) {
    Screen.ClearPicture(SLOT_CHARACTER, 0);
    Screen.ClearPicture(SLOT_EVENT, 0);
    SetPictureTexts(DebugTexts, SLOT_CHARACTER, "", "");
    SetPictureTexts(DebugTexts, SLOT_EVENT, "", "");
    // Told at once, not only at the next picture: the window would show the old ones.
    RefreshDebugNames();
  }
  return ContinueScript();
}

bool CGame::Op_SceneCommand(host::Window* window) {
  const uint8_t kind = Script.ReadU8();
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (!TakeExecFlag()) return ContinueScript();
  // The picture change does nothing without arguments; otherwise its state runs it.
  if (kind == 0 && ChangePictures(window, args)) return false;
  if (kind == 1 && ShowDateEyecatch(window, args)) return false;
  return ContinueScript();
}

void CGame::ShowScenePictures(const std::vector<std::string>& args, size_t first) {
  const size_t n = args.size();
  auto clear = [this](uint8_t slot) {
    Screen.ClearPicture(slot, 0);
    SetPictureTexts(DebugTexts, slot, "", "");
  };
  // Background first, first + 1; character first + 2 .. first + 4; event first + 5, first + 6.
  if (n >= first + 2) {
    const std::string& group = args[first];
    const std::string& name = args[first + 1];
    LogImageResult(SLOT_BACKGROUND, Screen.ShowPicture(group, name, SLOT_BACKGROUND), group, name);
    SetPictureTexts(DebugTexts, SLOT_BACKGROUND, group, name);
  } else {
    clear(SLOT_BACKGROUND);
  }
  if (n >= first + 5) {
    std::string key;
    MakeCharacterKey(key, args[first + 2], args[first + 3]);
    const std::string& name = args[first + 4];
    LogImageResult(SLOT_CHARACTER, Screen.ShowPicture(key, name, SLOT_CHARACTER), key, name);
    AddSeenCharacter(key, name);
    SetPictureTexts(DebugTexts, SLOT_CHARACTER, key, name);
  } else {
    clear(SLOT_CHARACTER);
  }
  if (n >= first + 7) {
    const std::string& group = args[first + 5];
    const std::string& name = args[first + 6];
    LogImageResult(SLOT_EVENT, Screen.ShowPicture(group, name, SLOT_EVENT), group, name);
    SetPictureTexts(DebugTexts, SLOT_EVENT, group, name);
  } else {
    clear(SLOT_EVENT);
  }
  RefreshDebugNames();
}

bool CGame::ShowDateEyecatch(host::Window* window, const std::vector<std::string>& args) {
  if (args.size() < 4) {
    ShowScriptError(window, SJ("日付アイキャッチ引数不良"), SJ("calender"));
    return false;
  }
  Screen.ReleaseDateOverlay();
  // The pictures are background a4 a5, character a6 a7 a8, event a9 a10.
  ShowScenePictures(args, 4);
  Screen.ReleaseMessageWindow(&InputState);
  // Wallpapers a0 and a2 with the days a1 and a3.
  Screen.SetupDateEyecatch(args[0], static_cast<uint32_t>(ScriptAtoi(args[1])), args[2],
                           static_cast<uint32_t>(ScriptAtoi(args[3])));
  CurrentState = &CGame::StateDateEyecatchWait;
  PictureWaitSkip = IsSkipping() ? 1 : 0;
  return true;
}
