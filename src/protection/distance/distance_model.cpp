#include "protection/distance/distance_model.h"

#include <algorithm>
#include <chrono>

#include "model/component/component.h"
#include "model/component/component_text.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "model/types/type_help_note.h"
#include "numeric/rounding.h"
#include "protection/distance/distance_groups.h"
#include "protection/distance/distance_notes.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/distance_text.h"

namespace netprot {

namespace {

// The relay's mode: 2 while its conditions switch its groups, 0 for manual change.
constexpr int kDistanceAutoGroups = 2;
constexpr int kDistanceManualGroups = 0;
// The code the shared number parser gives a text without any digit, the only text in
// which no number is found.
constexpr int kNoDigitErrorCode = 10;
constexpr int kThicknessLastColumn = 4;  // pen widths 0..4

int ThicknessSlot(DistanceKind kind, bool phasePlane) {
  return phasePlane ? SlotsOf(kind).phaseThickness : SlotsOf(kind).groundThickness;
}

int ClockMilliseconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace

TDist::TDist(const TCompSet& diagram, DistanceKind kind, int gridRows)
    : diagram_(diagram), grid_(kind, gridRows), lines_(diagram), relays_(diagram), backups_(diagram) {}

void TDist::Forget(const TComp& component) {
  for (ComponentKey* key : {&active_, &gridRelay_, &thisRel_})
    if (key->Of(&component)) *key = {};
  if (!component.IsBeingDeleted()) relays_.RelayFromList(component);
  lines_.Forget(component);
}

void TDist::ForgetAll() {
  active_ = {};
  gridRelay_ = {};
  thisRel_ = {};
  relays_.ClearRelayList();
  lines_.ClearImpedances();
  labels_ = {};
}

bool TDist::IsGround(std::string_view planeMode) const {
  if (const TComp* first = relays_.First()) return first->IsGroundRel();
  return planeMode == "grnd";
}

// --- grid and relay ------------------------------------------------------------------------

void TDist::FromCompToGrid(TComp& relay) {
  const int n = relay.GetNpar();
  if (grid_.RowCount() < n) return;
  // The warning was about the relay the grid showed; another one shown, it goes.
  if (!warningRelay_.Of(&relay)) HideWarning();
  const std::vector<std::string> names = SplitJoinedTexts(relay.GetStringPar(0));
  std::size_t nextName = 0;
  for (int i = 1; i <= n; ++i) {
    const float value = relay.GetPar(i);
    std::string text;
    if (value != TextParamSentinel)
      text = FloatToText12(value);
    else if (const std::size_t k = nextName++; k < names.size())
      text = names[k];
    grid_.SetText(RowOfSlot(i), std::move(text));
  }
  const int groupSlot = SlotsOf(Kind()).groupIndex;
  int g = RoundHalfEven(relay.GetPar(groupSlot));
  if (!IsDistanceGroup(g)) {
    g = 1;
    relay.PutPar(groupSlot, 1.0f);
    grid_.SetText(RowOfSlot(groupSlot), "1");
  }
  // Taken with its group index made valid, which Cancel keeps.
  backups_.Take(relay);
  ShowGroupCaption(g);
  RefreshButtons();
  gridRelay_ = ComponentKey(&relay);
}

void TDist::ShowParametersEtc(TComp& relay) {
  PutAMcaption(relay.GetAdpar() == kDistanceAutoGroups ? "A" : "M");
  FromCompToGrid(relay);
}

void TDist::RefreshButtons() {
  const int options = grid_.GetOptions(nullptr);
  reverseDown_ = OptionBit(options, kReverseOptionBit);
  zDown_ = OptionBit(options, kZOptionBit);
  MarkChange();
}

void TDist::MarkChange() {
  changeMarker_ = std::to_string(hooks_.milliseconds ? hooks_.milliseconds() : ClockMilliseconds());
}

bool TDist::FromGridToParam() {
  TComp* relay = GridShowsActive();
  return relay != nullptr && StoreGrid(*relay);
}

bool TDist::KeepTypedSettings() {
  TComp* relay = GridShowsActive();
  if (relay == nullptr || !FromGridToParam()) return false;
  // With a fault on show the relay is recalculated as after leaving the window (its box, its
  // zones, its group); without one the window stays, and the relay's group takes them.
  if (IsRelayFaultOperation(diagram_.Calculation().applOp) && hooks_.calculateAndHide)
    hooks_.calculateAndHide(*relay);
  else
    FromGridToParamGroup();
  return true;
}

void TDist::ShowParameterText(int slot, std::string text) {
  const int row = RowOfSlot(slot);
  grid_.SetText(row, std::move(text));
  if (const TComp* relay = GridRelay()) backups_.Follow(*relay, slot);
  gridRowChanged.Notify(row);
}

void TDist::ValuesReplaced(TComp& relay) {
  backups_.TakeAgain(relay);
  ShowParametersEtc(relay);
}

void TDist::GroupsLoaded(const TComp* relay) { backups_.GroupsLoaded(relay, SlotsOf(Kind()).groupIndex); }

bool TDist::StoreGrid(TComp& relay) {
  const int n = relay.GetNpar();
  if (n <= 0 || grid_.RowCount() < n) return false;
  TCompSet* diagram = relay.GetipSet();
  std::string names;
  bool changed = false;
  for (int i = 1; i <= n; ++i) {
    const std::string& text = grid_.Text(RowOfSlot(i));
    if (IsNameRow(Kind(), RowOfSlot(i))) {
      names += WithoutSeparators(text);
      names += ';';
      relay.PutParFromRecord(i, TextParamSentinel);
      continue;
    }
    // A cell that still shows the relay's value keeps it as it is: six digits in the grid
    // are no change of the user's.
    if (text == FloatToText12(relay.GetPar(i))) continue;
    const std::optional<float> value = FirstSingle(text);
    if (!value) {
      hooks_.messages->Show("parameter " + std::to_string(i) + " is not a number," + " error code " +
                            std::to_string(kNoDigitErrorCode));
      if (diagram != nullptr) diagram->Calculation().gridErrorFlag = 1;
      continue;
    }
    if (*value != relay.GetPar(i)) changed = true;
    relay.PutPar(i, *value);
  }
  const bool namesChanged = names != relay.GetStringPar(0);
  relay.PutStringPar(0, names);
  if (changed && diagram != nullptr) diagram->SetModified(true);
  return changed || namesChanged;
}

DeactivateOutcome TDist::FormDeactivate(const GridSender& sender, const DeactivateState& state) {
  DeactivateOutcome outcome;
  if (state.askingToSave || state.cursorInHelpMemo) return outcome;
  outcome.acted = true;
  if (!state.copyMode) {
    // The places offered for a clicked relay wait for the user's answer: the window manager
    // activating another window (the clicked relay's own, opened just now) answers nothing.
    outcome.hideOhmImages = sender.control != DistanceControl::None;
    outcome.hideConditionWindow = !state.toConditionWindow;
  }
  TComp* const active = state.copyMode ? nullptr : GetActRel();
  const bool cancel = sender.control == DistanceControl::Cancel && !state.copyMode;
  // A relay taken before may be gone with no relay active now: it is given back all the same.
  if (cancel) RestoreBackups(active, outcome);
  if (active != nullptr) {
    TComp& relay = *active;
    if (sender.control == DistanceControl::Cancel) {
      if (hooks_.calculateAndHide) hooks_.calculateAndHide(relay);
    } else if (sender.control != DistanceControl::Hint) {
      if (!state.ohmImagesShown) FromGridToParam();
      // Recalculating without fault results would hide the window: its relay's group takes
      // what was typed instead.
      const bool stays = state.toOwnedWindow && sender.control == DistanceControl::None &&
                         !IsRelayFaultOperation(diagram_.Calculation().applOp);
      if (stays)
        FromGridToParamGroup();
      else if (hooks_.calculateAndHide)
        hooks_.calculateAndHide(relay);
      outcome.hideParamPanel = relay.GetWindowAction() != kDistanceApplyAction;
    }
    for (int row : HeadingRows(Kind())) {
      if (state.rowVisible && state.rowVisible(row)) {
        outcome.currentRow = row;
        break;
      }
    }
    if (autoManCaption_ == "A" && GetGroupIndex() != savedGroup_) {
      outcome.groupRestored = ChangeParamGroup(std::to_string(savedGroup_));
      // The relay was evaluated and drawn with the group it left: again with its own.
      if (outcome.groupRestored && hooks_.calculateAndHide) hooks_.calculateAndHide(relay);
    }
  }
  if (cancel) {
    // The recalculation stored the grid into the group shown: the stored groups, too, are
    // given back as they were.
    for (const TComp* relay : backups_.Restore())
      if (relay == GridShowsActive()) ShowParametersEtc(*GridShowsActive());
    backups_.StartWith(GridShowsActive());
  } else if (active != nullptr && sender.control == DistanceControl::Ok) {
    // What was stored so far is what a later Cancel returns to. Apply stores and stays: a
    // Cancel after it still returns to what the window took.
    backups_.StartWith(GridShowsActive());
  }
  if (sender.control != DistanceControl::Apply && sender.control != DistanceControl::Ok) HideWarning();
  outcome.closeWindow = sender.control == DistanceControl::Ok || sender.control == DistanceControl::Cancel;
  return outcome;
}

void TDist::RestoreBackups(TComp* active, DeactivateOutcome& outcome) {
  const std::vector<TComp*> changed = backups_.Restore();
  // The grid and the captions show the active relay's values again before any recalculation
  // stores the grid into its group.
  if (TComp* shown = GridShowsActive()) ShowParametersEtc(*shown);
  outcome.restored = true;
  for (TComp* relay : changed)
    if (relay != active && hooks_.calculateAndHide) hooks_.calculateAndHide(*relay);
}

void TDist::RecordButton(DistanceControl control) {
  TComp* relay = GetActRel();
  if (relay == nullptr) return;
  if (control == DistanceControl::Ok) relay->PutWindowAction(kDistanceOkAction);
  if (control == DistanceControl::Cancel) relay->PutWindowAction(kDistanceCancelAction);
  if (control == DistanceControl::Apply) relay->PutWindowAction(kDistanceApplyAction);
}

// --- options -------------------------------------------------------------------------------

void TDist::SetPolarizedButton() { reverseDown_ = grid_.GetOptionBit(GetActRel(), kReverseOptionBit); }

void TDist::PolarizedButtonClick(bool down) {
  reverseDown_ = down;
  grid_.PutOptionBit(kReverseOptionBit, down);
}

// --- thickness -----------------------------------------------------------------------------

ThicknessDigits TDist::GetAndDecodeThickness(const TComp* relay) const {
  if (relay == nullptr) relay = GetActRel();
  if (relay == nullptr) relay = relays_.First();
  if (relay == nullptr) return {};
  return DecodeThickness(RoundHalfEven(relay->GetPar(ThicknessSlot(Kind(), phasePlane_))));
}

void TDist::EncodeThickness(const ThicknessDigits& digits) {
  const int code = netprot::EncodeThickness(digits);
  const int slot = ThicknessSlot(Kind(), phasePlane_);
  if (TComp* relay = GetActRel()) relay->PutPar(slot, static_cast<float>(code));
  grid_.SetText(RowOfSlot(slot), std::to_string(code));
}

void TDist::ThicknessImageMouseUp(int x, int y) {
  ThicknessDigits digits = GetAndDecodeThickness(nullptr);
  const int row = std::clamp(y / (kThicknessCellHeight + kThicknessCellGap) + 1, 1, static_cast<int>(digits.size()));
  digits[static_cast<std::size_t>(row - 1)] = std::clamp(x / kThicknessCellWidth, 0, kThicknessLastColumn);
  EncodeThickness(digits);
}

// --- parameter groups ----------------------------------------------------------------------

int TDist::GetGroupIndexRow() const { return RowOfSlot(SlotsOf(Kind()).groupIndex); }

int TDist::GetGroupIndex() const {
  const TComp* relay = GetActRel();
  return relay != nullptr ? RoundHalfEven(relay->GetPar(SlotsOf(Kind()).groupIndex)) : 0;
}

void TDist::PutGroupIndex(int g) {
  if (TComp* relay = GetActRel()) relay->PutPar(SlotsOf(Kind()).groupIndex, static_cast<float>(g));
}

int TDist::ParamGroupIndex() const { return GroupOfCaption(groupCaption_); }

void TDist::FromGridToParamGroup() {
  TComp* relay = GridShowsActive();
  if (relay == nullptr) return;
  const int n = relay->GetNpar();
  if (n <= 0 || grid_.RowCount() < n) return;
  std::string group;
  for (int row = 0; row < n; ++row) {
    group += WithoutSeparators(grid_.Text(row));
    group += ';';
  }
  relay->PutStringPar(ParamGroupIndex(), group);
}

void TDist::FromParamGroupToGrid(int g) {
  const TComp* relay = GetActRel();
  if (relay == nullptr || !IsDistanceGroup(g)) return;
  const std::optional<std::vector<std::string>> items = StoredGroupItems(relay->GetStringPar(g));
  if (!items) {
    for (int row = 0; row < grid_.RowCount(); ++row) grid_.SetText(row, "0");
  } else {
    const int n = std::min(relay->GetNpar(), grid_.RowCount());
    for (int row = 0; row < n; ++row)
      grid_.SetText(row, static_cast<std::size_t>(row) < items->size() ? (*items)[static_cast<std::size_t>(row)] : "");
  }
  gridRelay_ = active_;
  RefreshButtons();
}

void TDist::FromParamGroupToComp(int g, TComp& relay) { LoadDistanceGroup(relay, g); }

bool TDist::ChangeParamGroup(std::string_view command) {
  TComp* relay = GetActRel();
  if (relay == nullptr) return false;
  const std::optional<int> g = GroupAfterCommand(ParamGroupIndex(), command);
  if (!g) return false;
  FromGridToParamGroup();
  FromParamGroupToGrid(*g);
  ShowGroupCaption(*g);
  grid_.SetText(GetGroupIndexRow(), std::to_string(*g));
  PutGroupIndex(*g);
  FromGridToParam();
  if (TCompSet* diagram = relay->GetipSet()) diagram->WriteGroupIndex(*relay);
  return true;
}

void TDist::SetWarning() {
  if (autoManCaption_ != "A") return;
  warningShown_ = true;
  warningRelay_ = active_;
}

void TDist::AutoManMenuClick() {
  TComp* active = GetActRel();
  if (active == nullptr) return;
  TComp& relay = *active;
  if (relay.GetAdpar() == kDistanceAutoGroups) {
    PutAMcaption("M");
    relay.PutAdpar(kDistanceManualGroups);
    HideWarning();
  } else {
    PutAMcaption("A");
    relay.PutAdpar(kDistanceAutoGroups);
    if (hooks_.refreshRelayGroup) hooks_.refreshRelayGroup(relay);
  }
  if (TCompSet* diagram = relay.GetipSet()) diagram->WriteGroupIndex(relay);
}

// --- both windows ---------------------------------------------------------------------------

namespace {

// The branches whose mouse-down procedures add them to the R-X diagrams: lines and the
// transformers other than the ideal one.
bool IsImpedanceLineBranch(const TComp& c) {
  const std::string& name = c.GetName();
  return name == kTransmissionLine || name == kTransformatorYY || name == kTransformatorYD ||
         name == kTransformatorDY || name == kTransformatorDD || name == kAutotrafo || name == kThreeWindingTransformer;
}

}  // namespace

DistanceModels::DistanceModels(TCompSet& diagram)
    : mho(diagram, DistanceKind::Mho), polygon(diagram, DistanceKind::Polygon), diagram_(diagram) {
  TakeClicksLast();
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& component) {
    mho.Forget(component);
    polygon.Forget(component);
  });
  // A deleted relay's delete procedure has run: it leaves the views it is still in.
  hidden_ = diagram_.Events().componentHidden.Subscribe([this](const TComp& component) {
    mho.Relays().RelayFromList(component);
    polygon.Relays().RelayFromList(component);
  });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] {
    mho.ForgetAll();
    polygon.ForgetAll();
  });
  groupChosen_ = diagram_.Events().distanceGroupChosen.Subscribe(
      [](TComp& relay, int g) { LoadDistanceGroup(relay, g); });
  // A click on the free diagram puts away the help notes of the windows' relay types.
  freeArea_ = diagram_.Events().freeAreaClicked.Subscribe([this] {
    for (const TDist* model : {&mho, &polygon}) HideTypeHelpNote(diagram_, model->GetActRel());
  });
}

DistanceModels::~DistanceModels() = default;

void DistanceModels::TakeClicksLast() {
  clicked_ = diagram_.Events().componentClicked.Subscribe([this](TComp& component) {
    if (IsImpedanceLineBranch(component)) BranchClicked(component, 0);
  });
}

TDist* DistanceModels::Showing(const TComp& relay) {
  const std::optional<DistanceKind> kind = DistanceKindOfRelay(relay);
  if (!kind) return nullptr;
  TDist& model = Of(*kind);
  return model.GetActRel() == &relay ? &model : nullptr;
}

std::optional<int> DistanceModels::StoreShownGroup(TComp& relay) {
  TDist* model = Showing(relay);
  if (model == nullptr) return std::nullopt;
  model->FromGridToParam();
  model->FromGridToParamGroup();
  return model->ParamGroupIndex();
}

void DistanceModels::ReloadShownGroup(TComp& relay) {
  TDist* model = Showing(relay);
  if (model == nullptr) return;
  model->FromParamGroupToGrid(model->ParamGroupIndex());
  model->FromGridToParam();
  model->groupReloaded.Notify();
}

}  // namespace netprot
