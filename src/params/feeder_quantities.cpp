#include "params/feeder_quantities.h"

#include <cmath>
#include <numbers>

namespace netprot {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Expects the reactance in the row right after its resistance.
TComplex Z(const FeederRecord& v, int rRow) {
  return {v[static_cast<std::size_t>(rRow)], v[static_cast<std::size_t>(rRow + 1)]};
}

}  // namespace

FeederDerived InitialFeederDerived() {
  FeederDerived d{};
  // The value 1 matches what the ratio functions give for zero over zero.
  for (int i : {fd::Z2Z1, fd::X0X1, fd::R0X0, fd::R1X1}) d[static_cast<std::size_t>(i)] = 1.0f;
  return d;
}

float Degrees(const TComplex& z) { return ComplexArg(z) * 180.0f / kPi; }
float Radians(float degrees) { return degrees * kPi / 180.0f; }

float GuardedRatio(float a, float b) {
  if (b != 0) return a / b;
  return a != 0 ? kNoQuotient : 1.0f;
}

TComplex ThreePhaseCurrent(const FeederRecord& v) {
  if (v[fv::R1] == 0 && v[fv::X1] == 0) return {kNoQuotient, 0};
  return ComplexDiv({kPhaseFactor * v[fv::Vpp], 0}, Z(v, fv::R1));
}

TComplex EarthFaultCurrent(const FeederRecord& v) {
  bool allZero = true;
  // Depends on the impedance rows being contiguous from R1 to Xg.
  for (int i = fv::R1; i <= fv::Xg; ++i) allZero = allZero && v[static_cast<std::size_t>(i)] == 0;
  if (allZero) return {kNoQuotient, 0};
  const TComplex loop =
      ComplexAdd(ComplexAdd(Z(v, fv::R1), Z(v, fv::R2)), ComplexAdd(Z(v, fv::R0), ComplexScale(Z(v, fv::Rg), 3)));
  return ComplexDiv({3 * kPhaseFactor * v[fv::Vpp], 0}, loop);
}

float ThreePhasePower(const FeederRecord& v) {
  return static_cast<float>(ComplexAbs(ComplexScale(ThreePhaseCurrent(v), kFeederSqrt3 * v[fv::Vpp])));
}

float EarthFaultPower(const FeederRecord& v) {
  return static_cast<float>(ComplexAbs(ComplexScale(EarthFaultCurrent(v), v[fv::Vpp]))) * kFeederSqrt3;
}

float MagnitudeOf(const FeederRecord& v, int rRow) { return static_cast<float>(ComplexAbs(Z(v, rRow))); }
float AngleOf(const FeederRecord& v, int rRow) { return Degrees(Z(v, rRow)); }

float Z2OverZ1(const FeederRecord& v) {
  const float z1 = MagnitudeOf(v, fv::R1);
  const float z2 = MagnitudeOf(v, fv::R2);
  if (z1 > 0) return z2 / z1;
  return z2 != 0 ? kNoQuotient : 1.0f;
}

// With Z2 = Z1, squares the loop's magnitude to get u r0² + t r0 + w = 0 and takes the larger
// root. For r1 = 1, the other impedances and k zero, and sqrt(3) vpp / i1 = 5: t = 4, w = -21, d =
// 100, so r0 = (10 - 4) / 2 = 3, and the loop is 2 + 3 = 5.
ZeroSequenceSolution SolveZeroSequence(float i1, float vpp, float r1, float x1, float rg, float xg, float k) {
  if (i1 <= 0) return {1, 1, 1};
  const float m = 2 * r1 + 3 * rg;
  const float r = 2 * x1 + 3 * xg;
  const float u = k * k + 1;
  const float t = 2 * m + 2 * k * r;
  const float w = m * m + r * r - 3 * vpp * vpp / (i1 * i1);
  const float d = t * t - 4 * u * w;
  if (d < 0) return {1, 1, 2};
  ZeroSequenceSolution s;
  s.r0 = (std::sqrt(d) - t) / (2 * u);
  s.x0 = k * s.r0;
  s.status = s.r0 < 0 || s.x0 < 0 ? 3 : 0;
  return s;
}

LoopImpedance LoopRule(float vpp, float i1, float theta1) {
  if (i1 == 0) return {};
  const float a = Radians(theta1);
  return {vpp * std::cos(a) / (kPhaseFactor * i1), -vpp * std::sin(a) / (kPhaseFactor * i1)};
}

// The minus sign makes a lagging, negative angle give a positive reactance: -90 degrees is purely
// inductive.
LoopImpedance CurrentRule(float vpp, float i3, float theta3) {
  if (i3 == 0) return {};
  const float a = Radians(theta3);
  return {vpp * std::cos(a) / (kFeederSqrt3 * i3), -vpp * std::sin(a) / (kFeederSqrt3 * i3)};
}

}  // namespace netprot
