/*
 * Converts a load between its stored parameters (S, Vn and power factor, or R and X per phase) and
 * the pair of quantities chosen by the input mode, in physical units and per unit. Both grids hold
 * text, which each conversion reads afresh and writes back. Between calls only the mode and the
 * owner's leading boxes are remembered, so after a change of mode the mode grid must be filled
 * again from the parameters. A typed mode cell enters through ModeCellEdited, which updates the
 * parameters and the matching column. Problems come back as text, empty when the conversion went
 * through.
 */
#include "params/load_modes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/text/number_text.h"
#include "numeric/complex.h"
#include "params/param_grid.h"

namespace netprot {

namespace {

// Written where S is 0 or no quotient can be formed. It lies within the valid range, so
// ModeGridToLoad then reports that there is no load rather than a bad power factor.
constexpr float kPlaceholderPf = 0.8f;

constexpr std::string_view kUnreadable = "a value of the load is not a number";
constexpr std::string_view kBadPowerFactor = "the power factor is not above 0 and at most 1";
constexpr std::string_view kNotLeading = "a balanced load cannot be leading: its reactive power is negative";
constexpr std::string_view kNoVoltage = "the voltage Vn is not above 0";
constexpr std::string_view kNoLoad = "the values give no load";
constexpr std::string_view kNoPhase = "a phase has neither resistance nor reactance";
constexpr std::string_view kNoRealPower = "At power factor 1 Q gives no real power: enter the phase with P, cos(\xD8)";

// clang-format off
constexpr std::array<LoadModeTexts, kLoadInputModes> kModeTexts = {{
    {"P,  Q", "real power, reactive power", "real pwr", "react. power"},
    {"P, cos(\xD8)", "real power, power factor", "real pwr", "power factor"},
    {"I,  cos(\xD8)", "current, power factor", "current", "power factor"},
    {"Q, cos(\xD8)", "reactive power, power factor", "react.pwr", "power factor"},
    {"S, cos(\xD8)", "apparent power, power factor", "appar.pwr", "power factor"},
    {"I,  P", "current, real power", "current", "real power"},
    {"S,  P", "apparent power, real power", "appar.pwr", "real power"},
    {"S,  Q", "apparent power, reactive power", "appar.pwr", "react.power"},
}};
// clang-format on

bool ValidPowerFactor(float pf) { return pf > 0.0f && pf <= 1.0f; }
// Lets 0 pass, unlike ValidPowerFactor: it guards the root of 1 - pf * pf, which is real for 0 as
// well.
bool OutsideUnit(float pf) { return pf < 0.0f || pf > 1.0f; }

// A phase entered with no power at all (no current): it draws nothing.
bool NoPower(LoadInputMode mode, float first, float second) {
  // Where both quantities are powers or currents, both must be 0: a current of 0 with a real power
  // of 5 is a contradiction, not an open phase, and is left to fail in the conversion.
  switch (mode) {
    case LoadInputMode::PQ:
    case LoadInputMode::IP:
    case LoadInputMode::SP:
    case LoadInputMode::SQ:
      return first == 0 && second == 0;
    case LoadInputMode::Pcos:
    case LoadInputMode::Icos:
    case LoadInputMode::Scos:
      return first == 0 && !OutsideUnit(second);
    case LoadInputMode::Qcos:
      // At power factor 1 a reactive power of 0 says nothing of the real power.
      return first == 0 && second >= 0 && second < 1;
  }
  return false;
}

// Empty when the cell does not read as a number; the callers test all their inputs before the
// first write.
std::optional<float> Read(const GridCells& grid, int col, int row) { return ReadCellNumber(grid.Cell(col, row)); }

// The two quantities of a mode in physical units and in per unit.
struct ModePair {
  // Filled by position in braces, so the order of the members matters.
  float first = 0, second = 0, firstPu = 0, secondPu = 0;
};

// What each mode's quantities are divided by to give per unit (1 for a power factor).
struct PerUnitFactors {
  float first = 1, second = 1;
};

}  // namespace

// The mode's enum value is the index, so the table must list its rows in the order of
// LoadInputMode.
const LoadModeTexts& TextsOf(LoadInputMode mode) { return kModeTexts[static_cast<std::size_t>(mode)]; }

// Keeps references to the grids and bases, which must outlive this object. The bases are read at
// each call, so changed bases count from the next conversion on, while cells already written stay
// as they are.
TLoadParam::TLoadParam(GridCells& params, GridCells& modes, int perUnitOffset, const PerUnitBases& bases,
                       LeadingBoxes* leading)
    : params_(params), modes_(modes), offset_(perUnitOffset), bases_(bases), leading_(leading) {}

// The bases are scaled by 1e6 and 1e3 to match the grids' units. With sbase 100 and vbase 20, Sb
// is 1e8, Vb 20000, Ib about 2887, and Zb 20 * 20 / 100 = 4, where the two scalings cancel out.
float TLoadParam::Sb() const { return bases_.sbase * 1e6f; }
float TLoadParam::Vb() const { return bases_.vbase * 1e3f; }
float TLoadParam::Ib() const { return Sb() / (kSqrt3 * Vb()); }
float TLoadParam::Zb() const { return bases_.vbase * bases_.vbase / bases_.sbase; }

// Later conversions read this text back, not the float, so a value carries on only as precisely as
// its text.
void TLoadParam::Put(GridCells& grid, int col, int row, float value) { grid.SetCell(col, row, FloatToEngText(value)); }

std::string TLoadParam::LoadToModeGrid(int c) {
  const std::optional<float> s = Read(params_, c, load_row::VA);
  const std::optional<float> vn = Read(params_, c, load_row::Vn);
  const std::optional<float> pf = Read(params_, c, load_row::Pf);
  if (!s || !vn || !pf) return std::string(kUnreadable);
  // This mode's pair is the stored pair itself, so the texts are copied without a trip through
  // numbers. The per-unit column is copied too, not computed, and is only as current as the
  // parameter grid's own.
  if (mode_ == LoadInputMode::Scos) {
    for (int col : {c, c + offset_}) {
      modes_.SetCell(col, 0, params_.Cell(col, load_row::VA));
      modes_.SetCell(col, 1, params_.Cell(col, load_row::Pf));
    }
    return {};
  }
  const float p = *pf * *s;
  const float q = OutsideUnit(*pf) ? 0.0f : *s * std::sqrt(1.0f - *pf * *pf);
  const float i = *vn > 0 ? *s / (kSqrt3 * *vn) : 0.0f;
  std::string problem;
  ModePair v;
  // A problem found here does not stop the writing below: PQ then shows four zeros, the other
  // modes show their pair with the fallback Q or I.
  switch (mode_) {
    case LoadInputMode::PQ:
      if (OutsideUnit(*pf))
        problem = kBadPowerFactor;
      else
        v = {p, q, p / Sb(), q / Sb()};
      break;
    case LoadInputMode::Pcos:
      v = {p, *pf, p / Sb(), *pf};
      break;
    case LoadInputMode::Icos:
      if (!(*vn > 0)) problem = kNoVoltage;
      v = {i, *pf, i / Ib(), *pf};
      break;
    case LoadInputMode::Qcos:
      if (OutsideUnit(*pf)) problem = kBadPowerFactor;
      v = {q, *pf, q / Sb(), *pf};
      break;
    case LoadInputMode::IP:
      if (!(*vn > 0)) problem = kNoVoltage;
      v = {i, p, i / Ib(), p / Sb()};
      break;
    case LoadInputMode::SP:
      v = {*s, p, *s / Sb(), p / Sb()};
      break;
    case LoadInputMode::SQ:
      if (OutsideUnit(*pf)) problem = kBadPowerFactor;
      v = {*s, q, *s / Sb(), q / Sb()};
      break;
    case LoadInputMode::Scos:
      break;
  }
  Put(modes_, c, 0, v.first);
  Put(modes_, c, 1, v.second);
  Put(modes_, c + offset_, 0, v.firstPu);
  Put(modes_, c + offset_, 1, v.secondPu);
  return problem;
}

std::string TLoadParam::UnsymmToModeGrid() {
  // All seven cells are read before anything changes, so one unreadable cell leaves the mode grid
  // and the leading boxes untouched.
  const std::optional<float> vn = Read(params_, 1, load_row::UnsymmVn);
  std::array<std::optional<float>, 6> rx;
  for (int k = 0; k < 6; ++k) rx[static_cast<std::size_t>(k)] = Read(params_, 1, k + 1);
  if (!vn || std::any_of(rx.begin(), rx.end(), [](const std::optional<float>& v) { return !v; }))
    return std::string(kUnreadable);
  std::string problem;
  for (int k = 0; k < 3; ++k) {
    const float r = *rx[static_cast<std::size_t>(2 * k)];
    const float x = *rx[static_cast<std::size_t>(2 * k + 1)];
    if (leading_ != nullptr) (*leading_)[static_cast<std::size_t>(k)] = x < 0;
    const int row = 2 * k;
    // The formulas below divide by r * r + x * x. The phase is blanked in both columns and the
    // loop goes on, so the other phases are still converted.
    if (r == 0 && x == 0) {
      for (int col : {1, 1 + offset_})
        for (int rr : {row, row + 1}) modes_.SetCell(col, rr, "");
      problem = kNoPhase;
      continue;
    }
    const float a = r * r + x * x;
    const float z = std::sqrt(a);
    const float v2 = *vn * *vn;
    float p = v2 * r / (3 * a);
    float q = v2 * x / (3 * a);
    float i = *vn / std::sqrt(3 * a);
    float s = v2 / (3 * z);
    const float cos = r / z;
    // An open phase draws nothing.
    if (z >= kOpenPhaseOhms) p = q = i = s = 0;
    ModePair m;
    switch (mode_) {
      case LoadInputMode::PQ:
        m = {p, q, p / Sb(), q / Sb()};
        break;
      case LoadInputMode::Pcos:
        m = {p, cos, p / Sb(), cos};
        break;
      case LoadInputMode::Icos:
        m = {i, cos, i / Ib(), cos};
        break;
      case LoadInputMode::Qcos:
        m = {q, cos, q / Sb(), cos};
        break;
      case LoadInputMode::IP:
        m = {i, p, i / Ib(), p / Sb()};
        break;
      case LoadInputMode::SP:
        m = {s, p, s / Sb(), p / Sb()};
        break;
      case LoadInputMode::SQ:
        m = {s, q, s / Sb(), q / Sb()};
        break;
      case LoadInputMode::Scos:
        m = {s, cos, s / Sb(), cos};
        break;
    }
    Put(modes_, 1, row, m.first);
    Put(modes_, 1, row + 1, m.second);
    Put(modes_, 1 + offset_, row, m.firstPu);
    Put(modes_, 1 + offset_, row + 1, m.secondPu);
  }
  return problem;
}

// Works out S and the power factor from the typed pair, then writes them to the physical and
// per-unit columns. Vn must read as a number in every mode, even where the formula does not use
// it.
std::string TLoadParam::ModeGridToLoad(int c) {
  const std::optional<float> vn = Read(params_, c, load_row::Vn);
  const std::optional<float> a = Read(modes_, c, 0);
  const std::optional<float> b = Read(modes_, c, 1);
  if (!vn || !a || !b) return std::string(kUnreadable);
  if (mode_ == LoadInputMode::Scos) {
    params_.SetCell(c, load_row::VA, modes_.Cell(c, 0));
    params_.SetCell(c, load_row::Pf, modes_.Cell(c, 1));
    params_.SetCell(c + offset_, load_row::Pf, modes_.Cell(c, 1));
    Put(params_, c + offset_, load_row::VA, *a / Sb());
    return {};
  }
  // A negative reactive power would turn into a lagging one: a balanced load has no
  // leading power factor.
  if ((mode_ == LoadInputMode::PQ || mode_ == LoadInputMode::SQ) && *b < 0) return std::string(kNotLeading);
  // These values stand when Pcos or Qcos cannot divide: S is then written as 1 beside the power
  // factor that was typed.
  float s = 1.0f;
  float pf = 1.0f;
  bool failed = false;
  switch (mode_) {
    // P = 80000 and Q = 60000 give S = 100000 and pf = 0.8. With P = 0 and Q above 0 the power
    // factor is 0, which the range check at the end reports.
    case LoadInputMode::PQ:
      s = std::sqrt(*a * *a + *b * *b);
      if (s == 0) {
        pf = kPlaceholderPf;
        failed = true;
      } else {
        pf = *a / s;
      }
      break;
    case LoadInputMode::Pcos:
      pf = *b;
      if (pf <= 0)
        failed = true;
      else
        s = *a / pf;
      break;
    case LoadInputMode::Icos:
      pf = *b;
      s = kSqrt3 * *vn * *a;
      break;
    case LoadInputMode::Qcos: {
      pf = *b;
      // Q = 60000 at pf = 0.8 gives d = 0.36 and S = 60000 / 0.6 = 100000. At power factor 1 d is
      // 0 and Q says nothing of S.
      const float d = 1.0f - pf * pf;
      if (d <= 0)
        failed = true;
      else
        s = *a / std::sqrt(d);
      break;
    }
    case LoadInputMode::IP:
      // Vn = 400 and I = 100 give S of about 69282, so P = 50000 means pf of about 0.72. A P
      // larger than S gives a power factor above 1, caught by the range check at the end.
      s = kSqrt3 * *vn * *a;
      if (*b <= 0 || s <= 0) {
        pf = kPlaceholderPf;
        failed = true;
      } else {
        pf = *b / s;
      }
      break;
    case LoadInputMode::SP:
      s = *a;
      if (s <= 0) {
        pf = kPlaceholderPf;
        failed = true;
      } else {
        pf = *b / s;
      }
      break;
    case LoadInputMode::SQ:
      s = *a;
      // Q above S would make the root below unreal. Q equal to S passes here but gives power
      // factor 0, which the final check reports.
      if (s < *b || s <= 0) {
        pf = kPlaceholderPf;
        failed = true;
      } else {
        pf = std::sqrt(1.0f - (*b / s) * (*b / s));
      }
      break;
    case LoadInputMode::Scos:
      break;
  }
  // The writes come before the verdict, so the grid changes even when a problem is returned; the
  // caller must go by the returned text. A bad power factor is reported ahead of a missing load.
  Put(params_, c, load_row::VA, s);
  Put(params_, c, load_row::Pf, pf);
  Put(params_, c + offset_, load_row::Pf, pf);
  Put(params_, c + offset_, load_row::VA, s / Sb());
  if (!ValidPowerFactor(pf)) return std::string(kBadPowerFactor);
  return failed ? std::string(kNoLoad) : std::string();
}

std::string TLoadParam::ModeGridToUnsymm(int row) {
  // Either row of a pair leads to the same phase: row 3 gives r = 2 and k = 2, whose R and X stand
  // in parameter rows 3 and 4. A negative row counts as row 0, and rows from 6 on are refused.
  const int r = std::max(row, 0) / 2 * 2;
  const int k = r / 2 + 1;
  if (k > 3) return std::string(kNoLoad);
  const std::optional<float> vn = Read(params_, 1, load_row::UnsymmVn);
  const std::optional<float> a = Read(modes_, 1, r);
  const std::optional<float> b = Read(modes_, 1, r + 1);
  if (!vn || !a || !b) return std::string(kUnreadable);
  if (NoPower(mode_, *a, *b)) {
    if (leading_ != nullptr) (*leading_)[static_cast<std::size_t>(k - 1)] = false;
    // An open phase is stored as this resistance with no reactance; UnsymmToModeGrid uses the same
    // limit to show such a phase with no power or current.
    Put(params_, 1, 2 * k - 1, kOpenPhaseOhms);
    Put(params_, 1, 2 * k, 0.0f);
    Put(params_, 1 + offset_, 2 * k - 1, kOpenPhaseOhms / Zb());
    Put(params_, 1 + offset_, 2 * k, 0.0f);
    return {};
  }
  // Nor does any reactive power at power factor 1: its resistance and reactance would be 0.
  if (mode_ == LoadInputMode::Qcos && *b >= 1) return std::string(kNoRealPower);
  // The typed powers are per phase; three times them goes with the line voltage Vn. P = 6400 and Q
  // = 8533.3 at Vn = 400 give p3 = 19200, q3 = 25600, R = 3 and X = 4.
  const float v2 = *vn * *vn;
  float res = 0;
  float x = 0;
  bool failed = false;
  // A power factor below 0 would give a negative resistance.
  const auto cosFails = [](float pf) { return pf < 0 || pf > 1; };
  switch (mode_) {
    case LoadInputMode::PQ: {
      const float p3 = 3 * *a, q3 = 3 * *b;
      // One positive quantity is enough, so a leading phase passes: P = 6400 with Q = -8533.3
      // gives X = -4. It also keeps the divisor above 0.
      failed = !(p3 > 0 || q3 > 0);
      if (!failed) {
        res = v2 * p3 / (p3 * p3 + q3 * q3);
        x = v2 * q3 / (p3 * p3 + q3 * q3);
      }
      break;
    }
    case LoadInputMode::Pcos: {
      const float p3 = 3 * *a, pf = *b;
      failed = p3 <= 0 || cosFails(pf);
      if (!failed) {
        res = v2 * pf * pf / p3;
        x = v2 * pf * std::sqrt(1 - pf * pf) / p3;
      }
      break;
    }
    case LoadInputMode::Icos: {
      // The impedance is Vn / (sqrt(3) * I), split by the power factor: 400 V and 46.19 A give 5
      // ohms, at 0.6 R = 3 and X = 4.
      const float i = *a, pf = *b;
      failed = i <= 0 || cosFails(pf);
      if (!failed) {
        res = *vn * pf / (kSqrt3 * i);
        x = *vn * std::sqrt(1 - pf * pf) / (kSqrt3 * i);
      }
      break;
    }
    case LoadInputMode::Qcos: {
      const float q3 = 3 * *a, pf = std::clamp(*b, -1.0f, 1.0f);
      failed = q3 == 0 || pf < 0;
      if (!failed) {
        // R divides by the absolute Q so that a leading phase keeps a positive resistance, while X
        // takes its sign from Q.
        res = v2 * pf * std::sqrt(1 - pf * pf) / std::fabs(q3);
        x = v2 * (1 - pf * pf) / q3;
      }
      break;
    }
    case LoadInputMode::IP: {
      const float i = *a, p3 = 3 * *b;
      failed = p3 > kSqrt3 * *vn * i || i <= 0;
      if (!failed) {
        res = p3 / (3 * i * i);
        const float radicand = v2 / (3 * i * i) - res * res;
        failed = radicand < 0;
        x = failed ? 0 : std::sqrt(radicand);
      }
      break;
    }
    case LoadInputMode::SP: {
      const float s3 = 3 * *a, p3 = 3 * *b;
      // The -1 avoids dividing by an S of 0 and makes the test below fail. P = 6400 of S = 10666.7
      // is a ratio of 0.6, so the root is 0.8 and X = 160000 * 0.8 / 32000 = 4.
      const float radicand = s3 > 0 ? 1 - (p3 / s3) * (p3 / s3) : -1;
      failed = s3 <= 0 || radicand < 0;
      if (!failed) {
        res = v2 * p3 / (s3 * s3);
        x = v2 * std::sqrt(radicand) / s3;
      }
      break;
    }
    case LoadInputMode::SQ: {
      const float s3 = 3 * *a, q3 = 3 * *b;
      // Squaring loses the sign of Q here; X gets it back from q3.
      const float radicand = s3 > 0 ? 1 - (q3 / s3) * (q3 / s3) : -1;
      failed = s3 <= 0 || radicand < 0;
      if (!failed) {
        res = v2 * std::sqrt(radicand) / s3;
        x = v2 * q3 / (s3 * s3);
      }
      break;
    }
    case LoadInputMode::Scos: {
      const float s3 = 3 * *a, pf = *b;
      failed = s3 <= 0 || cosFails(pf);
      if (!failed) {
        res = v2 * pf / s3;
        x = v2 * std::sqrt(1 - pf * pf) / s3;
      }
      break;
    }
  }
  // Unlike ModeGridToLoad, a failure leaves before any write: the phase keeps its earlier R, X and
  // leading box.
  if (failed) return std::string(kNoLoad);
  // Takes the place of the box when the owner has none; being false, it makes X positive in the
  // modes whose sign comes from the box.
  bool noBox = false;
  bool& lead = leading_ != nullptr ? (*leading_)[static_cast<std::size_t>(k - 1)] : noBox;
  // In the modes with a signed Q the box follows X. In the others the root gives no sign, so the
  // box decides: X = 4 with the box checked is stored as -4.
  if (SignShowsLeading(mode_))
    lead = x < 0;
  else
    x = lead ? -std::fabs(x) : std::fabs(x);
  Put(params_, 1, 2 * k - 1, res);
  Put(params_, 1, 2 * k, x);
  Put(params_, 1 + offset_, 2 * k - 1, res / Zb());
  Put(params_, 1 + offset_, 2 * k, x / Zb());
  return {};
}

namespace {

// A power factor has no base, so its factor is 1 and it shows the same in both columns.
PerUnitFactors FactorsOf(LoadInputMode mode, float sb, float ib) {
  switch (mode) {
    case LoadInputMode::PQ:
    case LoadInputMode::SP:
    case LoadInputMode::SQ:
      return {sb, sb};
    case LoadInputMode::Pcos:
    case LoadInputMode::Qcos:
    case LoadInputMode::Scos:
      return {sb, 1};
    case LoadInputMode::Icos:
      return {ib, 1};
    case LoadInputMode::IP:
      return {ib, sb};
  }
  return {};
}

}  // namespace

// The parameter cell enters no formula; it only has to read as a number before anything is
// written. With Sb = 1e8 a power of 5e7 becomes 0.5.
std::string TLoadParam::ModeGridToPerUnit(int c, int r) {
  const std::optional<float> check = Read(params_, c, load_row::Vn);
  const std::optional<float> a = Read(modes_, c, r);
  const std::optional<float> b = Read(modes_, c, r + 1);
  if (!check || !a || !b) return std::string(kUnreadable);
  const PerUnitFactors f = FactorsOf(mode_, Sb(), Ib());
  Put(modes_, c + offset_, r, *a / f.first);
  Put(modes_, c + offset_, r + 1, *b / f.second);
  return {};
}

// The inverse of ModeGridToPerUnit with the same factors, overwriting the physical pair from the
// per-unit one.
std::string TLoadParam::PerUnitToModeGrid(int c, int r) {
  const std::optional<float> check = Read(params_, c, load_row::Vn);
  const std::optional<float> a = Read(modes_, c + offset_, r);
  const std::optional<float> b = Read(modes_, c + offset_, r + 1);
  if (!check || !a || !b) return std::string(kUnreadable);
  const PerUnitFactors f = FactorsOf(mode_, Sb(), Ib());
  Put(modes_, c, r, *a * f.first);
  Put(modes_, c, r + 1, *b * f.second);
  return {};
}

std::string TLoadParam::ModeCellEdited(int c, int row, bool perUnit, bool unsymmetrical) {
  // Both rows of a pair are converted together, so an edit in row 3 starts from row 2.
  const int first = row / 2 * 2;
  const auto toLoad = [&] { return unsymmetrical ? ModeGridToUnsymm(row) : ModeGridToLoad(c); };
  if (perUnit) {
    // Must run before toLoad, which reads only the physical column and would otherwise convert the
    // values from before the edit.
    const std::string problem = PerUnitToModeGrid(c, first);
    const std::string load = toLoad();
    return problem.empty() ? load : problem;
  }
  // The typed text already stands in the physical column, so the parameters can be worked out at
  // once; the per-unit column is filled even if that fails.
  const std::string problem = toLoad();
  const std::string other = ModeGridToPerUnit(c, first);
  return problem.empty() ? other : problem;
}

void TLoadParam::LabelModeRows(int rows) {
  static constexpr char kPhases[] = {'A', 'B', 'C'};
  const LoadModeTexts& texts = TextsOf(mode_);
  // Two rows make one balanced pair without a phase letter; six rows make the pairs A, B and C.
  // The limit of 3 keeps the index within the letters.
  for (int k = 1; k <= rows / 2 && k <= 3; ++k) {
    const char phase = rows < 3 ? ' ' : kPhases[k - 1];
    modes_.SetCell(0, 2 * k - 2, std::string(texts.first) + ' ' + phase);
    modes_.SetCell(0, 2 * k - 1, texts.second);
  }
}

// Box k belongs to the reactance in row 2 * (k + 1), so k = 1 changes row 4, in both columns.
// Taking the absolute value first means repeated calls give the same sign, and a cell that does
// not read is left alone.
void TLoadParam::ApplyLeadFlag(int k) {
  if (k < 0 || k > 2 || leading_ == nullptr) return;
  const bool lead = (*leading_)[static_cast<std::size_t>(k)];
  for (int col : {1, 1 + offset_})
    if (const std::optional<float> x = Read(params_, col, 2 * (k + 1)))
      Put(params_, col, 2 * (k + 1), lead ? -std::fabs(*x) : std::fabs(*x));
}

// The impedance is Vn * Vn / S, split by the power factor: Vn = 400, S = 16000 and pf = 0.8 give
// 10 ohms, R = 8 and X = 6.
NominalLoadImpedance TLoadParam::NominalImpedance() const {
  const std::optional<float> s = Read(params_, 1, load_row::VA);
  const std::optional<float> vn = Read(params_, 1, load_row::Vn);
  const std::optional<float> pf = Read(params_, 1, load_row::Pf);
  if (!s || !vn || !pf || !(*s > 0)) return {};
  NominalLoadImpedance z;
  z.r = *vn * *vn * *pf / *s;
  const float d = 1.0f - *pf * *pf;
  // A power factor beyond 1 has no real reactance. R is still handed back, but the result is
  // marked not valid and the labels show dots.
  if (d < 0) return {z.r, 1.0f, false};
  z.x = *vn * *vn * std::sqrt(d) / *s;
  z.valid = true;
  return z;
}

std::string NominalRText(const NominalLoadImpedance& z) { return z.valid ? "R = " + FloatToEngText(z.r) : "R = ..."; }
std::string NominalXText(const NominalLoadImpedance& z) { return z.valid ? "X = " + FloatToEngText(z.x) : "X = ..."; }

}  // namespace netprot
