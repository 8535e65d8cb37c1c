#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "numeric/complex.h"

namespace netprot {

// The dense system of the unsymmetrical loads. Load m draws the phase currents
// I(m) = sum over j of x(m, j) Pj: fixed current patterns Pj with complex amplitudes x. The
// terminal voltages are the balanced voltages of the network with the loads drawing nothing,
// plus the responses of the network to every pattern drawn at every load; each load's star
// equations then give one row per pattern, and the rows of all loads one system for all
// amplitudes.

// Phase values a, b, c.
struct PhaseValues {
  TComplex a;
  TComplex b;
  TComplex c;
};

// A phase-current pattern (real constants).
struct CurrentPattern {
  float a;
  float b;
  float c;
};
// P1 and P2 span every set of phase currents with zero sum; P3 adds the zero sequence.
inline constexpr std::array<CurrentPattern, 3> kUnsymmPatterns{
    {{1.0f, 1.0f, -2.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}};
inline constexpr int kIsolatedStarPatterns = 2;  // the star point isolated: P1, P2
inline constexpr int kEarthedStarPatterns = 3;   // the star point earthed through Zg: P1, P2, P3

// One load's star: the phase impedances from the terminal to the star point and, with three
// patterns, the earthing impedance of the star point.
struct StarImpedances {
  TComplex za;
  TComplex zb;
  TComplex zc;
  TComplex zg;
};

// The network's responses Rjφ: the change of the phase voltages at the terminal of load
// `observed` per unit amplitude of pattern j drawn by load `drawing`. Loads and patterns are
// counted from 0.
class UnsymmResponses {
 public:
  // At most the three patterns there are.
  UnsymmResponses(int loads, int patterns);

  int Loads() const { return loads_; }
  int Patterns() const { return patterns_; }
  PhaseValues& At(int pattern, int drawing, int observed) { return values_[Index(pattern, drawing, observed)]; }
  const PhaseValues& At(int pattern, int drawing, int observed) const {
    return values_[Index(pattern, drawing, observed)];
  }

 private:
  std::size_t Index(int pattern, int drawing, int observed) const;

  int loads_;
  int patterns_;
  std::vector<PhaseValues> values_;
};

// S x = r: the unknown x(v, j) in column P v + j + 1, the P star equations of load m in rows
// P m + 1 .. P m + P (1-based, loads and patterns from 0):
//   Vb - Zb Ib = Va - Za Ia, Vc - Zc Ic = Va - Za Ia (one star point), and with three
//   patterns Va - Za Ia = Zg (Ia + Ib + Ic) (the star point earthed through Zg).
// The voltage of load m's terminal takes the response to the pattern drawn at load v as seen
// at load m: across a phase-shifting transformer the response seen at m to a pattern drawn
// at v differs from the one seen at v to the same pattern drawn at m.
class UnsymmLoadSystem {
 public:
  // `balanced`: each load's terminal voltages with the loads drawing nothing.
  UnsymmLoadSystem(std::span<const StarImpedances> loads, const UnsymmResponses& responses,
                   std::span<const PhaseValues> balanced);

  int Size() const { return size_; }
  // Element (row, column) of S and element row of r, 1-based; 0 outside 1..Size(). Once
  // solved, S holds its factors and r the amplitudes.
  TComplex Coefficient(int row, int column) const;
  TComplex RightHandSide(int row) const;

  // Factorises S and solves for the amplitudes; false, with nothing solved, when S is
  // singular.
  bool Solve();
  // The phase currents load m draws from the network, from the amplitudes solved.
  PhaseValues DrawnCurrents(int load) const;

 private:
  void Add(int row, int column, const TComplex& value);

  int patterns_;
  int size_;
  std::vector<TComplex> s_;
  std::vector<TComplex> r_;
  bool solved_ = false;
};

}  // namespace netprot
