/*
 * Copies seven of a line component's parameters, unchecked, into a plain struct.
 */
#include "model/kinds/line_data.h"

#include "model/component/component.h"
#include "model/kinds/lines.h"

namespace netprot {

LineData LineDataOf(const TComp& line) {
  // Positional: the order follows LineData's fields, not the slot numbers, so B (slot 2) comes
  // fifth.
  return {line.GetPar(LinePar::R1), line.GetPar(LinePar::X1),     line.GetPar(LinePar::R0),    line.GetPar(LinePar::X0),
          line.GetPar(LinePar::B),  line.GetPar(LinePar::Length), line.GetPar(LinePar::Parall)};
}

}  // namespace netprot
