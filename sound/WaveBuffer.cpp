/*
 * Streams a sound source to a waveOut output through four blocks. SetSoundLoader must come before
 * a play: it opens the output for the source's format and prepares the blocks. Start launches the
 * play thread and fills the blocks while still holding the lock; the thread then polls for a
 * finished block, reads the next piece into staging_, copies it over and queues it again.
 * Functions ending in Locked expect the caller to hold the lock. The thread is joined with the
 * lock released, since it needs the lock to finish.
 */
#include "sound/WaveBuffer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>

#include "host/Text.h"
#include "sound/SoundLoader.h"

namespace {

constexpr double kPollMs = 5;
constexpr double kStopPauseMs = 10;

void ClearHeader(host::WaveHeader& header) {
  header.data = nullptr;
  header.bufferLength = 0;
  header.bytesRecorded = 0;
  header.user = 0;
  header.flags = 0;
  header.loops = 0;
}

// A tenth of a second in whole frames, so that no frame is split across two blocks.
uint32_t BlockSizeFor(const WAVEFORMATEX* format) {
  if (!format || format->blockAlign == 0) return 0;
  // For 11025 Hz, 16-bit mono, 22050 bytes a second give 2205, and the odd byte is dropped to
  // leave 2204. The 0 returned above makes CreateBufferLocked refuse the format.
  const uint32_t bytes = format->avgBytesPerSec / 10;
  return bytes - bytes % format->blockAlign;
}

}  // namespace

CWaveBuffer::CWaveBuffer() : errorHistory_(SJ("CWaveBufferエラー履歴\n")) {
  stopRequested_ = [this] { return stopRequest_.load() != 0; };
  Reset();
}

CWaveBuffer::~CWaveBuffer() { Reset(); }

void CWaveBuffer::SetErrorLocked(const std::string& textSjis) {
  errorFlag_ = 1;
  errorHistory_ += textSjis;
}

void CWaveBuffer::SetError(const std::string& textSjis) {
  CLockGuard guard(*this);
  SetErrorLocked(textSjis);
}

std::string CWaveBuffer::GetErrorText() {
  CLockGuard guard(*this);
  return errorHistory_;
}

std::string CWaveBuffer::GetDeviceErrorText() {
  CLockGuard guard(*this);
  return device_.GetErrorText();
}

uint32_t CWaveBuffer::GetBlockSize() {
  CLockGuard guard(*this);
  return blockSize_;
}

int CWaveBuffer::GetCurrentBlock() {
  CLockGuard guard(*this);
  return current_ ? static_cast<int>(current_ - headers_.data()) : -1;
}

bool CWaveBuffer::IsDeviceOpen() {
  CLockGuard guard(*this);
  return device_.IsOpen();
}

// 8-bit samples are unsigned, with their middle at 0x80; wider ones are signed around 0.
uint8_t CWaveBuffer::SilenceLocked() const { return format_ && format_->bitsPerSample == 8 ? 0x80 : 0; }

bool CWaveBuffer::SetSoundLoader(CSoundLoader* source) {
  if (!source) {
    SetError(SJ("SetSoundLoader : 無効なデータです\n"));
    return false;
  }
  // Done after the null check, so a null call leaves the present sound alone, and before the lock
  // is taken, because Reset joins the play thread.
  Reset();
  CLockGuard guard(*this);
  const WAVEFORMATEX* format = source->GetWAVEFORMATEX();
  // Without an output nothing is bound, so that no play can start a thread.
  if (format && !device_.Open(format, kWaveMapper)) return false;
  source_ = source;
  if (!CreateBufferLocked(format, BlockSizeFor(format))) {
    source_ = nullptr;
    return false;
  }
  return true;
}

bool CWaveBuffer::SetWFEX(const WAVEFORMATEX* format) {
  CLockGuard guard(*this);
  format_ = format;
  return format != nullptr;
}

bool CWaveBuffer::CreateBuffer(const WAVEFORMATEX* format, uint32_t blockSize) {
  CLockGuard guard(*this);
  return CreateBufferLocked(format, blockSize);
}

bool CWaveBuffer::CreateBufferLocked(const WAVEFORMATEX* format, uint32_t blockSize) {
  // Only the pointer is kept: the record must stay alive while the blocks are in use, as
  // SilenceLocked reads it on later plays.
  format_ = format;
  if (!format) {
    SetErrorLocked(SJ("SetWFEX : 無効なフォーマットです\n"));
    return false;
  }
  if (blockSize == 0) {
    SetErrorLocked(SJ("CreateBuffer : 無効なブロックサイズです\n"));
    return false;
  }
  FreeBlocksLocked();
  blockSize_ = blockSize;
  stagedBytes_ = 0;
  staging_.assign(blockSize, 0);
  bool prepared = true;
  for (int i = 0; i < kBlockCount; ++i) {
    blocks_[i].assign(blockSize, SilenceLocked());
    headers_[i].data = blocks_[i].data();
    headers_[i].bufferLength = blockSize;
    if (!device_.PrepareHeader(&headers_[i])) prepared = false;
  }
  return prepared;
}

void CWaveBuffer::FreeBlocksLocked() {
  current_ = nullptr;
  for (int i = 0; i < kBlockCount; ++i) {
    if (headers_[i].data) device_.UnprepareHeader(&headers_[i]);
    blocks_[i].clear();
    blocks_[i].shrink_to_fit();
    ClearHeader(headers_[i]);
  }
}

uint32_t CWaveBuffer::DataSize() {
  CLockGuard guard(*this);
  return source_ ? source_->DataSize() : 0xFFFFFFFFu;
}

bool CWaveBuffer::SetVolume(uint32_t level) {
  CLockGuard guard(*this);
  return device_.IsOpen() && device_.SetVolume(level);
}

bool CWaveBuffer::GetPosition(host::MmTime* time) {
  CLockGuard guard(*this);
  if (!device_.IsOpen()) {
    SetErrorLocked(SJ("GetPosition : デバイスが設定されていません\n"));
    return false;
  }
  return device_.GetPosition(time);
}

int32_t CWaveBuffer::Play() { return Start(false); }

int32_t CWaveBuffer::PlayLoop() { return Start(true); }

int32_t CWaveBuffer::Start(bool loop) {
  // One thread at a time: an earlier one (running, or ended by itself) is joined first.
  if (thread_.joinable()) Stop();
  CLockGuard guard(*this);
  if (!source_) {
    SetErrorLocked(SJ("Play : 音声がセットされていません\n"));
    return 2;
  }
  // Set before the thread exists: its loop tests these flags without the lock and would end at
  // once on the values left by a stop or reset.
  playState_ = WAVE_PLAY_PLAYING;
  started_ = 1;
  stopRequest_ = 0;
  loop_ = loop ? 1 : 0;
  queuedBytes_ = 0;
  output_ = device_.GetOutput();
  if (output_) output_->ThreadStarting();
  try {
    thread_ = std::thread(&CWaveBuffer::PlayThread, this, output_);
  } catch (const std::system_error&) {
    if (output_) output_->ThreadEnded();
    output_ = nullptr;
    SetErrorLocked(SJ("Play : CreateThread失敗\n"));
    playState_ = WAVE_PLAY_FAILED;
    return 2;
  }
  threadId_ = thread_.get_id();
  (void)threadPriority_;
  // The thread waits for the lock, so it starts on four queued blocks.
  PrefillLocked();
  return 0;
}

bool CWaveBuffer::StopLocked() {
  // Cleared under the lock together with the stop request, so a refill that was waiting for the
  // lock queues nothing after the output's reset.
  started_ = 0;
  stopRequest_ = 1;
  return device_.IsOpen() && device_.Reset();
}

// When the play thread itself calls this, the thread object stays joinable; the next Start, Stop
// or Reset from another thread joins it.
bool CWaveBuffer::Stop() {
  host::AudioDevice* output;
  bool result;
  {
    CLockGuard guard(*this);
    output = device_.GetOutput();
    result = StopLocked();
    // The play thread stops its own output at its end and cannot wait for itself.
    if (threadId_ == std::this_thread::get_id()) return result;
  }
  if (output) {
    output->WakeSleepers();
    output->MainSleep(kStopPauseMs);
  }
  JoinThread();
  return result;
}

void CWaveBuffer::JoinThread() {
  if (!thread_.joinable()) return;
  // Its sleeps end at a stop request, so the join is short and never given up.
  if (output_) output_->WakeSleepers();
  thread_.join();
  CLockGuard guard(*this);
  threadId_ = std::thread::id();
  output_ = nullptr;
}

void CWaveBuffer::Reset() {
  Stop();
  CLockGuard guard(*this);
  // Headers are unprepared while the output is still open, so this comes before Close; the Stop
  // above has ended the thread that used them.
  FreeBlocksLocked();
  device_.Close();
  playState_ = WAVE_PLAY_IDLE;
  started_ = 0;
  stopRequest_ = 0;
  format_ = nullptr;
  blockSize_ = 0;
  stagedBytes_ = 0;
  staging_.clear();
  staging_.shrink_to_fit();
  source_ = nullptr;
  bytesRead_ = 0;
  queuedBytes_ = 0;
  errorHistory_ = SJ("CWaveBufferエラー履歴\n");
  errorFlag_ = 0;
}

SoundReadResult CWaveBuffer::GetNextData() {
  CLockGuard guard(*this);
  return GetNextDataLocked();
}

SoundReadResult CWaveBuffer::GetNextDataLocked() {
  if (!source_) {
    SetErrorLocked(SJ("GetNextData : 音声がセットされていません\n"));
    return SOUND_READ_ERROR;
  }
  // Nothing read is nothing staged: a block is never queued twice.
  stagedBytes_ = 0;
  // Signed 64-bit arithmetic, so the difference cannot wrap below 0. A sound of 20000 bytes in
  // blocks of 8820 is read as 8820, 8820 and 2360; after that the answer is SOUND_READ_END with
  // nothing staged.
  const int64_t remaining = static_cast<int64_t>(source_->DataSize()) - bytesRead_;
  if (remaining < 1) return SOUND_READ_END;
  const uint32_t wanted = static_cast<uint32_t>(std::min<int64_t>(blockSize_, remaining));
  uint32_t received = 0;
  const SoundReadResult result = source_->ReadData(staging_.data(), wanted, &received);
  if (received > wanted) return SOUND_READ_ERROR;
  stagedBytes_ = received;
  bytesRead_ += received;
  return result;
}

bool CWaveBuffer::QueueBlockLocked(host::WaveHeader* header, uint32_t length) {
  header->bufferLength = length;
  if (!device_.Write(header)) return false;
  current_ = header;
  // Counts the staged bytes, not the length: silence added by PrefillLocked is left out, so the
  // wait ends with the sound.
  queuedBytes_ += stagedBytes_;
  return true;
}

bool CWaveBuffer::RefillWaveBlock(host::WaveHeader* header) {
  CLockGuard guard(*this);
  const bool ours = header >= headers_.data() && header < headers_.data() + kBlockCount;
  // After a stop request nothing more is queued: the stop is heard at once.
  if (!ours || !device_.IsOpen() || stagedBytes_ == 0 || !started_ || stagedBytes_ > blockSize_) return false;
  // The length may change with a short last read, so the header is unprepared, refitted and
  // prepared again around the copy.
  device_.UnprepareHeader(header);
  std::memcpy(header->data, staging_.data(), stagedBytes_);
  header->flags = 0;
  header->bufferLength = stagedBytes_;
  if (!device_.PrepareHeader(header)) return false;
  return QueueBlockLocked(header, stagedBytes_);
}

host::WaveHeader* CWaveBuffer::FindFreeWaveBlock() {
  CLockGuard guard(*this);
  for (host::WaveHeader& header : headers_) {
    // Read once, because the output changes the flags while it plays. A block that was never
    // queued lacks WHDR_DONE and is not offered.
    const uint32_t flags = header.flags;
    if ((flags & host::WHDR_DONE) && (flags & host::WHDR_PREPARED) && !(flags & host::WHDR_INQUEUE)) return &header;
  }
  return nullptr;
}

void CWaveBuffer::PrefillWaveBlocks() {
  CLockGuard guard(*this);
  PrefillLocked();
}

void CWaveBuffer::PrefillLocked() {
  for (int i = 0; i < kBlockCount; ++i) {
    const SoundReadResult result = GetNextDataLocked();
    if (result == SOUND_READ_ERROR) return;  // the thread meets the error on its own read
    if (stagedBytes_ > 0 && blocks_[i].size() == blockSize_) {
      // The block keeps its full length: after a short last read it plays silence, never
      // what an earlier play left in it.
      std::memcpy(blocks_[i].data(), staging_.data(), stagedBytes_);
      std::memset(blocks_[i].data() + stagedBytes_, SilenceLocked(), blockSize_ - stagedBytes_);
      QueueBlockLocked(&headers_[i], blockSize_);
    }
    // Once DataSize bytes have been read, the thread's own read reports the end again, and there
    // the play finishes or loops.
    if (result == SOUND_READ_END) return;
  }
}

void CWaveBuffer::ThreadSleep(host::AudioDevice* output, double ms) {
  if (output) {
    output->ThreadSleep(ms, stopRequested_);
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
  }
}

void CWaveBuffer::RunThread(host::AudioDevice* output) {
  while (playState_ == WAVE_PLAY_PLAYING && !stopRequest_) {
    host::WaveHeader* header = FindFreeWaveBlock();
    if (!header) {
      ThreadSleep(output, kPollMs);
      continue;
    }
    const SoundReadResult result = GetNextData();
    if (result == SOUND_READ_ERROR) {
      SetError(SJ("PlayThread : 読み込みエラー\n"));
      // Skips the wait for the end, so the Stop in PlayThread cuts off whatever is still queued.
      return;
    }
    // Comes before the test for the end, because the last read can deliver bytes together with
    // SOUND_READ_END. If a stop came between the read and this call, started_ is 0 and the staged
    // bytes are dropped.
    RefillWaveBlock(header);
    if (result == SOUND_READ_END) {
      if (!loop_) break;
      CLockGuard guard(*this);
      bytesRead_ = 0;  // the source has rewound itself
    }
  }
  // Up to four blocks, about 0.4 seconds, may still be queued here; stopping at once would cut
  // them off.
  if (!stopRequest_) WaitForTheEnd(output);
}

void CWaveBuffer::WaitForTheEnd(host::AudioDevice* output) {
  uint64_t end;
  {
    CLockGuard guard(*this);
    end = queuedBytes_;
  }
  while (!stopRequest_) {
    host::MmTime time;
    time.type = host::TIME_BYTES;
    if (!GetPosition(&time) || time.value >= end) return;
    ThreadSleep(output, kPollMs);
  }
}

void CWaveBuffer::PlayThread(host::AudioDevice* output) {
  RunThread(output);
  // Runs on the play thread itself, so it resets the output and returns without joining.
  // ThreadEnded follows as the thread's last use of the output, which came as an argument so that
  // no lock is needed to reach it.
  Stop();
  if (output) output->ThreadEnded();
}
