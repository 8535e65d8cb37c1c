#pragma once

#include <string_view>

#include "model/kinds/slots.h"

namespace netprot {

// Transmission lines: the single line (a pi section per km times its length) and the
// group of two to eight lines coupled in the zero sequence.
inline constexpr std::string_view kTransmissionLine = "Transmission line/km";
inline constexpr std::string_view kMutualImpedance = "Mutual impedance";

// "Transmission line/km" (24 parameters by count). Per-km values, the length, the relative
// position of the middle node, the ampacity limits, the damage curve and the number of
// parallel lines.
enum class LinePar {
  R1 = 1,      // series resistance, ohm/km (positive and negative sequence)
  B = 2,       // total shunt susceptance, S/km
  X1 = 3,      // series reactance, ohm/km
  Length = 4,  // km
  R0 = 5,      // zero-sequence resistance, ohm/km
  X0 = 6,      // zero-sequence reactance, ohm/km
  S1 = 7,      // relative length of the upstream section, 0..1
  A1 = 8,      // ampacity limits, A
  A2 = 9,
  A3 = 10,
  A4 = 11,
  DamageCurrent = 12,  // damage curve: current (A) and time (s) of its point
  DamageTime = 13,
  DamageMinTime = 14,  // drawn from this time to the next
  DamageMaxTime = 15,
  DamageName = 16,  // a text parameter
  DamageColor = 17,
  DamageThickness = 18,
  DamageVoltage = 19,
  DamageInUse = 20,  // 1 while the chart draws this line's curve
  DamageReset1 = 22,
  DamageReset2 = 23,
  Parall = 24,  // parallel identical lines
};
template <>
inline constexpr bool kIsParameterSlot<LinePar> = true;

enum class LineVar { V1r = 1, V1i, V2r, V2i, I1r, I1i, I2r, I2i };
template <>
inline constexpr bool kIsResultSlot<LineVar> = true;

// "Mutual impedance" drawn as two lines (three named parameters).
enum class MutualPar {
  Rm0 = 1,
  Xm0 = 2,
  L = 3,
};
template <>
inline constexpr bool kIsParameterSlot<MutualPar> = true;

// "Mutual impedance" drawn as two to eight lines (160 parameters by count): the number of
// lines, three values per pair of lines (`CoupledPairSlot`), the middle node's relative
// position and seven values per line (`CoupledLineSlot`).
enum class CoupledLinesPar {
  Lines = 1,
  Middle = 90,
  FirstLine = 91,
};
template <>
inline constexpr bool kIsParameterSlot<CoupledLinesPar> = true;

// The values of each coupled line, in slot order from `CoupledLineSlot(line, ...)`.
enum class CoupledLineValue { LengthT = 0, R, X, R0, X0, B, Xyz };
inline constexpr int kCoupledLineValues = 7;
constexpr int CoupledLineSlot(int line, CoupledLineValue value) {
  return static_cast<int>(CoupledLinesPar::FirstLine) + kCoupledLineValues * (line - 1) + static_cast<int>(value);
}

// The zero-sequence coupling of each pair of coupled lines (i, j), i = 2..8, j = 1..i - 1,
// numbered 1, 2, 3 ... in that order: a length factor and the mutual resistance and
// reactance, in slot order from `CoupledPairSlot(pair, ...)` (pair 1 at slots 2 to 4).
enum class CoupledPairValue { Length = 0, R, X };
inline constexpr int kCoupledPairValues = 3;
constexpr int CoupledPairSlot(int pair, CoupledPairValue value) { return 3 * pair - 1 + static_cast<int>(value); }

}  // namespace netprot
