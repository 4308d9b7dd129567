#include "platform/FrameTimer.h"

#include "host/Backend.h"
#include "host/Clock.h"

CFrameTimer::CFrameTimer() : lastTime_(host::GetClock().NowMs()) {}

uint32_t CFrameTimer::WaitFrame(double ms) {
  host::Clock& clock = host::GetClock();
  const double target = lastTime_ + ms;
  // A target already past returns at once and starts the next frame from now, so a slow
  // frame never causes a burst of short ones. The desktop's events are handled during the
  // wait (a movie's picture, a resize), and the frame is presented at its start.
  if (clock.NowMs() < target) {
    host::GetBackend().WaitUntil(target);
    lastTime_ = target;
  } else {
    lastTime_ = clock.NowMs();
  }
  return static_cast<uint32_t>(static_cast<uint64_t>(lastTime_));
}
