#pragma once

#include <array>
#include <string>
#include <string_view>

#include "params/invalid_inputs.h"
#include "params/param_grid.h"

namespace netprot {

class TComp;

// A two-winding transformer's three damage curves, eleven settings each, in its parameters
// 24.. (curve k from 24 + 11 (k - 1)). The curve sheet shows rows 1..9 of each.
inline constexpr int kDamageCurves = 3;
inline constexpr int kShownCurveRows = 9;
namespace curve_row {
inline constexpr int InUse = 1, OilAir = 2, StdUser = 3, CurrentFactor = 4, TimeFactor = 5, Name = 6, Colour = 7,
                     Thickness = 8, Spare = 9, NameV = 10, NameT = 11;
}
// The parameter (and parameter-grid row) of setting r of curve k.
constexpr int CurveParameter(int k, int r) { return r + 23 + 11 * (k - 1); }

// The data panel of the curve sheet.
struct CurveDataTexts {
  std::string fullLoad, voltage, power, impedance;
  bool powerUsable = false;  // shown blue from 1000 VA on, else red
};
// Full-load current VAn / (V1 √3), 1 when V1 is not above 0.
CurveDataTexts CurveData(float v1, float van, std::string_view z1Percent);

// The curve sheet: its cells are the parameter grid's curve rows. The in-use flags (and
// nameV, nameT) go into the component at once, the other settings with the window's grid.
class DamageCurveSheet {
 public:
  DamageCurveSheet(ParamGrid& grid, InvalidInputs& problems) : grid_(grid), problems_(problems) {}

  const std::string& Cell(int k, int r) const { return grid_.Cell(kPhysicalCol, CurveParameter(k, r)); }
  // The in-use and colour rows are set with their buttons, not typed.
  static bool Editable(int r) { return r != curve_row::InUse && r != curve_row::Colour && r >= 1 && r <= 9; }
  // A typed setting; false when it is refused (a name with the list separator).
  bool EditCell(int k, int r, std::string_view text);

  bool Shown(int k) const { return Cell(k, curve_row::InUse) == "1"; }
  bool Air(int k) const { return Cell(k, curve_row::OilAir) != "0"; }
  bool UserPoints(int k) const { return Cell(k, curve_row::StdUser) != "0"; }
  void ChooseAir(int k, bool air);
  void ChooseUserPoints(TComp& transformer, int k, bool user);
  // A mouse-up on the colour grid at (x, y) gives curve k the colour under it.
  void ChooseColour(int k, int x, int y);

  // "Show k": curve k of the transformer on or off the time-current chart. The transformer
  // becomes the diagram's damage-curve owner; the curves of a previous owner go off.
  void ShowDamageCurve(TComp& transformer, int k);

 private:
  void Put(int k, int r, std::string_view text);

  ParamGrid& grid_;
  InvalidInputs& problems_;
};

// The damage-curve owner leaves the diagram (the transformer is removed): its first curve
// goes off and the diagram has no owner. Nothing for another component.
void ReleaseDamageCurveOwner(TComp& transformer);
// The time-current chart draws the owner's curves again.
void RefreshDamageCurveChart(const TComp& transformer);

}  // namespace netprot
