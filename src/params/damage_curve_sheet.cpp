/*
 * Formats the curve sheet's data panel, takes in the settings of the three damage curves and
 * switches curves on and off the time-current chart. Settings go through Put into the parameter
 * grid, while the chart flags are also stored in the component at once. The diagram's owner handle
 * says whose curves the chart shows.
 */
#include "params/damage_curve_sheet.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/transformers.h"
#include "model/text/grid_helpers.h"
#include "model/text/number_text.h"
#include "numeric/complex.h"

namespace netprot {

namespace {

constexpr float kUsablePower = 1000.0f;
constexpr std::array<TransformerExtPar, kDamageCurves> kInUse = {
    TransformerExtPar::Curve1InUse, TransformerExtPar::Curve2InUse, TransformerExtPar::Curve3InUse};
// The blank first entry lets a row number 1..9 serve as the index.
constexpr std::array<std::string_view, kShownCurveRows + 1> kSettingNames = {
    "", "in_use", "Oil/Air", "Std/user", "curr.factor", "time.factor", "name", "color", "thickness", "spare"};

CompHandle& Owner(TComp& c) { return c.GetipSet()->FileLists().damageCurveTransformer; }

// A parameter stored at once: the diagram is modified when it changes.
void Store(TComp& c, int parameter, float value) {
  if (c.GetPar(parameter) == value && !c.IsTextPar(parameter)) return;
  c.PutPar(parameter, value);
  c.GetipSet()->SetModified(true);
}

}  // namespace

CurveDataTexts CurveData(float v1, float van, std::string_view z1Percent) {
  const float fullLoad = v1 > 0 ? van / (v1 * kSqrt3) : 1.0f;
  CurveDataTexts texts;
  texts.fullLoad = "Full Load Amp = " + FloatToEngText(fullLoad) + " A";
  texts.voltage = "Prim.Voltage = " + FloatToEngText(v1) + " V";
  texts.power = "Base power = " + FloatToEngText(van) + " VA";
  texts.powerUsable = van >= kUsablePower;
  texts.impedance = "Z (%) = " + std::string(z1Percent);
  return texts;
}

void DamageCurveSheet::Put(int k, int r, std::string_view text) {
  grid_.SetCell(kPhysicalCol, CurveParameter(k, r), text);
  // Text that is no number stays visible in the cell, but the per-unit row is not set from it.
  if (const std::optional<float> value = ReadCellNumber(text)) grid_.ToPerUnitRow(CurveParameter(k, r), *value);
}

bool DamageCurveSheet::EditCell(int k, int r, std::string_view text) {
  if (k < 1 || k > kDamageCurves || !Editable(r)) return false;
  const InputCell cell{InputSheet::DamageCurves, k, r};
  if (r == curve_row::Name) {
    if (text.find(';') != std::string_view::npos) return false;
    grid_.SetCell(kPhysicalCol, CurveParameter(k, r), text);
    return true;
  }
  Put(k, r, text);
  // A bad number stays in the grid and still returns true; its mark is cleared by the next good
  // entry in the same cell.
  if (ReadCellNumber(text))
    problems_.Clear(cell);
  else
    problems_.Mark(cell, NotANumber(kSettingNames[static_cast<std::size_t>(r)]));
  return true;
}

void DamageCurveSheet::ChooseAir(int k, bool air) {
  if (k >= 1 && k <= kDamageCurves) Put(k, curve_row::OilAir, air ? "1" : "0");
}

void DamageCurveSheet::ChooseUserPoints(TComp& transformer, int k, bool user) {
  if (k < 1 || k > kDamageCurves) return;
  Put(k, curve_row::StdUser, user ? "1" : "0");
  RefreshDamageCurveChart(transformer);
}

void DamageCurveSheet::ChooseColour(int k, int x, int y) {
  const int colour = ColorGridPick(x, y);
  if (k < 1 || k > kDamageCurves || colour == 0) return;
  Put(k, curve_row::Colour, std::to_string(colour));
}

// For the current owner this toggles curve k by the component's own flag, not the grid's text. For
// another transformer the old owner's three flags go to 0 first and curve k is turned on whatever
// its flag was, so the first press there shows a curve rather than hiding one.
void DamageCurveSheet::ShowDamageCurve(TComp& c, int k) {
  if (k < 1 || k > kDamageCurves) return;
  const int b = CurveParameter(k, curve_row::InUse);
  CompHandle& owner = Owner(c);
  bool on = true;
  if (owner == &c) {
    on = c.GetPar(b) == 0;
  } else {
    if (owner != nullptr)
      for (TransformerExtPar flag : kInUse) Store(*owner, Slot(flag), 0.0f);
    owner = &c;
  }
  if (on) {
    Put(k, curve_row::InUse, "1");
    Store(c, b, 1.0f);
    for (int r : {curve_row::NameV, curve_row::NameT}) {
      Store(c, CurveParameter(k, r), -1.0f);
      Put(k, r, "-1");
    }
  } else {
    Store(c, b, 0.0f);
    Put(k, curve_row::InUse, "0");
    // Put has just written "0" for curve k, so this test sees the new state; the diagram loses its
    // owner once all three curves are off.
    if (Cell(1, curve_row::InUse) == "0" && Cell(2, curve_row::InUse) == "0" && Cell(3, curve_row::InUse) == "0")
      owner = nullptr;
  }
  RefreshDamageCurveChart(c);
}

// Call this while the transformer still belongs to its diagram: the owner handle and the chart
// signal are both reached through GetipSet().
void ReleaseDamageCurveOwner(TComp& transformer) {
  CompHandle& owner = Owner(transformer);
  if (owner != &transformer) return;
  owner = nullptr;
  transformer.PutPar(TransformerExtPar::Curve1InUse, 0.0f);
  RefreshDamageCurveChart(transformer);
}

void RefreshDamageCurveChart(const TComp& transformer) { transformer.GetipSet()->Events().chartCurvesChanged.Notify(); }

}  // namespace netprot
