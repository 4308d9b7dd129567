#pragma once
#include <cstdint>
#include <ctime>

namespace host {

// Milliseconds since an arbitrary start, monotonic, with sub-millisecond precision.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double NowMs() = 0;
  // Blocks until NowMs() >= targetMs (returns at once when it is already past).
  virtual void SleepUntil(double targetMs) = 0;
  void SleepFor(double ms) { SleepUntil(NowMs() + ms); }
  // Whether the clock moves by itself (so a wait for events may block until a time on it).
  virtual bool RunsByItself() const { return true; }
};

// The process's clock: the steady clock unless a test installed another one.
Clock& GetClock();
// Installs a clock (not owned); null puts the steady clock back.
void SetClock(Clock* clock);

// A time in milliseconds as the system's seconds and nanoseconds, rounded up to the
// nanosecond (a sleep to it never ends before it).
timespec MsToTimespec(double ms);

// The millisecond clock as the game reads it: unsigned 32 bits, wrapping.
uint32_t TimeGetTime();
void Sleep(uint32_t ms);

// A clock that moves only when told to, or when something sleeps on it.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double startMs = 0.0) : now_(startMs) {}
  double NowMs() override { return now_; }
  void SleepUntil(double targetMs) override {
    if (targetMs > now_) now_ = targetMs;
  }
  bool RunsByItself() const override { return false; }
  void Advance(double ms) { now_ += ms; }
  void Set(double ms) { now_ = ms; }

 private:
  double now_;
};

// Installs a clock for the lifetime of this object.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) { SetClock(&clock); }
  ~ScopedClock() { SetClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace host
