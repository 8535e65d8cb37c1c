#pragma once

#include "model/ports/relay_chart_port.h"

namespace netprot {

// The chart window as the relays' procedures, the settings windows and the commands see
// it. The composition makes it before the chart window, which attaches itself once made;
// with no window attached it shows nothing, its plane is the phase plane and it compares
// no curves.
class RelayChartLink final : public RelayChartWindow {
 public:
  void Attach(RelayChartWindow* window) { window_ = window != nullptr ? window : &none_; }

  void ShowRelayCurve(TComp& relay) override { window_->ShowRelayCurve(relay); }
  void ShowRelayCurveIfVisible(TComp& relay) override { window_->ShowRelayCurveIfVisible(relay); }
  void RedrawIfVisible() override { window_->RedrawIfVisible(); }
  void RelayDeleted(TComp& relay) override { window_->RelayDeleted(relay); }
  void RelayGroupChanged(const TComp& relay) override { window_->RelayGroupChanged(relay); }
  void ComponentRelabelled(const TComp& component) override { window_->ComponentRelabelled(component); }
  EditionPlane Plane() const override { return window_->Plane(); }
  void SelectPlane(EditionPlane plane) override { window_->SelectPlane(plane); }
  bool TimeDifferenceCompares(const TComp& relay, int element) const override {
    return window_->TimeDifferenceCompares(relay, element);
  }
  int CurveTimeBottomExponent() const override { return window_->CurveTimeBottomExponent(); }

 private:
  class None final : public RelayChartWindow {
   public:
    void ShowRelayCurve(TComp&) override {}
    void ShowRelayCurveIfVisible(TComp&) override {}
    void RedrawIfVisible() override {}
    void RelayDeleted(TComp&) override {}
    void RelayGroupChanged(const TComp&) override {}
    void ComponentRelabelled(const TComp&) override {}
    EditionPlane Plane() const override { return EditionPlane::Phase; }
    void SelectPlane(EditionPlane) override {}
    bool TimeDifferenceCompares(const TComp&, int) const override { return false; }
    int CurveTimeBottomExponent() const override { return kDefaultCurveTimeBottomExponent; }
  };
  None none_;
  RelayChartWindow* window_ = &none_;
};

}  // namespace netprot
