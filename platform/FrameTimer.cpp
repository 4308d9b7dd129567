#include "platform/FrameTimer.h"

#include "host/Clock.h"

CFrameTimer::CFrameTimer() : lastTime_(host::GetClock().NowMs()) {}

uint32_t CFrameTimer::WaitFrame(double ms) {
  host::Clock& clock = host::GetClock();
  const double target = lastTime_ + ms;
  // A target already past returns at once and starts the next frame from now, so a slow
  // frame never causes a burst of short ones.
  if (clock.NowMs() < target) {
    clock.SleepUntil(target);
    lastTime_ = target;
  } else {
    lastTime_ = clock.NowMs();
  }
  return static_cast<uint32_t>(static_cast<uint64_t>(lastTime_));
}
