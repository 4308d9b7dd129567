#pragma once
// The transition kernel sets the tests run: the fast ones this processor has, and all.
#include <vector>

#include "graphics/TransitionKernels.h"

inline std::vector<const TransitionKernelSet*> FastTransitionSets() {
  std::vector<const TransitionKernelSet*> sets;
  if (const TransitionKernelSet* k = Sse2TransitionKernels()) sets.push_back(k);
  if (const TransitionKernelSet* k = Avx2TransitionKernels()) sets.push_back(k);
  return sets;
}

inline std::vector<const TransitionKernelSet*> AllTransitionSets() {
  std::vector<const TransitionKernelSet*> sets = FastTransitionSets();
  sets.insert(sets.begin(), &ReferenceTransitionKernels());
  return sets;
}
