// The blend kernels on 256-bit AVX2 registers, eight pixels at a time. Only this file is
// built for AVX2; the set is used when the processor has it.
#include "graphics/BlendKernels.h"

#if defined(__AVX2__)
#include "graphics/BlendKernelsSimd.h"

#include "graphics/LanesAvx2.h"

namespace {
constexpr BlendKernelSet kAvx2 = MakeKernelSet<Avx2>("avx2");
}  // namespace

// Whether the processor runs it is checked by the caller.
const BlendKernelSet* Avx2KernelTable() { return &kAvx2; }

#else

const BlendKernelSet* Avx2KernelTable() { return nullptr; }

#endif
