#pragma once

#include <string_view>

#include "model/kinds/slots.h"

namespace netprot {

// Transformers: the four two-winding kinds (by winding connection), the three-winding
// transformer, the autotransformer and the ideal 1:1 YD transformer.
inline constexpr std::string_view kTransformatorYY = "Transformator";
inline constexpr std::string_view kTransformatorYD = "Transformator Y D";
inline constexpr std::string_view kTransformatorDY = "Transformator D Y";
inline constexpr std::string_view kTransformatorDD = "Transformator D D";
inline constexpr std::string_view kThreeWindingTransformer = "Three-winding transformer";
inline constexpr std::string_view kAutotrafo = "Autotrafo";
inline constexpr std::string_view kIdealYDTransformer = "Ideal 1:1 YD transformer";

// The slots the four two-winding kinds share: rated voltages, the short-circuit reactance
// and resistance seen from winding 1, and the no-load current.
enum class TwoWindingPar {
  V1 = 1,
  V2 = 2,
  X = 3,
  R = 4,
  Io1 = 5,
};
template <>
inline constexpr bool kIsParameterSlot<TwoWindingPar> = true;

// "Transformator" (YY).
enum class TransformatorYYPar {
  V1 = 1,
  V2 = 2,
  X = 3,
  R = 4,
  Io1 = 5,
  X0 = 6,
  R0 = 7,
  Rg1 = 8,
  Xg1 = 9,
  Rg2 = 10,
  Xg2 = 11,
  Tap = 12,
  Fx = 13,
  VAn = 14,
  Vs1 = 15,
  Vs2 = 16,
  TapMin = 17,
  TapMax = 18,
  Parall = 19,
};
template <>
inline constexpr bool kIsParameterSlot<TransformatorYYPar> = true;

// "Transformator Y D" and "Transformator D Y": the earthing impedance of the star winding,
// and "+30?" the phase shift (vector-group code).
enum class TransformatorYDPar {
  V1 = 1,
  V2 = 2,
  X = 3,
  R = 4,
  Io1 = 5,
  X0 = 6,
  R0 = 7,
  Rg = 8,
  Xg = 9,
  Tap = 10,
  Plus30 = 11,
  VAn = 12,
  Vs1 = 13,
  Vs2 = 14,
  TapMin = 15,
  TapMax = 16,
  Parall = 17,
};
template <>
inline constexpr bool kIsParameterSlot<TransformatorYDPar> = true;

// "Transformator D D".
enum class TransformatorDDPar {
  V1 = 1,
  V2 = 2,
  X = 3,
  R = 4,
  Io1 = 5,
  Gx = 6,
  Tap = 7,
  Fx = 8,
  VAn = 9,
  Vs1 = 10,
  Vs2 = 11,
  TapMin = 12,
  TapMax = 13,
  Parall = 14,
};
template <>
inline constexpr bool kIsParameterSlot<TransformatorDDPar> = true;

// What the type adds after the basic parameters of each two-winding kind (the same numbers
// in all four): current limits, three damage curves of eleven values, VAnf and bPflag.
enum class TransformerExtPar {
  A1 = 20,
  A2 = 21,
  A3 = 22,
  A4 = 23,
  Curve1InUse = 24,
  Curve2InUse = 35,
  Curve3InUse = 46,
  VAnf = 57,
  BPflag = 58,
};
template <>
inline constexpr bool kIsParameterSlot<TransformerExtPar> = true;

inline constexpr int kDamageCurveValues = 11;

// The result slots every two-winding kind shares: the terminal voltages and currents.
enum class TwoWindingVar { V1r = 1, V1i, V2r, V2i, I1r, I1i, I2r, I2i };
template <>
inline constexpr bool kIsResultSlot<TwoWindingVar> = true;

enum class TransformatorYYVar { V1r = 1, V1i, V2r, V2i, I1r, I1i, I2r, I2i, Vn1r, Vn1i, Vn2r, Vn2i };
template <>
inline constexpr bool kIsResultSlot<TransformatorYYVar> = true;

// Y D: Vn1 the star point of winding 1; D Y: Vn2 that of winding 2.
enum class TransformatorYDVar { V1r = 1, V1i, V2r, V2i, I1r, I1i, I2r, I2i, Vnr, Vni };
template <>
inline constexpr bool kIsResultSlot<TransformatorYDVar> = true;

// Where the quantities the two-winding kinds share lie in each kind's parameters.
struct TwoWindingSlots {
  int tap;
  int ratedPower;  // VAn
  int systemVoltage1;
  int systemVoltage2;
  int parallel;
  int primaryVoltage;  // V1
  int reactance;       // X
  int resistance;      // R
};
inline constexpr TwoWindingSlots kTransformatorYYSlots{Slot(TransformatorYYPar::Tap),    Slot(TransformatorYYPar::VAn),
                                                       Slot(TransformatorYYPar::Vs1),    Slot(TransformatorYYPar::Vs2),
                                                       Slot(TransformatorYYPar::Parall), Slot(TransformatorYYPar::V1),
                                                       Slot(TransformatorYYPar::X),      Slot(TransformatorYYPar::R)};
inline constexpr TwoWindingSlots kTransformatorYDSlots{Slot(TransformatorYDPar::Tap),    Slot(TransformatorYDPar::VAn),
                                                       Slot(TransformatorYDPar::Vs1),    Slot(TransformatorYDPar::Vs2),
                                                       Slot(TransformatorYDPar::Parall), Slot(TransformatorYDPar::V1),
                                                       Slot(TransformatorYDPar::X),      Slot(TransformatorYDPar::R)};
inline constexpr TwoWindingSlots kTransformatorDDSlots{Slot(TransformatorDDPar::Tap),    Slot(TransformatorDDPar::VAn),
                                                       Slot(TransformatorDDPar::Vs1),    Slot(TransformatorDDPar::Vs2),
                                                       Slot(TransformatorDDPar::Parall), Slot(TransformatorDDPar::V1),
                                                       Slot(TransformatorDDPar::X),      Slot(TransformatorDDPar::R)};
// The shared slots of a two-winding kind by its type name; null for any other name.
constexpr const TwoWindingSlots* TwoWindingSlotsOf(std::string_view typeName) {
  if (typeName == kTransformatorYY) return &kTransformatorYYSlots;
  if (typeName == kTransformatorYD || typeName == kTransformatorDY) return &kTransformatorYDSlots;
  if (typeName == kTransformatorDD) return &kTransformatorDDSlots;
  return nullptr;
}

// "Three-winding transformer" (38 parameters by count). X13 is seen from winding 1, X23
// from winding 2; Type 1 is YYY, 2 YYD; PhaseShift (YYD) 0 is -30 degrees, 1 +30.
enum class ThreeWindingPar {
  Vp = 1,
  Vs = 2,
  Vt = 3,
  X12 = 4,
  X13 = 5,
  X23 = 6,
  R1 = 7,
  R2 = 8,
  R3 = 9,
  VAp = 10,
  Type = 11,
  PhaseShift = 12,
  Vs1 = 13,
  Vs2 = 14,
  Vs3 = 15,
  Rg1 = 16,
  Xg1 = 17,
  Rg2 = 18,
  Xg2 = 19,
  Rg3 = 20,
  Xg3 = 21,
  Z0Z1_12 = 22,
  Z0Z1_13 = 23,
  Z0Z1_23 = 24,
  VAs = 25,
  VAt = 26,
  VAf1 = 27,
  VAf2 = 28,
  VAf3 = 29,
  BaseMode = 30,
  BaseVA1 = 31,
  BaseVA2 = 32,
  BaseVA3 = 33,
  A1 = 34,
  A2 = 35,
  A3 = 36,
  A4 = 37,
  Reserved = 38,  // carried, used by no calculation
};
template <>
inline constexpr bool kIsParameterSlot<ThreeWindingPar> = true;

inline constexpr int kThreeWindingBasicParams = Slot(ThreeWindingPar::VAt);
enum class ThreeWindingVar { V1r = 1, V1i, V2r, V2i, V3r, V3i, I1r, I1i, I2r, I2i, I3r, I3i };
template <>
inline constexpr bool kIsResultSlot<ThreeWindingVar> = true;

// "Autotrafo": series winding 1, common winding 2 and tertiary 3; D not 0 makes the
// tertiary a delta winding.
enum class AutotrafoPar {
  V1 = 1,
  V2 = 2,
  X1 = 3,
  R1 = 4,
  Rg = 5,
  Xg = 6,
  V3 = 7,
  D = 8,
  X2 = 9,
  R2 = 10,
  X3 = 11,
  R3 = 12,
};
template <>
inline constexpr bool kIsParameterSlot<AutotrafoPar> = true;

enum class AutotrafoVar { V1r = 1, V1i, V2r, V2i, I1r, I1i, I2r, I2i, Vnr, Vni, V3r, V3i, I3r, I3i };
template <>
inline constexpr bool kIsResultSlot<AutotrafoVar> = true;

// "Ideal 1:1 YD transformer".
enum class IdealYDPar {
  D1 = 1,
  D2 = 2,
  Plus30 = 3,
  Grnd = 4,
  D5 = 5,
};
template <>
inline constexpr bool kIsParameterSlot<IdealYDPar> = true;

// The shared slots lie alike in every kind; V1 and V2 also in the autotransformer and as
// Vp and Vs of the three-winding transformer.
static_assert(Slot(TwoWindingPar::Io1) == Slot(TransformatorYYPar::Io1) &&
              Slot(TwoWindingPar::Io1) == Slot(TransformatorYDPar::Io1) &&
              Slot(TwoWindingPar::Io1) == Slot(TransformatorDDPar::Io1));
static_assert(Slot(TwoWindingPar::V1) == Slot(ThreeWindingPar::Vp) &&
              Slot(TwoWindingPar::V2) == Slot(ThreeWindingPar::Vs) &&
              Slot(TwoWindingPar::V1) == Slot(AutotrafoPar::V1) && Slot(TwoWindingPar::V2) == Slot(AutotrafoPar::V2));

}  // namespace netprot
