// Loading a slot file: the checks, then the reset, every block copied back, the script
// cursor at the saved position and the pictures shown again; the load's states resume.
#include <algorithm>
#include <cstring>
#include <memory>

#include "game/Game.h"
#include "game/SaveFile.h"
#include "records/FixedText.h"

namespace {

constexpr uint8_t kMapMoveSavePoint = 6;
constexpr uint32_t kLoadFadeFrames = 10;
constexpr uint32_t kMessageWindowSetFlag = 1000;
constexpr uint32_t kLastLoadedFlag = 20;
constexpr uint32_t kReplayDoneFlag = 31;

template <typename T, size_t N>
void RestoreCounted(std::vector<T>& to, const T (&from)[N], uint32_t count) {
  to.assign(from, from + std::min<size_t>(count, N));
}

}  // namespace

bool CGame::LoadSaveFile(host::Window* window, const std::string& path) {
  // Read and checked aside: a file that is refused changes nothing of the running game.
  auto loaded = std::make_unique<SaveImageRecord>();
  if (ReadSaveImageFile(path, *loaded) != SaveFileRefusal::None) return false;
  return LoadSaveImage(window, *loaded);
}

bool CGame::LoadSaveImage(host::Window*, SaveImageRecord& image) {
  if (CheckSaveImage(image, Script) != SaveFileRefusal::None) return false;

  Screen.UnregisterWindowButtons(&InputState);
  InputState.ClearHitAreas();
  SoundManager.StopBGM(1);
  SoundManager.StopSE(1);
  SoundManager.StopVoice(1);
  ResetGameState();
  // The bare screen of the loaded game's variant: a save of another variant shares the
  // slot files, and its text and names stand where that variant puts them.
  StartMode = image.startModeAgain;
  Screen.ReleaseAll(&InputState);
  Screen.RebuildBaseScreen(&InputState, StartMode);

  // A save without a new save point in between writes this same image again.
  SaveImage = image;
  ScriptPosition = image.position;
  Script.JumpToLabelEntry(image.position.label, image.position.entry);

  SavePage = image.savePage;
  StartOverMark = image.startOverMark;
  WindowShown = image.windowShown;
  ChapterComment = FixedText(image.chapterComment);
  ValueStack.assign(image.valueStack, image.valueStack + image.valueStackCount);
  std::memcpy(NormalFlags, image.normalFlags, sizeof NormalFlags);
  std::memcpy(LabelFlags, image.labelFlags, sizeof LabelFlags);
  StartPoint = image.startPoint;
  SecondStartValue = image.secondStartValue;
  MessageMode = image.messageMode;
  JoinMode = image.joinMode;
  TextAreaRect = RECT{image.textAreaRect[0], image.textAreaRect[1], image.textAreaRect[2], image.textAreaRect[3]};
  TextAreaColor = image.textAreaColour;
  MessageBuffers = image.messageBuffers;
  RestoreCounted(Choices, image.choices, image.choiceCount);
  MapMoveRec = image.mapMove;
  RestoreCounted(MapPoints, image.mapPoints, image.mapPointCount);
  RestoreCounted(CallStack, image.calls, image.callCount);

  Screen.LoadMessageWindow(static_cast<uint32_t>(NormalFlags[kMessageWindowSetFlag]));
  for (uint8_t slot = SLOT_BACKGROUND; slot <= SLOT_EVENT; ++slot) {
    const PictureSaveRec& picture = image.pictures[slot];
    const bool shown = picture.entryIndex != -1;
    if (shown) {
      Screen.ShowPicture(picture.group, picture.name, slot);
    } else if (slot == SLOT_BACKGROUND && picture.spriteId != -1) {
      Screen.ClearPicture(SLOT_BACKGROUND, picture.flag);  // a colour fill
    } else {
      Screen.ClearPicture(slot, 0);
    }
    if (DebugOptions[DEBUG_WINDOW]) {
      DebugTexts.pictureGroup[slot] = shown ? picture.group : "";
      DebugTexts.pictureName[slot] = shown ? picture.name : "";
    }
  }
  RefreshDebugNames();

  std::memcpy(HeroSurname, image.heroSurname, sizeof HeroSurname);
  std::memcpy(HeroGivenName, image.heroGivenName, sizeof HeroGivenName);
  std::memcpy(Settings.lastHeroSurname, image.heroSurname, sizeof Settings.lastHeroSurname);
  std::memcpy(Settings.lastHeroGivenName, image.heroGivenName, sizeof Settings.lastHeroGivenName);
  Settings.lastFlag20 = static_cast<uint32_t>(NormalFlags[kLastLoadedFlag]);
  ShowDebugPosition();

  if (image.position.kind == kMapMoveSavePoint) {
    // A map move's save point simply goes on with the script after the fade.
    SkipState.resume = 1;
    FadeThen(kLoadFadeFrames, &CGame::Op_Nop);
  } else {
    FadeThen(kLoadFadeFrames, &CGame::StatePostLoadFade);
  }
  MenuMasks = MenuMasksRecord{};
  ReplayMode = 0;
  NormalFlags[kReplayDoneFlag] = 0;
  // The overlays the load leaves behind (a hidden window, an open save or load screen) are
  // never closed: what they kept to restore goes with them.
  MenuStateStack.clear();
  SetMenuItemChecked(MENU_HIDE, false);
  return true;
}
