/*
 * Starts from the transformer's balance and falls back to it at each condition the fault walk
 * fails; the walk's fault current enters only when all of them hold.
 */
#include "solver/measured_current.h"

#include <algorithm>

#include "model/component/component.h"

namespace netprot {

TComplex MeasuredCurrent(const TComp& ct, const std::optional<CoordinationLineWalk>& walk) {
  const TComplex balance = ct.SumCurr();
  if (!walk) return balance;
  const TComp* line = walk->faultLine;
  const TComp* marker = walk->faultMarker;
  if (line == nullptr || marker == nullptr) return balance;
  const bool relayCT = &ct == walk->calculatedRelayCT || &ct == walk->coordinatedRelayCT;
  if (!relayCT) return balance;
  const bool lineQualifies = line->GetNnod() == 2 || PinNode(*line, 3) != PinNode(*marker, 1);
  const ConnectedList list = ct.Results().GetConData();
  const bool measuresLine =
      std::any_of(list.entries.begin(), list.entries.end(), [line](const ConCompEntry& e) { return e.comp == line; });
  // The transformer must list the line among its connections and sit with pin 1 on the line's
  // coordination node; one at another node keeps its plain balance, so the fault current is not
  // counted there.
  if (!lineQualifies || !measuresLine || line->CoordinationNode() != PinNode(ct, 1)) return balance;
  // The fault current joins the connections' sum before the summing direction applies.
  if (list.direction == 1) return ComplexAdd(balance, walk->faultCurrent);
  if (list.direction == 2) {
    const TComplex sum = ComplexSub(TComplex{-balance.re, -balance.im}, walk->faultCurrent);
    return {-sum.re, -sum.im};
  }
  return balance;
}

}  // namespace netprot
