/*
 * Binds one encoded sound at a time to a WAV or Ogg decoder and serves its format, size and PCM to
 * the playback side. Loads by path or archive first drop the old sound, then try the decoders on a
 * loose file, a cached blob or an archive entry; kind_ records which one accepted and steers the
 * later calls. file_ serves both archives and LoadSoundCached, so indexPath_ tells which archive
 * the index describes. Sounds in memory rely on readBuffer_ or a cache blob staying in place.
 */
#include "sound/SoundLoader.h"

#include <limits>

#include "host/Text.h"

CSoundLoader::CSoundLoader() : errorHistory_(SJ("サウンドローダーエラー履歴\n")) {
  Reset();
  ClearCache();
}

CSoundLoader::~CSoundLoader() {
  Reset();
  ClearCache();
}

void CSoundLoader::SetError(const std::string& textSjis) {
  errorFlag_ = 1;
  errorHistory_ += textSjis;
}

bool CSoundLoader::LoadSound(const std::string& path) {
  Reset();
  // Rewind reopens a loose Ogg file by this path.
  fileName_ = path;
  if (wave_.Open(path)) {
    kind_ = SOUND_SOURCE_WAV_FILE;
    return true;
  }
  if (oggFile_.Open(path)) {
    kind_ = SOUND_SOURCE_OGG_FILE;
    return true;
  }
  SetError(SJ("LoadSound : 不明な形式です\n"));
  kind_ = SOUND_SOURCE_NONE;
  return false;
}

bool CSoundLoader::LoadSound(const uint8_t* data, int32_t size) {
  if (!data || size <= 0) return false;
  if (wave_.Open(data, size)) {
    kind_ = SOUND_SOURCE_WAV_MEMORY;
    return true;
  }
  if (oggMemory_.Open(data, static_cast<uint32_t>(size))) {
    kind_ = SOUND_SOURCE_OGG_MEMORY;
    return true;
  }
  SetError(SJ("LoadSound : 不明な形式です\n"));
  kind_ = SOUND_SOURCE_NONE;
  return false;
}

bool CSoundLoader::LoadFromBuffer(const CBuffer<uint8_t>& buffer) {
  // LoadSound takes a signed size: 2147483648 bytes or more would turn negative.
  if (buffer.size > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return false;
  return LoadSound(buffer.data, static_cast<int32_t>(buffer.size));
}

void CSoundLoader::DropIndex() {
  lookup_.Clear();
  index_.clear();
  entryCount_ = 0;
  indexPath_.clear();
  archiveSize_ = 0;
}

bool CSoundLoader::OpenSoundArchive(const std::string& path) {
  DropIndex();
  const uint32_t size = file_.OpenRead(path);
  if (size == CBinaryFile::kFailed) return false;
  CArchiveReader in(file_);
  if (!ParseSoundArchiveIndex(in, &index_)) {
    file_.Close();
    return false;
  }
  // file_ stays open behind the index, as ReadEntry reads the entries from it later.
  lookup_.Build(index_);
  entryCount_ = static_cast<uint32_t>(index_.size());
  indexPath_ = path;
  archiveSize_ = size;
  kind_ = SOUND_SOURCE_ARCHIVE_INDEX;
  return true;
}

bool CSoundLoader::FindArchiveEntry(const std::string& name, uint32_t* offset, uint32_t* size) const {
  const uint32_t i = lookup_.FindFirst(name);
  if (i == CSoundArchiveLookup::kNone) return false;
  // An entry ends where the next begins, the last one at the file's end: offsets 100 and 250 in a
  // 430-byte archive give sizes 150 and 180.
  const uint32_t end = i + 1 < index_.size() ? index_[i + 1].dataOffset : archiveSize_;
  *offset = index_[i].dataOffset;
  *size = end - index_[i].dataOffset;  // offsets were checked to be in order
  return true;
}

bool CSoundLoader::ReadEntry(uint32_t offset, uint32_t size, CBuffer<uint8_t>* into) {
  if (!into->Resize(size)) return false;
  ++entryReads_;
  // A short read would leave bytes the decoder must never see: the entry is read whole.
  return file_.Seek(static_cast<int32_t>(offset), nullptr, FILE_BEGIN) != CBinaryFile::kFailed &&
         file_.Read(into->data, size) == size;
}

bool CSoundLoader::LoadSoundFromArchive(const std::string& archive, const std::string& name, uint8_t cache) {
  // No decoder may go on pointing into a buffer that is about to be replaced; a failed
  // load leaves nothing bound.
  Reset();
  if (LoadEntryFromArchive(archive, name, cache)) return true;
  kind_ = SOUND_SOURCE_NONE;
  return false;
}

bool CSoundLoader::LoadEntryFromArchive(const std::string& archive, const std::string& name, uint8_t cache) {
  // LoadSoundCached may have put another file into file_, so the index is parsed again unless it
  // belongs to the archive now open.
  if (!file_.IsOpen() || file_.GetPath() != archive || indexPath_ != archive) {
    if (!OpenSoundArchive(archive)) return false;
  }
  const std::string key = archive + name;
  auto cached = cache_.find(key);
  if (cached != cache_.end()) return LoadFromBuffer(blobs_[cached->second - 1]);

  readBuffer_.Free();
  uint32_t offset = 0;
  uint32_t size = 0;
  // Equal neighbouring offsets pass the index checks and give size 0, which holds no sound.
  if (!FindArchiveEntry(name, &offset, &size) || size == 0) return false;
  if (cache) {
    // The blob is filled in place and taken back if the read fails, so cache_ names only wholly
    // read entries. Its number is the new count, hence the "- 1" when it is looked up.
    blobs_.emplace_back();
    if (!ReadEntry(offset, size, &blobs_.back())) {
      blobs_.pop_back();
      return false;
    }
    cache_[key] = static_cast<uint32_t>(blobs_.size());
    return LoadFromBuffer(blobs_.back());
  }
  if (!ReadEntry(offset, size, &readBuffer_)) {
    readBuffer_.Free();
    return false;
  }
  return LoadFromBuffer(readBuffer_);
}

bool CSoundLoader::LoadSoundCached(const std::string& path, uint8_t cache) {
  Reset();
  auto cached = cache_.find(path);
  if (cached != cache_.end()) return LoadFromBuffer(blobs_[cached->second - 1]);
  readBuffer_.Free();
  // file_ is about to leave the archive. A cache hit returns above and keeps the index.
  DropIndex();
  const uint32_t size = file_.OpenRead(path);
  if (size == CBinaryFile::kFailed || size == 0) return false;
  if (cache) {
    blobs_.emplace_back();
    if (!ReadEntry(0, size, &blobs_.back())) {
      blobs_.pop_back();
      return false;
    }
    cache_[path] = static_cast<uint32_t>(blobs_.size());
    return LoadFromBuffer(blobs_.back());
  }
  if (!ReadEntry(0, size, &readBuffer_)) return false;
  return LoadFromBuffer(readBuffer_);
}

const WAVEFORMATEX* CSoundLoader::GetWAVEFORMATEX() {
  switch (kind_) {
    case SOUND_SOURCE_WAV_FILE:
    case SOUND_SOURCE_WAV_MEMORY: return wave_.GetFormat();
    case SOUND_SOURCE_OGG_FILE: return oggFile_.GetWAVEFORMATEX();
    case SOUND_SOURCE_OGG_MEMORY: return oggMemory_.GetWAVEFORMATEX();
    case SOUND_SOURCE_NONE: SetError(SJ("GetWAVEFORMATEX : データがセットされていません\n")); return nullptr;
    default: return nullptr;
  }
}

// 0xFFFFFFFF stands for no size; with only an archive index open it comes back without an error
// text.
uint32_t CSoundLoader::DataSize() {
  switch (kind_) {
    case SOUND_SOURCE_WAV_FILE:
    case SOUND_SOURCE_WAV_MEMORY: return wave_.DataSize();
    case SOUND_SOURCE_OGG_FILE: return oggFile_.DataSize();
    case SOUND_SOURCE_OGG_MEMORY: return oggMemory_.DataSize();
    case SOUND_SOURCE_NONE: SetError(SJ("DataSize : データがセットされていません\n")); return 0xFFFFFFFFu;
    default: return 0xFFFFFFFFu;
  }
}

SoundReadResult CSoundLoader::ReadData(uint8_t* buffer, uint32_t bytes, uint32_t* received) {
  *received = 0;
  switch (kind_) {
    case SOUND_SOURCE_WAV_FILE:
    case SOUND_SOURCE_WAV_MEMORY: return wave_.Read(buffer, bytes, received);
    case SOUND_SOURCE_OGG_FILE: return oggFile_.Read(buffer, bytes, received);
    case SOUND_SOURCE_OGG_MEMORY: return oggMemory_.Read(buffer, bytes, received);
    case SOUND_SOURCE_NONE: SetError(SJ("ReadData : データがセットされていません\n")); return SOUND_READ_ERROR;
    default: return SOUND_READ_ERROR;
  }
}

// Only a loose Ogg file is reopened here; an Ogg in memory goes back to its start when
// COggMemory::Read meets the end. If the file will not open again, kind_ becomes SOUND_SOURCE_NONE
// and ReadData reports errors.
void CSoundLoader::Rewind() {
  if (kind_ != SOUND_SOURCE_OGG_FILE) return;
  oggFile_.Close();
  if (!oggFile_.Open(fileName_)) kind_ = SOUND_SOURCE_NONE;
}

// Drops the current sound and the error history, but keeps the cache, the index and file_. The
// decoders close before readBuffer_ is freed, as one may still be bound to it.
void CSoundLoader::Reset() {
  kind_ = SOUND_SOURCE_NONE;
  wave_.Close();
  oggFile_.Close();
  oggMemory_.Close();
  readBuffer_.Free();
  errorHistory_ = SJ("サウンドローダーエラー履歴\n");
  errorFlag_ = 0;
}

// Also frees the blob a cached sound may be bound to, so nothing may read that sound afterwards;
// CSoundChannel::Release shuts down its back ends first.
bool CSoundLoader::ClearCache() {
  cache_.clear();
  blobs_.clear();
  DropIndex();
  return file_.Close();
}
