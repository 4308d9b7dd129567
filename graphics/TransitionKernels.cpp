// The kernel sets, the choice of the fastest one the processor runs, and the kernels
// themselves as every caller uses them.
#include "graphics/TransitionKernels.h"

#include "graphics/TransitionSets.h"

namespace {

// Only the first letter of isa counts: 'a' asks for AVX2, anything else for SSE2. The names are
// spelled out again below because __builtin_cpu_supports takes only a string literal.
bool CpuRuns(const char* isa) {
#if defined(__x86_64__) || defined(__i386__)
  // Loads the processor's feature data before it is queried. This matters if a kernel is first
  // used from a static constructor that runs very early; repeating the call does no harm.
  __builtin_cpu_init();
  return isa[0] == 'a' ? __builtin_cpu_supports("avx2") : __builtin_cpu_supports("sse2");
#else
  (void)isa;
  // On other processors both vector getters therefore return null, and the choice falls to the
  // reference set.
  return false;
#endif
}

}  // namespace

const TransitionKernelSet& ReferenceTransitionKernels() {
  // Built on the first call and kept until the program ends, so the returned reference can be
  // held. C++ guarantees that concurrent first calls build it once.
  static const TransitionKernelSet set = [] {
    // The braces zero the set, so an entry that none of the Add calls fills is null rather than
    // garbage.
    TransitionKernelSet s{};
    s.name = "reference";
    AddReferenceWipes(s);
    AddReferenceMasks(s);
    AddReferenceZoom(s);
    return s;
  }();
  return set;
}

// The processor is asked first, so the table function is not even called where SSE2 is lacking.
// Callers must test the result for null.
const TransitionKernelSet* Sse2TransitionKernels() { return CpuRuns("sse2") ? Sse2TransitionTable() : nullptr; }

const TransitionKernelSet* Avx2TransitionKernels() { return CpuRuns("avx2") ? Avx2TransitionTable() : nullptr; }

const TransitionKernelSet& FastTransitionKernels() {
  // Tried from widest to narrowest: a processor with SSE2 but no AVX2 gets null from the first
  // test and stops at the second. The reference set needs no test, so chosen is never null. All
  // three returns must have the same pointer type for the lambda to compile.
  static const TransitionKernelSet* chosen = [] {
    if (const TransitionKernelSet* k = Avx2TransitionKernels()) return k;
    if (const TransitionKernelSet* k = Sse2TransitionKernels()) return k;
    return &ReferenceTransitionKernels();
  }();
  return *chosen;
}

// This and the functions below pass arguments and result through unchanged and call the entry
// without a null test, so each set that can be chosen must have every entry filled.
bool FadeToWhite(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                 int32_t period) {
  return FastTransitionKernels().fadeToWhite(src, w, h, dst, dw, dh, step, period);
}

bool AddFadeOut(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2, uint32_t* dst,
                int32_t dw, int32_t dh, int32_t step, int32_t period) {
  return FastTransitionKernels().addFadeOut(src, w, h, src2, w2, h2, dst, dw, dh, step, period);
}

// A false result cannot be read as an error on its own: the fast kernel also returns it after
// drawing.
bool InvertImage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                 int32_t period) {
  return FastTransitionKernels().invertImage(src, w, h, dst, dw, dh, step, period);
}

bool BlindWipe(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
               int32_t period, int32_t mode) {
  return FastTransitionKernels().blindWipe(src, w, h, dst, dw, dh, step, period, mode);
}

bool StairWipe(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
               int32_t period, int32_t mode) {
  return FastTransitionKernels().stairWipe(src, w, h, dst, dw, dh, step, period, mode);
}

bool StairWipeBoth(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                   int32_t period) {
  return FastTransitionKernels().stairWipeBoth(src, w, h, dst, dw, dh, step, period);
}

bool BlindWipeAdd(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                  uint32_t* dst, int32_t dw, int32_t dh, int32_t step, int32_t period, int32_t mode) {
  return FastTransitionKernels().blindWipeAdd(src, w, h, src2, w2, h2, dst, dw, dh, step, period, mode);
}

bool InterlaceSlide(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                    int32_t period) {
  return FastTransitionKernels().interlaceSlide(src, w, h, dst, dw, dh, step, period);
}

bool TileReveal(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                int32_t period) {
  return FastTransitionKernels().tileReveal(src, w, h, dst, dw, dh, step, period);
}

// A scale takes the place of step and period here, and dst may differ in size from src. In
// FastZoom a scale of exactly 1 takes the enlarging path, and any nonzero bilinear turns smoothing
// on.
bool ZoomImage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, double scale,
               int32_t centreX, int32_t centreY, uint8_t bilinear) {
  return FastTransitionKernels().zoomImage(src, w, h, dst, dw, dh, scale, centreX, centreY, bilinear);
}

bool Mosaic(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
            int32_t period) {
  return FastTransitionKernels().mosaic(src, w, h, dst, dw, dh, step, period);
}

// The two pictures have identical parameter types, so swapping them still compiles but changes
// which one is blended over the other.
bool MaskBlend(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2, uint32_t* dst,
               int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period) {
  return FastTransitionKernels().maskBlend(src, w, h, src2, w2, h2, dst, dw, dh, mask, mw, mh, step, period);
}

bool MaskThreshold(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                   const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period) {
  return FastTransitionKernels().maskThreshold(src, w, h, dst, dw, dh, mask, mw, mh, step, period);
}

// A negative step is meaningful here, as it slides the mask back, so it must be passed on with its
// sign.
bool MaskSlide(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2, uint32_t* dst,
               int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period,
               int32_t mode) {
  return FastTransitionKernels().maskSlide(src, w, h, src2, w2, h2, dst, dw, dh, mask, mw, mh, step, period, mode);
}
