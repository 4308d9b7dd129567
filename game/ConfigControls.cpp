// What each control of the config screen does when decided on, and the volume bars
// following the pointer while the press that began on one is held. Every change goes to
// the settings block at once.
#include <string>

#include "game/Game.h"
#include "host/Messages.h"
#include "host/Window.h"
#include "resources/Cast.h"

namespace {

constexpr char kDecideSound[] = "sys_002";
constexpr char kBackSound[] = "sys_003";
constexpr char kSampleEffect[] = "se_091";
constexpr uint32_t kPresetEffectsFirst = 0;
constexpr uint32_t kPresetSpeedFirst = 1;
constexpr uint32_t kPresetCustom = 2;
constexpr uint32_t kPadPage = 4;
constexpr uint32_t kFirstPage = 0;

uint8_t Toggled(uint8_t off) { return off != 0 ? 0 : 1; }

}  // namespace

CGame::ConfigAction CGame::DecideConfigControl(host::Window* window, uint32_t id, bool inGame) {
  if (id >= HIT_CONFIG_PAD) return DecideConfigButton(window, id, inGame);
  TextSettingsRec& text = Settings.text;
  OptionSettingsRec& option = Settings.option;
  SoundSettingsRec& sound = Settings.sound;
  const bool custom = Settings.SettingsSpeedPreset == kPresetCustom;
  switch (id) {
    case HIT_CONFIG_SPEED_FIRST:
      Settings.SettingsSpeedPreset = kPresetSpeedFirst;
      text.messageSpeed = 0;
      text.effectSpeed = 0;
      break;
    case HIT_CONFIG_EFFECTS_FIRST:
      Settings.SettingsSpeedPreset = kPresetEffectsFirst;
      text.messageSpeed = 3;
      text.effectSpeed = 3;
      break;
    case HIT_CONFIG_CUSTOM:
      Settings.SettingsSpeedPreset = kPresetCustom;
      break;
    case HIT_CONFIG_FULL_SCREEN:
    case HIT_CONFIG_WINDOW: {
      const uint8_t wanted = id == HIT_CONFIG_WINDOW ? 1 : 0;
      if ((option.windowMode != 0) != (wanted != 0)) {
        CAppFrame::ToggleScreenMode(window);
        option.windowMode = wanted;
      }
      break;
    }
    case HIT_CONFIG_EFFECT_NORMAL:
    case HIT_CONFIG_EFFECT_FAST:
    case HIT_CONFIG_EFFECT_NONE:
      // A preset decides the speeds: the boxes under its cover are dead.
      if (!custom) return ConfigAction::Stay;
      text.effectSpeed = id == HIT_CONFIG_EFFECT_NORMAL ? 3 : id == HIT_CONFIG_EFFECT_FAST ? 1 : 0;
      break;
    case HIT_CONFIG_SKIP_READ:
      option.skipUnread = 0;
      break;
    case HIT_CONFIG_SKIP_ALL:
      option.skipUnread = 1;
      break;
    case HIT_CONFIG_MESSAGE_NORMAL:
    case HIT_CONFIG_MESSAGE_FAST:
    case HIT_CONFIG_MESSAGE_NO_WAIT:
      if (!custom) return ConfigAction::Stay;
      text.messageSpeed = id == HIT_CONFIG_MESSAGE_NORMAL ? 3 : id == HIT_CONFIG_MESSAGE_FAST ? 1 : 0;
      break;
    case HIT_CONFIG_BGM_ON:
      if (sound.bgmOff == 0) {
        sound.bgmOff = 1;
        SoundManager.StopBGM(0);  // the name stays, to play it again
      } else {
        sound.bgmOff = 0;
        std::string music;
        SoundManager.GetBGMName(music);
        // Nothing was playing: there is nothing to start again.
        if (!music.empty()) SoundManager.PlayBGM(window, music, 1, 1);
      }
      break;
    case HIT_CONFIG_VOICE_ON:
      SoundManager.PlaySystemSound(kDecideSound);
      sound.voiceOff = Toggled(sound.voiceOff);
      return ConfigAction::Stay;
    case HIT_CONFIG_SE_ON:
      SoundManager.PlaySystemSound(kDecideSound);
      sound.seOff = Toggled(sound.seOff);
      return ConfigAction::Stay;
    case HIT_CONFIG_VOICE_BAR: {
      const auto& table = cast::SampleVoiceTable();
      const cast::SampleVoice& sample = table[StartMode < table.size() ? StartMode : 0];
      SoundManager.PlayVoiceWithSpeaker(sample.voice, sample.speaker);
      return ConfigAction::Stay;
    }
    case HIT_CONFIG_SE_BAR:
      SoundManager.PlaySE(kSampleEffect);
      return ConfigAction::Stay;
    default:  // the BGM bar: the music playing is its sample
      return ConfigAction::Stay;
  }
  SoundManager.PlaySystemSound(kDecideSound);
  return ConfigAction::Stay;
}

CGame::ConfigAction CGame::DecideConfigButton(host::Window* window, uint32_t id, bool inGame) {
  switch (id) {
    case HIT_CONFIG_PAD:
      // The pad's page only with a pad to set up.
      if (!InputDevices || !InputDevices->EnumerateJoysticks()) return ConfigAction::Stay;
      SoundManager.PlaySystemSound(kDecideSound);
      InputState.ResetEdges();
      OpenSettingsDialog(window, kPadPage);
      return ConfigAction::Stay;
    case HIT_CONFIG_DETAILED:
      SoundManager.PlaySystemSound(kDecideSound);
      InputState.ResetEdges();
      OpenSettingsDialog(window, kFirstPage);
      return ConfigAction::Stay;
    case HIT_CONFIG_SAVE:
      if (!inGame || !IsMenuItemEnabled(MENU_SAVE)) return ConfigAction::Stay;
      SoundManager.PlaySystemSound(kDecideSound);
      OpenSaveScreenFromConfig(window);
      return ConfigAction::EndFrame;
    case HIT_CONFIG_LOAD:
      if (!IsMenuItemEnabled(MENU_LOAD)) return ConfigAction::Stay;
      SoundManager.PlaySystemSound(kDecideSound);
      if (inGame) {
        OpenLoadScreenFromConfig(window);
      } else {
        OpenLoadScreenFromTitleConfig(window);
      }
      return ConfigAction::EndFrame;
    case HIT_CONFIG_TITLE:
      SoundManager.PlaySystemSound(inGame ? kDecideSound : kBackSound);
      LeaveConfigForTitle(window);
      return ConfigAction::Left;
    case HIT_CONFIG_START_OVER: {
      const bool enabled = IsMenuItemEnabled(MENU_START_OVER);
      if (!inGame || enabled) SoundManager.PlaySystemSound(kDecideSound);
      if (!enabled) return ConfigAction::Stay;
      const StateHandler before = CurrentState;
      StartOver(window, true);
      // Answered no: the page stays. Otherwise the new game has emptied the state and
      // hit-area stacks; the menu state kept for the way back goes with them.
      if (CurrentState == before) return ConfigAction::Stay;
      if (!MenuStateStack.empty()) MenuStateStack.pop_back();
      ConfigGripId = 0;
      return ConfigAction::Left;
    }
    case HIT_CONFIG_END:
      SoundManager.PlaySystemSound(kDecideSound);
      // The close is asked for after this frame, as a click on the window's close box.
      if (window) window->Post(host::WM_CLOSE);
      return ConfigAction::Stay;
    case HIT_CONFIG_GAME:
      if (!inGame) return ConfigAction::Stay;
      SoundManager.PlaySystemSound(kBackSound);
      Screen.CloseConfigScreen(window, &InputState);
      CurrentState = &CGame::StateConfigInGameExit;
      return ConfigAction::EndFrame;
    default:
      return ConfigAction::Stay;
  }
}

void CGame::DragConfigVolume() {
  if (ConfigGripId < HIT_CONFIG_BGM_BAR || ConfigGripId > HIT_CONFIG_SE_BAR) return;
  RECT bar{};
  Screen.GetVolumeBarRect(&bar, ConfigGripId - HIT_CONFIG_BGM_BAR);
  const int32_t x = InputState.GetMouseX();
  int32_t level = 0;
  if (x <= bar.left) {
    level = -100;
  } else if (x >= bar.right) {
    level = 0;
  } else {
    const double along = static_cast<double>(x - bar.left) / static_cast<double>(bar.right - bar.left);
    level = -100 - static_cast<int32_t>(along * -100.0);
  }
  int32_t* volumes[] = {&Settings.sound.bgmVolume, &Settings.sound.voiceVolume, &Settings.sound.seVolume};
  *volumes[ConfigGripId - HIT_CONFIG_BGM_BAR] = level;
}
