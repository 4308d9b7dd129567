#pragma once
// Pacing measured on the real clock. A busy machine (the sanitizer build beside the rest
// of the suite) can keep one wake-up past its frame, and a frame timer then starts afresh
// from there; a timer that drifts is late every time (29.4 frames a second is 20 ms late
// over thirty frames). So a second is measured up to three times and the best one is the
// timer's own pacing.
#include <algorithm>

namespace testing_support {

constexpr double kPacedSecondMin = 999.0;   // never early
constexpr double kPacedSecondMax = 1008.0;  // late by at most a wake-up

// second() runs thirty frames and returns their wall time in ms.
template <typename Second>
double BestPacedSecond(Second second) {
  double best = 1e9;
  for (int attempt = 0; attempt < 3 && !(best >= kPacedSecondMin && best < kPacedSecondMax); ++attempt) {
    best = std::min(best, second());
  }
  return best;
}

}  // namespace testing_support
