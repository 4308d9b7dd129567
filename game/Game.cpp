#include "game/Game.h"

#include <cstdio>
#include <cstring>

#include "host/Files.h"
#include "host/Text.h"
#include "host/Window.h"
#include "resources/Cast.h"

namespace {

// A name into a fixed field, cut to fit with its terminator.
void CopyName(char (&field)[32], const std::string& name) {
  const size_t n = name.size() < sizeof(field) - 1 ? name.size() : sizeof(field) - 1;
  std::memcpy(field, name.data(), n);
  field[n] = '\0';
}

}  // namespace

CGame::CGame() = default;

CGame::~CGame() { Shutdown(); }

bool CGame::Init(host::Window* window) { return InitGame(window, width_, height_); }

bool CGame::InitGame(host::Window* window, uint32_t width, uint32_t height) {
  // Without its script the game cannot run; nothing else is set up then.
  if (!LoadScript("skr/script.skr")) return false;
  ReadDebugIni(window);
  InputDevices = &GetInputDevices();
  InputState.Bind(window, InputDevices, RECT{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)},
                  Settings.pad.padCodes);
  CreateVirtualScreen(window, width, height);
  Screen.InitScreen(window, &VirtualScreen, 0);
  SoundManager.Init(window, &GetSoundDevice(), &Settings.voice, &Settings.sound);
  ResetGameState();
  host::CreateFolder("SaveData");
  if (!ReadSystemData("SaveData/System.dat")) SetDefaultSettings();
  // Whatever was saved, the added data is there only when both update archives opened.
  Settings.PersistentFlags[kUpdateArchivesOpenFlag] = Screen.HasUpdateArchives() ? 1 : 0;
  Screen.PersistentFlagsRef = Settings.PersistentFlags;
  ApplyTextSettings(window);
  // Come up in the stored screen mode when the player asked to keep it.
  if (Settings.option.keepWindowMode && (Settings.option.windowMode == 1) != (GetScreenMode() == SCREEN_WINDOW)) {
    CAppFrame::ToggleScreenMode(window);
  }
  // The system sounds follow the effect volume.
  SoundManager.SetBGMVolume(Settings.sound.bgmVolume);
  SoundManager.SetVoiceVolume(Settings.sound.voiceVolume);
  SoundManager.SetSEVolume(Settings.sound.seVolume);
  SoundManager.SetSystemVolume(Settings.sound.seVolume);
  OpenStoredJoystick(window);
  // Menus: every mask open, the six game items greyed until the story turns them on.
  MenuStateStack.clear();
  MenuMasks = MenuMasksRecord{};
  EnableAllGameMenus(false);
  Settings.option.windowMode = GetScreenMode() == SCREEN_WINDOW ? 1 : 0;
  SoundManager.PreloadSystemSounds();
  SetDefaultHeroNames();
  return true;
}

void CGame::SetDefaultHeroNames() {
  // The hero's default names of the game variant.
  CopyName(HeroSurname, cast::DefaultHeroSurname(StartMode));
  CopyName(HeroGivenName, cast::DefaultHeroGivenName(StartMode));
}

void CGame::EnterFirstState() { InstallInitialState(); }

void CGame::CreateVirtualScreen(host::Window* window, uint32_t width, uint32_t height) {
  VirtualScreen.Release();
  VirtualScreen.Create(window, width, height);
  VirtualScreen.ClearOpaque(0);
}

void CGame::Paint(host::Window* window) {
  // The movie's video covers the window while it is loaded.
  if (MoviePlayer.GetDuration() != 0) return;
  VirtualScreen.BltToWindow(window);
}

void CGame::ResetGameState() {
  ExecFlag = 1;
  MessageMode = 0;
  JoinMode = 0;
  TextAreaRect = RECT{0, 0, 0, 0};
  TextAreaColor = 0;
  Choices.clear();
  Choices.shrink_to_fit();
  MapMoveRec = MapMoveRecord{};
  MapPoints.clear();
  MapPoints.shrink_to_fit();
  ResetScriptState();  // value and call stacks (caller names too), flags, script position
  CurrentState = nullptr;
  StateReturnStack.clear();
  StateReturnStack.shrink_to_fit();
  MessageBuffers.TextSize = 0;
  if (DebugOptions[DEBUG_WINDOW]) {
    for (int slot = 0; slot < 3; ++slot) {
      DebugTexts.pictureGroup[slot].clear();
      DebugTexts.pictureName[slot].clear();
    }
    DebugTexts.preparedVoice.clear();
  }
  TransitionSettings.frames = 0;
  TransitionSettings.masked = 0;
  TransitionSettings.maskName.clear();
  ShakeSettings.direction = 0;
  Backlog.clear();
  Backlog.shrink_to_fit();
  RefreshDebugFlags();
  SkipState.skipMode = 0;
  SkipState.resume = 0;
  ChapterComment.clear();
}

bool CGame::OnClose(host::Window* window) {
  // Written on every close request, whatever the player answers to the question.
  if (!WriteSystemData()) std::fprintf(stderr, "corvanel3: SaveData/System.dat could not be written\n");
  if (!Settings.text.confirmClose) return true;
  InputState.ShowMouseCursor();
  MessageBox.Show(window, kMessageBoxTemplate, &InputState, SJ("終了しますか？"), SJ("確認"));
  return MessageBox.result == MYMB_YES;
}

void CGame::Shutdown() {
  DebugWindow.DestroyWindow();
  InputState.ShowMouseCursor();
}
