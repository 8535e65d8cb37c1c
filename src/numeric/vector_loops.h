#pragma once

#include "numeric/complex.h"

// Loops that should vectorise are compiled in AVX2 and AVX-512 variants beside the baseline
// one where the compiler can make them; the loader picks the one the processor runs. They
// are also compiled assuming no floating-point trap is observed, which lets the compiler
// turn comparisons and selections into vector minima, maxima and blends: nothing here reads
// the exception flags, and every value is the same. The compiler may fuse a multiplication
// and an addition in the AVX2 and AVX-512 variants; in loops whose products are of two
// singles taken in double that changes no bit, as such a product is exact.
//
// Helpers called inside such a loop must be NETPROT_VECTOR_INLINE: a function compiled with
// other options is otherwise not inlined into it, and the loop stays scalar.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define NETPROT_VECTOR_LOOPS \
  __attribute__((target_clones("arch=x86-64-v4", "avx2", "default"), optimize("no-trapping-math")))
#define NETPROT_VECTOR_INLINE [[gnu::always_inline]] inline
#else
#define NETPROT_VECTOR_LOOPS
#define NETPROT_VECTOR_INLINE inline
#endif

namespace netprot {

// A part of a complex product computed in double, stored as complex_detail::ClampPart
// stores it (saturated at +-1e35, NaN giving the lower bound), written as a maximum and a
// minimum so that it vectorises.
NETPROT_VECTOR_INLINE float SaturatedPart(double v) {
  const double low = -kComplexLimit < v ? v : -kComplexLimit;
  return static_cast<float>(low < kComplexLimit ? low : kComplexLimit);
}

}  // namespace netprot
