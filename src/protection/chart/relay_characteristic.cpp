/*
 * Turns a relay's settings into curves on the time-current chart and its last fault's currents
 * into positions on the same current axis. DrawCombinedChar finds the relay's group and
 * transformer, draws the axes if asked, then scales, draws and labels the elements one at a time.
 * FaultCurrentsOf applies the same referral to the common voltage, so marks and curves can be
 * compared. Both give an empty result when the group has no relays or no transformer. The scale
 * must be set on the axes before curves are drawn, which happens in the call for the shown relay.
 */
#include "protection/chart/relay_characteristic.h"

#include <array>
#include <cmath>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data.h"
#include "overcurrent/relay_group.h"
#include "protection/chart/chart_axes.h"
#include "protection/chart/chart_axis_painting.h"
#include "protection/chart/element_characteristic.h"

namespace netprot {

namespace {

// log10 of the smallest current a fault mark shows.
constexpr float kSmallestLog = -2.0f;

// Plain relays have no slots here: the caller handles them first, and any kind other than Pgq gets
// the recloser table.
RelayElementSlots SlotsOf(RelayGroupKind kind, int e) {
  return kind == RelayGroupKind::Pgq ? PgqElementSlots(e) : RecloserElementSlots(e);
}

// The curve box of the element's quantity.
bool BoxTicked(const ChartOptions& o, RelayGroupKind kind, int e) {
  switch (CurrentKindOfElement(kind, e)) {
    case ElementCurrentKind::Phase:
      return o.phaseBox;
    case ElementCurrentKind::Residual:
      return o.residualBox;
    case ElementCurrentKind::NegativeSequence:
      break;
  }
  return o.negSeqBox;
}

// The plane has two factors because a plain relay applies it to its stages but leaves planeIs at
// 1, while the other kinds use the same value for both.
struct ElementScale {
  float factor = 1.0f;   // setting unit to primary amperes
  float plane = 1.0f;    // the plane's factor of the stages
  float planeIs = 1.0f;  // the plane's factor of the set current
  float voltage = 1.0f;  // the referral to the common voltage
};

// Only currents are scaled, not times. With factor 80, plane 1 and voltage 0.5, a pickup of 5
// becomes 5 * 80 * 0.5 = 200 A.
void ScaleSettings(ElementSettings& s, const ElementScale& k) {
  for (DefiniteStage& st : s.stages) st.pickup *= k.factor * k.plane * k.voltage;
  s.settings.setCurrent *= k.factor * k.planeIs * k.voltage;
}

// The clear brush keeps the text from painting a filled box over the grid and curves behind it.
void DrawTransformerLabel(const ChartAxes& axes, Canvas& canvas, const TComp& ct, Color color, int y) {
  canvas.font = Font{};
  canvas.font.name = "Arial";
  canvas.font.color = color;
  canvas.brush.style = BrushStyle::Clear;
  canvas.TextOut(axes.w, y, ct.GetLabel().Caption());
}

}  // namespace

// Elements 1 and 2 take root 3 in the negative-sequence plane; from 3 on, the phase plane divides
// by it. A 300 A pickup of element 3 is thus drawn at about 173 A in the phase plane.
float PlaneFactorPGQ(int element, EditionPlane plane) {
  if (element <= 2) return plane == EditionPlane::NegativeSequence ? kSqrt3 : 1.0f;
  return plane == EditionPlane::Phase ? 1.0f / kSqrt3 : 1.0f;
}

// Same rule as PlaneFactorPGQ, but here the first group runs to element 4. The two are not
// interchangeable: elements 3 and 4 would get the wrong factor.
float PlaneFactorRecloser(int element, EditionPlane plane) {
  if (element <= 4) return plane == EditionPlane::NegativeSequence ? kSqrt3 : 1.0f;
  return plane == EditionPlane::Phase ? 1.0f / kSqrt3 : 1.0f;
}

// Works on a copy of the transformer's data. With ratio and secondary at 1 just the effect of the
// connection is left, and any non-zero setting mode counts as 1.
CTData DeltaViewOf(const TComp& transformer) {
  CTData view = GetCTData(transformer);
  view.ratio = 1.0f;
  view.secondary = 1.0f;
  view.settingMode = view.settingMode != 0 ? 1 : 0;
  return view;
}

RelayFaultCurrents FaultCurrentsOf(TComp& relay, const ChartOptions& opt, float commonVoltage) {
  RelayFaultCurrents out;
  const RelayGroupMembers m = FindRelaysOfGroup(relay);
  if (m.count < 1 || m.transformer == nullptr) return out;
  // Both voltages must be positive, otherwise the factor stays 1, which also avoids dividing by
  // zero. With a transformer level of 20 and a common level of 110, a current of 1100 A is
  // referred to 200 A.
  const float ctVoltage = m.transformer->Results().GetVoltlev();
  const float voltage =
      opt.transformCurrent && ctVoltage > 0.0f && commonVoltage > 0.0f ? ctVoltage / commonVoltage : 1.0f;
  PhaseCurrents primary = StoredPhasePairs(*m.transformer, 1);
  // The connection acts on the three phases together, so it is applied before the phase, residual
  // and negative-sequence values are taken from them.
  if (opt.deltaView) primary = CTSecondaryCurrents(primary, DeltaViewOf(*m.transformer));
  const ElementCurrentKind kinds[3] = {ElementCurrentKind::Phase, ElementCurrentKind::Residual,
                                       ElementCurrentKind::NegativeSequence};
  // The mark stands at the current the element measures: 3 I2, or I2 while the relays use I2.
  const float negativeFactor = NegativeSequenceFactor(*relay.GetipSet());
  for (std::size_t q = 0; q < 3; ++q) {
    const float current = ElementCurrent(primary, kinds[q], negativeFactor) * voltage;
    // Zero never reaches the logarithm. 200 A gives about 2.3, while 0.001 A would give -3 and is
    // raised to -2.
    out.lg[q] = current > 0.0f ? std::max(std::log10(current), kSmallestLog) : kSmallestLog;
  }
  return out;
}

Color CtChartColor(int index) {
  static constexpr std::array<Color, 10> kColors = {clBlue, clGreen, clLime,   clNavy,   clBlack,
                                                    clAqua, clOlive, clPurple, clMaroon, clTeal};
  // The range is tested before the cast, since a negative index would turn into a huge one.
  // Indexes outside 0 to 9 get blue, the same as index 0.
  return index >= 0 && index < 10 ? kColors[static_cast<std::size_t>(index)] : clBlue;
}

// o.options must be set, as it is dereferenced before any check.
RelayDrawing DrawCombinedChar(ChartAxes& axes, Canvas& canvas, TComp& relay, const RelayDrawOptions& o) {
  RelayDrawing out;
  const ChartOptions& opt = *o.options;
  const RelayGroupMembers m = FindRelaysOfGroup(relay);
  // Without a transformer the relay measures nothing: nothing to draw.
  if (m.count < 1 || m.transformer == nullptr) return out;
  // Set before the orientation and the elements are looked at, so it stays true even if no curve
  // is drawn.
  out.drawn = true;
  const float ctVoltage = m.transformer->Results().GetVoltlev();
  const bool refer = opt.transformCurrent && ctVoltage > 0.0f && o.commonVoltage > 0.0f;
  const float voltage = refer ? ctVoltage / o.commonVoltage : 1.0f;
  const TRelGroup group = BuildRelayGroup(relay, m);
  const float factor = SettingToPrimaryFactor(&relay);
  // Outside the combined view the plane is None, which makes the plane factors 1.
  const EditionPlane plane = opt.combined ? opt.plane : EditionPlane::None;
  const int dy = o.verticalOffset;

  if (o.shownRelay) {
    // GetScale comes before the grid, which is drawn to that scale. Calls for further relays skip
    // this block and use the axes as they stand.
    axes.GetScale(opt.finalTimeDecade);
    if (axes.normalOrientation) {
      DrawLogT(axes, canvas, {o.gridColor, opt.showAmperes, dy});
      DrawLogVer(axes, canvas, {o.gridColor, opt.showAmperes, dy});
    } else {
      DrawVerLogT(axes, canvas, o.gridColor);
      DrawLogHoriz(axes, canvas,
                   {o.gridColor, relay.GetAltState(), m.transformer->GetName() == kSumCurrentTransformer});
    }
  }
  if (!axes.normalOrientation) {
    // No curves follow in this orientation, so the anchors go to the chart's top left corner
    // instead of staying at (-1, -1), which would mean nothing was drawn. The times on the diagram
    // are still refreshed before returning.
    for (Point& a : out.anchors.anchor) a = {ChartAxes::kLeft, ChartAxes::kTop};
    RecalcActivationTimeAfterFault(relay);
    return out;
  }

  // Elements count from 1 and anchors from 0, and there are six anchors, so a group must not have
  // more than six elements.
  for (int e = 1; e <= group.Elements(); ++e) {
    ElementDrawing d;
    d.verticalOffset = dy;
    d.drawVerticalLine = opt.drawVerticalLine;
    ElementScale k;
    k.factor = factor;
    k.voltage = voltage;
    if (m.kind == RelayGroupKind::Plain) {
      d.pen = Pen{o.ctChartColor, 1, PenStyle::Solid};
      k.plane = PlaneFactorRecloser(e, plane);
    } else {
      const RelayElementSlots slots = SlotsOf(m.kind, e);
      // The mode is stored as a float, so it is rounded first; a value outside 0 to 3, such as 7,
      // falls back to the complete curve.
      d.mode = static_cast<ShowMode>(std::lrint(relay.GetPar(slots.showCurve)));
      if (static_cast<int>(d.mode) < 0 || static_cast<int>(d.mode) > 3) d.mode = ShowMode::Complete;
      d.pen = ElementPen(ChartColorNumber(relay.GetPar(slots.color)), relay.GetPar(slots.lineThickness));
      k.plane = m.kind == RelayGroupKind::Pgq ? PlaneFactorPGQ(e, plane) : PlaneFactorRecloser(e, plane);
      k.planeIs = k.plane;
      // The limit takes the plane and voltage factors but not the setting factor, unlike the
      // pickups: 2000 at voltage 0.5 gives 1000. Negative results become 0.
      const float maxCurrent = relay.GetPar(slots.maxCurrent) * k.plane * voltage;
      d.maxCurrent = maxCurrent > 0.0f ? maxCurrent : 0.0f;
    }
    // A skipped element keeps its (-1, -1) anchor, so it gets no identifier.
    if (d.mode == ShowMode::None || !BoxTicked(opt, m.kind, e)) continue;
    d.fullCurve = opt.drawFullCurve || (o.fullCurveRelay == &relay && o.fullCurveElement == e);

    // Scaling changes this local copy, so the group's own settings stay in setting units.
    ElementSettings s = group.Settings(e);
    ScaleSettings(s, k);
    const ElementAnchors a = DrawElementCharacteristic(axes, canvas, s, d);
    out.anchors.anchor[static_cast<std::size_t>(e - 1)] = a.anchor;

    if (!opt.combined) {
      // With definite-time steps the label goes by the label row, otherwise by the junction, 2
      // pixels lower plus the relay's offset: a junction at 300 with offset 10 puts it at 312.
      const bool steps = group.GetNdtrel() > 0;
      DrawTransformerLabel(axes, canvas, *m.transformer, d.pen.color, (steps ? a.labelRow : a.junction) + 2 + dy);
    }
  }
  // The times beside the relays on the diagram follow the curves just drawn.
  RecalcActivationTimeAfterFault(relay);
  return out;
}

}  // namespace netprot
