/*
 * Converts between the ohmic impedances in the parameter grid and the percent values of this
 * sheet, in both directions. FromParameters fills the sheet from ohms; the edit methods solve a
 * typed row, write the rows that depend on it and put the new ohms back through PutPositive and
 * PutZero. Both directions scale with zt_, and the no-load current with inom_, so RefreshBase has
 * to run after a change of voltage or power and before anything else is worked out. Unreadable or
 * impossible input is marked in problems_.
 */
#include "params/trafo2w_sheet.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/kinds/transformers.h"
#include "model/ports/parameter_windows.h"
#include "model/text/number_text.h"
#include "numeric/complex.h"

namespace netprot {

namespace {

using namespace imped_row;

constexpr float kDegrees = 57.2957795f;
constexpr float kPercent = 100.0f;
constexpr float kNoRatio = 1e6f;
// A delta-delta transformer has no zero-sequence impedance: it counts as this.
constexpr float kNoZeroSequence = 1e6f;

constexpr int kV1Row = Slot(TwoWindingPar::V1);
constexpr int kXRow = Slot(TwoWindingPar::X);
constexpr int kRRow = Slot(TwoWindingPar::R);
constexpr int kIoRow = Slot(TwoWindingPar::Io1);
constexpr int kX0Row = Slot(TransformatorYYPar::X0);
constexpr int kR0Row = Slot(TransformatorYYPar::R0);
constexpr int kFanPowerRow = Slot(TransformerExtPar::VAnf);
constexpr int kBaseChoiceRow = Slot(TransformerExtPar::BPflag);

float Angle(float r, float x) { return ComplexArg({r, x}) * kDegrees; }
float Magnitude(float r, float x) { return std::sqrt(r * r + x * x); }
// Needs magnitude >= r, as the root of a negative number gives NaN; callers compare the two first.
// Leg(5, 3) is 4.
float Leg(float magnitude, float r) { return std::sqrt(magnitude * magnitude - r * r); }
float Ratio(float a, float b, float none) { return b > 0 ? a / b : none; }

std::string_view Name(int row) { return kImpedRowNames[static_cast<std::size_t>(row)]; }

constexpr TwoWindingSheet::SequenceRows kPositive{Z1, R1, Phi1, XR1};
constexpr TwoWindingSheet::SequenceRows kZero{Z0, R0, Phi0, XR0};

}  // namespace

void TwoWindingSheet::Show(const TComp& c) {
  deltaDelta_ = c.GetName() == kTransformatorDD;
  vanRow_ = VAnParIndex(&c);
  // The floor of 1 keeps the divisions in RefreshBase away from zero.
  v1_ = std::max(c.GetPar(TwoWindingPar::V1), 1.0f);
  van_ = std::max(c.GetPar(vanRow_), 1.0f);
  vanf_ = std::max(c.GetPar(TransformerExtPar::VAnf), 1.0f);
  base_ = grid_.Cell(kPhysicalCol, kBaseChoiceRow) != "0" ? TrafoBasePower::FanCooled : TrafoBasePower::Nominal;
  problems_.ClearSheet(InputSheet::Impedances);
  problems_.ClearSheet(InputSheet::FanPower);
  problems_.ClearSheet(InputSheet::NoLoadCurrent);
  // Must precede the next steps, which divide by inom_ and zt_.
  RefreshBase();
  noLoadText_ = SheetNumberText(c.GetPar(TwoWindingPar::Io1) / inom_);
  if (deltaDelta_)
    FromParameters(c.GetPar(TwoWindingPar::R), c.GetPar(TwoWindingPar::X), std::nullopt, std::nullopt);
  else
    FromParameters(c.GetPar(TwoWindingPar::R), c.GetPar(TwoWindingPar::X), c.GetPar(TransformatorYYPar::R0),
                   c.GetPar(TransformatorYYPar::X0));
  fanPowerText_ = grid_.Cell(kPhysicalCol, kFanPowerRow);
  labels_.v1 = "V1 = " + grid_.Cell(kPhysicalCol, kV1Row) + " V";
  labels_.vAn = "VAn = " + grid_.Cell(kPhysicalCol, vanRow_) + " VA";
  RefreshLabels();
}

// The entry modes, the delta-delta flag and the marks in problems_ are not touched here.
void TwoWindingSheet::Restore(const Values& v) {
  cells_ = v.cells;
  exact_ = v.exact;
  base_ = v.base;
  v1_ = v.v1;
  van_ = v.van;
  vanf_ = v.vanf;
  vabase_ = v.vabase;
  zt_ = v.zt;
  inom_ = v.inom;
  fanPowerText_ = v.fanPowerText;
  noLoadText_ = v.noLoadText;
  labels_ = v.labels;
}

// With V1 10000 and a power of 1000000 VA, zt_ is 10000 * 10000 / 1000000 = 100 ohm and inom_ is
// 1000000 / (10000 * 1.732) = 57.7 A.
void TwoWindingSheet::RefreshBase() {
  vabase_ = base_ == TrafoBasePower::FanCooled ? vanf_ : van_;
  zt_ = v1_ * v1_ / vabase_;
  if (v1_ > 0) inom_ = vabase_ / (v1_ * kSqrt3);
  labels_.baseZ = " = " + SheetNumberText(zt_);
}

// The current in the grid stays; only its multiple of the new inom_ is worked out again. An
// unreadable cell leaves the old text.
void TwoWindingSheet::RefreshNoLoad() {
  if (const std::optional<float> io = grid_.Number(kPhysicalCol, kIoRow)) noLoadText_ = SheetNumberText(*io / inom_);
}

// Turns ohms into percent of zt_ and fills the rows that follow from them. With zt_ 100, R = 3 and
// X = 4 give Z1 5 %, R1 3 %, an angle of 53.13 degrees and X/R 1.333. A sequence with a value
// missing keeps its cells, except that a delta-delta transformer gets its zero-sequence rows
// blanked.
void TwoWindingSheet::FromParameters(std::optional<float> r, std::optional<float> x, std::optional<float> r0,
                                     std::optional<float> x0) {
  if (r && x) {
    SetCell(Z1, Magnitude(*r, *x) * kPercent / zt_);
    SetCell(Phi1, Angle(*r, *x));
    SetCell(R1, *r * kPercent / zt_);
    SetCell(XR1, *r > 0 ? *x / *r : kNoRatio);
    problems_.ClearRows(InputSheet::Impedances, Z1, XR1);
  }
  if (deltaDelta_) {
    for (int row = Z0; row <= XR0; ++row) SetCellText(row, "");
    problems_.ClearRows(InputSheet::Impedances, Z0, XR0);
    return;
  }
  if (r0 && x0) {
    SetCell(Z0, Magnitude(*r0, *x0) * kPercent / zt_);
    SetCell(Phi0, Angle(*r0, *x0));
    SetCell(R0, *r0 * kPercent / zt_);
    SetCell(XR0, *r0 > 0 ? *x0 / *r0 : kNoRatio);
    // A ratio needs both parts present and positive; otherwise it is set to 1.
    const bool bothR = r && *r0 > 0 && *r > 0;
    const bool bothX = x && *x0 > 0 && *x > 0;
    SetCell(R0R1, bothR ? *r0 / *r : 1.0f);
    SetCell(X0X1, bothX ? *x0 / *x : 1.0f);
    problems_.ClearRows(InputSheet::Impedances, Z0, XR0);
  }
}

void TwoWindingSheet::FromGrid() {
  FromParameters(grid_.Number(kPhysicalCol, kRRow), grid_.Number(kPhysicalCol, kXRow),
                 grid_.Number(kPhysicalCol, kR0Row), grid_.Number(kPhysicalCol, kX0Row));
  RefreshLabels();
}

// Two values fix a sequence: its magnitude and the one the entry mode names. With Ratios the
// magnitude Z0 is worked out as well, and the two ratio rows are typed instead.
bool TwoWindingSheet::IsInput(int row) const {
  if (row == Z1) return true;
  if (row == R1) return positive_ == ImpedanceEntry::Resistance;
  if (row == Phi1) return positive_ == ImpedanceEntry::Angle;
  if (row == XR1) return positive_ == ImpedanceEntry::XR;
  if (deltaDelta_) return false;
  if (row == Z0) return zero_ != ImpedanceEntry::Ratios;
  if (row == R0) return zero_ == ImpedanceEntry::Resistance;
  if (row == Phi0) return zero_ == ImpedanceEntry::Angle;
  if (row == XR0) return zero_ == ImpedanceEntry::XR;
  if (row == X0X1 || row == R0R1) return zero_ == ImpedanceEntry::Ratios;
  return false;
}

void TwoWindingSheet::EditRow(int row, std::string_view text) {
  if (!IsInput(row)) return;
  SetCellText(row, text);
  const std::optional<float> value = ReadCellNumber(text);
  if (!value) {
    Problem(row, NotANumber(Name(row)));
    return;
  }
  // The typed cell keeps the user's text; only the others are written.
  const std::string typed(text);
  if (row <= XR1)
    EditPositive(row, *value);
  else if (row == X0X1 || row == R0R1)
    EditRatio(row, *value);
  else
    EditZero(row, *value);
  // Solving may have rewritten the typed cell: a typed X/R comes back from SafeTan.
  SetCellText(row, typed);
  RefreshLabels();
}

void TwoWindingSheet::EditPositive(int row, float value) {
  float r1 = 0;
  float x1 = 0;
  if (!SolveSequence(kPositive, positive_, row, value, r1, x1)) return;
  problems_.ClearRows(InputSheet::Impedances, Z1, XR1);
  PutPositive(r1, x1);
  // |Z1| typed beside R1 leaves R1 as it was, and so R0/R1.
  const bool r1Kept = row == Z1 && positive_ == ImpedanceEntry::Resistance;
  if (!deltaDelta_) ZeroFollowsPositive(r1, x1, r1Kept);
}

bool TwoWindingSheet::SolveSequence(const SequenceRows& s, ImpedanceEntry entry, int row, float value, float& r,
                                    float& x) {
  const auto need = [&](int other) -> std::optional<float> {
    const std::optional<float> n = CellNumber(other);
    if (!n) Problem(row, NotANumber(Name(other)));
    return n;
  };
  const auto fromAngle = [&](float z, float degrees) {
    r = z * std::cos(degrees / kDegrees);
    x = z * std::sin(degrees / kDegrees);
    SetCell(s.r, r);
  };
  const auto fromResistance = [&](float z, float resistance) {
    if (z < resistance) {
      Problem(row, BelowResistance(Name(s.z)));
      return false;
    }
    r = resistance;
    x = Leg(z, resistance);
    SetCell(s.phi, Angle(r, x));
    SetCell(s.xr, Ratio(x, r, kNoRatio));
    return true;
  };
  if (row == s.z) {
    if (entry == ImpedanceEntry::Resistance) {
      const std::optional<float> resistance = need(s.r);
      return resistance && fromResistance(value, *resistance);
    }
    // Serves the X/R entry too: editing X/R also writes the angle row, so the angle is current in
    // both modes.
    const std::optional<float> phi = need(s.phi);
    if (phi) fromAngle(value, *phi);
    return phi.has_value();
  }
  if (row == s.r) {
    const std::optional<float> z = need(s.z);
    return z && fromResistance(*z, value);
  }
  // X/R becomes an angle first: 1 gives 45 degrees. From there both entries share one path.
  const float degrees = row == s.xr ? std::atan(value) * kDegrees : value;
  const std::optional<float> z = need(s.z);
  if (!z) return false;
  if (row == s.xr) SetCell(s.phi, degrees);
  fromAngle(*z, degrees);
  SetCell(s.xr, SafeTan(degrees / kDegrees));
  return true;
}

// With Ratios the factors hold and the zero sequence moves: X0/X1 = 3 and x1 = 4 give x0 = 12, and
// new ohms are stored. In the other modes the zero sequence holds and the factors are worked out
// again.
void TwoWindingSheet::ZeroFollowsPositive(float r1, float x1, bool r1Kept) {
  if (zero_ == ImpedanceEntry::Ratios) {
    const std::optional<float> kx = CellNumber(X0X1);
    const std::optional<float> kr = CellNumber(R0R1);
    if (!kx || !kr) return;
    const float x0 = *kx * x1;
    const float r0 = *kr * r1;
    SetCell(Z0, Magnitude(r0, x0));
    SetCell(Phi0, Angle(r0, x0));
    SetCell(R0, r0);
    SetCell(XR0, Ratio(x0, r0, kNoRatio));
    PutZero(r0, x0);
    return;
  }
  const std::optional<float> z0 = CellNumber(Z0);
  const std::optional<float> r0 = CellNumber(R0);
  if (!z0 || !r0 || *z0 < *r0) return;
  SetCell(X0X1, Ratio(Leg(*z0, *r0), x1, 1.0f));
  if (!r1Kept) SetCell(R0R1, Ratio(*r0, r1, 1.0f));
}

void TwoWindingSheet::EditZero(int row, float value) {
  float r0 = 0;
  float x0 = 0;
  if (!SolveSequence(kZero, zero_, row, value, r0, x0)) return;
  problems_.ClearRows(InputSheet::Impedances, Z0, XR0);
  // The zero-sequence ohms are stored before the positive rows are looked at, so an unreadable Z1
  // or R1 only keeps the ratios from following.
  PutZero(r0, x0);
  const std::optional<float> z1 = CellNumber(Z1);
  const std::optional<float> r1 = CellNumber(R1);
  if (!z1 || !r1) return;
  const float x1 = *z1 >= *r1 ? Leg(*z1, *r1) : 0.0f;
  SetCell(R0R1, Ratio(r0, *r1, kNoRatio));
  SetCell(X0X1, Ratio(x0, x1, kNoRatio));
}

void TwoWindingSheet::EditRatio(int row, float value) {
  const std::optional<float> z1 = CellNumber(Z1);
  const std::optional<float> r1 = CellNumber(R1);
  if (!z1 || !r1 || *z1 < *r1) return;
  const float x1 = Leg(*z1, *r1);
  const std::optional<float> kx = row == X0X1 ? value : CellNumber(X0X1);
  const std::optional<float> kr = row == R0R1 ? value : CellNumber(R0R1);
  if (!kx || !kr) return;
  const float x0 = *kx * x1;
  const float r0 = *kr * *r1;
  SetCell(Z0, Magnitude(r0, x0));
  SetCell(Phi0, Angle(r0, x0));
  SetCell(R0, r0);
  SetCell(XR0, Ratio(x0, r0, kNoRatio));
  problems_.Clear({InputSheet::Impedances, 1, row});
  PutZero(r0, x0);
}

// Percent back to ohms: 4 % of a zt_ of 200 is 8 ohm.
void TwoWindingSheet::PutPositive(float r1, float x1) {
  grid_.PutPhysical(kRRow, r1 * zt_ / kPercent);
  grid_.PutPhysical(kXRow, x1 * zt_ / kPercent);
}

void TwoWindingSheet::PutZero(float r0, float x0) {
  grid_.PutPhysical(kR0Row, r0 * zt_ / kPercent);
  grid_.PutPhysical(kX0Row, x0 * zt_ / kPercent);
}

void TwoWindingSheet::SetPositiveEntry(ImpedanceEntry entry) {
  if (entry == ImpedanceEntry::Ratios) return;
  positive_ = entry;
  // A row that is no longer typed loses its mark, since EditRow would refuse the typing that could
  // clear it. Z1 is left out because it stays an input in each mode.
  for (int row = R1; row <= XR1; ++row)
    if (!IsInput(row)) problems_.Clear({InputSheet::Impedances, 1, row});
}

void TwoWindingSheet::SetZeroEntry(ImpedanceEntry entry) {
  zero_ = entry;
  for (int row = Z0; row <= XR0; ++row)
    if (!IsInput(row)) problems_.Clear({InputSheet::Impedances, 1, row});
}

// The ohms stay and the percentages change: with V1 10000, going from 1000000 to 2000000 VA halves
// zt_ from 100 to 50, and 3 ohm turns from 3 % into 6 %. RefreshBase comes first, as the other two
// use its results.
void TwoWindingSheet::ChooseBasePower(TrafoBasePower base) {
  base_ = base;
  grid_.PutPhysical(kBaseChoiceRow, base == TrafoBasePower::FanCooled ? 1.0f : 0.0f);
  RefreshBase();
  FromGrid();
  RefreshNoLoad();
}

void TwoWindingSheet::EditFanPower(std::string_view text) {
  fanPowerText_ = std::string(text);
  const InputCell cell{InputSheet::FanPower, 0, 0};
  const std::optional<float> value = ReadCellNumber(text);
  // Zero and negative powers are refused because zt_ is divided by this value when the fan-cooled
  // power is the base.
  if (!value || !(*value > 0)) {
    problems_.Mark(cell, value ? NotPositive("VAnf") : NotANumber("VAnf"));
    return;
  }
  problems_.Clear(cell);
  vanf_ = *value;
  RefreshBase();
  FromGrid();
  RefreshNoLoad();
  grid_.SetCell(kPhysicalCol, kFanPowerRow, text);
  grid_.ToPerUnitRow(kFanPowerRow, *value);
}

void TwoWindingSheet::EditNoLoad(std::string_view text) {
  noLoadText_ = std::string(text);
  const InputCell cell{InputSheet::NoLoadCurrent, 0, 0};
  const std::optional<float> value = ReadCellNumber(text);
  if (!value) {
    problems_.Mark(cell, NotANumber("Io"));
    return;
  }
  problems_.Clear(cell);
  grid_.PutPhysical(kIoRow, *value * inom_);
}

void TwoWindingSheet::ParamRowEdited(int row) {
  const std::optional<float> value = grid_.Number(kPhysicalCol, row);
  if (row == kV1Row || row == vanRow_) {
    // A V1 or power that does not read or is not positive leaves the last usable value in force,
    // and the percentages are worked out from that.
    if (row == kV1Row && value && *value > 0 && vabase_ > 0) {
      v1_ = *value;
      labels_.v1 = "V1 = " + grid_.Cell(kPhysicalCol, row) + "V";
    } else if (row == vanRow_ && value && *value > 0 && v1_ > 0) {
      van_ = *value;
      labels_.vAn = "VAn = " + grid_.Cell(kPhysicalCol, row) + "VA";
    }
    RefreshBase();
    FromGrid();
    RefreshNoLoad();
  } else if (row == kXRow || row == kRRow || row == kX0Row || row == kR0Row) {
    FromGrid();
  } else if (row == kIoRow) {
    RefreshNoLoad();
  }
}

void TwoWindingSheet::RefreshLabels() {
  labels_.r = "R = " + grid_.Cell(kPhysicalCol, kRRow);
  labels_.x = "X = " + grid_.Cell(kPhysicalCol, kXRow);
  labels_.r0 = "R0 = " + (deltaDelta_ ? FloatToEngText(kNoZeroSequence) : grid_.Cell(kPhysicalCol, kR0Row));
  labels_.x0 = "X0 = " + (deltaDelta_ ? FloatToEngText(kNoZeroSequence) : grid_.Cell(kPhysicalCol, kX0Row));
  const std::optional<float> z1 = CellNumber(Z1);
  const std::optional<float> z0 = CellNumber(Z0);
  // A percent cell without a number leaves the label empty after the equals sign.
  labels_.z1 = "Z1 = " + (z1 ? FloatToEngText(*z1 * zt_ * 0.01f) : std::string());
  labels_.z0 = "Z0 = " + (z0 ? FloatToEngText(*z0 * zt_ * 0.01f) : std::string());
}

}  // namespace netprot
