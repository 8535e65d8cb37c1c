#pragma once

#include <initializer_list>

#include "model/component/component.h"
#include "model/kinds/slots.h"
#include "model/kinds/sources.h"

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

}  // namespace netprot::testing
