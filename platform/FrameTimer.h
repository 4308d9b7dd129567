#pragma once
#include <cstdint>

// Paces the waiting game states to a fixed frame length.
class CFrameTimer {
 public:
  CFrameTimer();
  ~CFrameTimer() = default;

  // Waits until ms after the end of the previous wait (at once when that is past) and
  // returns the millisecond clock at the end of this wait.
  uint32_t WaitFrame(double ms);

  double LastTime() const { return lastTime_; }

 private:
  // Kept in full precision on the monotonic clock: 33.33 ms frames give exactly 30 per
  // second, and the clock never wraps.
  double lastTime_;
};
