#pragma once
// How the kernel sets are put together; only the kernel files include it.
#include "graphics/TransitionKernels.h"

// The reference set is filled by its three files.
void AddReferenceWipes(TransitionKernelSet& set);  // fades, inversion, blinds, stairs, interlace, tiles
void AddReferenceMasks(TransitionKernelSet& set);  // mosaic and the mask kinds
void AddReferenceZoom(TransitionKernelSet& set);

// The vector sets, null when the build has no such instruction set; whether the
// processor runs it is checked by the caller.
const TransitionKernelSet* Sse2TransitionTable();
const TransitionKernelSet* Avx2TransitionTable();
