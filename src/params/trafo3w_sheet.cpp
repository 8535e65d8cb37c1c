/*
 * Converts a three-winding transformer's pair impedances between the percentages of the sheet and
 * the ohms behind them, in both directions. Show and Refresh go from the parameter grid to the
 * sheet: base impedances first, then resistance, magnitude, angle and X/R of each pair. EditRow
 * goes back: a typed percentage, angle or ratio becomes ohms, and the result is written to the
 * grid as reactances, winding resistances and zero-sequence ratios. Both directions share the
 * ohmic arrays and zb_, which must be current before a percentage is read or shown. Input that is
 * refused is marked in the problem list and stays visible as typed.
 */
#include "params/trafo3w_sheet.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/kinds/transformers.h"
#include "model/text/number_text.h"
#include "numeric/complex.h"
#include "numeric/rounding.h"
#include "params/trafo3w_tables.h"

namespace netprot {

namespace {

using P = ThreeWindingPar;

constexpr float kDegrees = 57.2957795f;
constexpr float kPercent = 100.0f;
// Shown as X/R when R is exactly 0, in place of a division by zero.
constexpr float kNoRatio = 1e6f;
constexpr float kSmallest = 1e-4f;  // a smaller resistance or reactance from an angle is 0
constexpr float kRightAngle = 90.0f;
constexpr std::string_view kUnknown = "?";
constexpr std::array<std::string_view, kPairs> kPairNames = {"12", "13", "23"};
constexpr std::array<std::string_view, kPairs> kZeroNames = {"(1-2)", "(1-3)", "(2-3)"};

int Row(P parameter) { return ThreeWindingRowOf(Slot(parameter)); }
// Adding the pair number works only while the three reactances lie in consecutive grid rows in the
// order 12, 13, 23; the winding resistances and the ratios below rely on the same kind of order.
int ReactanceRow(int pair) { return Row(P::X12) + pair; }
int WindingResistanceRow(int winding) { return Row(P::R1) + winding; }
int RatioRow(int pair) { return Row(P::Z0Z1_12) + pair; }
constexpr std::array<P, 3> kRatedPowers = {P::VAp, P::VAs, P::VAt};
constexpr std::array<P, 3> kForcedPowers = {P::VAf1, P::VAf2, P::VAf3};
constexpr std::array<P, 3> kUserPowers = {P::BaseVA1, P::BaseVA2, P::BaseVA3};

// Rows of a pair on the sheet: magnitude, resistance, angle, X/R.
int MagnitudeRow(int pair) { return 4 * pair; }
int ResistanceRow(int pair) { return 4 * pair + 1; }
int AngleRow(int pair) { return 4 * pair + 2; }
int RatioXRRow(int pair) { return 4 * pair + 3; }

float Angle(float r, float x) { return ComplexArg({r, x}) * kDegrees; }
float Square(float v) { return v * v; }
std::string_view Name(int row) { return kImped3wRowNames[static_cast<std::size_t>(row)]; }

}  // namespace

// Tells EditPower whether a typed power affects the current mode. Modes 1, 3, 5, 6 and 7 read the
// rated powers.
BasePowers PowersOfMode(int mode) {
  if (mode == 2 || mode == 4) return BasePowers::ForcedCooled;
  if (mode == 8) return BasePowers::UserDefined;
  return BasePowers::Rated;
}

// Reads the grid's text, not the component, so a connection chosen in the grid counts before it is
// stored.
bool ThreeWindingSheet::Yyd() const { return grid_.Cell(kPhysicalCol, kConnectionRow) == kYYDText; }

void ThreeWindingSheet::Show(TComp& c) {
  voltages3_ = {c.GetPar(P::Vp), c.GetPar(P::Vs), c.GetPar(P::Vt)};
  // The stored mode is a float, so it is rounded before the range check. A corrected mode goes to
  // the component and to the grid, so that the two agree.
  int mode = RoundHalfEven(c.GetPar(P::BaseMode));
  if (mode < 1 || mode > kBaseModes) {
    mode = 1;
    c.PutPar(P::BaseMode, 1.0f);
    grid_.PutPhysical(Row(P::BaseMode), 1.0f);
  }
  mode_ = mode;
  // Only the two power sheets are cleared here; RefreshPairs, at the end of Refresh, clears the
  // impedance sheet's marks.
  problems_.ClearSheet(InputSheet::ForcedPowers);
  problems_.ClearSheet(InputSheet::UserPowers);
  Refresh();
}

// The order matters: RefreshPairs divides by the base impedances that the step before it computes.
void ThreeWindingSheet::Refresh() {
  FillBaseGrids();
  ComputeBaseImpedances();
  RefreshPairs();
}

// The new mode goes to the grid only. The ohms in the grid stay the same and just their
// percentages change; typed cells are replaced by values computed from the grid.
void ThreeWindingSheet::ChooseMode(int mode) {
  if (mode < 1 || mode > kBaseModes) return;
  mode_ = mode;
  grid_.PutPhysical(Row(P::BaseMode), static_cast<float>(mode));
  ComputeBaseImpedances();
  RefreshPairs();
}

void ThreeWindingSheet::FillBaseGrids() {
  for (std::size_t k = 0; k < 3; ++k) {
    voltages_[k] = grid_.Cell(kPhysicalCol, static_cast<int>(k) + 1);
    rated_[k] = grid_.Cell(kPhysicalCol, Row(kRatedPowers[k]));
    forced_[k] = grid_.Cell(kPhysicalCol, Row(kForcedPowers[k]));
    user_[k] = grid_.Cell(kPhysicalCol, Row(kUserPowers[k]));
  }
}

// Each base is V * V / VA, with the voltage of the pair's first winding except in modes 5 to 7,
// which use one base for all pairs. In mode 3, voltages 100 and 50 with powers 100, 50 and 25 give
// 10000/50 = 200, 10000/25 = 400 and 2500/25 = 100. In modes 1 to 7 a power that is unreadable or
// not positive counts as 1, which avoids a division by zero.
void ThreeWindingSheet::ComputeBaseImpedances() {
  const auto power = [&](P parameter) -> std::optional<float> {
    const std::optional<float> value = grid_.Number(kPhysicalCol, Row(parameter));
    return value && *value > 0 ? value : std::nullopt;
  };
  const auto orOne = [&](P parameter) { return power(parameter).value_or(1.0f); };
  const float vp2 = Square(Voltage(0));
  const float vs2 = Square(Voltage(1));
  const float vt2 = Square(Voltage(2));
  const auto byPrimary = [&](float va) { zb_ = {vp2 / va, vp2 / va, vs2 / va}; };
  const auto byPairs = [&](const std::array<P, 3>& rows) {
    const float p = orOne(rows[0]), s = orOne(rows[1]), t = orOne(rows[2]);
    zb_ = {vp2 / std::min(p, s), vp2 / std::min(p, t), vs2 / std::min(s, t)};
  };
  switch (mode_) {
    case 1:
      byPrimary(orOne(P::VAp));
      break;
    case 2:
      byPrimary(orOne(P::VAf1));
      break;
    case 3:
      byPairs(kRatedPowers);
      break;
    case 4:
      byPairs(kForcedPowers);
      break;
    case 5:
      zb_.fill(vp2 / orOne(P::VAp));
      break;
    case 6:
      zb_.fill(vs2 / orOne(P::VAs));
      break;
    case 7:
      zb_.fill(vt2 / orOne(P::VAt));
      break;
    default:
      // A user power that is not usable leaves the base impedances it would set.
      if (const std::optional<float> u1 = power(P::BaseVA1)) zb_[0] = zb_[1] = vp2 / *u1;
      // The second user power serves pair 2-3 alone, while the first serves both pairs that start
      // at the primary.
      if (const std::optional<float> u2 = power(P::BaseVA2)) zb_[2] = vs2 / *u2;
      break;
  }
  for (int p = 0; p < kPairs; ++p)
    labels_.baseZ[static_cast<std::size_t>(p)] =
        "baseZ" + std::string(kPairNames[static_cast<std::size_t>(p)]) + " = " + FloatToEngText(BaseImpedance(p));
}

// A pair's resistance is the first winding's plus the second's referred to the first by the
// squared voltage ratio: 1 and 0.25 ohm at 100 and 50 give 1 + 0.25 * 4 = 2.
void ThreeWindingSheet::RefreshPairs() {
  const auto winding = [&](int k) { return grid_.Number(kPhysicalCol, WindingResistanceRow(k)); };
  const auto pairResistance = [&](int i, int j) -> std::optional<float> {
    const std::optional<float> ri = winding(i), rj = winding(j);
    if (!ri || !rj || !(Voltage(i) > 0) || !(Voltage(j) > 0)) return std::nullopt;
    return *ri + *rj * Square(Voltage(i) / Voltage(j));
  };
  const std::array<std::optional<float>, kPairs> pairR = {pairResistance(0, 1), pairResistance(0, 2),
                                                          pairResistance(1, 2)};
  // One unreadable winding resistance or unusable voltage makes all three pairs unknown, even a
  // pair that does not contain that winding.
  const bool determined = pairR[0] && pairR[1] && pairR[2];
  for (int p = 0; p < kPairs; ++p) {
    const std::size_t k = static_cast<std::size_t>(p);
    r_[k] = pairR[k].value_or(1.0f);
    const std::optional<float> x = grid_.Number(kPhysicalCol, ReactanceRow(p));
    if (!determined || !x) {
      z_[k] = 1.0f;
      // With the resistances known but no reactance, all four rows become unknown; with the
      // resistances unknown, the X/R cell keeps its text.
      const int last = determined ? RatioXRRow(p) : AngleRow(p);
      for (int row = MagnitudeRow(p); row <= last; ++row) cells_[static_cast<std::size_t>(row)] = kUnknown;
      if (!x) continue;
    }
    x_[k] = *x;
    if (!determined) continue;
    z_[k] = std::sqrt(Square(r_[k]) + Square(*x));
    angle_[k] = Angle(r_[k], *x);
    SetCell(MagnitudeRow(p), z_[k] * kPercent / zb_[k]);
    SetCell(ResistanceRow(p), r_[k] * kPercent / zb_[k]);
    SetCell(AngleRow(p), angle_[k]);
    SetCell(RatioXRRow(p), r_[k] == 0 ? kNoRatio : *x / r_[k]);
  }
  for (int p = 0; p < kPairs; ++p) {
    const std::size_t k = static_cast<std::size_t>(p);
    const std::optional<float> ratio = grid_.Number(kPhysicalCol, RatioRow(p));
    // The grid holds zero-sequence impedance as a ratio to the pair's magnitude: 5 ohms and a
    // ratio of 0.8 give 4. This runs after the first loop because it needs z_, which is 1 for an
    // unknown pair.
    z0_[k] = ratio ? z_[k] * *ratio : 1.0f;
    SetCell(kFirstZeroRow + p, z0_[k] * kPercent / zb_[k]);
    labels_.x[k] = "X" + std::string(kPairNames[k]) + "=" + grid_.Cell(kPhysicalCol, ReactanceRow(p));
    labels_.z[k] = "Z" + std::string(kPairNames[k]) + "=" + FloatToEngText(z_[k]);
    labels_.z0[k] = "Z0" + std::string(kZeroNames[k]) + "=" + FloatToEngText(z0_[k]);
    if (determined) labels_.r[k] = "R" + std::string(kPairNames[k]) + "=" + FloatToEngText(r_[k]);
  }
  // The resistances now come from the grid again, so no typed one is waiting for a larger
  // magnitude.
  pending_ = {};
  problems_.ClearSheet(InputSheet::ThreeWinding);
}

// The magnitude is open in every entry mode, and the mode opens one of the other three rows of a
// pair. With YYD only the zero-sequence row of pair 1-2 is open.
bool ThreeWindingSheet::IsInput(int row) const {
  if (row < 0 || row >= kImped3wRows) return false;
  if (row >= kFirstZeroRow) return row == kFirstZeroRow || !Yyd();
  switch (row % 4) {
    case 0:
      return true;
    case 1:
      return entry_ == PairEntry::Resistance;
    case 2:
      return entry_ == PairEntry::Angle;
    default:
      return entry_ == PairEntry::XR;
  }
}

// No value changes. Marks are dropped from rows that are no longer inputs, since the user could
// not correct them there.
void ThreeWindingSheet::SetEntry(PairEntry entry) {
  entry_ = entry;
  for (int row = 0; row < kFirstZeroRow; ++row)
    if (!IsInput(row)) problems_.Clear({InputSheet::ThreeWinding, 1, row});
}

// The mode and the entry choice are not among the saved values and stay as they are; the grid and
// the problem marks are not touched either.
void ThreeWindingSheet::Restore(const Values& v) {
  voltages3_ = v.voltages3;
  zb_ = v.zb;
  r_ = v.r;
  z_ = v.z;
  z0_ = v.z0;
  angle_ = v.angle;
  x_ = v.x;
  pending_ = v.pending;
  cells_ = v.cells;
  voltages_ = v.voltages;
  rated_ = v.rated;
  forced_ = v.forced;
  user_ = v.user;
  labels_ = v.labels;
}

// The text is kept before it is checked, so a refused entry remains on the sheet. Zero is
// accepted; negative numbers are refused in every row.
void ThreeWindingSheet::EditRow(int row, std::string_view text) {
  if (!IsInput(row)) return;
  const std::string typed(text);
  cells_[static_cast<std::size_t>(row)] = typed;
  const std::optional<float> value = ReadCellNumber(text);
  if (!value) return Problem(row, NotANumber(Name(row)));
  if (*value < 0) return Problem(row, Negative(Name(row)));
  if (row >= kFirstZeroRow) {
    const int p = row - kFirstZeroRow;
    const std::size_t k = static_cast<std::size_t>(p);
    // Percent to ohms: 50 % of a base of 200 is 100 ohms. The grid then gets this as a ratio to
    // the pair's magnitude.
    z0_[k] = *value * zb_[k] / kPercent;
    labels_.z0[k] = "Z0" + std::string(kZeroNames[k]) + "=" + FloatToEngText(z0_[k]);
    PutRatio(p);
    problems_.Clear({InputSheet::ThreeWinding, 1, row});
    return;
  }
  const int p = row / 4;
  const std::size_t k = static_cast<std::size_t>(p);
  switch (row % 4) {
    case 0:
      z_[k] = *value * zb_[k] / kPercent;
      labels_.z[k] = "Z" + std::string(kPairNames[k]) + "=" + FloatToEngText(z_[k]);
      MagnitudeEdited(p);
      break;
    case 1:
      r_[k] = *value * zb_[k] / kPercent;
      ResistanceEdited(p);
      break;
    case 2:
      // Together with the check for negative values this keeps the angle within 0 to 90 degrees.
      // It comes before any ohmic value is changed.
      if (*value > kRightAngle) return Problem(row, AngleOutOfRange(Name(row)));
      AngleEdited(p, *value, true);
      break;
    default: {
      // X/R is turned into an angle and follows the same path: a ratio of 1 gives 45 degrees.
      // Passing false keeps the typed ratio from being overwritten by a recomputed one.
      const float degrees = std::atan(*value) * kDegrees;
      SetCell(AngleRow(p), degrees);
      AngleEdited(p, degrees, false);
      break;
    }
  }
  cells_[static_cast<std::size_t>(row)] = typed;
}

// With angle or X/R entry the angle is held, and R and X scale with the magnitude. With resistance
// entry R is held and X follows: 5 and 3 ohms give X = 4. The zero-sequence ohms stay, so their
// ratio has to be written again.
void ThreeWindingSheet::MagnitudeEdited(int p) {
  const std::size_t k = static_cast<std::size_t>(p);
  if (entry_ != PairEntry::Resistance) {
    AngleEdited(p, angle_[k], true);
    return;
  }
  // A magnitude below R would put a negative number under the root. The grid keeps its values, but
  // z_ already holds the new magnitude, which later edits compare against.
  if (r_[k] > z_[k]) return Problem(MagnitudeRow(p), BelowResistance(Name(MagnitudeRow(p))));
  const float x = std::sqrt(Square(z_[k]) - Square(r_[k]));
  angle_[k] = Angle(r_[k], x);
  SetCell(AngleRow(p), angle_[k]);
  SetCell(RatioXRRow(p), r_[k] == 0 ? kNoRatio : x / r_[k]);
  PutReactance(p, x);
  PutRatio(p);
  problems_.ClearRows(InputSheet::ThreeWinding, MagnitudeRow(p), RatioXRRow(p));
  // A resistance typed larger than the magnitude before counts now.
  if (pending_[k]) ResistanceEdited(p);
}

// Expects the typed resistance in r_ already. If it exceeds the magnitude it waits there and the
// grid is left alone: 6 ohms against 5 is pending, and a magnitude of 10 entered later completes
// it with X = 8. The zero-sequence ratio needs no update, as the magnitude does not change here.
void ThreeWindingSheet::ResistanceEdited(int p) {
  const std::size_t k = static_cast<std::size_t>(p);
  if (r_[k] > z_[k]) {
    pending_[k] = true;
    return Problem(ResistanceRow(p), BelowResistance(Name(MagnitudeRow(p))));
  }
  pending_[k] = false;
  const float x = std::sqrt(Square(z_[k]) - Square(r_[k]));
  angle_[k] = Angle(r_[k], x);
  SetCell(AngleRow(p), angle_[k]);
  SetCell(RatioXRRow(p), r_[k] == 0 ? kNoRatio : x / r_[k]);
  PutReactance(p, x);
  labels_.r[k] = "R" + std::string(kPairNames[k]) + "=" + FloatToEngText(r_[k]);
  WindingResistances();
  problems_.ClearRows(InputSheet::ThreeWinding, MagnitudeRow(p), RatioXRRow(p));
}

// Splits the magnitude by cosine and sine: 10 ohms at 30 degrees give R = 8.66 and X = 5. Both the
// resistance and the reactance are replaced, which also settles a pending resistance.
void ThreeWindingSheet::AngleEdited(int p, float degrees, bool writeRatio) {
  const std::size_t k = static_cast<std::size_t>(p);
  float r = z_[k] * std::cos(degrees / kDegrees);
  float x = z_[k] * std::sin(degrees / kDegrees);
  // At 90 degrees the rounded cosine can leave a tiny remainder, even a negative one; exactly 0 is
  // stored instead.
  if (std::fabs(r) < kSmallest) r = 0;
  if (std::fabs(x) < kSmallest) x = 0;
  r_[k] = r;
  angle_[k] = degrees;
  if (writeRatio) SetCell(RatioXRRow(p), SafeTan(degrees / kDegrees));
  SetCell(ResistanceRow(p), r * kPercent / zb_[k]);
  labels_.r[k] = "R" + std::string(kPairNames[k]) + "=" + FloatToEngText(r);
  PutReactance(p, x);
  WindingResistances();
  PutRatio(p);
  pending_[k] = false;
  problems_.ClearRows(InputSheet::ThreeWinding, MagnitudeRow(p), RatioXRRow(p));
}

void ThreeWindingSheet::PutReactance(int p, float x) {
  const std::size_t k = static_cast<std::size_t>(p);
  x_[k] = x;
  grid_.PutPhysical(ReactanceRow(p), x);
  // Taken from the grid after the write, so the label shows the same text as the grid cell.
  labels_.x[k] = "X" + std::string(kPairNames[k]) + "=" + grid_.Cell(kPhysicalCol, ReactanceRow(p));
}

// With a magnitude of 0 there is no ratio, and the grid keeps the one it has.
void ThreeWindingSheet::PutRatio(int p) {
  const std::size_t k = static_cast<std::size_t>(p);
  if (z_[k] > 0) grid_.PutPhysical(RatioRow(p), z0_[k] / z_[k]);
}

// Undoes the pair sums of RefreshPairs. Pair 2-3 is first referred to the primary; half of two
// pairs minus the third then leaves their common winding, which is referred back to its own side.
// With equal voltages, pairs of 3, 4 and 5 ohms give windings of 1, 2 and 3. All three windings
// are rewritten, because each depends on every pair.
void ThreeWindingSheet::WindingResistances() {
  const float vp = Voltage(0), vs = Voltage(1), vt = Voltage(2);
  const float r12 = r_[0], r13 = r_[1], r23 = r_[2];
  std::array<float, 3> winding{r12, r23, r13};
  if (vp > 0 && vs > 0 && vt > 0) {
    const float r23p = r23 * Square(vp / vs);
    winding = {(r12 + r13 - r23p) / 2, Square(vs / vp) * (r12 + r23p - r13) / 2,
               Square(vt / vp) * (r13 + r23p - r12) / 2};
  }
  for (int w = 0; w < 3; ++w) grid_.PutPhysical(WindingResistanceRow(w), winding[static_cast<std::size_t>(w)]);
}

void ThreeWindingSheet::EditForcedPower(int col, std::string_view text) {
  if (col >= 0 && col <= 2) EditPower({InputSheet::ForcedPowers, col, 0}, forced_, kForcedPowers, "VAf", text);
}

void ThreeWindingSheet::EditUserPower(int col, std::string_view text) {
  if (col >= 0 && col <= 1) EditPower({InputSheet::UserPowers, col, 0}, user_, kUserPowers, "VA user d.", text);
}

// Text that is not a number is marked and does not reach the grid. Zero and negative numbers are
// stored; ComputeBaseImpedances then treats them as unusable.
void ThreeWindingSheet::EditPower(InputCell cell, std::array<std::string, 3>& cells, const std::array<P, 3>& rows,
                                  std::string_view name, std::string_view text) {
  const std::size_t k = static_cast<std::size_t>(cell.col);
  cells[k] = std::string(text);
  const std::optional<float> value = ReadCellNumber(text);
  if (!value) return problems_.Mark(cell, NotANumber(name));
  problems_.Clear(cell);
  const int row = Row(rows[k]);
  grid_.SetCell(kPhysicalCol, row, text);
  grid_.ToPerUnitRow(row, *value);
  const BasePowers powers = cell.sheet == InputSheet::ForcedPowers ? BasePowers::ForcedCooled : BasePowers::UserDefined;
  // A power the current mode does not read is only stored: with mode 3 a forced-cooled power
  // leaves the sheet's percentages and marks alone.
  if (PowersOfMode(mode_) != powers) return;
  ComputeBaseImpedances();
  RefreshPairs();
}

// Only the voltage used in calculations changes, and an unreadable cell leaves the last good one.
// The base impedances and percentages follow at the next recomputation, such as Refresh or
// ChooseMode.
void ThreeWindingSheet::ParamRowEdited(int row) {
  if (row < 1 || row > 3) return;
  if (const std::optional<float> v = grid_.Number(kPhysicalCol, row))
    voltages3_[static_cast<std::size_t>(row - 1)] = *v;
}

}  // namespace netprot
