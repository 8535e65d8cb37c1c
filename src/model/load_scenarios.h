#pragma once

#include "model/kinds/loads.h"

namespace netprot {

class TComp;
class TCompSet;

// Parameter i of the load under the diagram's active load scenario: 'N' the load's own
// parameters; 'A', 'B' or 'C' the numbers of the load's description P1 of set 1, 2 or 3.
// A scenario line shorter than i words, or holding a word that is not a number, gives
// the load's own parameter.
float GetLoadParam(const TCompSet& diagram, const TComp& load, int i);
inline float GetLoadParam(const TCompSet& diagram, const TComp& load, LoadPar slot) {
  return GetLoadParam(diagram, load, Slot(slot));
}

}  // namespace netprot
