#pragma once

#include <array>
#include <unordered_set>
#include <vector>

#include "model/component/comp_handle.h"

namespace netprot {

class TComp;
class TCompSet;

// The time-current chart draws, beside the relays, the curves of at most one component of
// each of three kinds, the one the diagram marks: a transmission line's damage curve, a
// two-winding transformer's damage curves and an asynchronous machine's starting curve.
// The marked component holds its own flags ("In Use", the curves shown, "Cdisp"); deleting
// it takes its mark and flags away. What it held is kept here while it is deleted, so that
// undo brings it back with its curves shown, unless the user marked another component of
// its kind meanwhile: that choice stands, and the component comes back with its flags off.
enum class ChartMarkKind { Line, Transformer, Machine };

struct HeldChartMark {
  CompHandle component = nullptr;
  ChartMarkKind kind = ChartMarkKind::Line;
  std::array<float, 3> flags{};  // the line's and machine's in the first place
};

class DeletedChartMarks {
 public:
  // Before a component is deleted: what it holds, when it is marked.
  void Keep(TCompSet& diagram, TComp& component);
  // A deleted component came back.
  void GiveBack(TCompSet& diagram, TComp& component);
  void ForgetComps(const std::unordered_set<const TComp*>& gone);

 private:
  std::vector<HeldChartMark> held_;
};

}  // namespace netprot
