#pragma once

#include <array>

#include "numeric/complex.h"

namespace netprot {

// The feeder's values in the row order of its ohm grid, and their parameter numbers.
namespace fv {
inline constexpr int Vpp = 0, Phi = 1, R1 = 2, X1 = 3, R0 = 4, X0 = 5, R2 = 6, X2 = 7, Rg = 8, Xg = 9;
}
inline constexpr int kFeederValues = 10;
using FeederRecord = std::array<float, kFeederValues>;
inline constexpr std::array<int, kFeederValues> kFeederParameterOfRow = {1, 4, 2, 3, 7, 8, 9, 10, 5, 6};

// The quantities derived from the feeder's values, kept as inputs of later edits: the polar
// forms of the four impedances, then those of the Power and Ratios pages.
namespace fd {
inline constexpr int Z1 = 0, PhiZ1 = 1, Z0 = 2, PhiZ0 = 3, Z2 = 4, PhiZ2 = 5, Zg = 6, PhiZg = 7, I3 = 8, PhiI3 = 9,
                     I1 = 10, PhiI1 = 11, S3 = 12, X1R1 = 13, S1 = 14, X0R0 = 15, Z2Z1 = 16, X0X1 = 17, R0X0 = 18,
                     R1X1 = 19;
}
inline constexpr int kFeederDerived = 20;
using FeederDerived = std::array<float, kFeederDerived>;
FeederDerived InitialFeederDerived();

// The numbers the feeder's rules use as they are.
inline constexpr float kPhaseFactor = 0.57735026837925153016f;  // 1/sqrt(3)
inline constexpr float kFeederSqrt3 = 1.73205081f;
// What stands for a quotient whose divisor is 0.
inline constexpr float kNoQuotient = 1e6f;

float Degrees(const TComplex& z);
float Radians(float degrees);
// a / b; 1e6 when b is 0 and a is not; 1 when both are.
float GuardedRatio(float a, float b);

TComplex ThreePhaseCurrent(const FeederRecord& v);
TComplex EarthFaultCurrent(const FeederRecord& v);
float ThreePhasePower(const FeederRecord& v);
float EarthFaultPower(const FeederRecord& v);
float MagnitudeOf(const FeederRecord& v, int rRow);
float AngleOf(const FeederRecord& v, int rRow);
float Z2OverZ1(const FeederRecord& v);

// R0 and X0 = k R0 that give a line-to-earth fault current of magnitude i1. Status 0
// solved; 1 no current, 2 no solution (both 1 ohm then), 3 a negative part.
struct ZeroSequenceSolution {
  float r0 = 1.0f;
  float x0 = 1.0f;
  int status = 0;
};
ZeroSequenceSolution SolveZeroSequence(float i1, float vpp, float r1, float x1, float rg, float xg, float k);

// The loop impedance of a line-to-earth fault current of magnitude i1 at theta1 degrees
// (1e6 each without current), and R1, X1 of a three-phase current (1e6 each without).
struct LoopImpedance {
  float re = kNoQuotient;
  float im = kNoQuotient;
};
LoopImpedance LoopRule(float vpp, float i1, float theta1);
LoopImpedance CurrentRule(float vpp, float i3, float theta3);

}  // namespace netprot
