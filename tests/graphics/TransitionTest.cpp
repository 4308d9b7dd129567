// The transition driver: what Set and SetBuffers accept, how many frames Update runs, and
// how each way of ending leaves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/Transition.h"

namespace {

// Walks a CTransition through its whole life on tiny 8 by 2 pictures: Reset, Set with a kind,
// start step and period, SetBuffers with the pixels, then Update once per frame until it returns
// false. The pictures belong to Frames and the driver works on raw pointers into them, so a Frames
// has to outlive the updates that draw. Each case then looks at the screen pixels and at the
// fields left behind, since an ending may or may not clear the driver.
struct Frames {
  std::vector<uint32_t> source = std::vector<uint32_t>(8 * 2, 0xFF336699);
  // The same pixels as screen at the start, so a later screen == old means the updates changed
  // nothing, while screen == source means the new picture arrived in full.
  std::vector<uint32_t> old = std::vector<uint32_t>(8 * 2, 0xFF000000);
  std::vector<uint32_t> screen = std::vector<uint32_t>(8 * 2, 0xFF000000);
  std::vector<uint8_t> mask = std::vector<uint8_t>(8 * 2, 128);
};

// Update until it returns false (at most 100 frames); the number of frames that ran on.
int RunToEnd(CTransition& t) {
  // The call that returns false is not counted, so a transition of period 4 started at step 0
  // gives 3. The bound keeps one that never ends from hanging the test.
  int running = 0;
  while (t.Update() && running < 100) ++running;
  return running;
}

TEST(Transition, SetAndSetBuffersRefuseWhatCannotRun) {
  CTransition t;
  t.Reset();
  EXPECT_FALSE(t.Set(0, 0, 5));
  EXPECT_FALSE(t.Set(-3, 0, 5));
  EXPECT_FALSE(t.Set(4, 0, -1));
  EXPECT_EQ(t.kind, TRANSITION_NONE);
  EXPECT_TRUE(t.Set(23, 0, 5)) << "a kind past the table is refused only when it runs";
  Frames f;
  EXPECT_FALSE(t.SetBuffers(nullptr, f.old.data(), f.screen.data(), nullptr, 8, 2));
  EXPECT_FALSE(t.SetBuffers(f.source.data(), f.old.data(), nullptr, nullptr, 8, 2));
  EXPECT_FALSE(t.SetBuffers(f.source.data(), f.old.data(), f.screen.data(), nullptr, 0, 2));
  EXPECT_FALSE(t.SetBuffers(f.source.data(), f.old.data(), f.screen.data(), nullptr, 8, 0));
  // The old picture and the mask may both be null here; whether a kind can do without them is
  // settled in Update, as the mask blend without a mask shows.
  EXPECT_TRUE(t.SetBuffers(f.source.data(), nullptr, f.screen.data(), nullptr, 8, 2));
  EXPECT_FALSE(t.Update()) << "kind 23 has no kernel";
  EXPECT_EQ(t.kind, TRANSITION_NONE);
  EXPECT_EQ(t.source, nullptr);
}

TEST(Transition, IdleUpdateDoesNothing) {
  CTransition t;
  t.Reset();
  EXPECT_FALSE(t.Update());
  EXPECT_EQ(t.step, 0);
}

TEST(Transition, AWipeRunsUntilItsLastStepHasCopiedTheSource) {
  Frames f;
  CTransition t;
  t.Reset();
  ASSERT_TRUE(t.Set(TRANSITION_BLIND_FIRST, 0, 4));
  ASSERT_TRUE(t.SetBuffers(f.source.data(), nullptr, f.screen.data(), nullptr, 8, 2));
  EXPECT_EQ(RunToEnd(t), 3) << "steps 1 to 3 go on, step 4 ends it";
  EXPECT_EQ(f.screen, f.source);
  EXPECT_EQ(t.kind, TRANSITION_NONE);
  EXPECT_EQ(t.step, 0);
}

TEST(Transition, AMaskBlendOfZeroFramesEndsAtOnceWithoutDrawing) {
  Frames f;
  CTransition t;
  t.Reset();
  ASSERT_TRUE(t.Set(TRANSITION_MASK_BLEND, 0, 0));
  ASSERT_TRUE(t.SetBuffers(f.source.data(), f.old.data(), f.screen.data(), f.mask.data(), 8, 2));
  EXPECT_FALSE(t.Update()) << "step 1 past period 0 is refused";
  EXPECT_EQ(f.screen, f.old);
  EXPECT_EQ(t.kind, TRANSITION_NONE);
}

TEST(Transition, AMaskBlendWithoutAMaskEndsAtOnce) {
  Frames f;
  CTransition t;
  t.Reset();
  ASSERT_TRUE(t.Set(TRANSITION_MASK_BLEND, 0, 6));
  ASSERT_TRUE(t.SetBuffers(f.source.data(), f.old.data(), f.screen.data(), nullptr, 8, 2));
  EXPECT_FALSE(t.Update());
  EXPECT_EQ(f.screen, f.old);
}

TEST(Transition, AMaskBlendEndsOnTheNewPicture) {
  Frames f;
  CTransition t;
  t.Reset();
  ASSERT_TRUE(t.Set(TRANSITION_MASK_BLEND, 0, 6));
  ASSERT_TRUE(t.SetBuffers(f.source.data(), f.old.data(), f.screen.data(), f.mask.data(), 8, 2));
  // Update advances the step before judging it: steps 1 to 5 return true, and step 6, equal to the
  // period, draws the finished picture and returns false.
  EXPECT_EQ(RunToEnd(t), 5);
  EXPECT_EQ(f.screen, f.source);
}

TEST(Transition, InversionEndsAfterOneStep) {
  Frames f;
  CTransition t;
  t.Reset();
  ASSERT_TRUE(t.Set(TRANSITION_INVERT, 0, 10));
  ASSERT_TRUE(t.SetBuffers(f.source.data(), nullptr, f.screen.data(), nullptr, 8, 2));
  EXPECT_FALSE(t.Update());
  // All 32 bits flip, alpha included: 0xFF336699 becomes 0x00CC9966. The value comes from source,
  // as the screen held 0xFF000000.
  EXPECT_EQ(f.screen[0], ~0xFF336699u);
  EXPECT_EQ(t.kind, TRANSITION_NONE);
}

TEST(Transition, ZoomStopsPastItsLimitWithoutBeingReset) {
  Frames f;
  CTransition t;
  t.Reset();
  // Start 1.0, limit 1.25 and increment 0.125 are exact in binary, so the second update lands
  // exactly on the limit and rounding cannot tip the comparison. The period of 100 set below is
  // far enough off that only the limit can end the run.
  t.SetZoom(1.0, 1.25, 0.125, 4, 1, 0);
  ASSERT_TRUE(t.Set(TRANSITION_ZOOM, 0, 100));
  ASSERT_TRUE(t.SetBuffers(f.source.data(), nullptr, f.screen.data(), nullptr, 8, 2));
  EXPECT_TRUE(t.Update());   // 1.125
  EXPECT_TRUE(t.Update());   // 1.25, not past the limit
  EXPECT_FALSE(t.Update());  // 1.375
  EXPECT_EQ(t.kind, TRANSITION_ZOOM) << "the zoom limit does not reset";
  EXPECT_DOUBLE_EQ(t.zoomValue, 1.375);
  t.Reset();
  EXPECT_DOUBLE_EQ(t.zoomValue, 1.375) << "the zoom's parameters outlive a reset";
  EXPECT_EQ(t.centreX, 4);
}

TEST(Transition, AStartStepAtTheTopOfTheRangeEndsInsteadOfOverflowing) {
  Frames f;
  CTransition t;
  t.Reset();
  // Adding one to INT32_MAX would be signed overflow, which is undefined in C++, so the driver has
  // to end before it counts on from here.
  ASSERT_TRUE(t.Set(TRANSITION_MASK_SLIDE_FIRST, INT32_MAX, 10));
  ASSERT_TRUE(t.SetBuffers(f.source.data(), f.old.data(), f.screen.data(), f.mask.data(), 8, 2));
  EXPECT_FALSE(t.Update());
  EXPECT_EQ(t.kind, TRANSITION_NONE);
}

TEST(Transition, AMaskSlideFromANegativeStepSlidesBackThenIn) {
  Frames f;
  CTransition t;
  t.Reset();
  // The first update moves from -4 to -3, and step 0 counts as a running frame too, which makes
  // seven: -3, -2, -1, 0, 1, 2, 3.
  ASSERT_TRUE(t.Set(TRANSITION_MASK_SLIDE_FIRST, -4, 4));
  ASSERT_TRUE(t.SetBuffers(f.source.data(), f.old.data(), f.screen.data(), f.mask.data(), 8, 2));
  EXPECT_EQ(RunToEnd(t), 7) << "steps -3 to 3 go on, step 4 ends it";
  EXPECT_EQ(f.screen, f.source);
}

}  // namespace
