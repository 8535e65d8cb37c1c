#pragma once

#include "model/ports/edition_plane.h"

namespace netprot {

class TComp;

// The chart draws a relay through the current transformer it is linked to: a relay linked to
// none has no curve in it.
bool ChartDrawsRelay(const TComp& relay);

// What the overcurrent relays' procedures need of the relay chart window. The chart window
// implements it.
class RelayChartWindow {
 public:
  virtual ~RelayChartWindow() = default;

  // The relay in the chart and the window shown (a click on the relay's symbol).
  virtual void ShowRelayCurve(TComp& relay) = 0;
  // The same while the window is visible (the relay's parameters changed).
  virtual void ShowRelayCurveIfVisible(TComp& relay) = 0;
  // A visible window draws its chart again.
  virtual void RedrawIfVisible() = 0;
  // The relay is being deleted: a window showing it hides and forgets it.
  virtual void RelayDeleted(TComp& relay) = 0;
  // The relay's conditions loaded another parameter group: a visible window that shows or
  // plots it draws its own relay again.
  virtual void RelayGroupChanged(const TComp& relay) = 0;
  // The user gave the component another label: a window that shows it (the relay on show,
  // a relay of the relay lists or a current transformer of the curves) names it anew.
  virtual void ComponentRelabelled(const TComp& component) = 0;
  // The edition plane is the chart window's: the settings windows read it and switch it
  // (the chart does not redraw for that; the settings window that switched puts its relay
  // into the chart).
  virtual EditionPlane Plane() const = 0;
  virtual void SelectPlane(EditionPlane plane) = 0;
  // The time-difference window is open and compares element `element` of the relay: the
  // settings windows do not let that element's curve be hidden meanwhile.
  virtual bool TimeDifferenceCompares(const TComp& relay, int element) const = 0;
  // The exponent of the time axis' visible bottom (-2: 0.01 s, -3: 0.001 s), from where the
  // chart samples its curves; the curve points the settings windows save are the chart's.
  virtual int CurveTimeBottomExponent() const = 0;
};

// The time axis' bottom exponent while no chart says otherwise (0.01 s).
inline constexpr int kDefaultCurveTimeBottomExponent = -2;

}  // namespace netprot
