/*
 * Assembles the dense complex system for the pattern amplitudes of the unsymmetrical loads, solves
 * it and turns the amplitudes back into phase currents. UnsymmResponses supplies the network's
 * part of each coefficient, and the constructor adds each load's own star on top. Solve works in
 * place, so DrawnCurrents reads the amplitudes from the former right-hand side and is meaningful
 * only after it.
 */
#include "calc/unsymmetrical_load_system.h"

#include <algorithm>

#include "solver/lu.h"
#include "solver/matrix_buffers.h"

namespace netprot {

namespace {

TComplex Times(const TComplex& z, float k) { return ComplexScale(z, k); }

}  // namespace

// values_ is sized from the clamped members, which therefore must stay declared before it.
UnsymmResponses::UnsymmResponses(int loads, int patterns)
    : loads_(loads > 0 ? loads : 0),
      patterns_(std::clamp(patterns, 0, static_cast<int>(kUnsymmPatterns.size()))),
      values_(static_cast<std::size_t>(loads_) * static_cast<std::size_t>(loads_) *
              static_cast<std::size_t>(patterns_)) {}

// The observed load runs fastest: with 3 loads, pattern 1, drawing 2, observed 0 gives (1 * 3 + 2)
// * 3 + 0 = 15. Indices are not range-checked.
std::size_t UnsymmResponses::Index(int pattern, int drawing, int observed) const {
  const auto l = static_cast<std::size_t>(loads_);
  return (static_cast<std::size_t>(pattern) * l + static_cast<std::size_t>(drawing)) * l +
         static_cast<std::size_t>(observed);
}

UnsymmLoadSystem::UnsymmLoadSystem(std::span<const StarImpedances> loads, const UnsymmResponses& responses,
                                   std::span<const PhaseValues> balanced)
    : patterns_(responses.Patterns()), size_(responses.Patterns() * responses.Loads()) {
  const auto size = static_cast<std::size_t>(size_);
  s_.assign(size * size, TComplex{});
  r_.assign(size, TComplex{});
  const int p = patterns_;
  const bool earthed = p >= kEarthedStarPatterns;
  for (int m = 0; m < responses.Loads(); ++m) {
    // With two patterns e3 is already the next load's first row, hence the `earthed` tests.
    const int e1 = p * m + 1, e2 = e1 + 1, e3 = e1 + 2;
    // The responses at this load's terminal to every pattern drawn anywhere.
    for (int v = 0; v < responses.Loads(); ++v)
      for (int j = 0; j < p; ++j) {
        const int column = p * v + j + 1;
        const PhaseValues& seen = responses.At(j, v, m);
        Add(e1, column, ComplexSub(seen.a, seen.b));
        Add(e2, column, ComplexSub(seen.a, seen.c));
        if (earthed) Add(e3, column, seen.a);
      }
    // The load's own currents through its star.
    const StarImpedances& z = loads[static_cast<std::size_t>(m)];
    for (int j = 0; j < p; ++j) {
      const int column = p * m + j + 1;
      const CurrentPattern& pattern = kUnsymmPatterns[static_cast<std::size_t>(j)];
      const TComplex aDrop = Times(z.za, pattern.a);
      // Moving the unknowns to the left turns Vb - Zb Ib = Va - Za Ia into (Ra - Rb + Zb Pb - Za
      // Pa) x = Vb0 - Va0.
      Add(e1, column, ComplexSub(Times(z.zb, pattern.b), aDrop));
      Add(e2, column, ComplexSub(Times(z.zc, pattern.c), aDrop));
      // Only P3 has a current sum, 3, so the earthing impedance enters its column as -3 Zg.
      if (earthed) Add(e3, column, ComplexSub(Times(z.zg, -(pattern.a + pattern.b + pattern.c)), aDrop));
    }
    const PhaseValues& v0 = balanced[static_cast<std::size_t>(m)];
    ComplexVectorPut(r_, e1, size_, ComplexSub(v0.b, v0.a));
    ComplexVectorPut(r_, e2, size_, ComplexSub(v0.c, v0.a));
    if (earthed) ComplexVectorPut(r_, e3, size_, Times(v0.a, -1.0f));
  }
}

// Accumulates, because a load's star terms fall on columns that already hold its own network
// responses.
void UnsymmLoadSystem::Add(int row, int column, const TComplex& value) {
  ComplexMatrixPut(s_, row, column, size_, size_, ComplexAdd(Coefficient(row, column), value));
}

TComplex UnsymmLoadSystem::Coefficient(int row, int column) const {
  TComplex value;
  ComplexMatrixGet(s_, row, column, size_, size_, value);
  return value;
}

TComplex UnsymmLoadSystem::RightHandSide(int row) const {
  TComplex value;
  ComplexVectorGet(r_, row, size_, value);
  return value;
}

// Call it once: a second call would factorise the factors. An empty system counts as solved.
bool UnsymmLoadSystem::Solve() {
  if (size_ <= 0) return solved_ = true;
  const auto size = static_cast<std::size_t>(size_);
  std::vector<TComplex> scale(size);
  std::vector<std::int32_t> pivotRows(size);
  if (!ComplexLU(s_, scale, size_, pivotRows).Factorised()) return false;
  ComplexLUSubstitute(s_, size_, pivotRows, r_);
  return solved_ = true;
}

// Returns zero currents until Solve has succeeded. Amplitudes 1 and 2 of P1 and P2 give a = 3, b =
// -1, c = -2, which sum to zero.
PhaseValues UnsymmLoadSystem::DrawnCurrents(int load) const {
  PhaseValues drawn;
  if (!solved_) return drawn;
  for (int j = 0; j < patterns_; ++j) {
    const TComplex x = RightHandSide(patterns_ * load + j + 1);
    const CurrentPattern& pattern = kUnsymmPatterns[static_cast<std::size_t>(j)];
    drawn.a = ComplexAdd(drawn.a, Times(x, pattern.a));
    drawn.b = ComplexAdd(drawn.b, Times(x, pattern.b));
    drawn.c = ComplexAdd(drawn.c, Times(x, pattern.c));
  }
  return drawn;
}

}  // namespace netprot
