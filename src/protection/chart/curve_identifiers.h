#pragma once

#include <array>
#include <string>
#include <vector>

#include "protection/chart/relay_slots.h"

namespace netprot {

// The three relay lists beside the chart, in numbering order.
enum class CurveList { Phase = 1, Residual = 2, NegativeSequence = 3 };

// What the numbering needs to know of one slot's relay.
struct SlotRelay {
  enum class Kind { Simple, Pq, Rc } kind = Kind::Simple;
  // Elements 1..6 at 0..5: shown (show mode positive) and set (a set current or a pickup).
  std::array<bool, RelaySlots::kElements> listed{};
  int parameterGroup = 1;
};

// The numbering facts of a relay component from its parameters; the caller sets the active
// parameter group.
SlotRelay SlotRelayOf(const TComp& relay);
// The curves a relay adds to the chart: PQ and RC kinds the elements whose show mode is not
// 0, the simple kinds 1.
int NumberOfCurves(const TComp& relay);

struct CurveIdentifier {
  int number = 0;  // 1, 2, ... in list order, oldest relay first within a list
  int slot = 0;
  int element = 1;
  CurveList list = CurveList::Phase;
  std::string text;  // the number, with "-G " and the parameter group when asked for
};

// Numbers the curves of the occupied slots (`relays[slot]` is null for an empty slot): the
// phase list first, then residual, then negative sequence; within a list slots 15..0. A
// simple relay has one phase curve; a PQ relay element e in list e; an RC relay elements
// 2l-1 and 2l in list l.
std::vector<CurveIdentifier> AssignCurveIdentifiers(const std::array<const SlotRelay*, RelaySlots::kSlots>& relays,
                                                    bool showParameterGroup);

}  // namespace netprot
