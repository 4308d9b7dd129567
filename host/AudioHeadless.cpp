/*
 * Runs sound on a virtual clock that Advance moves in jumps, to the end of a mixer period, a
 * sleeper's deadline or the requested target. Before each jump it waits for running_ to drop to
 * zero, or gives up after a timeout, so play threads do their work at a fixed device time.
 * ThreadSleep parks a thread as a Sleeper on a shared list, and Advance, WakeSleepers or Close
 * marks it woken. Update turns the installed clock's progress into Advance calls. Time moves only
 * after Open has made a mixer.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "host/Audio.h"
#include "host/Clock.h"

namespace host {
namespace {

constexpr double kFramesPerMs = kAudioOutputRate / 1000.0;
// A play thread that neither sleeps nor ends within this long is stuck; time moves on.
constexpr auto kIdleTimeout = std::chrono::seconds(5);

constexpr uint64_t kFnvPrime = 1099511628211ull;

int64_t MsToFrames(double ms) { return static_cast<int64_t>(std::llround(ms * kFramesPerMs)); }

}  // namespace

HeadlessAudioDevice::~HeadlessAudioDevice() { Close(); }

bool HeadlessAudioDevice::Open() {
  if (!available_) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!mixer_) mixer_ = AudioMixer::Create(kPeriodFrames);
  frames_ = 0;
  mixedUntil_ = 0;
  clockBaseMs_ = GetClock().NowMs();
  renderedFrames_ = 0;
  audibleSamples_ = 0;
  checksum_ = kChecksumOfNothing;
  captured_.clear();
  return true;
}

void HeadlessAudioDevice::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  mixer_.reset();
  // Nobody will move the time of a closed device: let every sleeper go.
  for (Sleeper* s : sleepers_) {
    if (!s->woken) {
      s->woken = true;
      ++running_;
    }
  }
  threadCv_.notify_all();
}

int64_t HeadlessAudioDevice::Frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

double HeadlessAudioDevice::NowMs() const { return static_cast<double>(Frames()) / kFramesPerMs; }

int64_t HeadlessAudioDevice::RenderedFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return renderedFrames_;
}

int64_t HeadlessAudioDevice::AudibleSamples() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return audibleSamples_;
}

uint64_t HeadlessAudioDevice::Checksum() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return checksum_;
}

void HeadlessAudioDevice::KeepRendered(size_t maxFrames) {
  std::lock_guard<std::mutex> lock(mutex_);
  keepSamples_ = maxFrames * 2;
  captured_.clear();
  captured_.shrink_to_fit();
  captured_.reserve(keepSamples_);
}

bool HeadlessAudioDevice::CapturedFull() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return keepSamples_ > 0 && captured_.size() >= keepSamples_;
}

void HeadlessAudioDevice::TakePeriodLocked() {
  for (const int16_t sample : period_) {
    // Going through uint16_t makes the high byte a plain 0 to 255: sample -2 is 0xFFFE and feeds
    // 0xFE, then 0xFF.
    const uint16_t bits = static_cast<uint16_t>(sample);
    checksum_ = (checksum_ ^ (bits & 0xFF)) * kFnvPrime;
    checksum_ = (checksum_ ^ (bits >> 8)) * kFnvPrime;
    audibleSamples_ += sample != 0;
  }
  renderedFrames_ += kPeriodFrames;
  const size_t room = keepSamples_ - std::min(keepSamples_, captured_.size());
  const size_t kept = std::min(room, period_.size());
  captured_.insert(captured_.end(), period_.begin(), period_.begin() + static_cast<std::ptrdiff_t>(kept));
}

int HeadlessAudioDevice::RunningThreads() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return alive_;
}

void HeadlessAudioDevice::ThreadStarting() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++alive_;
  ++running_;
}

void HeadlessAudioDevice::ThreadEnded() {
  std::lock_guard<std::mutex> lock(mutex_);
  --alive_;
  --running_;
  idleCv_.notify_all();
}

void HeadlessAudioDevice::ThreadSleep(double ms, const std::function<bool()>& wake) {
  std::unique_lock<std::mutex> lock(mutex_);
  // wake is called with mutex_ held, here and in the wake functions, so it must not call a method
  // of this device that locks it.
  if (ms <= 0 || (wake && wake())) return;
  if (!mixer_) {
    // Closed: no time passes here any more, so sleep for real (briefly) and go on.
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::min(ms, 20.0)));
    return;
  }
  // The deadline is at least one frame ahead, because a short sleep can round to nothing: 0.01 ms
  // is 0.441 frames. The record lives on this thread's stack, so it has to leave sleepers_ before
  // the function returns.
  Sleeper self{frames_ + std::max<int64_t>(1, MsToFrames(ms)), &wake, false};
  sleepers_.push_back(&self);
  --running_;
  idleCv_.notify_all();
  threadCv_.wait(lock, [&] { return self.woken; });
  sleepers_.erase(std::find(sleepers_.begin(), sleepers_.end(), &self));
}

void HeadlessAudioDevice::WakeSleepers() {
  std::lock_guard<std::mutex> lock(mutex_);
  bool any = false;
  for (Sleeper* s : sleepers_) {
    if (!s->woken && s->wake && *s->wake && (*s->wake)()) {
      s->woken = true;
      // The waker counts the thread as running at once. If the thread did so itself after waking,
      // Advance could see running_ at zero and move time on before it had run.
      ++running_;
      any = true;
    }
  }
  if (any) threadCv_.notify_all();
}

void HeadlessAudioDevice::WakeDueLocked() {
  bool any = false;
  for (Sleeper* s : sleepers_) {
    if (!s->woken && (s->deadline <= frames_ || (s->wake && *s->wake && (*s->wake)()))) {
      s->woken = true;
      ++running_;
      any = true;
    }
  }
  if (any) threadCv_.notify_all();
}

void HeadlessAudioDevice::WaitIdleLocked(std::unique_lock<std::mutex>& lock) {
  if (!idleCv_.wait_for(lock, kIdleTimeout, [&] { return running_ <= 0; })) {
    std::fprintf(stderr, "headless audio: a play thread did not settle; time moves on\n");
  }
}

// From a fresh Open, 20 ms sets the target to 882 frames. Periods are rendered at frames 0, 441
// and 882, so 1323 frames have been mixed when the loop ends: a period due exactly at the target
// is still taken.
void HeadlessAudioDevice::Advance(double ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!mixer_) return;
  const int64_t target = frames_ + std::max<int64_t>(0, MsToFrames(ms));
  for (;;) {
    WaitIdleLocked(lock);
    if (!mixer_) return;
    if (frames_ >= mixedUntil_) {
      // The output takes its next period now.
      std::shared_ptr<AudioMixer> mixer = mixer_;
      period_.resize(size_t{kPeriodFrames} * 2);
      // Rendering happens without mutex_, so play threads can use the device meanwhile; the local
      // pointer keeps the mixer alive if Close drops mixer_.
      lock.unlock();
      mixer->Render(period_.data(), kPeriodFrames);
      lock.lock();
      TakePeriodLocked();
      mixedUntil_ += kPeriodFrames;
      WakeDueLocked();
      continue;
    }
    if (frames_ >= target) break;
    int64_t next = std::min(target, mixedUntil_);
    for (const Sleeper* s : sleepers_) {
      if (!s->woken) next = std::min(next, s->deadline);
    }
    frames_ = std::max(next, frames_ + 1);
    WakeDueLocked();
  }
}

void HeadlessAudioDevice::Update() {
  double behind;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!mixer_) return;
    behind = (GetClock().NowMs() - clockBaseMs_) - static_cast<double>(frames_) / kFramesPerMs;
  }
  if (behind > 1000.0) {
    // A clock that jumped far ahead: keep the device within one second of it.
    std::lock_guard<std::mutex> lock(mutex_);
    // Moving the clock base drops the excess for good: 3500 ms behind shifts it by 2500 and leaves
    // 1000 to play.
    clockBaseMs_ += behind - 1000.0;
    behind = 1000.0;
  }
  // Less than one frame behind is left to add up for a later call.
  if (behind >= 1.0 / kFramesPerMs) Advance(behind);
}

void HeadlessAudioDevice::MainSleep(double ms) {
  if (ms > 0) GetClock().SleepFor(ms);
  Update();
}

}  // namespace host
