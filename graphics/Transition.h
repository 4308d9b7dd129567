#pragma once
#include <cstdint>

#include "graphics/TransitionKernels.h"

// One transition from a screen picture to another, a kernel step per frame written
// straight into the destination's pixels. A plain record: Reset, Set and SetBuffers, then
// Update once a frame (followed by presenting the destination) until it returns false.
class CTransition {
 public:
  // Buffers null, sizes, kind, period and step 0; the zoom's parameters are kept.
  void Reset();
  // False for a kind below 1 or a negative period; the step starts at startStep.
  bool Set(int32_t kind, int32_t startStep, int32_t period);
  // False without a source or a destination, or for a size below 1. Every buffer is
  // width x height; the mask one byte a pixel (or null).
  bool SetBuffers(const uint32_t* source, const uint32_t* source2, uint32_t* destination, const uint8_t* mask,
                  int32_t width, int32_t height);
  // The zoom of kind 15: scale from value, changed by stepAmount each frame until it
  // passes limit, about the centre.
  void SetZoom(double value, double limit, double stepAmount, int32_t x, int32_t y, uint8_t filter);
  // One frame: true while the transition runs, false when idle or just ended.
  bool Update();
  // The kind's kernel once; a kind outside 1 to 22 resets the transition.
  bool Step();
  // The kernels used (the fastest set unless a test picks another).
  void UseKernels(const TransitionKernelSet* set) { kernels_ = set; }

  const uint32_t* source = nullptr;   // the new picture
  const uint32_t* source2 = nullptr;  // the old picture, for the kinds that use two
  uint32_t* destination = nullptr;
  const uint8_t* mask = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t kind = TRANSITION_NONE;
  int32_t period = 0;
  int32_t step = 0;
  double zoomValue = 1.0;
  double zoomLimit = 1.0;
  double zoomStep = 0.0;
  int32_t centreX = 0;
  int32_t centreY = 0;
  uint8_t bilinear = 0;

 private:
  const TransitionKernelSet* kernels_ = nullptr;
};
