#pragma once

#include <cstdint>
#include <span>

#include "model/component/comp_handle.h"
#include "numeric/complex.h"
#include "solver/net_matrix.h"

namespace netprot {

class GroundingImpedanceIndex;

// Which calculation the equations are built for (the `SolveMode` byte of MatProArgs).
namespace SolveModes {
inline constexpr std::uint8_t Plain = 0;                // "Yv=i" and pre-fault states
inline constexpr std::uint8_t GivenOutputVoltages = 1;  // sources fix their terminal voltage
inline constexpr std::uint8_t LoadFlow = 2;
inline constexpr std::uint8_t TimeStepped = 3;
inline constexpr std::uint8_t SequenceNetworks = 4;
inline constexpr std::uint8_t SuperpositionEarthFault = 5;
inline constexpr std::uint8_t SuperpositionEarthFault2 = 6;
inline constexpr std::uint8_t Iec60909 = 7;
inline constexpr std::uint8_t Iec60909EquivalentFrequency = 8;
inline constexpr std::uint8_t Iec60909EarthFaults = 9;
inline constexpr std::uint8_t TapChangerNetwork = 10;
inline constexpr std::uint8_t LoadFlowWithTapChangers = 11;
inline constexpr std::uint8_t GivenOutputVoltagesWithTapChangers = 12;
inline constexpr std::uint8_t RepeatedFault = 13;  // kept initial state, no IEC correction
inline constexpr std::uint8_t OpenConductor = 15;
}  // namespace SolveModes

// The IEC 60909 short-circuit modes.
inline bool IsIecMode(int mode) {
  return mode == SolveModes::Iec60909 || mode == SolveModes::Iec60909EquivalentFrequency ||
         mode == SolveModes::Iec60909EarthFaults;
}

// Which network is built (the `SequenceSelector` byte); the solution builds the
// positive-sequence network.
inline constexpr std::uint8_t kPositiveSequence = 0;

// What a result procedure stores (`ResultKind`).
namespace ResultKinds {
inline constexpr std::uint8_t Variables = 0;
inline constexpr std::uint8_t PinCurrents = 1;
inline constexpr std::uint8_t Both = 2;
}  // namespace ResultKinds

// Handed to every equation procedure: stamps are added to Y (n x n, 1-based, through
// AddAt, PutAt and the stamping helpers of equation_blocks.h) and source terms to b.
struct MatProArgs {
  CompHandle component = nullptr;
  NetMatrixRef Y;
  std::span<TComplex> b;
  std::int32_t n = 0;
  float frequency = 0.0f;  // Hz, 50 or 60
  std::uint8_t SolveMode = SolveModes::Plain;
  std::uint8_t SequenceSelector = kPositiveSequence;
  // Sources, loads and taps from the component's stored operating point instead of its
  // parameters.
  bool UseOperatingPoint = false;
  // The grounding impedances by position, for the sequence rules of one pass (none: the
  // rules search the diagram).
  const GroundingImpedanceIndex* groundings = nullptr;
};

// Handed to every result procedure.
struct ResProArgs {
  CompHandle component = nullptr;
  std::span<const TComplex> solution;
  std::int32_t n = 0;
  float frequency = 0.0f;
  std::int32_t multiple = 0;  // result set to fill: 0 for a plain solve, 1..3 from the fault drivers
  std::uint8_t ResultKind = ResultKinds::Both;
};

// A type's equation or result procedure as the type registers it: the body works on its
// own copy of the solver's record, so that a body may change its copy without affecting
// the call for the next component. `Entry<CapMat>` is the entry of `CapMat`.
template <typename>
struct EntryArgs;
template <typename Args>
struct EntryArgs<void (*)(Args&)> {
  using type = Args;
};
template <auto Body>
void Entry(typename EntryArgs<decltype(Body)>::type& args) {
  auto copy = args;
  Body(copy);
}

}  // namespace netprot
