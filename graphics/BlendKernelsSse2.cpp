// The blend kernels on 128-bit SSE2 registers, four pixels at a time.
#include "graphics/BlendKernels.h"

#if defined(__SSE2__)
#include "graphics/BlendKernelsSimd.h"

#include "graphics/LanesSse2.h"

namespace {
constexpr BlendKernelSet kSse2 = MakeKernelSet<Sse2>("sse2");
}  // namespace

// Whether the processor runs it is checked by the caller.
const BlendKernelSet* Sse2KernelTable() { return &kSse2; }

#else

const BlendKernelSet* Sse2KernelTable() { return nullptr; }

#endif
