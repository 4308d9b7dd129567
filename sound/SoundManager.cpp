/*
 * Plays music, voices, effects and system sounds through a channel for each kind, over one
 * DirectSound object. A play fades the old sound, loads the new one from its archive or, for
 * music, a loose file, and starts it unless the settings mute it; a muted sound still counts as
 * success. A voice can also be played in steps: LoadVoice, SetSpeaker, PlayPreparedVoice. With
 * voice settings present, the speaker picks currentGroup_, which decides both the voice's volume
 * and its muting.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <cstdio>

#include "records/SettingsRecords.h"
#include "sound/DirectSound.h"

const char kVoiceArchive[] = "SoundData/voice_b.vbd";
const char kSeArchive[] = "SoundData/SE_b.vbd";
const char kSystemArchive[] = "SoundData/System_b.vbd";

namespace {

constexpr int32_t kMusicTableFirst = 1;
constexpr int32_t kMusicTableLast = 32;
constexpr int32_t kSystemSoundCount = 11;
// Settings volumes are -100..0; a channel takes hundredths of a decibel.
constexpr int32_t kVolumeUnit = 50;

// Multiplied by kVolumeUnit, the range becomes -5000..0, or -50 dB to 0 dB: a setting of -20 gives
// -1000, that is -10 dB.
int32_t ClampSetting(int32_t value) { return std::clamp(value, -100, 0); }

}  // namespace

std::string MusicTablePath(int32_t number) {
  // An empty path marks a number outside the table; 7 gives BGM/M_07.dat.
  if (number < kMusicTableFirst || number > kMusicTableLast) return std::string();
  char path[16];
  std::snprintf(path, sizeof path, "BGM/M_%02d.dat", static_cast<int>(number));
  return path;
}

bool IsMusicName(const std::string& path) {
  if (path == "BGM/M01.dat" || path == "BGM/M55.dat") return true;
  for (int32_t n = kMusicTableFirst; n <= kMusicTableLast; ++n) {
    if (path == MusicTablePath(n)) return true;
  }
  return false;
}

CSoundManager::CSoundManager() = default;

CSoundManager::~CSoundManager() = default;

// Without a device this is null, and CSoundChannel::Load then refuses DirectSound mode.
IDirectSound* CSoundManager::Object() const { return device_ ? device_->GetDirectSound() : nullptr; }

void CSoundManager::ClearVoiceNames() {
  voiceName_.clear();
  speakerName_.clear();
  speakerId_ = -1;
}

bool CSoundManager::Init(host::Window*, CDirectSound* device, VoiceSettingsRec* voiceSettings,
                         SoundSettingsRec* soundSettings) {
  device_ = device;
  voiceSettings_ = voiceSettings;
  soundSettings_ = soundSettings;
  bgmPath_.clear();
  seName_.clear();
  ClearVoiceNames();
  const bool silent = silent_.LoadZeroSoundData(Object());
  // A stream without a source refuses to start, so this loop never runs.
  silent_.PlayLoop();
  return silent;
}

// Loads sys_001 to sys_011 one after another into the same channel: what stays is their encoded
// bytes in its cache, so later plays need not read them from the archive. A name that fails to
// load is passed over.
bool CSoundManager::PreloadSystemSounds() {
  for (int32_t n = 1; n <= kSystemSoundCount; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "sys_%03d", static_cast<int>(n));
    LoadSystemSound(name);
  }
  return true;
}

bool CSoundManager::LoadSystemSound(const std::string& name) {
  return system_.Load(name, kSystemArchive, 1, CHANNEL_MODE_DIRECTSOUND, Object());
}

bool CSoundManager::PlayBGM(host::Window*, const std::string& path, uint8_t loop, uint8_t force) {
  if (!device_) return false;
  if (!force && path == bgmPath_ && bgm_.IsPlaying()) return true;
  // Leaves the channel in the fading state, so that Load fades too rather than calling Stop.
  bgm_.FadeOut();
  // Only the game's own music is opened, whatever a save file names; another name ends
  // the music as a file that cannot be loaded does.
  bool loaded = false;
  if (IsMusicName(path)) {
    loaded = bgm_.Load(path, std::string(), 0, CHANNEL_MODE_DIRECTSOUND, Object());
  } else {
    bgm_.Stop();
  }
  if (!loaded) {
    bgmPath_.clear();
    return false;
  }
  if (!soundSettings_ || !soundSettings_->bgmOff) {
    if (loop) {
      bgm_.PlayLoop();
    } else {
      bgm_.Play();
    }
  }
  // Kept even when music is off and nothing was started.
  bgmPath_ = path;
  return true;
}

bool CSoundManager::PlaySE(const std::string& name) {
  if (!device_) return false;
  se_.FadeOut();
  seName_ = name;
  if (!se_.Load(name, kSeArchive, 0, CHANNEL_MODE_DIRECTSOUND, Object())) {
    seName_.clear();
    return false;
  }
  if (soundSettings_ && soundSettings_->seOff) return true;
  se_.Play();
  return true;
}

bool CSoundManager::PlaySystemSound(const std::string& name) {
  if (!device_) return false;
  system_.FadeOut();
  if (!system_.Load(name, kSystemArchive, 1, CHANNEL_MODE_DIRECTSOUND, Object())) return false;
  // A ring of the latest names: once kKeptSystemSounds are held, a new play overwrites the oldest.
  systemNames_[systemPlays_++ % kKeptSystemSounds] = name;
  if (soundSettings_ && soundSettings_->seOff) return true;
  system_.Play();
  return true;
}

bool CSoundManager::LoadVoice(const std::string& name) {
  if (!device_) return false;
  voice_.FadeOut();
  // Empties the speaker so that SetSpeaker accepts one for the new voice.
  speakerName_.clear();
  voiceName_ = name;
  if (!voice_.Load(name, kVoiceArchive, 0, CHANNEL_MODE_DIRECTSOUND, Object())) {
    voiceName_.clear();
    return false;
  }
  return true;
}

bool CSoundManager::SetSpeaker(const std::string& name) {
  // The first name given holds until it is cleared; later ones are refused.
  if (!speakerName_.empty() || name.empty()) return false;
  speakerName_ = name;
  return true;
}

bool CSoundManager::VoiceSuppressed() const {
  // A group outside the range mutes nothing by itself; voiceOff still does.
  if (voiceSettings_ && currentGroup_ >= 0 && currentGroup_ < kSpeakerGroupCount &&
      voiceSettings_->speakerOn[currentGroup_] == 0) {
    return true;
  }
  return soundSettings_ && soundSettings_->voiceOff;
}

bool CSoundManager::PlayPreparedVoice() {
  if (!device_) return false;
  if (voiceName_.empty()) {
    speakerName_.clear();
    return false;
  }
  // Must come before VoiceSuppressed, which reads the currentGroup_ chosen here.
  SetVoiceVolumeBySpeaker(speakerName_);
  if (VoiceSuppressed()) return true;
  voice_.Play();
  return true;
}

bool CSoundManager::PlayVoiceWithSpeaker(const std::string& voice, const std::string& speaker) {
  if (!device_) return false;
  voice_.FadeOut();
  if (!voice_.Load(voice, kVoiceArchive, 0, CHANNEL_MODE_DIRECTSOUND, Object())) return false;
  SetVoiceVolumeBySpeaker(speaker);
  if (VoiceSuppressed()) return true;
  voice_.Play();
  return true;
}

void CSoundManager::SetVoiceVolumeBySpeaker(const std::string& name) {
  if (!voiceSettings_) return;
  currentGroup_ = FindSpeakerGroup(speakerTable_ ? *speakerTable_ : DefaultSpeakerVoiceTable(), name);
  ApplyVoiceVolume();
}

// The speaker's percentage scales the master, and the result becomes an attenuation: 50 % of 80 is
// 40, and (40 - 100) * 50 gives -3000. Needs voiceSettings_ and a currentGroup_ that indexes
// speakerVolume.
void CSoundManager::ApplyVoiceVolume() {
  const int32_t percent = std::clamp(voiceSettings_->speakerVolume[currentGroup_], 0, 100);
  // In double precision, in this order, truncated toward zero: (70 %, 90) gives -1849.
  const double level = percent * 0.01 * voiceMasterPercent_;
  voice_.SetVolume(static_cast<int32_t>((level - 100) * kVolumeUnit));
}

void CSoundManager::StopBGM(uint8_t forget) {
  bgm_.Stop();
  if (forget == 1) bgmPath_.clear();
}

// Only forget == 1 drops the names. False means that the voice channel has no mode yet, not that
// nothing was playing.
bool CSoundManager::StopVoice(uint8_t forget) {
  if (forget == 1) ClearVoiceNames();
  return voice_.Stop();
}

bool CSoundManager::StopSE(uint8_t forget) {
  if (forget == 1) seName_.clear();
  return se_.Stop();
}

bool CSoundManager::StopVoiceAndSE() {
  ClearVoiceNames();
  seName_.clear();
  voice_.Stop();
  return se_.Stop();
}

// The result is that of the system channel alone.
bool CSoundManager::StopAll() {
  bgmPath_.clear();
  ClearVoiceNames();
  seName_.clear();
  bgm_.Stop();
  voice_.Stop();
  se_.Stop();
  return system_.Stop();
}

void CSoundManager::ForgetVoice() { ClearVoiceNames(); }

bool CSoundManager::StopSystemSound() { return system_.Stop(); }

void CSoundManager::SetBGMVolume(int32_t value) { bgm_.SetVolume(ClampSetting(value) * kVolumeUnit); }

void CSoundManager::SetVoiceVolume(int32_t value) {
  value = ClampSetting(value);
  // The setting becomes the master percentage: -30 gives 70.
  voiceMasterPercent_ = value < 0 ? 100 + value : 100;
  // Without a chosen group the new master waits for the next SetVoiceVolumeBySpeaker.
  if (voiceSettings_ && currentGroup_ >= 0) ApplyVoiceVolume();
}

// Also sets the system sounds' level, so a SetSystemVolume of their own must come after this call.
void CSoundManager::SetSEVolume(int32_t value) {
  SetSystemVolume(value);
  se_.SetVolume(ClampSetting(value) * kVolumeUnit);
}

void CSoundManager::SetSystemVolume(int32_t value) { system_.SetVolume(ClampSetting(value) * kVolumeUnit); }
