// Chooses the kernel set once, from what the processor runs.
#include "graphics/BlendKernels.h"

const BlendKernelSet* Sse2KernelTable();
const BlendKernelSet* Avx2KernelTable();

namespace {

enum class Isa { kSse2, kAvx2 };

bool CpuRuns(Isa isa) {
#if defined(__x86_64__) || defined(__i386__)
  // GCC needs this call before __builtin_cpu_supports when the code may run ahead of static
  // constructors.
  __builtin_cpu_init();
  return isa == Isa::kAvx2 ? __builtin_cpu_supports("avx2") : __builtin_cpu_supports("sse2");
#else
  (void)isa;
  return false;
#endif
}

}  // namespace

const BlendKernelSet* Sse2BlendKernels() { return CpuRuns(Isa::kSse2) ? Sse2KernelTable() : nullptr; }

// Null also when the kernel file was built without AVX2, as its table function then returns null.
const BlendKernelSet* Avx2BlendKernels() { return CpuRuns(Isa::kAvx2) ? Avx2KernelTable() : nullptr; }

const BlendKernelSet& FastBlendKernels() {
  // Initialised on the first call; the scalar fallback keeps it from being null.
  static const BlendKernelSet* chosen = [] {
    if (const BlendKernelSet* k = Avx2BlendKernels()) return k;
    if (const BlendKernelSet* k = Sse2BlendKernels()) return k;
    return &ScalarBlendKernels();
  }();
  return *chosen;
}
