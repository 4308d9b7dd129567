#pragma once
// The pixel kernels of the screen transitions. Each writes one step of its effect into a
// destination from one or two sources (and a grey mask for the mask kinds); the size pair
// after every buffer is that buffer's width and height, and all buffers of a call but the
// zoom's destination must have the same size. Every kernel returns false without drawing
// for a missing buffer, a size below 1, unequal sizes or a step outside its range; the
// ones that finish by themselves also return false after drawing their last step.
#include <cstdint>

// CTransition::kind: the kernel each kind runs.
enum TransitionKind : int32_t {
  TRANSITION_NONE = 0,
  TRANSITION_FADE_TO_WHITE = 1,
  TRANSITION_ADD_FADE_OUT = 2,
  TRANSITION_INVERT = 3,
  TRANSITION_BLIND_FIRST = 4,  // 4 to 7: blind wipe modes 0 to 3
  TRANSITION_STAIR_FROM_RIGHT = 8,
  TRANSITION_STAIR_FROM_LEFT = 9,
  TRANSITION_STAIR_BOTH = 10,
  TRANSITION_BLIND_ADD_FROM_LEFT = 11,
  TRANSITION_BLIND_ADD_FROM_RIGHT = 12,
  TRANSITION_INTERLACE_SLIDE = 13,
  TRANSITION_TILE_REVEAL = 14,
  TRANSITION_ZOOM = 15,
  TRANSITION_MOSAIC = 16,
  TRANSITION_MASK_BLEND = 17,
  TRANSITION_MASK_THRESHOLD = 18,
  TRANSITION_MASK_SLIDE_FIRST = 19,  // 19 to 22: mask slide modes 0 to 3
  TRANSITION_KIND_LAST = 22,
};

// One whole set of kernels. The reference set is written pixel by pixel straight from the
// arithmetic; the fast sets must give the same bytes.
struct TransitionKernelSet {
  const char* name;
  bool (*fadeToWhite)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                      int32_t period);
  bool (*addFadeOut)(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                     uint32_t* dst, int32_t dw, int32_t dh, int32_t step, int32_t period);
  bool (*invertImage)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                      int32_t period);
  bool (*blindWipe)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                    int32_t period, int32_t mode);
  bool (*stairWipe)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                    int32_t period, int32_t mode);
  bool (*stairWipeBoth)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                        int32_t step, int32_t period);
  bool (*blindWipeAdd)(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                       uint32_t* dst, int32_t dw, int32_t dh, int32_t step, int32_t period, int32_t mode);
  bool (*interlaceSlide)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                         int32_t step, int32_t period);
  bool (*tileReveal)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                     int32_t period);
  bool (*zoomImage)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, double scale,
                    int32_t centreX, int32_t centreY, uint8_t bilinear);
  bool (*mosaic)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                 int32_t period);
  bool (*maskBlend)(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                    uint32_t* dst, int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh, int32_t step,
                    int32_t period);
  bool (*maskThreshold)(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                        const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period);
  bool (*maskSlide)(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                    uint32_t* dst, int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh, int32_t step,
                    int32_t period, int32_t mode);
};

const TransitionKernelSet& ReferenceTransitionKernels();
// Null when the processor (or the build) lacks the instruction set.
const TransitionKernelSet* Sse2TransitionKernels();
const TransitionKernelSet* Avx2TransitionKernels();
// The fastest set this processor runs, chosen once; the kernels below use it.
const TransitionKernelSet& FastTransitionKernels();

// Every byte of every pixel raised by trunc(255 / period) * step, held at 255.
bool FadeToWhite(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                 int32_t period);
// The second picture added on top of the first, fading out as the step grows.
bool AddFadeOut(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2, uint32_t* dst,
                int32_t dw, int32_t dh, int32_t step, int32_t period);
// The complement of every pixel; ends after its one step.
bool InvertImage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                 int32_t period);
// Strips of period columns (modes 0 from the left, 1 from the right) or rows (2 from the
// top, 3 from the bottom), each revealing step of them.
bool BlindWipe(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
               int32_t period, int32_t mode);
// Runs of step columns that shift by one per row: mode 0 grows leftward, 1 rightward.
bool StairWipe(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
               int32_t period, int32_t mode);
bool StairWipeBoth(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                   int32_t period);
// The column strips of the blind wipe (mode 1 from the left, 0 from the right) with the
// second picture added on top, fading out.
bool BlindWipeAdd(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                  uint32_t* dst, int32_t dw, int32_t dh, int32_t step, int32_t period, int32_t mode);
// Even rows slide in from the right, odd rows from the left.
bool InterlaceSlide(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                    int32_t period);
// A growing step x step corner of every period x period tile.
bool TileReveal(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                int32_t period);
// The source scaled about a centre: below 1 shrunk into dst (box averages when bilinear
// is set, else nearest pixels), from 1 up zoomed into the whole of dst (bilinear or
// nearest). Refuses a scale that is not above 0 or not finite.
bool ZoomImage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, double scale,
               int32_t centreX, int32_t centreY, uint8_t bilinear);
// Opaque blocks of step x step pixels, each the average of its source pixels.
bool Mosaic(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
            int32_t period);
// The first picture blended over the second where the mask's level has been reached.
bool MaskBlend(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2, uint32_t* dst,
               int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period);
// The first picture wherever the mask's level is at most the step's.
bool MaskThreshold(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                   const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period);
// The mask slid right, left, down or up (modes 0 to 3) as the weight of the first picture
// over the second; a negative step slides it back the other way.
bool MaskSlide(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2, uint32_t* dst,
               int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period,
               int32_t mode);
