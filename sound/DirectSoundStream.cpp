/*
 * Streams a sound source through a looping ring buffer that a thread of its own keeps refilling.
 * LoadSoundData binds device, source and ring; Play or PlayLoop starts the thread, which prefills
 * the ring, starts the buffer, tops it up in GetNextData until the data ends or the state changes,
 * and then lets the rest play out. Callers steer the thread through the atomic state_ and loop_,
 * and lock_ keeps a stop or fade request from landing in the middle of a refill. The thread must
 * be joined before the buffer or the source is replaced.
 */
#include "sound/DirectSoundStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "host/Clock.h"
#include "host/Text.h"
#include "sound/SoundLoader.h"

namespace {

// One second of the format CreateZeroBuffer asks for: 44100 frames of 2 channels with 2 bytes
// each, 44100 * 4 = 176400.
constexpr uint32_t kZeroRingBytes = 176400;
// Hundredths of a decibel per pass of RunThread: from 0 down to -10000 takes 20 passes.
constexpr int32_t kFadeStep = 500;

// The play thread's trace lines, on stderr when CORVANEL_SOUND_TRACE is set.
void DebugTrace(const std::string& textSjis) {
  static const bool enabled = std::getenv("CORVANEL_SOUND_TRACE") != nullptr;
  if (enabled) std::fprintf(stderr, "%s", host::SjisToUtf8(textSjis).c_str());
}

}  // namespace

CDirectSoundStream::CDirectSoundStream() {
  // Tells a sleeping play thread to give up its pause. A fade is not among the states, so it takes
  // effect only after the current sleep.
  stopRequested_ = [this] {
    const uint32_t s = state_.load();
    return s == STREAM_STOP || s == STREAM_IDLE;
  };
  CDirectSoundStream::Reset();
}

CDirectSoundStream::~CDirectSoundStream() {
  // The thread works on this object's members, so it has to be joined before they are destroyed.
  CDirectSoundStream::Release();
  CDirectSoundStream::Reset();
}

void CDirectSoundStream::Reset() {
  // A thread is never forgotten while it runs.
  StopThread();
  source_ = nullptr;
  // The play thread uses these plain members without a lock in places; they may be cleared here
  // only because it has been joined.
  lastWrite_ = fill_ = carry_ = lastPlay_ = 0;
  endOfData_ = 0;
  ring_ = 0;
  state_ = STREAM_IDLE;
  loop_ = 0;
}

void CDirectSoundStream::ThreadSleep(double ms) {
  if (device_) {
    device_->ThreadSleep(ms, stopRequested_);
  } else {
    host::GetClock().SleepFor(ms);
  }
}

void CDirectSoundStream::Notice(const char* text) {
  // The play thread never shows a box itself: the main thread shows it.
  SetError(text);
  if (device_) device_->PostNotice(text);
}

int CDirectSoundStream::Silence() const {
  // 8-bit PCM is unsigned with its middle at 0x80; wider samples are signed and rest at 0.
  return buffer_ && buffer_->Format().bitsPerSample == 8 ? 0x80 : 0;
}

void CDirectSoundStream::StopThread() {
  // A thread that has run to its end is still joinable and is joined here as well. Never call this
  // from the play thread or with lock_ held: Stop takes the lock, and so does the thread's last
  // state change.
  if (!thread_.joinable()) return;
  Stop();
  thread_.join();
}

void CDirectSoundStream::Release() {
  StopThread();
  if (buffer_) {
    CDirectSoundBuffer::Stop();
    buffer_.reset();
  }
}

bool CDirectSoundStream::CreateBuffer(IDirectSound* object, const WAVEFORMATEX* format, uint32_t bytes) {
  // Does not stop the play thread itself; LoadSoundData and LoadZeroSoundData have joined it
  // through Reset before they come here.
  if (!CheckCreateArguments(object, format, bytes)) return false;
  if (buffer_) {
    CDirectSoundBuffer::Stop();
    buffer_.reset();
  }
  std::shared_ptr<host::AudioMixer> mixer = object->Mixer();
  if (mixer) buffer_ = mixer->CreateBuffer(*format, bytes);
  if (!buffer_) {
    SetError(SJ("CreateBuffer : バッファ作成失敗\n"));
    return false;
  }
  buffer_->SetCurrentPosition(0);
  // The new buffer's own volume, pan and frequency replace whatever was set for an earlier sound.
  ReadSettingsBack();
  return true;
}

bool CDirectSoundStream::CreateZeroBuffer(IDirectSound* object) {
  if (!object) {
    SetError(SJ("CreateZeroBuffer : DirectSoundオブジェクトが作成されていません\n"));
    return false;
  }
  ring_ = kZeroRingBytes;
  const WAVEFORMATEX format = host::PcmFormat(2, 44100, 16);
  return CreateBuffer(object, &format, kZeroRingBytes);
}

bool CDirectSoundStream::ClearBuffer() {
  if (!buffer_) return false;
  uint8_t* first = nullptr;
  uint8_t* second = nullptr;
  uint32_t firstLength = 0;
  uint32_t secondLength = 0;
  if (!Lock(0, buffer_->Size(), &first, &firstLength, &second, &secondLength)) return false;
  std::memset(first, Silence(), firstLength);
  if (second) std::memset(second, Silence(), secondLength);
  return Unlock(first, firstLength, second, secondLength);
}

bool CDirectSoundStream::LoadSoundData(IDirectSound* object, CSoundLoader* source) {
  if (!source) {
    SetError(SJ("LoadSoundData : 読み込みファイルが無効です\n"));
    return false;
  }
  Release();
  Reset();
  device_ = object;
  const WAVEFORMATEX* format = source->GetWAVEFORMATEX();
  // The average byte rate makes the ring one second long. A null format gives 0 and is refused by
  // CreateBuffer.
  ring_ = format ? format->avgBytesPerSec : 0;
  if (!CreateBuffer(object, format, ring_)) {
    SetError(SJ("LoadSound : バッファ作成失敗\n"));
    ring_ = 0;
    return false;
  }
  // Set only after success, so Play refuses to start after a failed load. The stream keeps the
  // bare pointer: the source must outlive its use here.
  source_ = source;
  ClearBuffer();
  lastWrite_ = fill_ = carry_ = lastPlay_ = 0;
  endOfData_ = 0;
  buffer_->SetCurrentPosition(0);
  return true;
}

bool CDirectSoundStream::LoadZeroSoundData(IDirectSound* object) {
  // Leaves source_ null, so this ring holds silence and Play answers 2 for it.
  Reset();
  device_ = object;
  if (!CreateZeroBuffer(object)) {
    SetError(SJ("LoadZeroSoundData : バッファ作成失敗\n"));
    return false;
  }
  buffer_->SetCurrentPosition(0);
  ClearBuffer();
  lastWrite_ = fill_ = carry_ = lastPlay_ = 0;
  endOfData_ = 0;
  return true;
}

int32_t CDirectSoundStream::StartThread(StreamState state, bool loop) {
  // A thread that ended by itself is joined before the next one starts.
  StopThread();
  // The state must be set before the thread exists: still idle, RunThread would end at once and
  // its sleeps would be cut short.
  state_ = state;
  loop_ = loop ? 1 : 0;
  // Announced before the thread is created, so that the thread's own ThreadEnded cannot come
  // first. A failed creation balances it in the handler.
  if (device_) device_->ThreadStarting();
  try {
    thread_ = std::thread(&CDirectSoundStream::PlayThread, this);
  } catch (const std::system_error&) {
    if (device_) device_->ThreadEnded();
    SetError(SJ("Play : CreateThread失敗\n"));
    state_ = state == STREAM_IMMEDIATE ? STREAM_STOP : STREAM_IDLE;
    return 2;
  }
  (void)threadPriority_;  // normal priority
  return 0;
}

int32_t CDirectSoundStream::Play() {
  if (!source_) {
    SetError(SJ("Play : 音声がセットされていません\n"));
    return 2;
  }
  return StartThread(STREAM_PLAYING, false);
}

int32_t CDirectSoundStream::PlayLoop() {
  if (!source_) {
    SetError(SJ("Play : 音声がセットされていません\n"));
    return 2;
  }
  return StartThread(STREAM_PLAYING, true);
}

int32_t CDirectSoundStream::PlayImmediate() {
  if (!source_) {
    SetError(SJ("Play : 音声がセットされていません\n"));
    return 2;
  }
  if (StartThread(STREAM_IMMEDIATE, false) != 0) return 2;
  return CDirectSoundBuffer::PlayLoop();
}

int32_t CDirectSoundStream::PlayImmediateLoop() {
  const int32_t result = PlayImmediate();
  loop_ = 1;
  return result;
}

int32_t CDirectSoundStream::Resume() {
  state_ = STREAM_PLAYING;
  return CDirectSoundBuffer::PlayLoop();
}

int32_t CDirectSoundStream::ResumeLoop() {
  const int32_t result = Resume();
  loop_ = 1;
  return result;
}

void CDirectSoundStream::Stop() {
  {
    // Only records the request, after waiting for a refill in progress. The thread itself silences
    // the buffer when it sees the new state; StopThread is the call that waits for that.
    CLockGuard guard(lock_);
    // A stream whose thread has ended stays idle (it would otherwise report playing).
    if (state_ != STREAM_IDLE) state_ = STREAM_STOP;
  }
  // Comes after the state change, so that a woken sleeper finds stopRequested_ true.
  if (device_) device_->WakeSleepers();
}

void CDirectSoundStream::FadeOut() {
  {
    CLockGuard guard(lock_);
    if (state_ != STREAM_IDLE) state_ = STREAM_FADING;
  }
  // A short pause only: the fade steps are made in RunThread and may go on after this returns.
  if (device_) {
    device_->MainSleep(20);
  } else {
    host::Sleep(20);
  }
}

void CDirectSoundStream::SetState(StreamState state) {
  CLockGuard guard(lock_);
  state_ = state;
}

void CDirectSoundStream::SetVolume(int32_t hundredthsDb) {
  // Not virtual: a call through a CDirectSoundBuffer pointer reaches the base version, which
  // remembers the value even without a buffer.
  if (buffer_) CDirectSoundBuffer::SetVolume(hundredthsDb);
}

void CDirectSoundStream::SetPan(int32_t pan) {
  CLockGuard guard(lock_);
  CDirectSoundBuffer::SetPan(pan);
}

SoundReadResult CDirectSoundStream::ReadSource(uint8_t* out, uint32_t bytes, uint32_t* received) {
  SoundReadResult result = source_->ReadData(out, bytes, received);
  // Example for a looping sound: 1000 bytes asked, 300 delivered with the end reported. The loop
  // then asks for 700 at out + 300, and the caller sees SOUND_READ_MORE instead of the end.
  if (result != SOUND_READ_END || !loop_) return result;
  // Looping: the source has rewound itself, so the rest comes from its start.
  while (*received < bytes) {
    uint32_t more = 0;
    result = source_->ReadData(out + *received, bytes - *received, &more);
    if (result == SOUND_READ_ERROR) return result;
    if (more > bytes - *received) {
      *received = bytes + 1;  // reported as reading too much
      return SOUND_READ_MORE;
    }
    *received += more;
    if (more == 0) break;  // a sound without data
  }
  return SOUND_READ_MORE;
}

bool CDirectSoundStream::LoadSound() {
  // A ring of 176400 bytes is prefilled with 154350.
  const uint32_t amount = (ring_ * 7) / 8;
  // The pause comes before the lock so that a stop request never waits for it.
  ThreadSleep(10);
  CLockGuard guard(lock_);
  uint8_t* first = nullptr;
  uint8_t* second = nullptr;
  uint32_t firstLength = 0;
  uint32_t secondLength = 0;
  if (amount == 0 || !Lock(fill_, amount, &first, &firstLength, &second, &secondLength)) return false;
  std::memset(first, Silence(), firstLength);
  if (second) std::memset(second, Silence(), secondLength);
  uint32_t received = 0;
  const SoundReadResult result = ReadSource(first, firstLength, &received);
  // The whole sound fitted into the prefill: GetNextData then reports the end without reading, and
  // PlayOut does not wait for a wrap.
  if (result == SOUND_READ_END) endOfData_ = 1;
  if (result == SOUND_READ_ERROR || received > firstLength) {
    SetError(result == SOUND_READ_ERROR ? SJ("LoadSound : デコードに失敗\n") : SJ("LoadSound : データ読み込みすぎ\n"));
    Unlock(first, firstLength, second, secondLength);
    return false;
  }
  if (!Unlock(first, firstLength, second, secondLength)) return false;
  fill_ += received;
  // The shortfall is owed: GetNextData adds it to its next amount.
  if (received < amount) carry_ = amount - received;
  return true;
}

SoundReadResult CDirectSoundStream::GetNextData() {
  if (!source_) {
    SetError(SJ("GetNextData : 音声がセットされていません\n"));
    return SOUND_READ_ERROR;
  }
  if (endOfData_ && !loop_) return SOUND_READ_END;
  if (!buffer_) {
    Notice("GetNextData : GetCurrentPosition=Error");
    return SOUND_READ_MORE;
  }
  uint32_t play = 0;
  uint32_t write = 0;
  buffer_->GetCurrentPosition(&play, &write);
  // No movement of the write cursor means no room was freed. The sleep happens before lock_ is
  // taken, so Stop is not held up by it.
  if (write == lastWrite_) {
    ThreadSleep(20);
    return SOUND_READ_MORE;
  }
  // The distance the write cursor has moved, across the ring's end if need be, plus what is owed.
  // Ring 176400, last 170000, now 5000: 6400 + 5000 = 11400.
  uint32_t amount = ((ring_ - lastWrite_ + write) % ring_) + carry_;
  carry_ = 0;

  CLockGuard guard(lock_);
  // Never write over the part being played.
  if (fill_ < play && play < fill_ + amount) amount = play - fill_;
  lastWrite_ = write;
  // The same limit for a write that wraps. Fill 170000, amount 12000, play 4000: 6400 fit before
  // the end and 5600 would pass the cursor, so the amount becomes 6400 + 4000 = 10400.
  if (fill_ + amount > ring_ && amount - (ring_ - fill_) > play) amount = (ring_ - fill_) + play;
  amount = std::min(amount, ring_);
  // Nothing is written during a fade or after a stop request.
  if (state_ != STREAM_PLAYING || amount == 0) return SOUND_READ_MORE;

  // Decoding goes to a block of its own because the locked range may come in two pieces. The block
  // only grows.
  if (block_.size() < amount) block_.resize(amount);
  uint8_t* first = nullptr;
  uint8_t* second = nullptr;
  uint32_t firstLength = 0;
  uint32_t secondLength = 0;
  if (!Lock(fill_, amount, &first, &firstLength, &second, &secondLength)) {
    Notice("GetNextData : Lock=Error");
    return SOUND_READ_ERROR;
  }
  uint32_t received = 0;
  const SoundReadResult result = ReadSource(block_.data(), amount, &received);
  if (received > amount) {
    Unlock(first, firstLength, second, secondLength);
    Notice("GetNextData : ReadData=Error");
    return SOUND_READ_ERROR;
  }
  // What the source did not deliver is silence, never what the ring held a lap ago.
  const uint32_t toFirst = std::min(received, firstLength);
  std::memcpy(first, block_.data(), toFirst);
  std::memset(first + toFirst, Silence(), firstLength - toFirst);
  if (second) {
    // With 9000 received and pieces of 6400 and 4000, the second gets 2600 bytes of sound and 1400
    // of silence.
    const uint32_t toSecond = received > firstLength ? std::min(received - firstLength, secondLength) : 0;
    std::memcpy(second, block_.data() + firstLength, toSecond);
    std::memset(second + toSecond, Silence(), secondLength - toSecond);
  }
  if (!Unlock(first, firstLength, second, secondLength)) {
    Notice("GetNextData : UnLock=Error");
    return SOUND_READ_ERROR;
  }
  // Advances by what was received, not by the amount, so the next data overwrites the silent
  // padding: (170000 + 9000) % 176400 = 2600, with 1400 owed.
  fill_ = (fill_ + received) % ring_;
  if (received < amount) carry_ = amount - received;
  return result;
}

void CDirectSoundStream::SilenceAfterEnd() {
  uint32_t play = 0;
  buffer_->GetCurrentPosition(&play, nullptr);
  // Adding the ring before subtracting keeps the unsigned sum from going below zero. Play 2000,
  // fill 2600: 175800 bytes.
  const uint32_t bytes = (play + ring_ - fill_) % ring_;
  if (bytes == 0) return;
  CLockGuard guard(lock_);
  uint8_t* first = nullptr;
  uint8_t* second = nullptr;
  uint32_t firstLength = 0;
  uint32_t secondLength = 0;
  if (!Lock(fill_, bytes, &first, &firstLength, &second, &secondLength)) return;
  std::memset(first, Silence(), firstLength);
  if (second) std::memset(second, Silence(), secondLength);
  Unlock(first, firstLength, second, secondLength);
}

uint32_t CDirectSoundStream::PlayOut() {
  if (!buffer_) {
    SetError(SJ("PlayThread : DSoundが無効になりました\n"));
    DebugTrace(SJ("PlayThread : DirectSoundBufferが無効\n"));
    return 2;
  }
  SilenceAfterEnd();
  const WAVEFORMATEX& format = buffer_->Format();
  // Aims a fiftieth of a second before the end of the data, 3528 bytes at 176400 per second.
  // Signed, since it may fall before the ring's start: 2600 - 3528 = -928, which becomes 175472.
  int64_t end = static_cast<int64_t>(fill_) - static_cast<int64_t>(format.avgBytesPerSec / 50);
  if (end == 0) return 0;
  if (end < 0) end += ring_;
  uint32_t play = 0;
  buffer_->GetCurrentPosition(&play, nullptr);
  // The play cursor still lies beyond the end: it must first pass the end of the ring.
  bool waitForWrap = play >= end && !endOfData_;
  for (;;) {
    if (state_ != STREAM_PLAYING) return 0;
    if (!buffer_) {
      SetError(SJ("PlayThread : DSoundが無効になりました\n"));
      return 2;
    }
    buffer_->GetCurrentPosition(&play, nullptr);
    if (!waitForWrap && play >= end) return 0;
    if (play == lastPlay_) {
      ThreadSleep(20);
      continue;
    }
    // A cursor lower than at the last look has passed the ring's end; from then on reaching the
    // target counts.
    if (play < lastPlay_ && play < end) waitForWrap = false;
    lastPlay_ = play;
  }
}

uint32_t CDirectSoundStream::RunThread() {
  if (!LoadSound()) {
    DebugTrace(SJ("PlayThread : 初回再生に失敗\n"));
    return 2;
  }
  // The buffer loops even for a sound played once, because the ring is reused; PlayOut and the
  // final Stop end it.
  CDirectSoundBuffer::PlayLoop();
  ThreadSleep(100);
  for (;;) {
    const uint32_t state = state_;
    if (state == STREAM_FADING) {
      CDirectSoundBuffer::SetVolume(volume_ - kFadeStep);
      if (volume_ <= host::kAudioVolumeMin) return 0;
    } else if (state != STREAM_PLAYING) {
      return 0;
    }
    if (!buffer_) {
      SetError(SJ("PlayThread : DSoundBufferが無効です\n"));
      DebugTrace(SJ("PlayThread : DirectSoundBufferが無効\n"));
      return 2;
    }
    // PlayOut compares its first look at the cursor with this value.
    buffer_->GetCurrentPosition(&lastPlay_, nullptr);
    const SoundReadResult result = GetNextData();
    if (result == SOUND_READ_MORE) {
      ThreadSleep(2);
      continue;
    }
    if (result == SOUND_READ_ERROR) {
      DebugTrace(SJ("PlayThread : デコードエラー\n"));
      return 2;
    }
    if (loop_) continue;  // the source goes on from its start
    break;
  }
  if (state_ != STREAM_PLAYING) return 0;
  return PlayOut();
}

void CDirectSoundStream::PlayThread() {
  RunThread();
  // The base version silences the buffer; this class's own Stop would only record a request. Idle
  // is set afterwards, so whoever sees it finds the buffer already stopped.
  CDirectSoundBuffer::Stop();
  SetState(STREAM_IDLE);
  if (device_) device_->ThreadEnded();
}
