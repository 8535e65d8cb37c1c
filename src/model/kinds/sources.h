#pragma once

#include <string_view>

#include "model/kinds/slots.h"

namespace netprot {

// Sources and rotating machines: the network feeder, the synchronous generator and motor,
// and the asynchronous machine.
inline constexpr std::string_view kFeeder = "Feeder";
inline constexpr std::string_view kGenerator = "Generator";
inline constexpr std::string_view kSynchMotor = "Synch.Motor";
inline constexpr std::string_view kAsynchronousMachine = "Asynchronous Motor or Generator";
// The synchronous machine's type name in older files.
inline constexpr std::string_view kAcGenerator = "AC-gen";
// The asynchronous machine's type text in older files.
inline constexpr std::string_view kAsynchronousMachineOldText = "Asynch.Motor";

// The slots the feeder and the generator share: the source voltage (phase to phase), the
// resistance and reactance behind it, and its angle in degrees.
enum class SourcePar {
  V = 1,
  R = 2,
  X = 3,
  Fi = 4,
};
template <>
inline constexpr bool kIsParameterSlot<SourcePar> = true;

// "Feeder": phase-to-phase voltage at angle Fi behind R1 + jX1, earthed through Rg + jXg,
// with its zero- and negative-sequence impedances.
enum class FeederPar {
  Vpp = 1,
  R1 = 2,
  X1 = 3,
  Fi = 4,
  Rg = 5,
  Xg = 6,
  R0 = 7,
  X0 = 8,
  R2 = 9,
  X2 = 10,
};
template <>
inline constexpr bool kIsParameterSlot<FeederPar> = true;

enum class FeederVar { V1r = 1, V1i, V2r, V2i, Ir, Ii, P, Q, Vnr, Vni };
template <>
inline constexpr bool kIsResultSlot<FeederVar> = true;

// "Generator", with the current limits and the sixteen curve points its type adds.
// Prime is the transient ('), DoublePrime the subtransient (") value.
enum class GeneratorPar {
  Vn = 1,
  Rs = 2,
  X = 3,
  Fi = 4,
  XPrime = 5,
  XDoublePrime = 6,
  TPrime = 7,
  TDoublePrime = 8,
  X0 = 9,
  X2 = 10,
  XqPrime = 11,
  XqDoublePrime = 12,
  TqPrime = 13,
  TqDoublePrime = 14,
  P = 15,
  VAn = 16,
  Pf = 17,
  Vs = 18,
  Paral = 19,
  A1 = 20,
  A2 = 21,
  A3 = 22,
  A4 = 23,
  P0 = 24,
};
template <>
inline constexpr bool kIsParameterSlot<GeneratorPar> = true;

enum class GeneratorVar { V1r = 1, V1i, V2r, V2i, Ir, Ii, P, Q };
template <>
inline constexpr bool kIsResultSlot<GeneratorVar> = true;

// "Synch.Motor": Ef the excitation, Load its mechanical load.
enum class SynchMotorPar {
  Vn = 1,
  Rs = 2,
  Xd = 3,
  Fi = 4,
  XPrime = 5,
  XDoublePrime = 6,
  TPrime = 7,
  TDoublePrime = 8,
  Ef = 9,
  Load = 10,
  XqPrime = 11,
  XqDoublePrime = 12,
  TqPrime = 13,
  TqDoublePrime = 14,
  VAn = 15,
};
template <>
inline constexpr bool kIsParameterSlot<SynchMotorPar> = true;

enum class SynchMotorVar { Er = 1, Ei, Vr, Vi, Ir, Ii, P, Q };
template <>
inline constexpr bool kIsResultSlot<SynchMotorVar> = true;

// "Asynchronous Motor or Generator": rated data, the present power P (negative for a
// generator), M the pole pairs, Tstrt the starting time and Cdisp set while the relay
// chart shows its starting curve.
enum class AsMachinePar {
  Vn = 1,
  Pn = 2,
  Sn = 3,
  Pf = 4,
  Eff = 5,
  IsIn = 6,
  P = 7,
  M = 8,
  Tstrt = 9,
  Cdisp = 10,
};
template <>
inline constexpr bool kIsParameterSlot<AsMachinePar> = true;

enum class AsMachineVar { Vr = 1, Vi, Ir, Ii, P, Q };
template <>
inline constexpr bool kIsResultSlot<AsMachineVar> = true;

// The voltage of the feeder, the generator and the synchronous motor in their first
// result pair (the motor's excitation voltage E).
enum class SourceVar { Vr = 1, Vi };
template <>
inline constexpr bool kIsResultSlot<SourceVar> = true;

static_assert(Slot(GeneratorVar::Ir) == Slot(SynchMotorVar::Ir) && Slot(GeneratorVar::V1r) == Slot(SourceVar::Vr) &&
              Slot(SynchMotorVar::Er) == Slot(SourceVar::Vr) && Slot(FeederVar::V1r) == Slot(SourceVar::Vr));

// The generator and the synchronous motor alike: the internal voltage E, the terminal
// voltage V and the current.
enum class SynchronousMachineVar { Er = 1, Ei, Vr, Vi, Ir, Ii };
template <>
inline constexpr bool kIsResultSlot<SynchronousMachineVar> = true;
static_assert(Slot(GeneratorVar::V2r) == Slot(SynchronousMachineVar::Vr) &&
              Slot(SynchMotorVar::Vr) == Slot(SynchronousMachineVar::Vr) &&
              Slot(GeneratorVar::Ir) == Slot(SynchronousMachineVar::Ir));

// The shared slots lie alike in the feeder and the generator.
static_assert(Slot(SourcePar::V) == Slot(FeederPar::Vpp) && Slot(SourcePar::V) == Slot(GeneratorPar::Vn) &&
              Slot(SourcePar::Fi) == Slot(FeederPar::Fi) && Slot(SourcePar::Fi) == Slot(GeneratorPar::Fi) &&
              Slot(SourcePar::X) == Slot(FeederPar::X1) && Slot(SourcePar::X) == Slot(GeneratorPar::X));

}  // namespace netprot
