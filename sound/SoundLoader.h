#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ArchiveIndexReader.h"
#include "platform/BinaryFile.h"
#include "platform/Buffer.h"
#include "sound/OggFile.h"
#include "sound/OggMemory.h"
#include "sound/SoundArchiveLookup.h"
#include "sound/SoundTypes.h"
#include "sound/WaveFile.h"

// The ten bytes a sound archive starts with (the last one a space).
constexpr char kSoundArchiveMagic[] = "SOUNDDATE ";
constexpr uint32_t kSoundArchiveMagicSize = 10;
constexpr uint32_t kSoundArchiveHeaderSize = 14;      // magic and entry count
constexpr uint32_t kSoundArchiveRecordHeaderSize = 8;  // data offset and name length

struct SoundArchiveEntry {
  std::string name;  // the stored bytes
  uint32_t dataOffset = 0;
};

// Reads a "SOUNDDATE " index from a whole archive image in memory: the same checks as
// the loader (every offset in order, inside the file and behind the index). False and
// an empty index when anything is out of place.
bool ParseSoundArchiveIndex(const uint8_t* data, uint32_t size, std::vector<SoundArchiveEntry>* index);
// The same through a reader of the whole archive (an open file or its image in memory).
bool ParseSoundArchiveIndex(CArchiveReader& in, std::vector<SoundArchiveEntry>* index);

// The sound source of one channel: one sound at a time from a loose file, from memory or
// from a sound archive; WAV or Ogg Vorbis by content. Keeps an optional memory cache of
// whole encoded sounds.
class CSoundLoader {
 public:
  CSoundLoader();
  virtual ~CSoundLoader();
  CSoundLoader(const CSoundLoader&) = delete;
  CSoundLoader& operator=(const CSoundLoader&) = delete;

  bool LoadSound(const std::string& path);
  // The bytes must stay in place while the sound is used.
  bool LoadSound(const uint8_t* data, int32_t size);
  bool LoadSoundCached(const std::string& path, uint8_t cache);
  bool OpenSoundArchive(const std::string& path);
  bool LoadSoundFromArchive(const std::string& archive, const std::string& name, uint8_t cache);
  // The first entry whose stored name begins with name.
  bool FindArchiveEntry(const std::string& name, uint32_t* offset, uint32_t* size) const;

  const WAVEFORMATEX* GetWAVEFORMATEX();
  uint32_t DataSize();
  SoundReadResult ReadData(uint8_t* buffer, uint32_t bytes, uint32_t* received);
  void Rewind();
  void Reset();
  bool ClearCache();
  void SetError(const std::string& textSjis);

  SoundSourceKind GetKind() const { return kind_; }
  const std::string& GetErrorText() const { return errorHistory_; }
  uint32_t GetEntryCount() const { return entryCount_; }
  // Entries read from archives so far (a cached sound is read once).
  uint32_t GetEntryReads() const { return entryReads_; }

 private:
  bool LoadEntryFromArchive(const std::string& archive, const std::string& name, uint8_t cache);
  bool ReadEntry(uint32_t offset, uint32_t size, CBuffer<uint8_t>* into);
  bool LoadFromBuffer(const CBuffer<uint8_t>& buffer);
  void DropIndex();

  std::string fileName_;
  SoundSourceKind kind_ = SOUND_SOURCE_NONE;
  CBinaryFile file_;
  CBuffer<uint8_t> readBuffer_;
  CWaveFile wave_;
  COggFile oggFile_;
  COggMemory oggMemory_;
  std::map<std::string, uint32_t> cache_;  // key -> blob number (1-based)
  std::vector<CBuffer<uint8_t>> blobs_;
  std::vector<SoundArchiveEntry> index_;
  CSoundArchiveLookup lookup_;  // over index_
  uint32_t entryCount_ = 0;
  std::string indexPath_;  // the archive the index belongs to
  uint32_t archiveSize_ = 0;
  uint32_t entryReads_ = 0;
  std::string errorHistory_;
  uint8_t errorFlag_ = 0;
};
