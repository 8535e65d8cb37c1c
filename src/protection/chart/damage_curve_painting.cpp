/*
 * Paints the damage curves of a cable and a transformer and the starting curve of a motor on the
 * chart, and looks after the places of the damage curves' names. Each painter collects settings
 * from the component, has them turned into points in common-voltage amperes, sets the pen and
 * draws the points clipped to the chart. The pen must be set before a name is written, because the
 * text takes its colour from it. Name places are kept in the component as a current at its own
 * voltage and a time, so painting can write parameters.
 */
#include "protection/chart/damage_curve_painting.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "model/component/component.h"
#include "model/kinds/lines.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/ports/parameter_windows.h"
#include "platform/canvas.h"
#include "protection/chart/chart_axes.h"
#include "protection/chart/damage_curves.h"
#include "protection/chart/element_characteristic.h"

namespace netprot {

namespace {

// Setting r of a transformer's damage curve k: 1 in use, 2 shape, 3 user points, 4 current
// factor, 5 time factor, 6 name, 7 colour, 8 width, 10 and 11 the name's position.
constexpr int CurveSlot(int k, int r) {
  // Rows count from 1 and curves lie kDamageCurveValues slots apart: curve 1 row 1 is Curve1InUse
  // itself, and curve 2 row 6 lies kDamageCurveValues + 5 slots after it.
  return Slot(TransformerExtPar::Curve1InUse) - 1 + r + kDamageCurveValues * (k - 1);
}
enum CurveRow {
  kInUse = 1,
  kShape,
  kUser,
  kCurrentFactor,
  kTimeFactor,
  kName,
  kColour,
  kWidth,
  kNameCurrent = 10,
  kNameTime
};
// The user points a curve reads at most: two on every row of the damage-curve editor's grid,
// less one (so all the editor holds).
constexpr int kUserDamagePoints = 2 * kDamageGridRows - 1;
// A grid of 10 rows would give 19 points; the build stops if the rows are cut until fewer than
// kDamagePoints could be read.
static_assert(kUserDamagePoints >= kDamagePoints);

bool IsTwoWinding(const TComp& c) { return TwoWindingSlotsOf(c.GetName()) != nullptr; }

// Without a semicolon find gives npos and the whole text is kept; "T1;a;b" gives "T1".
std::string FirstField(const std::string& text) { return text.substr(0, text.find(';')); }

ChartBox BoxOf(const ChartAxes& axes) {
  ChartBox box;
  // Decades are exponents of ten: a lowerDecade of 1 and an upperDecade of 4 give 10 to 10000 A.
  box.minCurrent = Power10(static_cast<float>(axes.lowerDecade));
  box.maxCurrent = Power10(static_cast<float>(axes.upperDecade));
  box.minTime = Power10(static_cast<float>(ChartAxes::kTimeBottomExponent + axes.bottomOffset));
  box.maxTime = Power10(static_cast<float>(axes.topExponent));
  return box;
}

// The frame itself counts as outside, so a name stored exactly on an edge is placed anew.
bool InsidePlot(const ChartAxes& axes, int x, int y) {
  return x > ChartAxes::kLeft && x < ChartAxes::kLeft + axes.w && y > ChartAxes::kTop && y < ChartAxes::kTop + axes.h;
}

void NameFont(Canvas& canvas) {
  canvas.font.name = "arial";
  canvas.font.size = 8;
  canvas.font.style = 0;
  // Copies the pen colour at this moment, so a pen changed later no longer affects the name.
  canvas.font.color = canvas.pen.color;
  canvas.brush.style = BrushStyle::Clear;
}

}  // namespace

NamePositionSlots NamePositionOf(const TComp& component, int curve) {
  if (IsTwoWinding(component) && curve >= 1 && curve <= 3)
    return {CurveSlot(curve, kNameCurrent), CurveSlot(curve, kNameTime)};
  // A line has a single damage curve, so the curve number is not looked at here.
  if (component.GetName() == kTransmissionLine) return {Slot(LinePar::DamageReset1), Slot(LinePar::DamageReset2)};
  return {};
}

void WriteNewOrOldName(const DamagePaintContext& c, TComp& component, std::string_view name, const VisibleSpan& span,
                       float componentVoltage, int curve) {
  const NamePositionSlots at = NamePositionOf(component, curve);
  // Slot 0 means the component keeps no name position. Both voltages must be positive because the
  // position is referred from one to the other and back.
  if (at.current == 0 || c.commonVoltage <= 0.0f || componentVoltage <= 0.0f) return;
  const ChartAxes& axes = *c.axes;
  Canvas& canvas = *c.canvas;
  NameFont(canvas);
  const std::optional<Point> stored = StoredNamePoint(axes, component, curve, componentVoltage, c.commonVoltage);
  if (stored && InsidePlot(axes, stored->x, stored->y)) {
    // The offset is added only to the drawn row and not to the stored point, so one stored
    // position serves any offset.
    canvas.TextOut(stored->x, stored->y + c.verticalOffset, name);
    return;
  }
  // With no visible part there is nothing to place the name by, and a stored position outside the
  // plot is left as it was.
  if (!span.any) return;
  // Ends at (100, 200) and (300, 100) put the name at (208, 144), a little right of and above the
  // middle.
  const Point midway{(span.first.x + span.last.x) / 2 + 8, (span.first.y + span.last.y) / 2 - 6};
  canvas.TextOut(midway.x, midway.y + c.verticalOffset, name);
  StoreNamePoint(axes, component, curve, midway, componentVoltage, c.commonVoltage);
}

std::optional<Point> StoredNamePoint(const ChartAxes& axes, const TComp& component, int curve, float componentVoltage,
                                     float commonVoltage) {
  const NamePositionSlots at = NamePositionOf(component, curve);
  if (at.current == 0) return std::nullopt;
  const std::optional<float> current = CurrentReferredTo(component.GetPar(at.current), componentVoltage, commonVoltage);
  const float time = component.GetPar(at.time);
  // Written as a negated test so that NaN fails too. The current is already known to be finite
  // from CurrentReferredTo; the time is a raw parameter and needs its own check.
  if (!current || !(*current > 0.0f && time > 0.0f && std::isfinite(time))) return std::nullopt;
  return Point{axes.unlimXfromI(*current), axes.unlimYfromT(time)};
}

void StoreNamePoint(const ChartAxes& axes, TComp& component, int curve, Point at, float componentVoltage,
                    float commonVoltage) {
  const NamePositionSlots slots = NamePositionOf(component, curve);
  const ChartAxes::TimeCurrent tc = axes.CTfromXY(at.x, at.y);
  // The voltages are swapped against StoredNamePoint: 100 A on a 10000 V chart is kept as 2500 A
  // for a 400 V component.
  const std::optional<float> kept = CurrentReferredTo(tc.current, commonVoltage, componentVoltage);
  // All checks come before the first write, so current and time are stored together or not at all.
  if (tc.failed || slots.current == 0 || !kept) return;
  component.PutPar(slots.current, *kept);
  component.PutPar(slots.time, tc.time);
}

void CableDamageCurve(const DamagePaintContext& c, TComp& line) {
  if (c.commonVoltage <= 0.0f) return;
  CableDamageInput in;
  in.damageCurrent = line.GetPar(LinePar::DamageCurrent);
  in.damageTime = line.GetPar(LinePar::DamageTime);
  in.minTime = line.GetPar(LinePar::DamageMinTime);
  in.maxTime = line.GetPar(LinePar::DamageMaxTime);
  in.voltage = line.Results().GetVoltlev();
  const std::vector<CurvePoint> points = CableDamageLine(in, c.commonVoltage, BoxOf(*c.axes));
  if (points.size() < 2) return;
  const long colour = std::lrint(line.GetPar(LinePar::DamageColor));
  // The range is tested here because ChartColorNumber would answer blue for a number outside
  // 1..16, while a cable falls back to red.
  c.canvas->pen = ElementPen(colour >= 1 && colour <= 16 ? ChartColorNumber(static_cast<float>(colour)) : clRed,
                             line.GetPar(LinePar::DamageThickness));
  const VisibleSpan span = DrawClippedCurve(*c.axes, *c.canvas, points, c.verticalOffset);
  WriteNewOrOldName(c, line, FirstField(line.GetTextPar(Slot(LinePar::DamageName))), span, in.voltage, 1);
}

void TrafoDamageCurve(const DamagePaintContext& c, TComp& transformer) {
  const TwoWindingSlots* slots = TwoWindingSlotsOf(transformer.GetName());
  if (slots == nullptr || c.commonVoltage <= 0.0f) return;
  const ParameterWindows& live = c.live != nullptr ? *c.live : NoParameterWindows();
  const auto par = [&](int i) { return live.LiveParam(transformer, i); };
  TransformerDamageInput in;
  in.primaryVoltage = par(slots->primaryVoltage);
  in.x = par(slots->reactance);
  in.r = par(slots->resistance);
  in.ratedPower = LiveTrafoVAn(live, transformer);
  if (in.primaryVoltage <= 0.0f) return;
  // The input is shared by the three passes, so each field that differs between curves must be set
  // again in every pass.
  for (int k = 1; k <= 3; ++k) {
    if (!(par(CurveSlot(k, kInUse)) > 0.0f)) continue;
    const float ci = par(CurveSlot(k, kCurrentFactor));
    const float ct = par(CurveSlot(k, kTimeFactor));
    in.currentMultiplier = ci > 0.0f ? ci : 1.0f;
    in.timeMultiplier = ct > 0.0f ? ct : 1.0f;
    in.shape = par(CurveSlot(k, kShape)) == 0.0f ? DamageCurveShape::EightPoint : DamageCurveShape::ThreePoint;
    const long colour = std::lrint(par(CurveSlot(k, kColour)));
    if (colour >= 1 && colour <= 16) c.canvas->pen.color = ChartColorNumber(static_cast<float>(colour));
    // A width of 0 becomes 1 and 9 becomes 4; unlike ElementPen, a small width does not give a
    // dotted line.
    c.canvas->pen.width = std::clamp(static_cast<int>(std::lrint(par(CurveSlot(k, kWidth)))), 1, 4);
    c.canvas->pen.style = PenStyle::Solid;
    VisibleSpan span;
    if (par(CurveSlot(k, kUser)) != 0.0f) {
      const std::vector<CurvePoint> points =
          TransformerUserDamageCurve(transformer.GetStringPar(k), kUserDamagePoints, in, c.commonVoltage);
      span = DrawClippedCurve(*c.axes, *c.canvas, points, c.verticalOffset);
    } else {
      const TransformerDamageCurve curve = TransformerStandardDamageCurve(in, c.commonVoltage);
      // Only the span of the table places the name; the span of the fault-frequency part is
      // dropped.
      span = DrawClippedCurve(*c.axes, *c.canvas, curve.table, c.verticalOffset);
      DrawClippedCurve(*c.axes, *c.canvas, curve.faultFrequency, c.verticalOffset);
    }
    WriteNewOrOldName(c, transformer, FirstField(live.LiveTextParam(transformer, CurveSlot(k, kName))), span,
                      in.primaryVoltage, k);
  }
}

void MotorStartCurve(const DamagePaintContext& c, const TComp& motor) {
  MotorStartInput in;
  in.ratedVoltage = motor.GetPar(AsMachinePar::Vn);
  in.ratedPower = motor.GetPar(AsMachinePar::Pn);
  in.powerFactor = motor.GetPar(AsMachinePar::Pf);
  in.efficiency = motor.GetPar(AsMachinePar::Eff);
  in.startingRatio = motor.GetPar(AsMachinePar::IsIn);
  in.startingTime = motor.GetPar(AsMachinePar::Tstrt);
  const std::vector<CurvePoint> points = MotorStartingCurve(in, c.commonVoltage);
  // The result has four points or none; a common voltage that is not positive also ends here.
  if (points.size() < 4) return;
  c.canvas->pen = Pen{clGreen, 1, PenStyle::Solid};
  DrawClippedCurve(*c.axes, *c.canvas, points, c.verticalOffset);
  NameFont(*c.canvas);
  // The third point is the corner at rated current and starting time. The label is placed from it
  // at each painting, as a motor keeps no name position.
  const CurvePoint& third = points[2];
  c.canvas->TextOut(c.axes->unlimXfromI(third.current) + 5, c.axes->unlimYfromT(third.time) - 16 + c.verticalOffset,
                    motor.GetLabel().Caption());
}

}  // namespace netprot
