/*
 * Checks the frame pacing, first on a clock moved by hand, where results are exact and no real
 * time passes, then on the steady clock. WaitFrame waits until one frame length after the previous
 * target, so the frame's own work counts as part of it. A target already in the past returns at
 * once and starts the count anew.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "host/Clock.h"
#include "platform/FrameTimer.h"
#include "tests/support/RealClockPacing.h"
#include "tests/support/TestSupport.h"

TEST(FrameTimer, ThirtyFramesTakeOneSecond) {
  testing_support::HeadlessHost hostEnv;
  CFrameTimer timer;
  const double start = hostEnv.clock.NowMs();
  double previous = start;
  for (int i = 0; i < 30; ++i) {
    hostEnv.clock.Advance(5);  // the frame's own work
    // With 5 ms already spent on work, 28.33 ms remain to wait.
    timer.WaitFrame(33.33);
    const double length = hostEnv.clock.NowMs() - previous;
    EXPECT_NEAR(length, 33.33, 1e-6);  // never a 34 ms frame
    previous = hostEnv.clock.NowMs();
  }
  EXPECT_NEAR(hostEnv.clock.NowMs() - start, 999.9, 1e-6);
}

TEST(FrameTimer, PastTargetReturnsAtOnceAndResynchronises) {
  testing_support::HeadlessHost hostEnv;
  CFrameTimer timer;
  hostEnv.clock.Advance(100);
  const double before = hostEnv.clock.NowMs();
  timer.WaitFrame(33.33);
  EXPECT_EQ(hostEnv.clock.NowMs(), before);
  // The next frame is measured from the late one, not caught up.
  timer.WaitFrame(33.33);
  EXPECT_NEAR(hostEnv.clock.NowMs(), before + 33.33, 1e-6);
}

TEST(FrameTimer, NoHangNearTheThirtyTwoBitWrap) {
  testing_support::HeadlessHost hostEnv;
  // The target is 2^32 + 23.33 ms, so the returned 32-bit time wraps to 23.
  hostEnv.clock.Set(4294967296.0 - 10.0);
  CFrameTimer timer;
  uint32_t t = timer.WaitFrame(33.33);
  EXPECT_EQ(t, static_cast<uint32_t>(static_cast<uint64_t>(4294967296.0 - 10.0 + 33.33)));
}

namespace {
// Processor time of all threads of the process; it stands still while they sleep.
double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}
}  // namespace

TEST(FrameTimer, ThirtyFramesOnTheRealClockTakeOneSecondAsleep) {
  testing_support::HeadlessHost hostEnv;
  // Has to follow the headless host, whose manual clock it replaces.
  host::SetClock(nullptr);  // the steady clock
  host::Clock& clock = host::GetClock();
  // The timer is made inside the body so that a run starts from its own present. A busy machine
  // can make a run late, so the upper limit applies only to the best one.
  const double best = testing_support::BestPacedSecond([&] {
    CFrameTimer timer;
    const double start = clock.NowMs();
    const double cpuStart = ProcessCpuMs();
    for (int i = 0; i < 30; ++i) timer.WaitFrame(33.33);
    const double wall = clock.NowMs() - start;
    // Thirty wake-ups, not a second of spinning.
    EXPECT_LT(ProcessCpuMs() - cpuStart, 20.0) << "the wait spins";
    EXPECT_GE(wall, testing_support::kPacedSecondMin) << "never early";
    return wall;
  });
  EXPECT_LT(best, testing_support::kPacedSecondMax);
}
