#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "protection/chart/time_difference.h"

namespace netprot {

class TComp;
class TimeCurrentChart;

// The "Time Difference" window's rules: the two curves chosen by identifier, the current
// typed or read from the chart, and the texts every box shows. A curve's relay is trusted
// only while the chart still holds it: a relay that leaves the chart or the diagram is
// forgotten.
class TimeDiffWindowRules {
 public:
  enum Curve { A = 0, B = 1 };
  // The parts of an element the open settings window's grid shows for the relay; none when
  // no settings window shows it.
  using GridParts = std::function<std::optional<ElementParts>(const TComp& relay, int element)>;

  struct View {
    std::array<std::string, 2> curveText;                // CurveAEdit, CurveBEdit
    std::array<Color, 2> curveColour{clBlack, clBlack};  // the "Curve A" and "Curve B" labels
    std::array<std::string, 2> timeText;                 // TimeAEdit, TimeBEdit
    std::string differenceText;                          // TimeDiffEdit
    std::array<std::string, 2> hintText;                 // HintAEdit, HintBEdit
    std::string currentText;                             // CurrentEdit (typed)
    std::string graphText;                               // GraphCurrEdit (from the chart)
    bool keyboard = true;                                // "keyboard" checked, else "graph"
  };

  explicit TimeDiffWindowRules(const TimeCurrentChart& chart) : chart_(chart) {}

  void SetGridParts(GridParts parts) { gridParts_ = std::move(parts); }
  // The units window's kiloamperes: typed and graph currents are in kA.
  void SetKiloAmperes(bool kiloAmperes) { kiloAmperes_ = kiloAmperes; }

  const View& Shown() const { return view_; }
  // The relay of a curve, while it is in the diagram.
  TComp* Relay(Curve c) const;
  int Element(Curve c) const { return curves_[c].element; }
  // One of the two curves is element `element` of the relay.
  bool Compares(const TComp& relay, int element) const;

  // --- handlers --------------------------------------------------------------------------
  // An identifier typed: a curve found becomes the curve and the times are computed again;
  // a text naming none changes nothing but the box.
  void CurveEditChange(Curve c, std::string_view text);
  void CurrentEditChange(std::string_view text);
  void GraphCurrEditChange(std::string_view text);
  // Each source empties the other's box, which stays grey until chosen again.
  void KeyButClick();
  void GraphButClick();
  // "Reset": boxes emptied, labels black, both curves forgotten.
  void ClearButClick();
  // The window is activated: both identifier boxes are read again.
  void FormActivate();
  // The mouse over the chart at a chart current (A): the graph box follows while "graph"
  // is checked; false when it did not change.
  bool MouseCurrent(float amperes);
  // The graph box's text for a chart current: "%9.2f" kA or "%8.1f" A.
  static std::string GraphCurrentText(float amperes, bool kiloAmperes);

  // --- the chart and the diagram ----------------------------------------------------------
  // The chart numbered its curves again: the boxes take the curves' new identifiers; a
  // curve no longer in the chart is forgotten.
  void UpdateRelayIndex();
  // A component leaves the diagram: a curve on it is forgotten (a plain relay's curve too,
  // as the chart closes its slot) and its identifier box emptied; a member of a curve's
  // group leaves the times of the next computation.
  void RemoveRelay(const TComp& component);
  // Both curves forgotten and their boxes emptied (the diagram was cleared).
  void ClearCompPointers();

  // Computes both times and the difference from the current source's box.
  void TimeDifference();

 private:
  std::optional<float> Current() const;
  bool InChart(const TimeDiffCurve& curve) const;
  Color CurveColour(const TimeDiffCurve& curve) const;
  void Forget(Curve c);
  // Forgotten, with the times that depended on it.
  void ClearCurve(Curve c);

  const TimeCurrentChart& chart_;
  GridParts gridParts_;
  bool kiloAmperes_ = false;
  std::array<TimeDiffCurve, 2> curves_{};
  View view_;
};

}  // namespace netprot
