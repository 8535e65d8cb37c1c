/*
 * Runs three phasor windows, for current transformers, transformers, and buses with voltmeters, on
 * one shared core that owns a phase table and a sequence table. A click on the diagram is routed
 * by type name to one window, which computes the values and, while its button is down, fills the
 * same slot in both tables. The sequence table is handed empty values throughout and has the phase
 * table as its partner, so the phase table has to be written first. Diagram events refresh, shrink
 * or empty the tables, and table changes come back as redraw requests.
 */
#include "reports/phasor_windows.h"

#include <utility>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/measurement.h"
#include "model/kinds/transformers.h"
#include "reports/phasor_values.h"

namespace netprot {

namespace {

constexpr std::string_view kWindingTags[] = {kPrimaryTag, kSecondaryTag, kTertiaryTag};

constexpr PictureFilter kPhasorFilters[] = {{PictureFileFormat::Bitmap, "bitmaps"},
                                            {PictureFileFormat::Jpeg, "Jpeg file"},
                                            {PictureFileFormat::Svg, "Windows metafile"}};

// The sequence title of the "I2, I0" and "3*I2, 3*I0" options.
std::string MultipliedSequenceTitle(bool noMult) {
  return noMult ? "Current Sequence components (I1, I2, I0)" : "Current Sequence components (I1, 3I2, 3I0)";
}

// The count decides how many slots one click asks for; any name but these two counts as two
// windings.
int WindingsOf(const TComp& transformer) {
  const std::string& name = transformer.GetName();
  return name == kThreeWindingTransformer || name == kAutotrafo ? 3 : 2;
}

}  // namespace

// --- frame -------------------------------------------------------------------------------

std::span<const PictureFilter> PhasorExportFilters(std::uint8_t viewMode) {
  // View mode 2, both pictures, offers only the first two formats, so the order of the filter
  // table matters.
  return std::span(kPhasorFilters).first(viewMode == 2 ? 2 : 3);
}

PhasorWindowCore::PhasorWindowCore(TCompSet& diagram, std::string unit, std::string clickHint, std::string button,
                                   std::array<float, 2> smallestScales)
    : phase(unit),
      sequence(unit),
      diagram_(diagram),
      smallestScales_(smallestScales),
      clickHint_(std::move(clickHint)),
      button_(std::move(button)) {
  phase.SetDiagram(&diagram);
  sequence.SetDiagram(&diagram);
  phase.SetPartner(&sequence);
  sequence.SetPartner(&phase);
  // A component that leaves the table loses its phasor mark.
  phase.componentLeft = [](CompHandle c) {
    if (c != nullptr) c->SetPWR(false);
  };
  // This callback and the subscriptions below capture this, so the object must stay at its address
  // for as long as they can be called.
  const auto draw = [this] { Redraw(); };
  phase.changed = draw;
  sequence.changed = draw;
  DiagramEvents& events = diagram.Events();
  removed_ = events.componentRemoved.Subscribe([this](const TComp& c) { Forget(c); });
  freed_ = events.componentsFreed.Subscribe([this] { RemoveAll(); });
  results_ = events.results.Subscribe([this](ResultEvent e, TComp*) {
    // Other result events leave the tables as they are.
    if (e == ResultEvent::PhasorsChanged) Refresh();
  });
  cleared_ = events.resultsCleared.Subscribe([this] { RemoveAll(); });
}

void PhasorWindowCore::Forget(const TComp& component) {
  // The tables look components up by handle, which is made from a non-const pointer, hence the
  // cast.
  const CompHandle handle = const_cast<TComp*>(&component);
  phase.ForgetComponent(handle);
  sequence.ForgetComponent(handle);
}

// Hiding also releases the button, so after the results are cleared clicks add nothing until it is
// pressed again.
void PhasorWindowCore::RemoveAll() {
  phase.RemoveAllPhasors();
  sequence.RemoveAllPhasors();
  Hide();
}

void PhasorWindowCore::Show() {
  visible_ = true;
  if (visibilityChanged) visibilityChanged(true);
}

// The button is released even when the window was already hidden, but visibilityChanged(false)
// goes out only on a real change. Show, in contrast, reports on each call.
void PhasorWindowCore::Hide() {
  const bool was = visible_;
  visible_ = false;
  buttonDown = false;
  if (was && visibilityChanged) visibilityChanged(false);
}

// Releasing the button leaves the window open. The redraw is needed both ways because the hint for
// an empty table depends on the button.
void PhasorWindowCore::SetButtonDown(bool down) {
  buttonDown = down;
  if (down) Show();
  Redraw();
}

void PhasorWindowCore::Redraw() {
  if (redraw) redraw();
}

// Returns the window height that suits the new view. Both tables get the mode, since each keeps
// its own copy. A single picture of 400 with a readout of 20 needs 400 + 20 + 48 = 468.
int PhasorWindowCore::ChooseView(std::uint8_t mode, const PhasorWindowHeights& now) {
  const std::uint8_t was = phase.viewMode;
  phase.viewMode = sequence.viewMode = mode;
  if (mode != 2) {
    const std::size_t shown = mode == 1 ? 1 : 0;
    return now.pictures[shown] + now.readouts[shown] + 48;
  }
  // Choosing the double view again keeps the present height; otherwise each repeat would double
  // it.
  if (was == 2) return now.window;
  const int reference = bothOnScreen_ ? now.screen - 32 : now.mainWindow;
  // With a reference of 1048, a window of 500 grows to 2 * 500 - 44 = 956, while one of 600 would
  // double to 1200 and is held at 1048.
  return 2 * now.window < reference ? 2 * now.window - 44 : reference;
}

// Only the user's offset changes here, and it is relative to the automatic step, so Reset returns
// to the automatic scale. The limit for a decrease is compared with the scale last applied, and
// each picture has its own limit.
void PhasorWindowCore::PressScaleButton(int picture, PhasorScaleButton button) {
  TPhasorGrid& grid = picture == 0 ? phase : sequence;
  switch (button) {
    case PhasorScaleButton::Reset:
      grid.scaleOffset = 0;
      break;
    case PhasorScaleButton::Increase:
      ++grid.scaleOffset;
      break;
    case PhasorScaleButton::Decrease:
      // The outer circle drawn last must stay readable.
      if (grid.Scale() > smallestScales_[picture == 0 ? 0 : 1]) --grid.scaleOffset;
      break;
  }
  Redraw();
}

void PhasorWindowCore::SetTitles(std::string phaseTitle, std::string sequenceTitle) {
  titles_ = {std::move(phaseTitle), std::move(sequenceTitle)};
  Redraw();
}

void PhasorWindowCore::SetSequenceTitle(std::string title) {
  titles_[1] = std::move(title);
  Redraw();
}

// The hint goes through three stages while the table is empty: press the button, then the first
// hint, then the click hint once the pointer has crossed the picture. A filled table gives an
// empty text.
std::string PhasorWindowCore::EmptyTableHint() const {
  if (phase.NoOfItems() > 0) return {};
  if (!buttonDown) return " Press \"" + button_ + "\" on the main window first";
  return pointerPassed_ ? clickHint_ : firstHint_;
}

// The flag is set before the hint is built, so with the button down the first pass already returns
// the click hint.
std::string PhasorWindowCore::PointerOverPhasePicture() {
  if (phase.NoOfItems() == 0) pointerPassed_ = true;
  return EmptyTableHint();
}

// Takes a header row, 4 * (slot - 1). The same row serves both tables because slots are added and
// removed in pairs.
void PhasorWindowCore::DeleteSlot(int headerRow) {
  phase.DeleteCTphasor(headerRow);
  sequence.DeleteCTphasor(headerRow);
}

// Remembers the table and row for ToggleShown and ChooseColour, which take no cell of their own
// and so must follow a selection. Row 4 is the header of slot 2 and offers the delete button; row
// 5 is its first phasor row and offers the box or the colour panel.
PhasorCellSelection PhasorWindowCore::SelectCell(TPhasorGrid& grid, int col, int row) {
  active_ = &grid;
  selectedRow_ = row;
  selectedHeader_ = row;
  const bool phasorRow = row % 4 != 0;
  if (col == 1) {
    if (phasorRow) return {PhasorCellControl::ShowBox, grid.Cell(1, row) != "0"};
    return {PhasorCellControl::DeleteButton, false};
  }
  if (col == 0 && phasorRow) return {PhasorCellControl::ColourPanel, false};
  return {};
}

// Only "0" counts as hidden, the same test SelectCell uses for the box, so the two stay in
// agreement.
void PhasorWindowCore::ToggleShown() { active_->SetShown(selectedRow_, active_->Cell(1, selectedRow_) == "0"); }

void PhasorWindowCore::ChooseColour(int number) {
  // Numbers outside 1 to 16 are ignored and the old colour stays.
  if (number >= 1 && number <= 16) active_->SetColour(selectedRow_, number);
}

bool PhasorWindowCore::AddSlot(TComp& component, PhasorKind phaseKind, std::string_view tag,
                               const PhasorValues& values) {
  // Called before the slot is tried, so it also runs when the phase table refuses the component.
  if (filled) filled();
  const std::string& label = component.GetLabel().Caption();
  // A refusal must end here: a slot added to the sequence table alone would put the two tables out
  // of step.
  if (!phase.ShowPhasors(&component, phaseKind, tag, label, values)) return false;
  const PhasorKind sequenceKind =
      phaseKind == PhasorKind::Voltages ? PhasorKind::SequenceVoltages : PhasorKind::SequenceCurrents;
  sequence.ShowPhasors(&component, sequenceKind, tag, label, {});
  return true;
}

// --- current transformers ----------------------------------------------------------------

CurrentPhasorWindow::CurrentPhasorWindow(TCompSet& diagram)
    : PhasorWindowCore(diagram, "A", " Click a current transformer", "Show phasors of current transformers",
                       {0.2f, 0.1f}) {
  MeasureBothViewOnScreen();
  SetTitles("Current phase components", "Current sequence components");
  // The table keeps a pointer to the member and reads the check mark through it, so SetNoMult has
  // to store the new value before it updates the identifiers.
  sequence.SetSequenceOption(&noMult_);
  // The currents of the time point on show.
  time_ = diagram.Events().displayTimeChanged.Subscribe([this] { Refresh(); });
}

PhasorValues CurrentPhasorWindow::Values(const TComp& ct) const {
  const PhasorValues primary = CTPhasorsAtTime(&ct);
  return secondary_ ? CTSecondaryPhasors(ct, primary) : primary;
}

void CurrentPhasorWindow::CurrTrafoMouseDw(TComp& ct) {
  // The component is marked only when it really got a slot.
  if (buttonDown && AddSlot(ct, PhasorKind::PhaseCurrents, "", Values(ct))) ct.SetPWR(true);
  // Sent on each click, with the button up as well, and in primary amperes even when the table
  // shows secondary ones.
  if (sendCurrents) sendCurrents(CTPhasorsAtTime(&ct));
}

void CurrentPhasorWindow::RemoveCTphasor(TComp& ct) {
  const TPhasorGrid::Presence there = phase.isThere(&ct);
  // Row 0 is the header of slot 1, so the row alone cannot say that the transformer is absent.
  if (!there.present) return;
  DeleteSlot(there.row);
}

// Rewrites the phase slots one by one, then makes a single call for the sequence table with slot
// 0, which lies outside the slot range 1 to 6. The order matters because that call carries no
// values.
void CurrentPhasorWindow::Refresh() {
  if (phase.NoOfItems() <= 0) return;
  for (int i = 1; i <= phase.NoOfItems(); ++i)
    if (const TComp* ct = phase.GetIp(i)) phase.UpdatePhasors(PhasorKind::PhaseCurrents, Values(*ct), i);
  sequence.UpdatePhasors(PhasorKind::SequenceCurrents, {}, 0);
}

void CurrentPhasorWindow::SetNoMult(bool checked) {
  noMult_ = checked;
  sequence.UpdateSeqIdentifiers();
  sequence.UpdatePhasors(PhasorKind::SequenceCurrents, {}, 0);
  SetSequenceTitle(MultipliedSequenceTitle(checked));
}

void CurrentPhasorWindow::SetSecondary(bool secondary) {
  // Values reads this flag, so it must change before Refresh.
  secondary_ = secondary;
  Refresh();
  if (secondary)
    SetTitles("Phase components, in Amp-sec", "Sequence components, in Amp-sec");
  else
    SetTitles("Current phase components", "Current sequence components");
}

// --- transformers ------------------------------------------------------------------------

ComponentPhasorWindow::ComponentPhasorWindow(TCompSet& diagram)
    : PhasorWindowCore(diagram, "A", "  Click a transformer", "show phasors of transformer currents", {1.5f, 1.5f}) {
  SetFirstHint("  Click a Transformer");
  SetTitles("Current phase components", "Current sequence components");
  sequence.SetSequenceOption(&noMult_);
  sequence.phaseToNeutral = 1;
}

// Also sets phase.phaseToNeutral as a side effect: 0 for currents inside a delta, 1 for terminal
// currents. Callers use the result as an argument of AddSlot or UpdatePhasors, so the flag is in
// place before that slot is written.
PhasorValues ComponentPhasorWindow::TransformerPhasorValues(const TComp& transformer, int winding) {
  const DeltaWinding delta = winding_ ? DeltaWindingOf(transformer, winding) : DeltaWinding{};
  PhasorValues values = delta.delta ? TransformerWindingPhasors(&transformer, delta.multiple)
                                    : TransformerTerminalPhasors(&transformer, winding);
  phase.phaseToNeutral = delta.delta ? 0 : 1;
  if (normalised_) {
    const float f = NormalisingFactor(transformer, winding);
    // Only the even entries, the magnitudes, are scaled; the angles stay.
    for (int j = 0; j < 3; ++j) values[2 * j] *= f;
  }
  return values;
}

void ComponentPhasorWindow::AddTransformerPhasors(TComp& transformer) {
  if (!buttonDown) return;
  const int windings = WindingsOf(transformer);
  // The windings go in as consecutive slots in rising order, and Refresh relies on that to number
  // them. Six slots hold two three-winding or three two-winding transformers.
  for (int k = 1; k <= windings; ++k)
    AddSlot(transformer, PhasorKind::PhaseCurrents, kWindingTags[k - 1], TransformerPhasorValues(transformer, k));
}

void ComponentPhasorWindow::RemoveTransformerPhasors(const TComp& transformer) {
  const CompHandle handle = const_cast<TComp*>(&transformer);
  // Counting down keeps the slots still to be visited in place when a deletion closes the gap.
  // With the transformer in slots 2 and 3, rows 8 and then 4 go; counting up, the old slot 3 would
  // move to 2 and be missed.
  for (int k = TPhasorGrid::kMaxSlots; k >= 1; --k) {
    if (phase.GetCompPointer(k) != handle) continue;
    phase.DeleteCTphasor(4 * (k - 1));
    sequence.DeleteCTphasor(4 * (k - 1));
  }
}

// Removes all windings of the transformer, not just the chosen slot, because Refresh would number
// the remaining ones wrongly. Row 4 gives slot 4 / 4 + 1 = 2.
void ComponentPhasorWindow::DeleteSlot(int headerRow) {
  const CompHandle component = phase.GetIp(headerRow / 4 + 1);
  if (component != nullptr) RemoveTransformerPhasors(*component);
}

void ComponentPhasorWindow::Refresh() {
  if (phase.NoOfItems() <= 0) return;
  int winding = 0;
  CompHandle previous = nullptr;
  for (int i = 1; i <= phase.NoOfItems(); ++i) {
    const CompHandle t = phase.GetIp(i);
    // The winding number is not stored but counted along neighbouring slots of one component: T1,
    // T1, T2, T2, T2 gives 1, 2, 1, 2, 3.
    winding = t == previous ? winding + 1 : 1;
    previous = t;
    if (t != nullptr) phase.UpdatePhasors(PhasorKind::PhaseCurrents, TransformerPhasorValues(*t, winding), i);
  }
  sequence.UpdatePhasors(PhasorKind::SequenceCurrents, {}, 0);
}

void ComponentPhasorWindow::SetWindingCurrents(bool down) {
  winding_ = down;
  if (down) {
    phase.WindingCurrentID();
  } else {
    phase.PhaseNeutralID();
  }
  Refresh();
}

// Refresh reads the values from the results again instead of rescaling the table, so repeated
// switching does not multiply the factor up.
void ComponentPhasorWindow::SetNormalised(bool down) {
  normalised_ = down;
  Refresh();
}

void ComponentPhasorWindow::SetNoMult(bool checked) {
  noMult_ = checked;
  sequence.UpdateSeqIdentifiers();
  sequence.UpdatePhasors(PhasorKind::SequenceCurrents, {}, 0);
  SetSequenceTitle(MultipliedSequenceTitle(checked));
}

void ComponentPhasorWindow::SetShowLabels(bool shown) {
  phase.showLabels = shown ? 1 : 0;
  sequence.showLabels = phase.showLabels;
  Redraw();
}

// --- buses -------------------------------------------------------------------------------

VoltagePhasorWindow::VoltagePhasorWindow(TCompSet& diagram)
    : PhasorWindowCore(diagram, "V", "  Click a Bus", "Show voltage phasors of buses", {1.5f, 1.5f}) {
  // The phase title as the window first shows it, before an option is chosen.
  SetTitles("'\xD8 - n Voltage phase components", "\xD8 - n  Voltage sequence components");
  // Only the solved network itself has voltages: after inception the window goes.
  time_ = diagram.Events().displayTimeChanged.Subscribe([this] {
    // The slots stay in the tables; only the window closes and its button is released.
    if (diagram_.Calculation().displayTime > 0.0f) Hide();
  });
}

void VoltagePhasorWindow::AddBusPhasors(TComp& bus) {
  // The values follow the line or phase voltage choice in force at the click.
  if (buttonDown && AddSlot(bus, PhasorKind::Voltages, "", BusVoltagePhasors(&bus, phase.PhasePhaseVolt())))
    bus.SetPWR(true);
}

void VoltagePhasorWindow::RemoveBusphasor(TComp& bus) {
  const TPhasorGrid::Presence there = phase.isThere(&bus);
  if (there.present) DeleteSlot(there.row);
}

void VoltagePhasorWindow::Refresh() {
  if (phase.NoOfItems() <= 0) return;
  for (int i = 1; i <= phase.NoOfItems(); ++i)
    if (const TComp* bus = phase.GetIp(i))
      phase.UpdatePhasors(PhasorKind::Voltages, BusVoltagePhasors(bus, phase.PhasePhaseVolt()), i);
  sequence.UpdatePhasors(PhasorKind::SequenceVoltages, {}, 0);
}

// The flag is set first because Refresh asks the phase table for it when it picks line or phase
// voltages. The sequence table gets the same flag, while identifiers are renamed in the phase
// table.
void VoltagePhasorWindow::SetPhasePhase(bool phasePhase) {
  phase.phaseToNeutral = phasePhase ? 0 : 1;
  sequence.phaseToNeutral = phase.phaseToNeutral;
  if (phasePhase) {
    phase.PhasePhaseID();
  } else {
    phase.PhaseNeutralID();
  }
  Refresh();
  const std::string form = phasePhase ? "\xD8 - \xD8" : "\xD8 - n";
  SetTitles(form + "  Voltage phase components", form + "  Voltage sequence components");
}

// --- the set -----------------------------------------------------------------------------

PhasorWindowSet::PhasorWindowSet(TCompSet& diagram) : currents(diagram), components(diagram), voltages(diagram) {
  clicked_ = diagram.Events().componentClicked.Subscribe([this](TComp& c) { Clicked(c); });
  deleting_ = diagram.Events().componentDeleting.Subscribe([this](TComp& c) { Deleting(c); });
}

namespace {

bool IsBusOrVoltmeter(const std::string& t) { return t == kBus || t == kVoltmeter; }

}  // namespace

// Types that match none of the three groups are ignored.
void PhasorWindowSet::Clicked(TComp& c) {
  const std::string& t = c.GetName();
  if (t == kCurrentTransformer || t == kSummingCurrentTransformer)
    currents.CurrTrafoMouseDw(c);
  else if (IsTransformer(t) || t == kIdealYDTransformer || t == kAutotrafo)
    components.AddTransformerPhasors(c);
  else if (IsBusOrVoltmeter(t))
    voltages.AddBusPhasors(c);
}

// A deleted transformer of the four two-winding connections leaves the component window;
// a deleted bus or voltmeter the voltage window.
void PhasorWindowSet::Deleting(TComp& c) {
  // Components of other types are dropped through Forget when the diagram reports
  // componentRemoved.
  const std::string& t = c.GetName();
  if (IsTransformer(t) && !IsThreeWindingTransformer(t))
    components.RemoveTransformerPhasors(c);
  else if (IsBusOrVoltmeter(t))
    voltages.RemoveBusphasor(c);
}

}  // namespace netprot
