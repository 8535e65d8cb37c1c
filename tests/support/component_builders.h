#pragma once

#include <initializer_list>

#include "model/component/component.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/slots.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/types/component_type.h"

namespace netprot::testing {

// One parameter by its named slot: {GeneratorPar::Vn, 20000}.
struct ParValue {
  template <ParameterSlot E>
  ParValue(E parameter, double parameterValue) : slot(Slot(parameter)), value(parameterValue) {}
  int slot;
  double value;
};

// Sets parameters by their named slots: Set(c, {{GeneratorPar::Vn, 20000}, ...}).
inline TComp& Set(TComp& c, std::initializer_list<ParValue> values) {
  for (const ParValue& v : values) c.PutPar(v.slot, static_cast<float>(v.value));
  return c;
}

// A 20 kV network feeder of 500 MVA: X/R 10, Z2 = Z1, Z0 = 3 Z1, solidly earthed.
inline TComp& Feeder20kV500MVA(TComp& feeder) {
  using P = FeederPar;
  return Set(feeder, {{P::Vpp, 20000.0},
                      {P::R1, 0.079603},
                      {P::X1, 0.796030},
                      {P::Fi, 0.0},
                      {P::Rg, 0.0},
                      {P::Xg, 0.0},
                      {P::R0, 0.238809},
                      {P::X0, 2.388089},
                      {P::R2, 0.079603},
                      {P::X2, 0.796030}});
}

// A 20 kV, 100 MVA synchronous generator at no load (Z_base 4 ohm): Xd 1.8, X'd 0.3,
// X"d 0.2 pu, T'd 1 s, T"d 0.03 s.
inline TComp& Generator20kV100MVA(TComp& generator) {
  using P = GeneratorPar;
  return Set(generator, {{P::Vn, 20000},
                         {P::Rs, 0.008},
                         {P::X, 7.2},
                         {P::Fi, 0},
                         {P::XPrime, 1.2},
                         {P::XDoublePrime, 0.8},
                         {P::TPrime, 1.0},
                         {P::TDoublePrime, 0.03},
                         {P::X0, 0.4},
                         {P::X2, 0.8},
                         {P::XqPrime, 4.0},
                         {P::XqDoublePrime, 0.8},
                         {P::TqPrime, 0.5},
                         {P::TqDoublePrime, 0.05},
                         {P::P, 0},
                         {P::VAn, 100e6},
                         {P::Pf, 0.85},
                         {P::Vs, 20000},
                         {P::Paral, 1}});
}

// A 20 kV, 3 MVA synchronous motor with a 2 MW load: Xd 80, X'd 20, X"d 12 ohm.
inline TComp& SynchronousMotor20kV(TComp& motor) {
  using P = SynchMotorPar;
  return Set(motor, {{P::Vn, 20e3},
                     {P::Rs, 0.05},
                     {P::Xd, 80},
                     {P::Fi, 0},
                     {P::XPrime, 20},
                     {P::XDoublePrime, 12},
                     {P::TPrime, 1},
                     {P::TDoublePrime, 0.05},
                     {P::Ef, 0.95},
                     {P::Load, 2e6},
                     {P::XqPrime, 30},
                     {P::XqDoublePrime, 12},
                     {P::TqPrime, 0.5},
                     {P::TqDoublePrime, 0.05},
                     {P::VAn, 3e6}});
}

// A 20 kV asynchronous motor of 1.5 MW rated, 1.2 MW drawn, two pole pairs.
inline TComp& AsynchronousMotor20kV(TComp& motor) {
  using P = AsMachinePar;
  return Set(motor, {{P::Vn, 20e3},
                     {P::Pn, 1.5e6},
                     {P::Sn, 0.01},
                     {P::Pf, 0.88},
                     {P::Eff, 0.96},
                     {P::IsIn, 5.0},
                     {P::P, 1.2e6},
                     {P::M, 2.0}});
}

// A 10 km line of 0.16 + j0.35 ohm/km (zero sequence 0.5 + j1.2), 1 uS/km, its middle
// node halfway.
inline TComp& Line10km(TComp& line) {
  using P = LinePar;
  return Set(line, {{P::R1, 0.16},
                    {P::B, 1e-6},
                    {P::X1, 0.35},
                    {P::Length, 10.0},
                    {P::R0, 0.5},
                    {P::X0, 1.2},
                    {P::S1, 0.5},
                    {P::Parall, 1.0}});
}

// An 8 km line of 0.125 + j0.35 ohm/km (zero sequence 0.3 + j1.2), no shunt capacitance.
inline TComp& Line8km(TComp& line) {
  using P = LinePar;
  return Set(line, {{P::R1, 0.125},
                    {P::X1, 0.35},
                    {P::Length, 8.0},
                    {P::R0, 0.3},
                    {P::X0, 1.2},
                    {P::S1, 0.5},
                    {P::Parall, 1.0}});
}

// A balanced load of `va` at its rated voltage `vn`, power factor 0.9.
inline TComp& Load(TComp& load, double va, double vn, double pf = 0.9) {
  using P = LoadPar;
  return Set(load, {{P::VA, va}, {P::Vn, vn}, {P::Pf, pf}, {P::M, 1.0}});
}

// A 20/10 kV two-winding transformer of any of the four kinds, seen from winding 1:
// X 0.4 ohm, R 0.02 ohm, Io1 0.5; the star kinds' zero sequence X0 0.4, R0 0.02 ohm, where
// the D D kind holds its Gx 0.4 and its tap 0.02 instead.
inline TComp& Transformer20To10kV(TComp& t) {
  using P = TwoWindingPar;
  Set(t, {{P::V1, 20e3}, {P::V2, 10e3}, {P::X, 0.4}, {P::R, 0.02}, {P::Io1, 0.5}});
  if (t.GetipMod()->GetComNam() == kTransformatorDD)
    return Set(t, {{TransformatorDDPar::Gx, 0.4}, {TransformatorDDPar::Tap, 0.02}});
  static_assert(Slot(TransformatorYYPar::X0) == Slot(TransformatorYDPar::X0) &&
                Slot(TransformatorYYPar::R0) == Slot(TransformatorYDPar::R0));
  return Set(t, {{TransformatorYDPar::X0, 0.4}, {TransformatorYDPar::R0, 0.02}});
}

}  // namespace netprot::testing
