#include "host/Clock.h"

#include <cerrno>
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

  // Sleeps to just before the target, then spins the last fraction, so frames end on time.
  void SleepUntil(double targetMs) override {
    constexpr double kSpinMs = 0.5;
    double wakeMs = targetMs - kSpinMs;
    if (wakeMs > NowMs()) {
      timespec ts{};
      double secs = std::floor(wakeMs / 1000.0);
      ts.tv_sec = static_cast<time_t>(secs);
      ts.tv_nsec = static_cast<long>((wakeMs - secs * 1000.0) * 1.0e6);
      if (ts.tv_nsec >= 1000000000L) ts.tv_nsec = 999999999L;
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
      }
    }
    while (NowMs() < targetMs) {
    }
  }
};

SteadyClock g_steadyClock;
Clock* g_clock = &g_steadyClock;

}  // namespace

Clock& GetClock() { return *g_clock; }

void SetClock(Clock* clock) { g_clock = clock ? clock : &g_steadyClock; }

uint32_t TimeGetTime() {
  return static_cast<uint32_t>(static_cast<uint64_t>(GetClock().NowMs()));
}

void Sleep(uint32_t ms) { GetClock().SleepFor(ms); }

}  // namespace host
