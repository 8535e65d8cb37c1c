#pragma once

#include "numeric/complex.h"

// Loops that should vectorise are compiled in AVX2 and AVX-512 variants beside the baseline
// one where the compiler can make them; the loader picks the one the processor runs. They
// are also compiled assuming no floating-point trap is observed, which lets the compiler
// turn comparisons and selections into vector minima, maxima and blends: nothing here reads
// the exception flags, and every value is the same.
//
// The build fuses no multiplication with an addition (-ffp-contract=off, cmake/netprot.cmake),
// so every variant rounds as the source writes. A loop whose every product is of two singles
// taken in double may be NETPROT_EXACT_PRODUCT_LOOPS instead: such a product is exact, so a
// fused step rounds the same sum once, as the two steps do, in one instruction in place of
// two. Whatever the setting, GCC 12 fuses complex products (multiply-add-subtract) in the
// AVX-512 variant: complex products of doubles that are not singles do not belong in either.
//
// Helpers called inside such a loop must be NETPROT_VECTOR_INLINE: a function compiled with
// other options is otherwise not inlined into it, and the loop stays scalar.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define NETPROT_VECTOR_VARIANTS target_clones("arch=x86-64-v4", "avx2", "default")
#define NETPROT_VECTOR_LOOPS __attribute__((NETPROT_VECTOR_VARIANTS, optimize("no-trapping-math")))
#define NETPROT_EXACT_PRODUCT_LOOPS \
  __attribute__((NETPROT_VECTOR_VARIANTS, optimize("no-trapping-math", "fp-contract=fast")))
#define NETPROT_VECTOR_INLINE [[gnu::always_inline]] inline
#else
#define NETPROT_VECTOR_LOOPS
#define NETPROT_EXACT_PRODUCT_LOOPS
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
