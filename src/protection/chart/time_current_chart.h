#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "protection/chart/chart_axes.h"
#include "protection/chart/chart_options.h"
#include "protection/chart/curve_identifiers.h"
#include "protection/chart/fault_marks.h"
#include "protection/chart/relay_characteristic.h"
#include "protection/chart/relay_slots.h"

namespace netprot {

class TComp;

// The chart's damage and starting curves: the components whose curves are drawn (none: no
// curve).
struct DamageSources {
  TComp* line = nullptr;
  TComp* transformer = nullptr;
  TComp* motor = nullptr;
};

struct MouseUpResult {
  bool offerDeleteCurve = false;  // a click on a curve identifier: "delete curve", "full curve"
  bool fullCurvePressed = false;  // the clicked curve is the full-curve choice
  bool relayout = false;          // something was dragged or clicked: repaint
};

// The time-current chart as one document: the axes, the relays kept in its slots with their
// label offsets, the window's options, the fault marks and the common voltage. A window
// only shows it:
//
//   TimeCurrentChart chart;                 // one per chart window
//   chart.options.combined = relayChartButtonDown;
//   chart.Resize(imageWidth, imageHeight);  // on every resize
//   chart.ShowRelay(relay, shiftHeld);      // a click on a relay, or its pop-up's command
//   chart.Paint(canvas);                    // the whole picture, from the state alone
//
// Mouse: MouseDown / MouseUp with the press and release positions (a release within one
// pixel of the press is a click: `MouseUpResult::offerDeleteCurve`, then DeleteGrabbedCurve
// or ToggleFullCurve on the buttons); ReadOut(x, y) gives the cursor's current and time
// text. Removing: RemoveRelayIf (a relay deleted), RemoveFromArrays (a component leaving the
// diagram), ClearArrays (diagram cleared, relay-chart button toggled). Texts beside the
// chart: RelayListLines, RatioText, CommonVoltageText. After the window changes an option
// it repaints.
class TimeCurrentChart {
 public:
  ChartAxes axes;
  ChartOptions options;
  RelaySlots slots;
  FaultMarks marks;
  DamageSources damage;
  float commonVoltage = 0.0f;  // V: the transformer voltage of the relay shown last

  TimeCurrentChart();

  // The image size; the reference plot size is taken at the first call.
  void Resize(int imageWidth, int imageHeight);
  // (x, y) scale of the label offsets: the plot size over the reference plot size.
  std::pair<float, float> SizeScaling() const;

  // Puts the relay in the chart (slot 0; with the relay-chart button down or Shift held the
  // others stay behind it). A relay without a current transformer is not shown: false.
  bool ShowRelay(TComp* relay, bool shift);
  TComp* ShownRelay() const { return shown_; }
  void ClearArrays();
  void RemoveRelayIf(const TComp* relay);
  void RemoveFromArrays(const TComp* component);

  // Paints everything: the axes, every shown relay's curves with their identifiers, the
  // damage and starting curves with their names, and the fault marks of the last
  // calculation. The vertical offset moves every y (the title block of an export).
  void Paint(Canvas& canvas, int verticalOffset = 0);

  // --- mouse ---------------------------------------------------------------------------
  void MouseDown(int x, int y, bool shift);
  MouseUpResult MouseUp(int x, int y);
  // Alt-click on the background: transposes the chart.
  void Transpose() { axes.normalOrientation = !axes.normalOrientation; }
  // The buttons offered after a click on an identifier.
  void DeleteGrabbedCurve();
  void ToggleFullCurve();
  // "Current and time of the cursor position": "0.123s     456.7A"; empty outside the plot.
  std::string ReadOut(int x, int y) const;

  // --- texts beside the chart ----------------------------------------------------------
  const std::vector<CurveIdentifier>& Identifiers() const { return identifiers_; }
  // The lines of the phase, residual and negative-sequence lists for the export, each text
  // line after its colour line "}])" + index.
  std::array<std::vector<std::string>, 3> RelayListLines(bool phase, bool residual, bool negSeq) const;
  // The CT ratio caption of the shown relay ("400:5" and the root sign of a delta).
  std::string RatioText() const;
  // "Common Voltage  20,0 kV"; empty without a common voltage.
  std::string CommonVoltageText() const;

  // The anchors of the drawn curves, by relay (elements 1..6 at 0..5).
  const RelayAnchors* AnchorsOf(const TComp* relay) const;
  // The full-curve choice (element -1: none).
  const TComp* fullCurveRelay = nullptr;
  int fullCurveElement = -1;

  // Where the identifier of a slot's element is written (before its 8-pixel indent); (-1,
  // -1) when the element drew nothing in the last Paint.
  Point IdentifierPosition(int slot, int element) const;

 private:
  void AddRelayToChart(TComp* relay, TComp* transformer, bool shift);
  std::array<const SlotRelay*, RelaySlots::kSlots> SlotRelays(std::array<SlotRelay, RelaySlots::kSlots>& storage) const;
  void UpdateIdentifiers();
  Color IdentifierColor(const CurveIdentifier& id) const;
  void PaintIdentifiers(Canvas& canvas, int verticalOffset);
  void PaintDamageCurves(Canvas& canvas, int verticalOffset);
  void PaintFaultMarks(Canvas& canvas, int verticalOffset);
  RelayDrawOptions DrawOptions(int verticalOffset) const;
  int CtColorIndex(const TComp* transformer);

  TComp* shown_ = nullptr;
  int referenceW_ = 0, referenceH_ = 0;
  std::vector<CurveIdentifier> identifiers_;
  std::map<const TComp*, RelayAnchors> anchors_;
  std::map<const TComp*, int> ctColors_;
  int nextCtColor_ = 0;
  struct Grab {
    int slot = -1, element = -1;
    int downX = -1, downY = -1;
  } grab_;
  std::pair<int, int> clicked_{-1, -1};  // slot and element of the last identifier click
};

}  // namespace netprot
