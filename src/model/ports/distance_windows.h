#pragma once

namespace netprot {

class TComp;

enum class DistanceWindow { Mho, Polygon };

// What the diagram needs of the mho and polygon distance-relay windows. The distance
// protection subsystem implements it; until it exists these do nothing.
class DistanceWindows {
 public:
  virtual ~DistanceWindows() = default;

  // The grid row of the active parameter group of the relay the window shows
  // (`TDist.GetParGroupRow`).
  virtual int GetParGroupRow(DistanceWindow /*window*/) const { return 0; }
  // A transmission line or transformer clicked on the diagram: each window collecting
  // impedance lines adds it (`TDist.AddImpedance`); `windingPair` chooses the windings of
  // a three-winding transformer.
  virtual void BranchClicked(TComp& /*branch*/, int /*windingPair*/) {}

  // The distance relays' type procedures: a relay clicked, started (made, read or
  // pasted), recalculated after its settings changed, deleted and created.
  virtual void ParameterShow(TComp& /*relay*/) {}
  virtual void DistanceShow(TComp& /*relay*/) {}
  virtual void CalculateAndHide(TComp& /*relay*/) {}
  virtual void DistDelPro(TComp& /*relay*/) {}
  virtual void DistCrePro(TComp& /*relay*/) {}
};

}  // namespace netprot
