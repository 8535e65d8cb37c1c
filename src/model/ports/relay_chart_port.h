#pragma once

#include "model/ports/edition_plane.h"

namespace netprot {

class TComp;

// What the overcurrent relays' procedures need of the relay chart window. The chart window
// implements it; until it exists these do nothing.
class RelayChartWindow {
 public:
  virtual ~RelayChartWindow() = default;

  // The relay in the chart and the window shown (a click on the relay's symbol).
  virtual void ShowRelayCurve(TComp& /*relay*/) {}
  // The same while the window is visible (the relay's parameters changed).
  virtual void ShowRelayCurveIfVisible(TComp& /*relay*/) {}
  // A visible window draws its chart again.
  virtual void RedrawIfVisible() {}
  // The relay is being deleted: a window showing it hides and forgets it.
  virtual void RelayDeleted(TComp& /*relay*/) {}
  // The relay's conditions loaded another parameter group: a visible window that shows or
  // plots it draws its own relay again.
  virtual void RelayGroupChanged(const TComp& /*relay*/) {}
  // The edition plane is the chart window's: the settings windows read it and switch it
  // (the chart does not redraw for that; the settings window that switched puts its relay
  // into the chart).
  virtual EditionPlane Plane() const { return EditionPlane::Phase; }
  virtual void SelectPlane(EditionPlane /*plane*/) {}
  // The time-difference window is open and compares element `element` of the relay: the
  // settings windows do not let that element's curve be hidden meanwhile.
  virtual bool TimeDifferenceCompares(const TComp& /*relay*/, int /*element*/) const { return false; }
};

}  // namespace netprot
