/*
 * Steps a picture transition forward one frame at a time, writing each frame into a destination
 * buffer that the caller owns. Update advances the step counter, and for the zoom its scale too,
 * then has Step hand the stored buffers, sizes and counters to the kernel for the current kind.
 * The kernel's result and the period decide whether another frame follows. Kind, timing and
 * buffers must be set before the first Update.
 */
#include "graphics/Transition.h"

void CTransition::Reset() {
  // The kernel choice in kernels_ also survives, so a set picked through UseKernels serves the
  // next transition too.
  source = nullptr;
  source2 = nullptr;
  destination = nullptr;
  mask = nullptr;
  width = 0;
  height = 0;
  kind = TRANSITION_NONE;
  period = 0;
  step = 0;
}

bool CTransition::Set(int32_t newKind, int32_t startStep, int32_t newPeriod) {
  // There is no upper bound on the kind here: one above the known range is accepted and ends the
  // transition at its first Step.
  if (newKind < 1 || newPeriod < 0) return false;
  kind = newKind;
  step = startStep;
  period = newPeriod;
  return true;
}

bool CTransition::SetBuffers(const uint32_t* newSource, const uint32_t* newSource2, uint32_t* newDestination,
                             const uint8_t* newMask, int32_t newWidth, int32_t newHeight) {
  // Checked before anything is stored, so a refused call keeps the earlier buffers. source2 and
  // mask may be null, but the mask kernels refuse a null mask. Only pointers are kept: the pixels
  // must outlive the transition.
  if (!newSource || !newDestination || newWidth < 1 || newHeight < 1) return false;
  source = newSource;
  source2 = newSource2;
  destination = newDestination;
  mask = newMask;
  width = newWidth;
  height = newHeight;
  return true;
}

void CTransition::SetZoom(double value, double limit, double stepAmount, int32_t x, int32_t y, uint8_t filter) {
  zoomValue = value;
  zoomLimit = limit;
  zoomStep = stepAmount;
  centreX = x;
  centreY = y;
  bilinear = filter;
}

bool CTransition::Update() {
  if (kind == TRANSITION_NONE) return false;
  // The step runs past INT32_MAX only in a transition that never ends; it stops there.
  if (step == INT32_MAX) {
    Reset();
    return false;
  }
  // Counted before drawing, so a start of 0 draws step 1 first; the mosaic kernel refuses step 0.
  ++step;
  if (kind == TRANSITION_ZOOM) {
    zoomValue += zoomStep;
    // The sign of zoomStep picks the side of the limit that ends the zoom. From 1.0 by 0.25 with
    // limit 1.5, frames are drawn at 1.25 and 1.5; 1.75 returns before drawing.
    if ((zoomStep < 0 && zoomValue < zoomLimit) || (zoomStep >= 0 && zoomValue > zoomLimit)) return false;
  }
  if (!Step()) {
    Reset();
    return false;
  }
  // Tested after the kernel ran, so with period 30 the call that returns false has already drawn
  // step 30, which still needs presenting.
  if (step >= period) {
    Reset();
    return false;
  }
  return true;
}

bool CTransition::Step() {
  const TransitionKernelSet& k = kernels_ ? *kernels_ : FastTransitionKernels();
  const int32_t w = width, h = height;
  switch (kind) {
    case TRANSITION_FADE_TO_WHITE:
      return k.fadeToWhite(source, w, h, destination, w, h, step, period);
    case TRANSITION_ADD_FADE_OUT:
      return k.addFadeOut(source, w, h, source2, w, h, destination, w, h, step, period);
    case TRANSITION_INVERT:
      return k.invertImage(source, w, h, destination, w, h, step, period);
    case TRANSITION_BLIND_FIRST:
    case TRANSITION_BLIND_FIRST + 1:
    case TRANSITION_BLIND_FIRST + 2:
    case TRANSITION_BLIND_FIRST + 3:
      return k.blindWipe(source, w, h, destination, w, h, step, period, kind - TRANSITION_BLIND_FIRST);
    case TRANSITION_STAIR_FROM_RIGHT:
      return k.stairWipe(source, w, h, destination, w, h, step, period, 1);
    case TRANSITION_STAIR_FROM_LEFT:
      return k.stairWipe(source, w, h, destination, w, h, step, period, 0);
    case TRANSITION_STAIR_BOTH:
      return k.stairWipeBoth(source, w, h, destination, w, h, step, period);
    case TRANSITION_BLIND_ADD_FROM_LEFT:
      return k.blindWipeAdd(source, w, h, source2, w, h, destination, w, h, step, period, 1);
    case TRANSITION_BLIND_ADD_FROM_RIGHT:
      return k.blindWipeAdd(source, w, h, source2, w, h, destination, w, h, step, period, 0);
    case TRANSITION_INTERLACE_SLIDE:
      return k.interlaceSlide(source, w, h, destination, w, h, step, period);
    case TRANSITION_TILE_REVEAL:
      return k.tileReveal(source, w, h, destination, w, h, step, period);
    case TRANSITION_ZOOM:
      // Step and period aren't passed: for the zoom they only cap the number of frames.
      return k.zoomImage(source, w, h, destination, w, h, zoomValue, centreX, centreY, bilinear);
    case TRANSITION_MOSAIC:
      return k.mosaic(source, w, h, destination, w, h, step, period);
    case TRANSITION_MASK_BLEND:
      return k.maskBlend(source, w, h, source2, w, h, destination, w, h, mask, w, h, step, period);
    case TRANSITION_MASK_THRESHOLD:
      return k.maskThreshold(source, w, h, destination, w, h, mask, w, h, step, period);
    case TRANSITION_MASK_SLIDE_FIRST:
    case TRANSITION_MASK_SLIDE_FIRST + 1:
    case TRANSITION_MASK_SLIDE_FIRST + 2:
    case TRANSITION_MASK_SLIDE_FIRST + 3:
      // The difference is the mode, 0 to 3; a negative step makes the kernel swap 0 with 1 and 2
      // with 3.
      return k.maskSlide(source, w, h, source2, w, h, destination, w, h, mask, w, h, step, period,
                         kind - TRANSITION_MASK_SLIDE_FIRST);
    default:
      Reset();
      return false;
  }
}
