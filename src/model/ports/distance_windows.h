#pragma once

#include <optional>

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

  // The parameter groups of a mho or polygonal relay, for the automatic group change and
  // the copy-group window. Group g's stored settings loaded into the relay.
  virtual void LoadGroup(TComp& /*relay*/, int /*g*/) {}
  // The window showing `relay` writes its grid into the relay and into the group it shows;
  // that group's index. None when no window shows the relay.
  virtual std::optional<int> StoreShownGroup(TComp& /*relay*/) { return std::nullopt; }
  // The window showing `relay` fills its grid again from the group it shows and writes it
  // into the relay; nothing when no window shows it.
  virtual void ReloadShownGroup(TComp& /*relay*/) {}
};

}  // namespace netprot
