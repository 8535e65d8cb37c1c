#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "solver/real_system.h"

namespace netprot {

// Constants of the machine models, in the precision the models compute with.
inline constexpr float kTwoPi = 6.2831853f;
inline constexpr float kSqrt2 = 1.4142136f;
inline constexpr float kOneAndHalfSqrt2 = 1.5f * kSqrt2;
inline constexpr double kDegreesToRadians = 3.14159265 / 180.0;

class TComp;

// N single-precision values numbered from 1; reads outside 1..N give 0 and writes there
// are ignored.
template <int N>
class OneBasedValues {
 public:
  static constexpr int kCount = N;

  float Get(int i) const { return InRange(i) ? values_[static_cast<std::size_t>(i - 1)] : 0.0f; }
  void Put(int i, float value) {
    if (InRange(i)) values_[static_cast<std::size_t>(i - 1)] = value;
  }

 private:
  static bool InRange(int i) { return i >= 1 && i <= N; }
  std::array<float, N> values_{};
};

// The standard data of a synchronous machine after the consistency corrections, with its
// pre-fault internal voltage: 14 values, 1-based; reads outside 1..14 give 0 and writes
// there are ignored.
class MachineParameterSet : public OneBasedValues<14> {
 public:
  // The values by number.
  static constexpr int kConstant = 1;  // always 0.3
  static constexpr int kRs = 2;
  static constexpr int kXd = 3;
  static constexpr int kXdTransient = 4;
  static constexpr int kXdSubtransient = 5;
  static constexpr int kTdTransient = 7;
  static constexpr int kTdSubtransient = 8;
  static constexpr int kVoltage = 9;  // line value: sqrt 3 |V1| of a generator, |E| of a motor
  static constexpr int kAngle = 10;   // degrees
  static constexpr int kXqTransient = 11;
  static constexpr int kXqSubtransient = 12;
  static constexpr int kTqTransient = 13;
  static constexpr int kTqSubtransient = 14;
};

// The rotor windings of a synchronous machine fitted to its standard data: 19 values,
// 1-based, inductances as reactance over omega.
class PhysicalParameterSet : public OneBasedValues<19> {
 public:
  static constexpr int kLf = 1;   // d-axis winding 1 (field)
  static constexpr int kLD = 2;   // d-axis winding 2 (damper)
  static constexpr int kMfD = 3;  // between the two d-axis windings
  static constexpr int kMf = 4;   // stator to d-axis winding 1
  static constexpr int kMD = 5;   // stator to d-axis winding 2
  static constexpr int kLd = 6;   // Xd / omega
  static constexpr int kRs = 7;
  static constexpr int kRf = 8;  // 0.3
  static constexpr int kRD = 9;  // 0.1
  static constexpr int kOmega = 10;
  static constexpr int kPhaseVoltage = 11;  // filled by the machine model
  static constexpr int kRQ1 = 13;           // 0.2
  static constexpr int kMQ1 = 14;
  static constexpr int kLQ1 = 15;
  static constexpr int kRQ2 = 16;  // 0.1
  static constexpr int kMQ2 = 17;
  static constexpr int kLQ2 = 18;
  static constexpr int kMQ12 = 19;
};

// The record of a "Synch.Motor" (or the older "AC-gen"): corrected reactances and time
// constants and its internal voltage E (result variables 1, 2), from the operating point
// kept by the last load flow or solution when `useStoredOperatingPoint`.
void SynchMachineSet(TComp& motor, bool useStoredOperatingPoint, MachineParameterSet& set);
// The record of a "Generator": reactances and resistance per unit of its parallel units,
// time constants undivided, voltage sqrt 3 |V1| (result variables 1, 2).
void GeneratorSet(TComp& generator, bool useStoredOperatingPoint, MachineParameterSet& set);

// The angle of re + j im in degrees (0 for 0).
float AngleDeg(float im, float re);

// One axis of the machine: the rotor winding resistances and the standard data it must
// reproduce (X the synchronous reactance, T the short-circuit time constants).
struct AxisData {
  float R1 = 0.0f;
  float R2 = 0.0f;
  float X = 0.0f;
  float Xt = 0.0f;   // X'
  float Xst = 0.0f;  // X"
  float Tt = 0.0f;   // T'
  float Tst = 0.0f;  // T"
};
// The two rotor windings of the axis: self and mutual inductances and their mutual
// inductances with the stator.
struct AxisFit {
  float L11 = 0.0f;
  float L22 = 0.0f;
  float L12 = 0.0f;
  float M1 = 0.0f;
  float M2 = 0.0f;
};

// The modal messages of the direct fit ("not reasonable Mf**2", "zero determinant",
// "zero divisor!"); the calculation goes on with fallback values.
using MachineFitMessage = std::function<void(std::string_view)>;

// The fit by false position on the candidate range of the rotor coupling; false when the
// data give no bracket (the caller then uses the direct fit).
bool FitAxisIterative(const AxisData& axis, float f, AxisFit& fit);
// The closed-form fit with the damper coupling k times the field coupling.
AxisFit FitAxisDirect(const AxisData& axis, float f, float k, const MachineFitMessage& message = {});

// Both axes of the machine (d axis with 0.3 and 0.1 ohm rotor windings, q axis with 0.2 and
// 0.1 ohm); the direct fit steps in where the iterative one fails. Value 11 is left to the
// caller.
void CalcPhysPar(const MachineParameterSet& set, PhysicalParameterSet& phys, float f,
                 const MachineFitMessage& message = {});

// The four rotor currents of each machine: entry i of n (1-based) is stored or read only
// within 1..n (and the array); reads outside give zeros.
using Vec4 = std::array<float, 4>;
void PutVec4(int i, int n, std::span<Vec4> array, const Vec4& values);
Vec4 GetVec4(int i, int n, std::span<const Vec4> array);

// The machine model's own real systems: n x n matrix, right-hand side, scale vector and
// pivot rows, cleared; none for n <= 0 or when memory is short.
TRealSystem AllocMatrixSet(int n);
void ZeroMatrixSet(TRealSystem& system);
void FreeMatrixSet(TRealSystem& system);

}  // namespace netprot
