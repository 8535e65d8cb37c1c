// The Power and Ratios pages of the feeder window: what they show, and how an edit on them
// recomputes the feeder's impedances.

#include <cmath>

#include "model/text/number_text.h"
#include "params/feeder_window.h"

namespace netprot {

namespace {

std::string EngText(float value) { return FloatToEngText11(value, true); }

// Relies on the enum numbering a per-unit grid two above its physical grid. Applying it twice
// gives the first grid back.
FeederGrid Partner(FeederGrid grid) {
  const int g = static_cast<int>(grid);
  return static_cast<FeederGrid>(IsPerUnitGrid(grid) ? g - 2 : g + 2);
}

}  // namespace

// The position in a table is the row on screen, so reordering a table changes which quantity an
// edit or a refresh addresses. The three None entries of the last table keep Zg and PhiZg at rows
// 5 and 6. Rows outside a table, and grids of other pages, give None.
FeederWindow::Quantity FeederWindow::QuantityOf(FeederGrid grid, int row) {
  using enum Quantity;
  static constexpr Quantity kCurrent[] = {Vpp, Phi, I3, PhiI3, I1, PhiI1, Rg, Xg};
  static constexpr Quantity kPower[] = {S3, X1R1, S1, X0R0, Zg, PhiZg};
  static constexpr Quantity kRatio[] = {Vpp, Phi, I3, X1R1, Z2Z1, X0X1, R0X0, Rg, Xg};
  static constexpr Quantity kRatioPow[] = {S3, R1X1, None, None, None, Zg, PhiZg};
  const auto pick = [row](const auto& table) {
    return row >= 0 && row < static_cast<int>(std::size(table)) ? table[row] : None;
  };
  switch (grid) {
    case FeederGrid::Current:
    case FeederGrid::PuCurrent:
      return pick(kCurrent);
    case FeederGrid::Power:
    case FeederGrid::PuPower:
      return pick(kPower);
    case FeederGrid::Ratio:
    case FeederGrid::PuRatio:
      return pick(kRatio);
    case FeederGrid::RatioPow:
    case FeederGrid::PuRatioPow:
      return pick(kRatioPow);
    default:
      return None;
  }
}

// Names the quantities whose refreshed value is also kept in the derived record, where later edits
// read it as input. A quantity foreign to the page is left alone: an earthing edit on the Ratios
// page refreshes I1, but the kept I1 of the Power page survives.
bool FeederWindow::StoredBy(FeederPage page, Quantity q) {
  using enum Quantity;
  switch (q) {
    case I3:
    case PhiI3:
    case S3:
    case X1R1:
    case Zg:
    case PhiZg:
      return true;
    case I1:
    case PhiI1:
    case S1:
    case X0R0:
      return page == FeederPage::Power;
    case Z2Z1:
    case X0X1:
    case R0X0:
    case R1X1:
      return page == FeederPage::Ratios;
    default:
      return false;
  }
}

namespace {

// Vpp, Phi, Rg and Xg live in the value record and have no derived index. Refresh asks StoredBy
// first, so -1 does not reach the array; a quantity added to StoredBy needs an entry here too.
int DerivedIndex(FeederWindow::Quantity q) {
  using enum FeederWindow::Quantity;
  switch (q) {
    case I3:
      return fd::I3;
    case PhiI3:
      return fd::PhiI3;
    case I1:
      return fd::I1;
    case PhiI1:
      return fd::PhiI1;
    case S3:
      return fd::S3;
    case X1R1:
      return fd::X1R1;
    case S1:
      return fd::S1;
    case X0R0:
      return fd::X0R0;
    case Zg:
      return fd::Zg;
    case PhiZg:
      return fd::PhiZg;
    case Z2Z1:
      return fd::Z2Z1;
    case X0X1:
      return fd::X0X1;
    case R0X0:
      return fd::R0X0;
    case R1X1:
      return fd::R1X1;
    default:
      return -1;
  }
}

}  // namespace

float FeederWindow::ValueOf(Quantity q) const {
  const FeederRecord& v = values_;
  using enum Quantity;
  // While the zero sequence is not solved its stand-ins give no earth fault: the kept
  // current is still the one to reach.
  if (zeroUnsolved_) {
    if (q == I1) return derived_[fd::I1];
    if (q == PhiI1) return derived_[fd::PhiI1];
    // The power follows from the kept current, since the R0 and X0 now in the values do not
    // produce that current.
    if (q == S1) return kFeederSqrt3 * v[fv::Vpp] * derived_[fd::I1];
    if (q == X0R0) return derived_[fd::X0R0];
  }
  switch (q) {
    case Vpp:
      return v[fv::Vpp];
    case Phi:
      return v[fv::Phi];
    case I3:
      return static_cast<float>(ComplexAbs(ThreePhaseCurrent(v)));
    case PhiI3:
      return Degrees(ThreePhaseCurrent(v));
    case I1:
      return static_cast<float>(ComplexAbs(EarthFaultCurrent(v)));
    case PhiI1:
      return Degrees(EarthFaultCurrent(v));
    case Rg:
      return v[fv::Rg];
    case Xg:
      return v[fv::Xg];
    case S3:
      return ThreePhasePower(v);
    case X1R1:
      return GuardedRatio(v[fv::X1], v[fv::R1]);
    case S1:
      return EarthFaultPower(v);
    case X0R0:
      return GuardedRatio(v[fv::X0], v[fv::R0]);
    case Zg:
      return MagnitudeOf(v, fv::Rg);
    case PhiZg:
      return AngleOf(v, fv::Rg);
    case Z2Z1:
      return Z2OverZ1(v);
    case X0X1:
      return GuardedRatio(v[fv::X0], v[fv::X1]);
    case R0X0:
      return GuardedRatio(v[fv::R0], v[fv::X0]);
    case R1X1:
      return GuardedRatio(v[fv::R1], v[fv::X1]);
    case None:
      break;
  }
  return 0;
}

// The factors show vbase in thousands and sbase in millions of the physical unit: 20000 with a
// vbase of 20 gives 1. Angles and ratios pass unchanged. The bases act as divisors, so callers
// check Usable() first.
float FeederWindow::PerUnitOf(Quantity q, float value) const {
  const PerUnitBases& b = bases_.Bases();
  using enum Quantity;
  switch (q) {
    case Vpp:
      return value / (1000.0f * b.vbase);
    case I3:
    case I1:
      return value / Ib();
    case Rg:
    case Xg:
    case Zg:
      return value / Zb();
    case S3:
    case S1:
      return value / (1e6f * b.sbase);
    default:
      return value;
  }
}

// Inverse of PerUnitOf. Both switches must keep the same quantities and factors, or a per-unit
// entry would come back as a different number.
float FeederWindow::PhysicalOf(Quantity q, float value) const {
  const PerUnitBases& b = bases_.Bases();
  using enum Quantity;
  switch (q) {
    case Vpp:
      return value * 1000.0f * b.vbase;
    case I3:
    case I1:
      return value * Ib();
    case Rg:
    case Xg:
    case Zg:
      return value * Zb();
    case S3:
    case S1:
      return value * 1e6f * b.sbase;
    default:
      return value;
  }
}

// The quantity again from the values, into every cell of the edited page that shows it.
void FeederWindow::Refresh(Quantity q) {
  // During an edit or a fill the page being worked on counts, which need not be the one on
  // display.
  const FeederPage page = edited_.value_or(page_);
  const float value = ValueOf(q);
  // The record is updated even when no cell of the page shows the quantity.
  if (StoredBy(page, q)) D(DerivedIndex(q)) = value;
  const FeederGrid first = page == FeederPage::Power ? FeederGrid::Current : FeederGrid::Ratio;
  // A page has two physical grids with consecutive numbers; their per-unit grids are reached
  // through Partner.
  for (int g = static_cast<int>(first); g < static_cast<int>(first) + 2; ++g) {
    const auto grid = static_cast<FeederGrid>(g);
    for (int row = 0; row < Rows(grid); ++row) {
      if (QuantityOf(grid, row) != q) continue;
      Put(grid, row, EngText(value));
      Put(Partner(grid), row, bases_.Usable() ? EngText(PerUnitOf(q, value)) : std::string());
    }
  }
}

// Recomputes the page's cells from the values and, through Refresh, replaces the inputs the page
// keeps. The edited page is switched for the duration so that Refresh addresses this page, then
// put back; a return added in between would have to restore it as well.
void FeederWindow::FillPage(FeederPage page) {
  const std::optional<FeederPage> edited = edited_;
  edited_ = page;
  const FeederGrid first = page == FeederPage::Power ? FeederGrid::Current : FeederGrid::Ratio;
  for (FeederGrid grid : {first, static_cast<FeederGrid>(static_cast<int>(first) + 1)})
    for (int row = 0; row < Rows(grid); ++row)
      if (QuantityOf(grid, row) != Quantity::None) Refresh(QuantityOf(grid, row));
  // The Ratios grids have no row for this angle, so the call just stores it.
  if (page == FeederPage::Ratios) Refresh(Quantity::PhiI3);
  edited_ = edited;
}

// Returns the entry in physical units and mirrors it into the partner cell. With a current base of
// 500, a per-unit entry of 2 returns 1000 and writes 1000 into the physical grid. Without usable
// bases the per-unit cell of a scaled quantity is emptied.
float FeederWindow::ToOhms(FeederGrid grid, int row, float v, std::string_view text) {
  const Quantity q = QuantityOf(grid, row);
  // Angles and ratios are the same in both forms: their text is copied.
  const bool scaled = q == Quantity::Vpp || q == Quantity::I3 || q == Quantity::I1 || q == Quantity::S3 ||
                      q == Quantity::S1 || q == Quantity::Rg || q == Quantity::Xg || q == Quantity::Zg;
  if (IsPerUnitGrid(grid)) {
    const float ohms = PhysicalOf(q, v);
    Put(Partner(grid), row, scaled ? EngText(ohms) : std::string(text));
    return ohms;
  }
  if (scaled)
    Put(Partner(grid), row, bases_.Usable() ? EngText(PerUnitOf(q, v)) : std::string());
  else
    Put(Partner(grid), row, text);
  return v;
}

// --- the rules shared by both pages ----------------------------------------------------------

void FeederWindow::ZeroFromLoop(float i1, float theta1) {
  const LoopImpedance loop = LoopRule(V(fv::Vpp), i1, theta1);
  V(fv::R0) = loop.re - 2 * V(fv::R1) - 3 * V(fv::Rg);
  V(fv::X0) = loop.im - 2 * V(fv::X1) - 3 * V(fv::Xg);
  zeroUnsolved_ = false;
}

// Derives Z1 from the given current, copies it to Z2, then adjusts Z0 so that the kept earth-fault
// current still flows. The order matters, because the last step subtracts the new Z1.
void FeederWindow::CurrentFromThreePhase(float i3, float theta3) {
  const LoopImpedance z1 = CurrentRule(V(fv::Vpp), i3, theta3);
  V(fv::R1) = z1.re;
  V(fv::X1) = z1.im;
  SecondEqualsFirst();
  ZeroFromLoop(D(fd::I1), D(fd::PhiI1));
}

// Stores the solution whatever its status. With a nonzero status the flag makes ValueOf return the
// kept earth-fault current instead of one computed from these impedances. Warnings are cleared
// here, so a caller with a warning of its own must show it afterwards.
void FeederWindow::ReportSolve(const ZeroSequenceSolution& solution) {
  V(fv::R0) = solution.r0;
  V(fv::X0) = solution.x0;
  zeroUnsolved_ = solution.status != 0;
  ClearWarnings();
}

// Here c is X1/R1 and z the magnitude of Z1: c = 0.75 and z = 5 give R1 = 5 / 1.25 = 4 and X1 = 3.
// Z2 gets the same X/R. The chain runs R1, X1, X0, R0, each step reading the one before, so the
// lines cannot be swapped.
void FeederWindow::ApplyRatioImpedances(float c, float z) {
  V(fv::R1) = z / std::sqrt(c * c + 1);
  V(fv::X1) = c * V(fv::R1);
  V(fv::R2) = D(fd::Z2Z1) * V(fv::R1);
  V(fv::X2) = c * V(fv::R2);
  V(fv::X0) = D(fd::X0X1) * V(fv::X1);
  V(fv::R0) = D(fd::R0X0) * V(fv::X0);
  zeroUnsolved_ = false;
  if (V(fv::R0) >= 0 && V(fv::X0) >= 0)
    ClearWarnings();
  else
    ShowWarning("Zero sequence impedance < 0");
}

// Converts the polar form to Rg and Xg. On the Power page Z0 is then solved again to hold the kept
// earth-fault current and X0/R0; on the Ratios page Z0 stays. Callers store the entered magnitude
// or angle themselves, so an angle of 60 outlives a magnitude of 0, from which it could not be
// recomputed.
void FeederWindow::EarthingEdited(float magnitude, float angle) {
  V(fv::Rg) = magnitude * std::cos(Radians(angle));
  V(fv::Xg) = magnitude * std::sin(Radians(angle));
  if (edited_ == FeederPage::Power)
    ReportSolve(SolveZeroSequence(D(fd::I1), V(fv::Vpp), V(fv::R1), V(fv::X1), V(fv::Rg), V(fv::Xg), D(fd::X0R0)));
  for (Quantity q : {Quantity::I1, Quantity::PhiI1, Quantity::Rg, Quantity::Xg}) Refresh(q);
}

// --- Power page -----------------------------------------------------------------------------------

void FeederWindow::EditPowerPage(FeederGrid grid, int row, float value, std::string_view text) {
  // An edit on this page holds the fault currents where it can and lets the impedances follow.
  // Each case changes the values first and refreshes the dependent cells afterwards, since Refresh
  // computes from the values.
  const Quantity q = QuantityOf(grid, row);
  const bool perUnit = IsPerUnitGrid(grid);
  const float v = ToOhms(grid, row, value, text);
  const float vpp = V(fv::Vpp);
  // Used after Z1 has changed: finds the Z0 that gives the kept earth-fault current at the kept
  // X0/R0, then shows both currents again.
  const auto solveWithKept = [this] {
    ReportSolve(SolveZeroSequence(D(fd::I1), V(fv::Vpp), V(fv::R1), V(fv::X1), V(fv::Rg), V(fv::Xg), D(fd::X0R0)));
    for (Quantity shown : {Quantity::I3, Quantity::PhiI3, Quantity::I1, Quantity::PhiI1}) Refresh(shown);
  };
  const auto zeroMessage = [this] {
    if (V(fv::R0) < 0 || V(fv::X0) < 0)
      ShowWarning("Zero sequence impedance < 0");
    else
      ClearWarnings();
  };
  const auto anyNegative = [this] { return V(fv::R1) < 0 || V(fv::X1) < 0 || V(fv::R0) < 0 || V(fv::X0) < 0; };
  switch (q) {
    case Quantity::Vpp:
      // Written as a negation so that a NaN is refused along with zero and negative voltages.
      if (!(v > 0)) break;
      V(fv::Vpp) = v;
      // Both currents are held, so twice the voltage doubles Z1 and the loop impedance. The new
      // voltage must already be stored, because both rules read it.
      CurrentFromThreePhase(D(fd::I3), D(fd::PhiI3));
      if (V(fv::R0) < 0 || V(fv::X0) < 0)
        ShowWarning("Negative zero sequence impedance");
      else
        ClearWarnings();
      Refresh(Quantity::S3);
      Refresh(Quantity::S1);
      break;
    case Quantity::Phi:
      V(fv::Phi) = v;
      break;
    case Quantity::I3:
    case Quantity::PhiI3: {
      if (q == Quantity::I3 && v <= 0) {
        ShowWarning("3 phase fault current not positive");
        break;
      }
      // The edited half of the current comes from the entry, the other half from the kept value.
      CurrentFromThreePhase(q == Quantity::I3 ? v : D(fd::I3), q == Quantity::I3 ? D(fd::PhiI3) : v);
      Refresh(Quantity::S3);
      Refresh(Quantity::S1);
      D(q == Quantity::I3 ? fd::I3 : fd::PhiI3) = v;
      if (q == Quantity::PhiI3) {
        // Unlike GuardedRatio, a negative resistance also gives 1e6 here.
        const float x1r1 = V(fv::R1) > 0 ? V(fv::X1) / V(fv::R1) : kNoQuotient;
        const float x0r0 = V(fv::R0) > 0 ? V(fv::X0) / V(fv::R0) : kNoQuotient;
        D(fd::X1R1) = x1r1;
        D(fd::X0R0) = x0r0;
        // The reciprocal is kept as well for the Ratios page: an X1/R1 of 4 stores 0.25.
        D(fd::R1X1) = x1r1 > 0 ? 1 / x1r1 : kNoQuotient;
        // The numbers 1 and 3 are the rows of X1R1 and X0R0 in the power table of QuantityOf and
        // must follow it. A ratio has no base, so both grids get the same text.
        for (const auto& [r, ratio, denominator] : {std::tuple{1, x1r1, V(fv::R1)}, std::tuple{3, x0r0, V(fv::R0)}}) {
          const std::string shown = denominator > 0 ? EngText(ratio) : std::string("1.e6");
          Put(FeederGrid::Power, r, shown);
          Put(FeederGrid::PuPower, r, shown);
        }
      }
      if (anyNegative())
        ShowWarning("Positive or zero sequence impedance < 0");
      else
        ClearWarnings();
      break;
    }
    case Quantity::I1:
    case Quantity::PhiI1:
      if (q == Quantity::I1 && v <= 0) {
        ShowWarning("Line-earth fault current not positive");
        break;
      }
      // Stored first, because the next line reads magnitude and angle from the derived record.
      D(q == Quantity::I1 ? fd::I1 : fd::PhiI1) = v;
      ZeroFromLoop(D(fd::I1), D(fd::PhiI1));
      Refresh(Quantity::S1);
      Refresh(Quantity::X0R0);
      zeroMessage();
      break;
    case Quantity::Rg:
    case Quantity::Xg: {
      const LoopImpedance loop = LoopRule(vpp, D(fd::I1), D(fd::PhiI1));
      const float rg = q == Quantity::Rg ? v : V(fv::Rg);
      const float xg = q == Quantity::Xg ? v : V(fv::Xg);
      // The earth-fault current is held and Z0 absorbs the change: one ohm more in Rg takes three
      // ohms off R0.
      V(fv::R0) = loop.re - 3 * rg - 2 * V(fv::R1);
      V(fv::X0) = loop.im - 3 * xg - 2 * V(fv::X1);
      // Must come before the refresh, which would otherwise return the kept X0/R0 instead of the
      // new one.
      zeroUnsolved_ = false;
      Refresh(Quantity::X0R0);
      zeroMessage();
      V(fv::Rg) = rg;
      V(fv::Xg) = xg;
      Refresh(Quantity::Zg);
      Refresh(Quantity::PhiZg);
      break;
    }
    case Quantity::S3: {
      const float z = v == 0 ? kNoQuotient : vpp * vpp / v;
      const float c = D(fd::X1R1);
      V(fv::R1) = z / std::sqrt(c * c + 1);
      V(fv::X1) = c * V(fv::R1);
      SecondEqualsFirst();
      solveWithKept();
      // Checked after the solve, which clears the warnings.
      if (!(v > 0 && vpp > 0))
        ShowWarning(perUnit ? "Power or voltage not reasonable" : "power or voltage not reasonable");
      break;
    }
    case Quantity::X1R1: {
      // Taken before R1 is overwritten. Holding the magnitude keeps the size of the three-phase
      // current, so the new ratio just turns its angle.
      const float z1 = MagnitudeOf(values_, fv::R1);
      V(fv::R1) = z1 / std::sqrt(v * v + 1);
      V(fv::X1) = v * V(fv::R1);
      D(fd::X1R1) = v;
      SecondEqualsFirst();
      solveWithKept();
      if (!(v >= 0 && vpp > 0)) ShowWarning("X/R or voltage not reasonable");
      break;
    }
    case Quantity::S1: {
      // An unreasonable power is refused from the physical grid; from the per-unit grid it is
      // computed and then warned about.
      if (!perUnit && !(v >= 0 && vpp > 0)) break;
      // For example 34.64 MVA at 20 kV asks for about 1000 A.
      const float i1 = vpp == 0 ? kNoQuotient : v / (kFeederSqrt3 * vpp);
      D(fd::I1) = i1;  // the current asked for, also when it cannot be reached
      ReportSolve(SolveZeroSequence(i1, vpp, V(fv::R1), V(fv::X1), V(fv::Rg), V(fv::Xg), D(fd::X0R0)));
      Refresh(Quantity::I1);
      Refresh(Quantity::PhiI1);
      if (perUnit && !(v >= 0 && vpp > 0)) ShowWarning("Power or voltage not correct");
      break;
    }
    case Quantity::X0R0:
      if (v < 0 || vpp <= 0) {
        ShowWarning("X/R or voltage not correct");
        break;
      }
      // The entry is passed directly, as the derived record still holds the former ratio.
      ReportSolve(SolveZeroSequence(D(fd::I1), vpp, V(fv::R1), V(fv::X1), V(fv::Rg), V(fv::Xg), v));
      Refresh(Quantity::I1);
      Refresh(Quantity::PhiI1);
      D(fd::X0R0) = v;
      break;
    case Quantity::Zg:
      if (v < 0) {
        ShowWarning("Negative earthing impedance");
        break;
      }
      EarthingEdited(v, D(fd::PhiZg));
      D(fd::Zg) = v;
      break;
    case Quantity::PhiZg:
      EarthingEdited(D(fd::Zg), v);
      D(fd::PhiZg) = v;
      break;
    default:
      break;
  }
}

// --- Ratios page ----------------------------------------------------------------------------------

void FeederWindow::EditRatioPage(FeederGrid grid, int row, float value, std::string_view text) {
  // On this page the three-phase current and the ratios are the inputs: Z1 follows from current
  // and X1/R1, then Z2 and Z0 follow from Z1. The earth-fault current is not held, unlike on the
  // Power page.
  const Quantity q = QuantityOf(grid, row);
  const bool perUnit = IsPerUnitGrid(grid);
  // The three-phase power is taken only when positive from the per-unit grid, and shown in
  // per unit only when positive.
  if (q == Quantity::S3 && !(value > 0) && perUnit) return;
  const float v = q == Quantity::S3 && !(value > 0) ? value : ToOhms(grid, row, value, text);
  const float vpp = V(fv::Vpp);
  const float i3 = D(fd::I3);
  // Uses the stored voltage, so the Vpp case, where the voltage itself changes, works out its own
  // magnitude.
  const auto magnitudeFromCurrent = [&](float current) {
    return current == 0 ? kNoQuotient : vpp / (kFeederSqrt3 * current);
  };
  switch (q) {
    case Quantity::Vpp:
      if (v <= 0) {
        ShowWarning("Voltage < 0");
        break;
      }
      ApplyRatioImpedances(D(fd::X1R1), i3 == 0 ? kNoQuotient : v / (kFeederSqrt3 * i3));
      V(fv::Vpp) = v;
      Refresh(Quantity::S3);
      if (i3 > 0)
        ClearWarnings();
      else
        ShowWarning("Three phase fault current < 0");
      break;
    case Quantity::Phi:
      V(fv::Phi) = v;
      break;
    case Quantity::I3:
      ApplyRatioImpedances(D(fd::X1R1), magnitudeFromCurrent(v));
      Refresh(Quantity::S3);
      D(fd::I3) = v;
      if (vpp > 0)
        ClearWarnings();
      else
        ShowWarning("voltage < 0");
      if (v > 0)
        ClearWarnings();
      else
        ShowWarning("Current not positive");
      break;
    case Quantity::X1R1:
      if (vpp <= 0 || v < 0) {
        ShowWarning("X/R or voltage not correct");
        break;
      }
      ApplyRatioImpedances(v, magnitudeFromCurrent(i3));
      D(fd::X1R1) = v;
      // Refreshes the inverse form, so that both ratios describe the same Z1.
      Refresh(Quantity::R1X1);
      if (i3 > 0)
        ClearWarnings();
      else
        ShowWarning("Three phase fault current < 0");
      break;
    case Quantity::Z2Z1: {
      const float c = D(fd::X1R1);
      // Z2 keeps the X/R of Z1: with Z1 of 5 ohms, X1/R1 of 0.75 and an entry of 0.8, R2 is 3.2
      // and X2 is 2.4.
      V(fv::R2) = v * MagnitudeOf(values_, fv::R1) / std::sqrt(c * c + 1);
      V(fv::X2) = c * V(fv::R2);
      D(fd::Z2Z1) = v;
      if (v >= 0)
        ClearWarnings();
      else
        ShowWarning("Z2/Z1 < 0");
      break;
    }
    case Quantity::X0X1:
      // X0 is set first, as R0 is derived from it through the kept R0/X0.
      V(fv::X0) = v * V(fv::X1);
      V(fv::R0) = D(fd::R0X0) * V(fv::X0);
      zeroUnsolved_ = false;
      D(fd::X0X1) = v;
      if (v >= 0)
        ClearWarnings();
      else
        ShowWarning("X0/X1 not correct");
      break;
    case Quantity::R0X0:
      // X0 stays and R0 alone moves.
      V(fv::R0) = v * V(fv::X0);
      D(fd::R0X0) = v;
      if (v >= 0)
        ClearWarnings();
      else
        ShowWarning("R0/X0 not correct");
      break;
    case Quantity::Rg:
    case Quantity::Xg:
      V(q == Quantity::Rg ? fv::Rg : fv::Xg) = v;
      Refresh(Quantity::Zg);
      Refresh(Quantity::PhiZg);
      break;
    case Quantity::S3:
      if (v <= 0) {
        ShowWarning("Power not positive");
        break;
      }
      ApplyRatioImpedances(D(fd::X1R1), vpp * vpp / v);
      // The refresh also stores the current, from which later voltage and ratio edits on this page
      // start.
      Refresh(Quantity::I3);
      Refresh(Quantity::PhiI3);
      D(fd::S3) = v;
      if (vpp > 0)
        ClearWarnings();
      else
        ShowWarning("Voltage not positive");
      break;
    case Quantity::R1X1:
      if (v < 0) {
        ShowWarning("Negative R/X");
        break;
      }
      if (vpp <= 0) {
        ShowWarning("Voltage not positive");
        break;
      }
      // The rule wants X/R, so 0.1 is passed as 10, and 0 as 1e6, which makes Z1 almost purely
      // reactive.
      ApplyRatioImpedances(v == 0 ? kNoQuotient : 1 / v, magnitudeFromCurrent(i3));
      D(fd::R1X1) = v;
      Refresh(Quantity::X1R1);
      if (i3 > 0)
        ClearWarnings();
      else
        ShowWarning("Current not positive");
      break;
    case Quantity::Zg:
    case Quantity::PhiZg: {
      const float magnitude = q == Quantity::Zg ? v : D(fd::Zg);
      const float angle = q == Quantity::PhiZg ? v : D(fd::PhiZg);
      EarthingEdited(magnitude, angle);
      D(q == Quantity::Zg ? fd::Zg : fd::PhiZg) = v;
      if (q == Quantity::Zg && v < 0)
        ShowWarning("Negative earthing impedance");
      else
        ClearWarnings();
      break;
    }
    default:
      break;
  }
}

}  // namespace netprot
