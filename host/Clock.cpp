#include "host/Clock.h"

#include <cmath>
#include <ctime>

namespace host {
namespace {

class SteadyClock : public Clock {
 public:
  double NowMs() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
  }

  // One absolute sleep to the target: the kernel wakes the thread within a few tens of
  // microseconds of it, and nothing spins. A wake-up just short of the target (the
  // nanoseconds are rounded up, a signal may interrupt) sleeps again.
  void SleepUntil(double targetMs) override {
    while (NowMs() < targetMs) {
      const timespec ts = MsToTimespec(targetMs);
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
    }
  }
};

SteadyClock g_steadyClock;
Clock* g_clock = &g_steadyClock;

}  // namespace

Clock& GetClock() { return *g_clock; }

timespec MsToTimespec(double ms) {
  timespec ts{};
  const double secs = std::floor(ms / 1000.0);
  ts.tv_sec = static_cast<time_t>(secs);
  ts.tv_nsec = static_cast<long>(std::ceil((ms - secs * 1000.0) * 1.0e6));
  if (ts.tv_nsec >= 1000000000L) {
    ts.tv_sec += 1;
    ts.tv_nsec -= 1000000000L;
  }
  return ts;
}

void SetClock(Clock* clock) { g_clock = clock ? clock : &g_steadyClock; }

uint32_t TimeGetTime() {
  return static_cast<uint32_t>(static_cast<uint64_t>(GetClock().NowMs()));
}

void Sleep(uint32_t ms) { GetClock().SleepFor(ms); }

}  // namespace host
