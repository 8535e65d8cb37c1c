#pragma once

#include "model/relays/ct_data.h"
#include "model/results/result_stores.h"

namespace netprot {

class TComp;
class TCompSet;

// The currents the elements of a relay measure: P the largest phase current, G the
// residual current |Ia + Ib + Ic|, Q the negative-sequence current, always in the setting
// unit of the relay's current transformer.
enum class ElementCurrentKind { Phase = 1, Residual = 2, NegativeSequence = 3 };

// The relays of one group: a set of plain relays (one element, P), a PGQ or
// electromechanical relay (elements P, G, Q), or a recloser or user-defined relay (elements
// 1, 2 P; 3, 4 G; 5, 6 Q).
enum class RelayGroupKind { Plain, Pgq, Recloser };
// The element's current; elements outside the kind's range measure P.
ElementCurrentKind CurrentKindOfElement(RelayGroupKind kind, int element);

// What relays multiply the negative-sequence current by: 3, or 1 while "Use I2 (not 3*I2)
// in relays" is checked. Every path that forms a Q current applies it, so a Q element
// operates the same whatever the fault calculation.
float NegativeSequenceFactor(const TCompSet& diagram);

// The element current of relay-side phase currents.
float ElementCurrent(const PhaseCurrents& relaySide, ElementCurrentKind kind, float negativeFactor);

// The component's phase values a, b, c from its result pairs (first, first + 1) of the three
// phase sets.
PhaseCurrents StoredPhasePairs(const TComp& component, int first);

// The element current from the transformer's primary phase currents of the last result
// pass, turned to the relay side by the CT data; 0 without a transformer (a relay with no
// current transformer measures nothing).
float ElementCurrentFromResults(const TComp* ct, ElementCurrentKind kind, const CTData& data);
// The same on a component's own stored phase currents, not transformed.
float ComponentElementCurrent(const TComp* component, ElementCurrentKind kind);

// One stored (or interpolated) time point of a transformer: the largest phase magnitude,
// the magnitudes |Ia|, |Ib|, |Ic|, |Ia + Ib + Ic|, |I2| and their angles in degrees.
struct CTStep {
  float largest = 0.0f;
  Quintuple magnitudes{};
  Quintuple angles{};
};

// A time point seen from the relay side.
struct RelaySideValues {
  float largest = 0.0f;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float sum = 0.0f;
  float negative = 0.0f;
};
// The step in the setting unit: unchanged in primary amperes, scaled for a star, and for a
// delta the phasors rebuilt and passed through the connection (no residual current
// passes a delta). The negative-sequence value comes out times `negativeFactor`.
RelaySideValues RelaySideMagnitudes(const CTStep& step, const CTData& data, float negativeFactor);
float ElementCurrentOf(const RelaySideValues& values, ElementCurrentKind kind);

// The element current at stored time point `step` of the transformer; 0 without one.
float ElementCurrentAtStep(const TComp* ct, int step, ElementCurrentKind kind);

}  // namespace netprot
