#pragma once
#include <cstdint>
#include <string>

#include "sound/SoundChannel.h"
#include "sound/SpeakerVoiceTable.h"

class CDirectSound;
struct SoundSettingsRec;
struct VoiceSettingsRec;

namespace host {
class Window;
}

// Archives of the voices, effects and system sounds.
extern const char kVoiceArchive[];
extern const char kSeArchive[];
extern const char kSystemArchive[];

// The music the game may play: the music table ("BGM/M_01.dat" .. "BGM/M_32.dat") and the
// two map tunes. Names read from a save are accepted only from here.
bool IsMusicName(const std::string& path);
// The music table's file for a music number 1..32; empty for any other number.
std::string MusicTablePath(int32_t number);

// The one object through which the game plays sound, always by name: music from loose
// files, voices, effects and system sounds from the three sound archives.
class CSoundManager {
 public:
  CSoundManager();
  ~CSoundManager();
  CSoundManager(const CSoundManager&) = delete;
  CSoundManager& operator=(const CSoundManager&) = delete;

  bool Init(host::Window* window, CDirectSound* device, VoiceSettingsRec* voiceSettings,
            SoundSettingsRec* soundSettings);
  bool PreloadSystemSounds();
  bool LoadSystemSound(const std::string& name);
  bool PlayBGM(host::Window* window, const std::string& path, uint8_t loop, uint8_t force);
  bool PlaySE(const std::string& name);
  bool PlaySystemSound(const std::string& name);
  bool LoadVoice(const std::string& name);
  bool SetSpeaker(const std::string& name);
  bool PlayPreparedVoice();
  bool PlayVoiceWithSpeaker(const std::string& voice, const std::string& speaker);
  void SetVoiceVolumeBySpeaker(const std::string& name);
  void StopBGM(uint8_t forget);
  bool StopVoice(uint8_t forget);
  bool StopSE(uint8_t forget);
  bool StopVoiceAndSE();
  bool StopAll();
  void ForgetVoice();
  bool StopSystemSound();
  // Volumes -100..0 (values outside are clamped).
  void SetBGMVolume(int32_t value);
  void SetVoiceVolume(int32_t value);
  void SetSEVolume(int32_t value);
  void SetSystemVolume(int32_t value);
  void GetBGMName(std::string& out) const { out = bgmPath_; }
  void GetVoiceName(std::string& out) const { out = voiceName_; }
  void GetSpeakerName(std::string& out) const { out = speakerName_; }
  int32_t GetSpeakerId() const { return speakerId_; }

  // The speaker groups searched (the title's table unless a test gives another).
  void SetSpeakerTable(const SpeakerVoiceTable* table) { speakerTable_ = table; }
  int32_t GetSpeakerGroup() const { return currentGroup_; }
  int32_t GetVoiceMasterPercent() const { return voiceMasterPercent_; }
  const std::string& GetSEName() const { return seName_; }
  // System sounds started so far, and the name of start number n (counted from 0) while it
  // is among the last kKeptSystemSounds; empty once it is older.
  static constexpr uint64_t kKeptSystemSounds = 8;
  uint64_t GetSystemSoundPlays() const { return systemPlays_; }
  std::string GetSystemSoundName(uint64_t n) const {
    return n < systemPlays_ && systemPlays_ - n <= kKeptSystemSounds ? systemNames_[n % kKeptSystemSounds] : "";
  }
  CSoundChannel& BgmChannel() { return bgm_; }
  CSoundChannel& VoiceChannel() { return voice_; }
  CSoundChannel& SeChannel() { return se_; }
  CSoundChannel& SystemChannel() { return system_; }
  CSoundChannel& SilentChannel() { return silent_; }

 private:
  IDirectSound* Object() const;
  void ApplyVoiceVolume();
  // The gates of a prepared voice: its group switched off, or voices off.
  bool VoiceSuppressed() const;
  void ClearVoiceNames();

  CDirectSound* device_ = nullptr;
  CSoundChannel bgm_;
  CSoundChannel voice_;
  CSoundChannel se_;
  CSoundChannel system_;
  CSoundChannel silent_;
  std::string bgmPath_;
  std::string voiceName_;
  std::string speakerName_;
  int32_t speakerId_ = -1;
  std::string seName_;
  uint64_t systemPlays_ = 0;
  std::string systemNames_[kKeptSystemSounds];
  VoiceSettingsRec* voiceSettings_ = nullptr;
  SoundSettingsRec* soundSettings_ = nullptr;
  int32_t voiceMasterPercent_ = 0;
  int32_t currentGroup_ = -1;
  const SpeakerVoiceTable* speakerTable_ = nullptr;
};
