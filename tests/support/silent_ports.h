#pragma once

// Stand-ins for windows a test does not watch: each supplies every function of its port and
// does nothing, reading as hidden. Test doubles derive from them and record what their test
// looks at.

#include <string>

#include "model/ports/parameter_windows.h"
#include "model/ports/relay_chart_port.h"

namespace netprot::testing {

// No chart window: nothing shown, the phase plane, no curves compared.
class SilentRelayChart : public RelayChartWindow {
 public:
  void ShowRelayCurve(TComp& /*relay*/) override {}
  void ShowRelayCurveIfVisible(TComp& /*relay*/) override {}
  void RedrawIfVisible() override {}
  void RelayDeleted(TComp& /*relay*/) override {}
  void RelayGroupChanged(const TComp& /*relay*/) override {}
  void ComponentRelabelled(const TComp& /*component*/) override {}
  EditionPlane Plane() const override { return EditionPlane::Phase; }
  void SelectPlane(EditionPlane /*plane*/) override {}
  bool TimeDifferenceCompares(const TComp& /*relay*/, int /*element*/) const override { return false; }
  int CurveTimeBottomExponent() const override { return kDefaultCurveTimeBottomExponent; }
};

// No parameter window: the live values are the stored ones.
class SilentParameterWindows : public ParameterWindows {
 public:
  void Bind(TComp& /*component*/) override {}
  bool Visible() const override { return false; }
  void Show() override {}
  void Dismiss() override {}
  float LiveParam(const TComp& component, int i) const override { return StoredParam(component, i); }
  std::string LiveTextParam(const TComp& component, int i) const override { return StoredTextParam(component, i); }
};

}  // namespace netprot::testing
