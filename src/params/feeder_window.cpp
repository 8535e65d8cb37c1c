/*
 * Runs a feeder's parameter window: component events bind a feeder, Fill copies its parameters
 * into values_ and derives the polar and per-unit texts, and Store writes values_ back when the
 * window is left. A typed cell goes from EditCell through WorkCell to the rules of its page, which
 * change values_ in ohms and then refresh the related grids. values_ is the reference and the
 * grids are text drawn from it, so a page is redrawn when it comes to the front. Entries that
 * can't be read collect in problems_ and stop Store, while a warning lets the window go without
 * storing.
 */
#include "params/feeder_window.h"

#include <cmath>
#include <optional>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/sources.h"
#include "model/ports/message_button.h"
#include "model/text/number_text.h"
#include "params/family_procedures.h"

namespace netprot {

namespace {

// clang-format off
const std::vector<std::string> kOhmRectLabels = {"Vpp", "\xD8(\xB0)", "R1", "X1", "R0", "X0", "R2", "X2", "Rg", "Xg"};
// The literals are split after \xD8 because a hex escape takes in every hex digit that follows:
// joined to the next character, "\xD8" "1" would be read as the single escape \xD81, too large for
// a char.
const std::vector<std::string> kOhmPolarLabels = {"|Z1|", "\xD8" "1(\xB0)", "|Z0|", "\xD8" "0(\xB0)",
                                                  "|Z2|", "\xD8" "2(\xB0)", "|Zg|", "\xD8" "g(\xB0)"};
const std::vector<std::string> kCurrentLabels = {"Vpp", "\xD8(\xB0)", "I3ph", "\xD8" "3ph", "I1ph", "\xD8" "1ph", "Rg", "Xg"};
const std::vector<std::string> kPowerLabels = {"S3ph", "X1/R1", "S1ph", "X0/R0", "|Zg|", "\xD8" "g(\xB0)"};
const std::vector<std::string> kRatioLabels = {"Vpp", "\xD8(\xB0)", "I3ph", "X1/R1", "Z2/Z1", "X0/X1", "R0/X0", "Rg", "Xg"};
// The "---" labels keep rows 2 to 4 in place, so that |Zg| and its angle stay in rows 5 and 6; the
// constructor puts the same dashes in the value column.
const std::vector<std::string> kRatioPowLabels = {"S3ph", "R1/X1", "---", "---", "---", "|Zg|", "\xD8" "g(\xB0)"};
// clang-format on

const std::vector<std::string>& LabelsOf(FeederGrid grid) {
  // A grid in ohms and its per-unit twin share one label list, so both have the same rows and a
  // row number means the same quantity in either.
  switch (grid) {
    case FeederGrid::OhmRect:
    case FeederGrid::PuRect:
      return kOhmRectLabels;
    case FeederGrid::OhmPolar:
    case FeederGrid::PuPolar:
      return kOhmPolarLabels;
    case FeederGrid::Current:
    case FeederGrid::PuCurrent:
      return kCurrentLabels;
    case FeederGrid::Power:
    case FeederGrid::PuPower:
      return kPowerLabels;
    case FeederGrid::Ratio:
    case FeederGrid::PuRatio:
      return kRatioLabels;
    case FeederGrid::RatioPow:
    case FeederGrid::PuRatioPow:
      return kRatioPowLabels;
  }
  // Reached only by a value outside the enumerators, which a cast from int could produce.
  return kOhmRectLabels;
}

// The key under which problems_ and cellRun_ know a cell. Its middle part is the grid number,
// which is also what Yellow asks problems_ about.
InputCell CellOf(FeederGrid grid, int row) { return {InputSheet::FeederGrids, static_cast<int>(grid), row}; }

}  // namespace

// Relies on the enumerators standing in blocks of four in page order: PuPower is 7, and 7 / 4 = 1
// gives Power. A new grid or another order breaks this without a compile error.
FeederPage PageOf(FeederGrid grid) { return static_cast<FeederPage>(static_cast<int>(grid) / 4); }

// Within each block of four the ohm grids come first: Power is 5, 5 % 4 = 1, not per unit;
// PuCurrent is 6, 6 % 4 = 2, per unit.
bool IsPerUnitGrid(FeederGrid grid) { return static_cast<int>(grid) % 4 >= 2; }

FeederWindow::FeederWindow(TCompSet& diagram) : diagram_(diagram) {
  for (int g = 0; g < kFeederGrids; ++g) {
    const std::vector<std::string>& labels = LabelsOf(static_cast<FeederGrid>(g));
    // Labels and values get the same length here. Rows counts the labels only, and Put and Value
    // index the values by that count, so the two must stay equal.
    grids_[static_cast<std::size_t>(g)] = {labels, std::vector<std::string>(labels.size())};
  }
  // Must follow the loop above: on a grid without rows Put would drop the dashes.
  for (int row = 2; row <= 4; ++row) Put(FeederGrid::RatioPow, row, "---");
  for (int row = 2; row <= 4; ++row) Put(FeederGrid::PuRatioPow, row, "---");
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) {
    // A deletion has usually been handled by FeederRemoved already, which empties feeder_, so this
    // then finds no match. It still catches a feeder that leaves the diagram in another way.
    if (feeder_.Of(&c)) LetGo(c);
    if (previous_.Of(&c)) previous_ = {};
  });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] {
    // The components are gone, so nothing is stored: the keys and the input are only dropped.
    previous_ = {};
    Forget();
  });
  DiagramEvents& events = diagram_.Events();
  started_ = events.componentStarted.Subscribe([this](TComp& c) {
    if (c.GetName() == kFeeder) FeederCreated(c);
  });
  clicked_ = events.componentClicked.Subscribe([this](TComp& c) {
    if (c.GetName() == kFeeder) FeederClicked(c);
  });
  deleting_ = events.componentDeleting.Subscribe([this](TComp& c) {
    if (c.GetName() == kFeeder) FeederRemoved(c);
  });
  // What the window held for the feeder is dropped, not stored over its new values.
  valuesReplaced_ = events.componentValuesReplaced.Subscribe([this](TComp& c) {
    if (!feeder_.Of(&c)) return;
    Fill(c);
    Notify();
  });
}

FeederWindow::~FeederWindow() = default;

void FeederWindow::FeederCreated(TComp& feeder) {
  if (!PlacedFromPalette(feeder)) return;
  // An open window is settled first; if it keeps its input, the new feeder is neither shown nor
  // bound.
  if (Visible() && !Leave()) return;
  // Fill comes before Bind because Fill resets edited_, while Bind may set it. In the other order
  // a second click on a feeder could never make a page editable.
  Fill(feeder);
  Bind(feeder);
  if (ParamWindowBoxTicked(feeder, ParamWindowGroup::Feeders)) Show();
}

void FeederWindow::FeederClicked(TComp& feeder) {
  // A window that keeps its input (an entry that is no number) is not refilled.
  if (Visible() && !Leave()) return;
  if (ParamWindowBoxTicked(feeder, ParamWindowGroup::Feeders)) {
    Fill(feeder);
    Show();
  }
  Bind(feeder);
}

// A null view selects the built-in one, so view_ is never null and its callers need no test.
void FeederWindow::SetView(FeederWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

void FeederWindow::Notify() { view_->Changed(); }

void FeederWindow::Forget() {
  // previous_ is left alone here; the handlers that must also forget the last clicked feeder clear
  // it themselves.
  feeder_ = {};
  problems_.ClearAll();
  warning_.clear();
  zeroUnsolved_ = false;
  if (shown_) Hide();
  Notify();
}

int FeederWindow::Rows(FeederGrid grid) const { return static_cast<int>(Cells(grid).labels.size()); }

const std::string& FeederWindow::Label(FeederGrid grid, int row) const {
  static const std::string kNone;
  // The empty string is static because a reference is returned; it must outlive the call.
  return row >= 0 && row < Rows(grid) ? Cells(grid).labels[static_cast<std::size_t>(row)] : kNone;
}

const std::string& FeederWindow::Value(FeederGrid grid, int row) const {
  static const std::string kNone;
  return row >= 0 && row < Rows(grid) ? Cells(grid).values[static_cast<std::size_t>(row)] : kNone;
}

void FeederWindow::Put(FeederGrid grid, int row, std::string_view text) {
  if (row >= 0 && row < Rows(grid)) Cells(grid).values[static_cast<std::size_t>(row)] = std::string(text);
}

float FeederWindow::Ib() const {
  const PerUnitBases& b = bases_.Bases();
  // With sbase in MVA and vbase in kV this is the base current in amperes: 100 MVA at 10 kV gives
  // 1000 * 100 / (1.732 * 10), about 5774 A. vbase is the divisor and must not be zero.
  return 1000.0f * b.sbase / (kFeederSqrt3 * b.vbase);
}

// --- filling and binding ------------------------------------------------------------------

void FeederWindow::Fill(TComp& feeder) {
  cellRun_.End();
  feeder_ = ComponentKey(&feeder);
  // Rows follow the window's order, not the feeder's; the table translates, and Store uses the
  // same one on the way back.
  for (int r = 0; r < kFeederValues; ++r) V(r) = feeder.GetPar(kFeederParameterOfRow[static_cast<std::size_t>(r)]);
  problems_.ClearAll();
  FillOhmRect();
  // The order counts from here: the polar pairs set derived_, and the per-unit fill needs both
  // those magnitudes and the bases loaded in between.
  for (int k = 0; k < 4; ++k) FillPolarPair(k);
  bases_.Load(feeder);
  FillOhmPerUnit();
  FillPage(FeederPage::Power);
  FillPage(FeederPage::Ratios);
  warning_.clear();
  zeroUnsolved_ = false;
  // Read-only again until Bind or CheckEditBox names an edited page.
  edited_.reset();
  cancelled_ = false;
  Notify();
}

void FeederWindow::FillOhmRect() {
  for (int r = 0; r < kFeederValues; ++r) Put(FeederGrid::OhmRect, r, FloatToEngText11(V(r), true));
}

// The polar form of impedance pair k (R1 X1, R0 X0, R2 X2, Rg Xg).
void FeederWindow::FillPolarPair(int k) {
  // R and X of a pair lie in neighbouring rows, two rows per pair, so k = 1 starts two rows below
  // R1, at R0. In derived_ and the polar grids the same pair takes rows 2k (magnitude) and 2k + 1
  // (angle).
  const int rRow = 2 * k + fv::R1;
  D(2 * k) = MagnitudeOf(values_, rRow);
  D(2 * k + 1) = AngleOf(values_, rRow);
  Put(FeederGrid::OhmPolar, 2 * k, ShortText(D(2 * k)));
  Put(FeederGrid::OhmPolar, 2 * k + 1, ShortText(D(2 * k + 1)));
}

void FeederWindow::FillOhmPerUnit() {
  const PerUnitBases& b = bases_.Bases();
  // Cleared first, so that cells whose base is missing stay blank and don't show numbers of an
  // earlier base.
  for (FeederGrid g : {FeederGrid::PuRect, FeederGrid::PuPolar})
    for (std::string& v : Cells(g).values) v.clear();
  if (b.vbase > 0) {
    // The voltage needs only vbase, so it is shown even when the impedance base is unusable. 10500
    // V on a base of 10 kV gives 10500 * 0.001 / 10 = 1.05.
    Put(FeederGrid::PuRect, fv::Vpp, FloatToEngText11(V(fv::Vpp) * 0.001f / b.vbase, true));
    Put(FeederGrid::PuRect, fv::Phi, FloatToEngText11(V(fv::Phi), true));
  }
  if (!bases_.Usable()) return;
  for (int r = fv::R1; r < kFeederValues; ++r) Put(FeederGrid::PuRect, r, FloatToEngText11(V(r) / Zb(), true));
  for (int p = 0; p < 8; p += 2) {
    Put(FeederGrid::PuPolar, p, ShortText(D(p) / Zb()));
    // An angle has no base and reads the same in both grids.
    Put(FeederGrid::PuPolar, p + 1, ShortText(D(p + 1)));
  }
}

void FeederWindow::Bind(TComp& feeder) {
  feeder_ = ComponentKey(&feeder);
  caption_ = feeder.GetLabel().Caption();
  // previous_ still names the feeder of the last Bind here, so this must run before it is
  // replaced. A match means a repeated click, and the page on show becomes the edited one.
  if (previous_.Of(&feeder)) edited_ = page_;
  previous_ = ComponentKey(&feeder);
  Notify();
}

void FeederWindow::Show() {
  if (Component() == nullptr) return;
  if (!shown_) {
    shown_ = true;
    view_->SetShown(true);
  }
  Notify();
}

// --- pages --------------------------------------------------------------------------------

void FeederWindow::SetPage(FeederPage page) {
  cellRun_.End();
  page_ = page;
  // Edits refresh the grids of their own page, so the others may be out of date until they are
  // drawn here. edited_ is not touched: a page brought to the front this way can be looked at, but
  // takes input only if it is the edited one.
  if (page == FeederPage::Ohms) {
    FillOhmRect();
    for (int k = 0; k < 4; ++k) FillPolarPair(k);
    FillOhmPerUnit();
  } else {
    FillPage(page);
  }
  Notify();
}

void FeederWindow::CheckEditBox() {
  cellRun_.End();
  if (Component() == nullptr) return;
  edited_ = page_;
  if (page_ == FeederPage::Power) {
    // On this page the negative sequence has no input of its own: ticking the box sets Z2 equal to
    // Z1, replacing the feeder's R2 and X2.
    SecondEqualsFirst();
    FillPage(FeederPage::Power);
  } else if (page_ == FeederPage::Ratios) {
    // Z2 keeps its magnitude and takes the X/R of Z1.
    const float z2 = MagnitudeOf(values_, fv::R2);
    // With R1 = 3, X1 = 4 and |Z2| = 10, k is 1.333, R2 = 10 / 1.667 = 6 and X2 = 8. Without a
    // positive R1 there is no ratio to take, and Z2 becomes pure reactance.
    if (V(fv::R1) > 0) {
      const float k = V(fv::X1) / V(fv::R1);
      V(fv::R2) = z2 / std::sqrt(k * k + 1);
      V(fv::X2) = k * V(fv::R2);
    } else {
      V(fv::R2) = 0;
      V(fv::X2) = z2;
    }
  }
  Notify();
}

void FeederWindow::SecondEqualsFirst() {
  V(fv::R2) = V(fv::R1);
  V(fv::X2) = V(fv::X1);
}

void FeederWindow::SetOhmShown(bool shown) {
  ohmShown_ = shown;
  Notify();
}

void FeederWindow::SetPerUnitShown(bool shown) {
  perUnitShown_ = shown;
  Notify();
}

// --- editing --------------------------------------------------------------------------------

FeederWindow::EditValues FeederWindow::Saved() const {
  // Must cover whatever WorkCell can change, as Restore puts the whole set back; a member added to
  // the editing rules belongs in EditValues too.
  return {values_, derived_, grids_, problems_, warning_, zeroUnsolved_};
}

void FeederWindow::Restore(const EditValues& v) {
  values_ = v.values;
  derived_ = v.derived;
  grids_ = v.grids;
  problems_ = v.problems;
  warning_ = v.warning;
  zeroUnsolved_ = v.zeroUnsolved;
}

void FeederWindow::EditCell(FeederGrid grid, int row, std::string_view text) {
  if (Component() == nullptr || !GridEnabled(grid) || row < 0 || row >= Rows(grid)) return;
  cellRun_.Type(
      CellOf(grid, row), Value(grid, row), text, [this] { return Saved(); },
      [this](const EditValues& v) { Restore(v); }, [&] { WorkCell(grid, row, text); });
  Notify();
}

void FeederWindow::WorkCell(FeederGrid grid, int row, std::string_view text) {
  // The text is put in the grid even if it turns out unreadable, so the user sees what was typed;
  // values_ then keeps its last good number.
  Put(grid, row, text);
  const ParsedLine line = ParseNumbersLine(text, 1, false);
  if (line.count < 1 || line.errorSum != 0) {
    problems_.Mark(CellOf(grid, row), NotANumber(Label(grid, row)));
    return;
  }
  // Cleared before the page's rules run, because PolarEdited may mark this same cell again.
  problems_.Clear(CellOf(grid, row));
  const float v = line.value[0];
  switch (PageOf(grid)) {
    case FeederPage::Ohms:
      EditOhmsPage(grid, row, v, text);
      break;
    case FeederPage::Power:
      EditPowerPage(grid, row, v, text);
      break;
    case FeederPage::Ratios:
      EditRatioPage(grid, row, v, text);
      break;
  }
}

void FeederWindow::EditOhmsPage(FeederGrid grid, int row, float v, std::string_view text) {
  const PerUnitBases& b = bases_.Bases();
  // The user gives the impedances as they are: every warning goes, also that of a zero
  // sequence that could not be solved once R0 or X0 is typed.
  if (grid == FeederGrid::OhmPolar || grid == FeederGrid::PuPolar) {
    // Rows 2 and 3 of the polar grids are |Z0| and its angle; both give 1 when halved.
    if (row / 2 == 1) zeroUnsolved_ = false;
  } else if (row == fv::R0 || row == fv::X0) {
    zeroUnsolved_ = false;
  }
  switch (grid) {
    case FeederGrid::OhmRect:
      V(row) = v;
      if (row == fv::Vpp && b.vbase > 0) Put(FeederGrid::PuRect, row, FloatToEngText11(v * 0.001f / b.vbase, true));
      if (row == fv::Phi) Put(FeederGrid::PuRect, row, text);
      if (row >= fv::R1) ImpedanceToGrids(row);
      break;
    case FeederGrid::PuRect:
      if (row == fv::Phi) {
        V(fv::Phi) = v;
        Put(FeederGrid::OhmRect, fv::Phi, text);
      } else if (row == fv::Vpp) {
        if (b.vbase > 0) {
          V(fv::Vpp) = 1000.0f * b.vbase * v;
          // 1.05 on a base of 10 kV becomes 1000 * 10 * 1.05 = 10500 V.
          Put(FeederGrid::OhmRect, fv::Vpp, ShortText(V(fv::Vpp)));
        } else {
          Put(FeederGrid::OhmRect, fv::Vpp, "");
        }
      } else if (bases_.Usable()) {
        V(row) = v * Zb();
        Put(FeederGrid::OhmRect, row, ShortText(V(row)));
        ImpedanceToGrids(row);
        // ImpedanceToGrids has just rewritten this cell in its own number format; the typed text
        // goes back, so that the entry doesn't change under the user's hands.
        Put(FeederGrid::PuRect, row, text);
      }
      break;
    case FeederGrid::OhmPolar:
      PolarEdited(false, row, v, text);
      break;
    case FeederGrid::PuPolar:
      PolarEdited(true, row, v, text);
      break;
    default:
      break;
  }
  // Comes last, as it depends on zeroUnsolved_, settled above.
  ClearWarnings();
}

// R or X of a pair changed: its polar form and its per-unit values follow.
void FeederWindow::ImpedanceToGrids(int row) {
  // Integer division brings both rows of a pair to the same k: R0 is 2 rows past R1 and X0 is 3,
  // and both give 1.
  const int k = (row - fv::R1) / 2;
  const int rRow = 2 * k + fv::R1;
  D(2 * k) = MagnitudeOf(values_, rRow);
  D(2 * k + 1) = AngleOf(values_, rRow);
  Put(FeederGrid::OhmPolar, 2 * k, ShortText(D(2 * k)));
  Put(FeederGrid::OhmPolar, 2 * k + 1, ShortText(D(2 * k + 1)));
  if (!bases_.Usable()) return;
  Put(FeederGrid::PuRect, row, FloatToEngText11(V(row) / Zb(), true));
  Put(FeederGrid::PuPolar, 2 * k, ShortText(D(2 * k) / Zb()));
  Put(FeederGrid::PuPolar, 2 * k + 1, ShortText(D(2 * k + 1)));
}

void FeederWindow::PolarEdited(bool perUnit, int p, float v, std::string_view text) {
  const FeederGrid grid = perUnit ? FeederGrid::PuPolar : FeederGrid::OhmPolar;
  const FeederGrid other = perUnit ? FeederGrid::OhmPolar : FeederGrid::PuPolar;
  const bool magnitudeEdited = p % 2 == 0;
  // Magnitudes sit in even rows with their angle one below: p = 2 pairs with 3, and p = 3 with 2.
  const int partner = magnitudeEdited ? p + 1 : p - 1;
  const ParsedLine line = ParseNumbersLine(Value(grid, partner), 1, false);
  if (line.count < 1 || line.errorSum != 0) {
    // The typed cell is marked, but the reason names the partner, whose text is the one that
    // doesn't read as a number.
    problems_.Mark(CellOf(grid, p), NotANumber(Label(grid, partner)));
    return;
  }
  if (perUnit && !bases_.Usable()) return;
  const float magnitude = magnitudeEdited ? v : line.value[0];
  const float angle = Radians(magnitudeEdited ? line.value[0] : v);
  const float scale = perUnit ? Zb() : 1.0f;
  const int k = p / 2;
  const int rRow = 2 * k + fv::R1;
  // A magnitude of 5 at 53.13 degrees gives R = 3 and X = 4; typed per unit with Zb = 2 ohms, it
  // gives 6 and 8.
  V(rRow) = magnitude * std::cos(angle) * scale;
  V(rRow + 1) = magnitude * std::sin(angle) * scale;
  Put(FeederGrid::OhmRect, rRow, ShortText(V(rRow)));
  Put(FeederGrid::OhmRect, rRow + 1, ShortText(V(rRow + 1)));
  // derived_ holds magnitudes in ohms, so a per-unit entry is scaled; an angle is stored as typed.
  D(p) = magnitudeEdited ? v * scale : v;
  if (bases_.Usable()) {
    Put(FeederGrid::PuRect, rRow, ShortText(V(rRow) / Zb()));
    Put(FeederGrid::PuRect, rRow + 1, ShortText(V(rRow + 1) / Zb()));
  }
  if (!magnitudeEdited)
    Put(other, p, text);
  else if (perUnit)
    Put(other, p, ShortText(v * Zb()));
  else if (bases_.Usable())
    Put(other, p, ShortText(v / Zb()));
}

// --- bases -----------------------------------------------------------------------------------

void FeederWindow::EditBase(BaseEdits::Edit edit, std::string_view text, int keyCode) {
  cellRun_.End();
  if (BaseEdits::KeyActs(keyCode, text)) diagram_.Events().perUnitCalculatorDismissed.Notify();
  // Only the bases change here. The grids wait until the user chooses which side to keep, through
  // one of the next two methods.
  bases_.EditBase(edit, text, keyCode);
  Notify();
}

void FeederWindow::KeepPhysicalValues() {
  cellRun_.End();
  if (!bases_.UpdateChoiceEnabled()) return;
  // values_ stays, and only the per-unit texts are worked out anew.
  FillOhmPerUnit();
  bases_.ChoiceMade();
  Notify();
}

void FeederWindow::KeepPerUnitValues() {
  cellRun_.End();
  if (!bases_.UpdateChoiceEnabled()) return;
  const PerUnitBases& now = bases_.Bases();
  const PerUnitBases& before = bases_.SavedBases();
  if (now.vbase > 0 && before.vbase > 0) {
    // Per-unit voltage stays the same if volts grow with the base: from 10 to 20 kV, 10500 V
    // becomes 21000 V.
    V(fv::Vpp) *= now.vbase / before.vbase;
    Put(FeederGrid::OhmRect, fv::Vpp, FloatToEngText11(V(fv::Vpp), true));
  }
  if (now.vbase > 0 && before.vbase > 0 && now.sbase > 0 && before.sbase > 0) {
    // With Zbase as vbase squared over sbase, going from 10 to 20 kV at 100 MVA raises it from 1
    // to 4 ohms, so R and X are multiplied by 4.
    const float factor = now.Zbase() / before.Zbase();
    for (int r = fv::R1; r < kFeederValues; ++r) {
      V(r) *= factor;
      Put(FeederGrid::OhmRect, r, FloatToEngText11(V(r), true));
    }
    for (int k = 0; k < 4; ++k) {
      // Only magnitudes are renewed: R and X grew by the same positive factor, which leaves the
      // angle as it was.
      D(2 * k) = MagnitudeOf(values_, 2 * k + fv::R1);
      Put(FeederGrid::OhmPolar, 2 * k, ShortText(D(2 * k)));
    }
  }
  bases_.ChoiceMade();
  Notify();
}

void FeederWindow::CancelBaseChange() {
  cellRun_.End();
  bases_.CancelChange();
  Notify();
}

// --- help ------------------------------------------------------------------------------------

void FeederWindow::Hint(FeederPage page) {
  if (help_ == page)
    help_.reset();
  else
    help_ = page;
  Notify();
}

bool FeederWindow::InHelpCloseCorner(int x, int y) {
  // The "( X )" mark on the memo's first line.
  constexpr int kCornerWidth = 32;
  constexpr int kCornerHeight = 20;
  // The edges count as inside: (32, 20) closes the memo, (33, 20) doesn't.
  return x >= 0 && y >= 0 && x <= kCornerWidth && y <= kCornerHeight;
}

void FeederWindow::CloseHelp() {
  if (!help_) return;
  help_.reset();
  Notify();
}

// --- warnings and storing --------------------------------------------------------------------

void FeederWindow::ShowWarning(std::string_view text) { warning_ = std::string(text); }

void FeederWindow::ClearWarnings() {
  // Not a plain clear: while the zero sequence is unsolved its warning is set again, and that
  // keeps Store from writing.
  if (zeroUnsolved_)
    warning_ = kCanNotSolveZeroSequence;
  else
    warning_.clear();
}

bool FeederWindow::Store(TComp& c) {
  if (problems_.Any()) {
    refusal_.Show(*messages_, problems_.FirstReason());
    Notify();
    return false;
  }
  refusal_.Withdraw(*messages_);
  // The window said the parameters can not be saved: the feeder keeps its own, and the
  // window goes all the same.
  if (WarningShown()) {
    messages_->Show("Nothing stored, the feeder keeps its parameters: " + warning_);
    return true;
  }
  bool modified = false;
  for (int r = 0; r < kFeederValues; ++r) {
    const int i = kFeederParameterOfRow[static_cast<std::size_t>(r)];
    // Only changed parameters are written, so leaving an untouched window doesn't mark the diagram
    // as modified.
    if (c.GetPar(i) != V(r)) {
      c.PutPar(i, V(r));
      modified = true;
    }
  }
  const PerUnitBases& b = bases_.Bases();
  const TComp::PerUnitBases stored = c.GetVPref();
  if (stored.voltage != b.vbase || stored.power != b.sbase) {
    c.PutVPref(b.vbase, b.sbase);
    modified = true;
  }
  if (modified) diagram_.SetModified(true);
  return true;
}

void FeederWindow::Hide() {
  shown_ = false;
  cancelled_ = false;
  help_.reset();
  view_->SetShown(false);
  // While the program is closing, the editor's panel is left alone.
  if (diagram_.Editing().closing) return;
  editor_->HideParamPanel();
}

bool FeederWindow::Ok() {
  if (TComp* feeder = Component(); feeder != nullptr && !Store(*feeder)) return false;
  Hide();
  Notify();
  return true;
}

void FeederWindow::Cancel() {
  // values_ isn't rolled back; the feeder was never written, and the next Fill reads its
  // parameters again.
  cancelled_ = true;
  problems_.ClearAll();
  refusal_.Withdraw(*messages_);
  warning_.clear();
  zeroUnsolved_ = false;
  Hide();
  Notify();
}

bool FeederWindow::Deactivate() {
  // The per-unit calculator opened from the window is used beside it.
  if (shown_ && diagram_.Editing().perUnitCalculatorShown) return false;
  return Leave();
}

bool FeederWindow::Leave() {
  // True means the caller may go on, not that something was stored: a hidden window, closing, and
  // a pressed copy or cut button all end here without a write.
  if (!shown_ || diagram_.Editing().closing || diagram_.Editing().overCopyCutFlag) return true;
  if (TComp* feeder = Component(); feeder != nullptr && !Store(*feeder)) return false;
  Hide();
  Notify();
  return true;
}

void FeederWindow::FeederRemoved(const TComp& feeder) {
  if (feeder_.Of(&feeder)) {
    LetGo(feeder);
    return;
  }
  // The result is ignored, as the deletion of the other feeder goes on even if this window keeps
  // its input.
  Leave();
}

void FeederWindow::LetGo(const TComp& feeder) {
  // A feeder being deleted is kept for undo: the open window goes into it first, so that
  // the undo brings the feeder back with what was typed.
  if (shown_ && !diagram_.Editing().closing)
    if (TComp* kept = feeder_.KeptForUndo(diagram_); kept == &feeder) Store(*kept);
  // Runs whether or not Store succeeded: an unreadable entry can't hold the window open on a
  // feeder that is leaving.
  Forget();
}

void FeederWindow::DeleteKey() {
  if (Component() != nullptr) PassDeleteKeyToDiagram(diagram_, *editor_);
}

}  // namespace netprot
