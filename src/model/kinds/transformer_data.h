#pragma once

#include <optional>

namespace netprot {

class TComp;

// The data of a two-winding transformer ("Transformator", "Transformator Y D",
// "Transformator D Y", "Transformator D D"), as entered, wherever each kind keeps it.
// Values a kind does not have read 0: the zero-sequence impedance of the delta-delta
// kind, the earthing of a delta winding, the phase-shift code of the star-star and
// delta-delta kinds.
struct TransformerData {
  float v1 = 0.0f;    // rated voltage of winding 1, V
  float v2 = 0.0f;    // rated voltage of winding 2, V
  float x = 0.0f;     // short-circuit reactance seen from winding 1, ohm
  float r = 0.0f;     // short-circuit resistance seen from winding 1, ohm
  float io1 = 0.0f;   // no-load current
  float x0 = 0.0f;    // zero-sequence reactance, ohm
  float r0 = 0.0f;    // zero-sequence resistance, ohm
  float rg1 = 0.0f;   // earthing of the star point of winding 1, ohm
  float xg1 = 0.0f;
  float rg2 = 0.0f;   // earthing of the star point of winding 2, ohm
  float xg2 = 0.0f;
  float plus30 = 0.0f;  // "+30?": the delta's phase-shift code
  float parallel = 0.0f;  // parallel identical units

  // The parallel units when positive, else 1.
  float ParallelOrOne() const { return parallel > 0.0f ? parallel : 1.0f; }
};

// None for a component of any other kind.
std::optional<TransformerData> TransformerDataOf(const TComp& transformer);

}  // namespace netprot
