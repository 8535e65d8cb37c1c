/*
 * Produces the coloured current texts for the pointer's place on the chart and moves the cursor
 * lines along with it. FollowCursor handles the lines; CurrentBoxes picks the source of the texts:
 * the prefault spot, the currents at the time under the pointer, or the legend. For the second,
 * the position is first turned into a time and CurrentsAtTime then words the currents by relay
 * kind, fault type, orientation and edition plane. Both depend on FaultShown and do nothing
 * without fault results.
 */
#include "protection/chart/time_current_chart.h"

#include <cmath>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/relays/ct_data.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "overcurrent/ct_time_series.h"

namespace netprot {

namespace {

constexpr float kRoot3 = 1.73205f;

std::string Value(float v) { return FormatFixed(v, 8, 1); }

bool IsSimple(const TComp& relay) { return SlotRelayOf(relay).kind == SlotRelay::Kind::Simple; }

}  // namespace

// A true answer also means that the shown relay and its diagram exist; FollowCursor and
// CurrentBoxes dereference both on the strength of it.
bool TimeCurrentChart::FaultShown() const {
  const TComp* shown = ShownRelay();
  if (shown == nullptr || shown->GetipSet() == nullptr) return false;
  return RelayFaultResultsShown(shown->GetipSet()->Calculation());
}

bool TimeCurrentChart::OverPrefaultSpot(int x, int y) const {
  // The spot is widened by 2 pixels on each side. A rectangle of four zeros counts as no spot;
  // without that test, a pointer at (1, 1) would hit it.
  const Rect& r = marks.Entry(FaultMark::Prefault).hit;
  return x >= r.left - 2 && x <= r.right + 2 && y >= r.top - 2 && y <= r.bottom + 2 &&
         !(r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0);
}

void TimeCurrentChart::FollowCursor(int x, int y, CursorLineChoice choice, bool timeDiffOpen) {
  if (!FaultShown()) return;
  const CalculationState& calc = ShownRelay()->GetipSet()->Calculation();
  // With no currents over time to read, the vertical line serves the time difference alone, and
  // the caller's choice of lines is not used.
  if (!(options.showCurrents && calc.faultMethod != FaultMethodCode::Iec60909)) {
    if (timeDiffOpen) cursorLines.DrawVertAtX(axes, x);
    return;
  }
  if (OverPrefaultSpot(x, y)) return;
  // On the turned chart time runs along x, so the vertical line marks the time and is drawn
  // whatever the choice.
  if (!axes.normalOrientation) {
    cursorLines.DrawVertAtX(axes, x);
    return;
  }
  if (!(y > ChartAxes::kTop && y < ChartAxes::kTop + axes.h)) return;
  if (choice.vertical) cursorLines.DrawVertAtX(axes, x);
  if (choice.horizontal) cursorLines.DrawHorizAtY(axes, y);
}

std::array<TimeCurrentChart::ReadOutBox, 3> TimeCurrentChart::CurrentBoxes(int x, int y) const {
  std::array<ReadOutBox, 3> boxes;
  if (!FaultShown()) return boxes;
  const CalculationState& calc = ShownRelay()->GetipSet()->Calculation();
  if (options.showCurrents && calc.faultMethod != FaultMethodCode::Iec60909) {
    if (OverPrefaultSpot(x, y)) {
      boxes[0] = {"prefault current", clFuchsia};
      boxes[1] = {"=" + Value(marks.Entry(FaultMark::Prefault).value) + "A", clFuchsia};
      return boxes;
    }
    if (axes.normalOrientation) {
      if (!(y > ChartAxes::kTop && y < ChartAxes::kTop + axes.h)) return boxes;
      const ChartAxes::TimeCurrent tc = axes.CTfromXY(x, y);
      return tc.failed ? boxes : CurrentsAtTime(tc.time, false);
    }
    if (x < ChartAxes::kLeft || x > axes.imageWidth - ChartAxes::kRight) return boxes;
    // The time exponent grows evenly from the left edge to the right. With b = -2, a top exponent
    // of 1 and a width of 300, a pointer 100 pixels in gives -2 + 100 * 3 / 300 = -1, thus 0.1 s.
    const float b = static_cast<float>(ChartAxes::kTimeBottomExponent + axes.bottomOffset);
    const float l = b + static_cast<float>(x - ChartAxes::kLeft) * (static_cast<float>(axes.topExponent) - b) /
                            static_cast<float>(axes.w);
    // 2.3026 is ln 10, so the exponential is a power of ten. A plot 20 pixels wide or less reads
    // as 0.1 s, which also avoids using the result of a division by a zero width.
    return CurrentsAtTime(axes.w > 20 ? std::exp(2.3026f * l) : 0.1f, true);
  }
  const LegendReadOut legend = LegendAt(x, y);
  if (legend.found) {
    boxes[0] = {legend.text, legend.color};
    boxes[1] = {legend.value, legend.color};
  }
  return boxes;
}

std::array<TimeCurrentChart::ReadOutBox, 3> TimeCurrentChart::CurrentsAtTime(float time, bool transposed) const {
  std::array<ReadOutBox, 3> boxes;
  const TComp* shown = ShownRelay();
  if (shown == nullptr) return boxes;
  const TComp& relay = *shown;
  const TCompSet& diagram = *relay.GetipSet();
  const int op = diagram.Calculation().applOp;
  const bool threeI2 = NegativeSequenceFactor(diagram) == 3.0f;
  const CTStep step = RelayCTCurrentsAtTime(relay, time);
  float largest = step.largest, a = step.magnitudes[0], b = step.magnitudes[1], c = step.magnitudes[2];
  float sum = step.magnitudes[3], negative = step.magnitudes[4];
  // The turned chart ignores both the edition plane and the connection view.
  const EditionPlane plane = options.combined && !transposed ? options.plane : EditionPlane::None;
  if (options.deltaView && !transposed && relay.GetipComp() != nullptr) {
    const RelaySideValues v = RelaySideMagnitudes(step, DeltaViewOf(*relay.GetipComp()), 1.0f);
    largest = v.largest, a = v.a, b = v.b, c = v.c, sum = v.sum, negative = v.negative;
  }
  // The planes differ by the root of 3: in the phase plane a negative sequence of 173.2 reads
  // 100.0, in the negative sequence plane a largest phase of 100 reads 173.2. The labels below
  // name the factor, so the two must change together.
  if (plane == EditionPlane::Phase) negative /= kRoot3;
  if (plane == EditionPlane::NegativeSequence) largest *= kRoot3, sum *= kRoot3;
  const bool negPlane = plane == EditionPlane::NegativeSequence, phasePlane = plane == EditionPlane::Phase;

  // The phase currents were left out of the plane scaling above, so their labels carry no factor.
  if (relay.GetAltState()) {
    boxes = {ReadOutBox{" Ia = " + Value(a), clBlue}, ReadOutBox{" Ib = " + Value(b), clGreen},
             ReadOutBox{" Ic = " + Value(c), clBlack}};
    return boxes;
  }
  if (IsSimple(relay)) {
    if (transposed) {
      boxes[0] = {" I = " + Value(largest), clRed};
      return boxes;
    }
    // From 10000 A on the value is given in kA: 12500 reads 12.5kA, 9999 reads 9999.0A.
    boxes[0] = {largest >= 10000.0f ? " I = " + Value(largest / 1000.0f) + "kA" : " I = " + Value(largest) + "A",
                clRed};
    boxes[1] = {"(largest  phase", clRed};
    boxes[2] = {" current)", clRed};
    return boxes;
  }
  const std::string i2 = threeI2 ? " 3I2 = " : " I2 = ";
  if (transposed) {
    // Earth faults fill three boxes and a line-to-line fault two; other faults show the largest
    // phase alone.
    if (op == ApplOpCode::LineToEarthFault || op == ApplOpCode::LineToLineToEarthFault) {
      boxes = {ReadOutBox{" I  = " + Value(largest), clRed}, ReadOutBox{" 3I0 = " + Value(sum), clGreen},
               ReadOutBox{i2 + Value(negative), clBlue}};
    } else if (op == ApplOpCode::LineToLineFault) {
      boxes[0] = {" I  = " + Value(largest), clRed};
      boxes[1] = {i2 + Value(negative), clGreen};
    } else {
      boxes[0] = {" I = " + Value(largest), clRed};
    }
    return boxes;
  }
  if (op == ApplOpCode::LineToLineFault || op == ApplOpCode::LineToEarthFault ||
      op == ApplOpCode::LineToLineToEarthFault) {
    // The literals break off after \xD6 because a hex escape takes in the hex digits that follow,
    // so a joined 3 would become part of it. The box's last value is set in just the cases whose
    // text holds that byte.
    boxes[0] = {(negPlane ? " I*\xD6"
                            "3  = "
                          : " I  = ") +
                    Value(largest),
                clRed, negPlane};
    const std::string root = phasePlane ? (threeI2 ? " 3*I2 / \xD6"
                                                     "3 = "
                                                   : " I2 / \xD6"
                                                     "3 = ")
                                        : i2;
    boxes[1] = {root + Value(negative), clBlue, phasePlane};
    // A line-to-line fault has no path to earth, so its third box stays empty.
    if (op != ApplOpCode::LineToLineFault)
      boxes[2] = {(negPlane ? " 3I0*\xD6"
                              "3 = "
                            : " 3I0 = ") +
                      Value(sum),
                  clGreen, negPlane};
    return boxes;
  }
  // For the remaining fault types just the largest phase counts; the other two boxes hold its
  // explanation.
  boxes[0] = {(negPlane ? " I*\xD6"
                          "3 = "
                        : " I = ") +
                  Value(largest),
              clRed, negPlane};
  boxes[1] = {"(largest  phase", clRed};
  boxes[2] = {"current)", clRed};
  return boxes;
}

}  // namespace netprot
