/*
 * Draws the fault currents of the shown relay and the damage curves of cable, transformer and
 * motor on the chart. PaintFaultMarks starts the currents: it sets three spots, or, for a
 * superposition fault with machines, leaves the work to PaintCurrentsOverTime, which turns the
 * stored time points of the relay's transformer into log10 series and draws them as lines or
 * spots. Currents reach the marks as log10 values, and the edition plane counts just in the
 * combined chart. PaintDamageCurves is independent of the fault results.
 */
#include "protection/chart/time_current_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_codes.h"
#include "overcurrent/element_currents.h"
#include "protection/chart/damage_curve_painting.h"
#include "protection/chart/relay_characteristic.h"

namespace netprot {

namespace {

// False for a relay without a diagram, so after a true answer PaintFaultMarks can use GetipSet()
// without another test.
bool FaultResultsShown(const TComp& relay) {
  const TCompSet* diagram = relay.GetipSet();
  if (diagram == nullptr) return false;
  return RelayFaultResultsShown(diagram->Calculation());
}

// log10 of a current, held at the smallest the marks show (0.01 A).
float LogClamped(float x) {
  constexpr float kSmallest = -2.0f;
  // Zero and negative values take the floor without reaching log10. 1000 gives 3; 0.001, with a
  // logarithm of -3, gives -2.
  return x > 0.0f ? std::max(std::log10(x), kSmallest) : kSmallest;
}

bool IsPqRelay(const TComp& r) { return r.GetName() == kPgqOvercurrentRelay || r.GetName() == kElectromechanicalRelay; }

// The transformer's stored time points as log10 series: largest phase, a, b, c, residual and
// negative sequence, in primary amperes times the transformer's display multiplier; with the
// "D" view as the relay sees them through the transformer's connection (the read-out's view).
struct CurrentSeries {
  std::vector<float> times;
  std::array<std::vector<float>, 6> lg;
};
CurrentSeries SeriesOf(const TComp& ct, bool deltaView) {
  CurrentSeries s;
  const TCompSet& diagram = *ct.GetipSet();
  const float m = ct.GetPar(CurrentTransformerPar::Multiplier);
  // A multiplier that is zero or negative counts as 1, so the currents are not wiped out or turned
  // negative.
  const float multiplier = m > 0.0f ? m : 1.0f;
  const float negative = NegativeSequenceFactor(diagram);
  const CTData view = DeltaViewOf(ct);
  // The stored points count from 1. One time and one value per series are added in each pass,
  // which keeps the seven vectors equally long.
  for (int k = 1; k <= ct.Results().GetNSingle(); ++k) {
    s.times.push_back(diagram.GetSingle(k));
    const CTStep stored{ct.Results().GetSingle(k), ct.Results().GetTriple(k), ct.Results().GetPhase(k)};
    const Quintuple& q = stored.magnitudes;
    RelaySideValues v{stored.largest * multiplier, q[0] * multiplier, q[1] * multiplier,
                      q[2] * multiplier,           q[3] * multiplier, q[4] * negative * multiplier};
    // The connection view starts from the stored step, not from the values scaled above, so the
    // display multiplier has no part in it.
    if (deltaView) v = RelaySideMagnitudes(stored, view, negative);
    // The order here fixes the series numbers used in PaintCurrentsOverTime: 0 the largest phase,
    // 1 to 3 the phases, 4 the sum, 5 the negative sequence. Change both together.
    const float values[6] = {v.largest, v.a, v.b, v.c, v.sum, v.negative};
    for (std::size_t i = 0; i < 6; ++i) s.lg[i].push_back(LogClamped(values[i]));
  }
  return s;
}

}  // namespace

void TimeCurrentChart::PaintCurrentsOverTime(const TComp& shown, Canvas& canvas, int verticalOffset) {
  TComp* ct = shown.GetipComp();
  if (ct == nullptr) return;
  const TComplex pref = ct->Results().GetPref();
  // Drawn before the test for time points, so the prefault spot appears even when none are stored.
  // A prefault current of 300 + j400 A has the magnitude 500 A and is placed at about 2.7.
  marks.DrawSpot(axes, canvas, {options.showSpots, verticalOffset}, clFuchsia, FaultMark::Prefault, -1.0f,
                 LogClamped(std::hypot(pref.re, pref.im)));
  const CurrentSeries s = SeriesOf(*ct, options.deltaView);
  if (s.times.empty()) return;
  const EditionPlane plane = options.combined ? options.plane : EditionPlane::None;
  struct Line {
    FaultMark mark;
    Color color;
    std::size_t series;
  };
  std::vector<Line> lines;
  const int op = shown.GetipSet()->Calculation().applOp;
  // In the alternate state the three phases replace the largest phase, and no sequence currents
  // are drawn.
  if (shown.GetAltState()) {
    lines = {{FaultMark::PhaseA, clBlue, 1}, {FaultMark::PhaseB, clGreen, 2}, {FaultMark::PhaseC, clBlack, 3}};
  } else {
    lines.push_back({FaultMark::Initial, clRed, 0});
    const bool earth = op == ApplOpCode::LineToEarthFault || op == ApplOpCode::LineToLineToEarthFault;
    // An earth fault adds both the sum and the negative sequence, a line-to-line fault just the
    // latter; with other fault types, or relays outside IsPqRelay, the largest phase stands alone.
    if (IsPqRelay(shown) && earth) lines.push_back({FaultMark::Sum, clGreen, 4});
    if (IsPqRelay(shown) && (earth || op == ApplOpCode::LineToLineFault))
      lines.push_back({FaultMark::NegativeSequence, clBlue, 5});
  }
  for (const Line& l : lines) {
    const std::vector<float>& lg = s.lg[l.series];
    // With the axes turned, the series are plotted whatever showCurrents says and without a plane
    // shift.
    if (!axes.normalOrientation) {
      marks.PlotCurrent(axes, canvas, l.color, s.times, lg);
    } else if (options.showCurrents) {
      marks.DrawCurrent(axes, canvas, verticalOffset, plane, l.mark, l.color, s.times, lg);
    } else {
      // Without the lines the first time point stands for the series; front() is valid because
      // empty series returned above. The shift is applied to the value here, while DrawCurrent is
      // handed the plane itself.
      marks.DrawSpot(axes, canvas, {options.showSpots, verticalOffset}, l.color, l.mark, 0.0f,
                     PlaneShiftLog(l.mark, lg.front(), plane));
    }
  }
}

void TimeCurrentChart::PaintDamageCurves(Canvas& canvas, int verticalOffset) {
  // Without a common voltage there is nothing to refer the currents to.
  if (!(commonVoltage > 0.0f) || !axes.normalOrientation) return;
  const DamagePaintContext c{&axes, &canvas, commonVoltage, verticalOffset, liveParameters};
  if (TComp* line = DamageLine()) CableDamageCurve(c, *line);
  if (TComp* transformer = DamageTransformer()) TrafoDamageCurve(c, *transformer);
  if (const TComp* motor = DamageMotor()) MotorStartCurve(c, *motor);
}

void TimeCurrentChart::PaintFaultMarks(Canvas& canvas, int verticalOffset) {
  TComp* shown = ShownRelay();
  if (shown == nullptr || !FaultResultsShown(*shown)) return;
  if (shown->GetipSet()->Calculation().faultMethod == FaultMethodCode::SuperpositionWithMachines) {
    PaintCurrentsOverTime(*shown, canvas, verticalOffset);
    return;
  }
  // The currents the relay being shown saw, on the bottom edge of the plot.
  const FaultMarks::Options spots{options.showSpots, verticalOffset};
  // Outside the combined chart the plane is None, whatever the options still hold.
  const EditionPlane plane = options.combined ? options.plane : EditionPlane::None;
  const FaultMark kinds[3] = {FaultMark::Initial, FaultMark::Sum, FaultMark::NegativeSequence};
  const Color colors[3] = {clRed, clGreen, clBlue};
  const RelayFaultCurrents f = FaultCurrentsOf(*shown, options, commonVoltage);
  for (std::size_t q = 0; q < 3; ++q)
    marks.DrawSpot(axes, canvas, spots, colors[q], kinds[q], -1.0f, PlaneShiftLog(kinds[q], f.lg[q], plane));
}

}  // namespace netprot
