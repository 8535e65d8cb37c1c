#include "protection/chart/time_current_chart.h"

#include "model/calculation_codes.h"
#include "model/component.h"
#include "model/diagram.h"
#include "protection/chart/damage_curve_painting.h"

namespace netprot {

namespace {

bool FaultResultsShown(const TComp& relay) {
  const TCompSet* diagram = relay.GetipSet();
  if (diagram == nullptr) return false;
  const int op = diagram->Calculation().applOp;
  return op == ApplOpCode::ThreePhaseFault || op == ApplOpCode::LineToLineFault || op == ApplOpCode::LineToEarthFault ||
         op == ApplOpCode::LineToLineToEarthFault;
}

}  // namespace

void TimeCurrentChart::PaintDamageCurves(Canvas& canvas, int verticalOffset) {
  // Without a common voltage there is nothing to refer the currents to.
  if (!(commonVoltage > 0.0f) || !axes.normalOrientation) return;
  const DamagePaintContext c{&axes, &canvas, commonVoltage, verticalOffset};
  if (damage.line != nullptr) CableDamageCurve(c, *damage.line);
  if (damage.transformer != nullptr) TrafoDamageCurve(c, *damage.transformer);
  if (damage.motor != nullptr) MotorStartCurve(c, *damage.motor);
}

void TimeCurrentChart::PaintFaultMarks(Canvas& canvas, int verticalOffset) {
  if (shown_ == nullptr || !FaultResultsShown(*shown_)) return;
  const FaultMarks::Options spots{options.showSpots, verticalOffset};
  const EditionPlane plane = options.combined ? options.plane : EditionPlane::None;
  const FaultMark kinds[3] = {FaultMark::Initial, FaultMark::Sum, FaultMark::NegativeSequence};
  const Color colors[3] = {clRed, clGreen, clBlue};
  // The other relays first: the legend keeps the values of the relay being shown.
  std::vector<TComp*> relays;
  for (int i = RelaySlots::kSlots - 1; i >= 0; --i)
    if (TComp* r = slots.At(i).relay; r != nullptr && r != shown_ && anchors_.count(r) != 0) relays.push_back(r);
  relays.push_back(shown_);
  for (TComp* r : relays) {
    const RelayFaultCurrents f = FaultCurrentsOf(*r, options, commonVoltage);
    for (std::size_t q = 0; q < 3; ++q)
      marks.DrawSpot(axes, canvas, spots, colors[q], kinds[q], f.time[q], PlaneShiftLog(kinds[q], f.lg[q], plane));
  }
}

}  // namespace netprot
