/*
 * Connects the diagram's events about distance relays with the mho and polygon windows and their
 * models. The type procedures at the end only notify the diagram; DistanceRelayProcedures
 * subscribes to those events, picks the window and model by the relay's kind, updates the model
 * first and then has the window draw from it. Windows and the main window are reached through
 * ports that may be absent, in which case null objects answer. Both kinds share the diagram's
 * calculation, whose operation code decides whether a fault is shown.
 */
#include "protection/distance/distance_procedures.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_codes.h"
#include "model/types/model_type_procedures.h"
#include "model/types/procedure_table.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_notes.h"
#include "protection/distance/distance_refresh.h"
#include "protection/distance/distance_rows.h"

namespace netprot {

namespace {

// Index into the two-element arrays `windows_` and `changedShown_`: mho is 0, polygon is 1.
std::size_t At(DistanceKind kind) { return kind == DistanceKind::Mho ? 0 : 1; }
DistanceKind Other(DistanceKind kind) { return kind == DistanceKind::Mho ? DistanceKind::Polygon : DistanceKind::Mho; }

}  // namespace

// A window not made yet: hidden, and asked nothing.
class DistanceRelayProcedures::NoWindow final : public DistanceWindowPort {
 public:
  bool Shown() const override { return false; }
  // False makes a click restart the model's relay list. With true, Show would hand the relay to
  // AddClickedRelay, which does nothing here, and the relay would be lost from the list.
  bool MultiRelayDown() const override { return false; }
  bool SavePanelShown() const override { return false; }
  bool RelayButtonsHidden() const override { return true; }
  void SetShown(bool) override {}
  void ShowTitle(std::string_view) override {}
  void ShowNotes(const std::vector<std::string>&) override {}
  void HideNotes() override {}
  void ShowGrid() override {}
  void ShowDiagram(bool, bool, std::string_view) override {}
  void AddClickedRelay(TComp&) override {}
  void RunActivationTest() override {}
  void ComeInFront() override {}
  void CommitTyped() override {}
};

// Before the main window is there: the relays show with the box ticked and nothing hidden.
class DistanceRelayProcedures::NoMain final : public DistanceMainPort {
 public:
  // False lets Show go on; true would make it return before doing anything.
  bool AskingToSave() const override { return false; }
  bool DistanceRelaysChecked() const override { return true; }
  bool DistanceGraphsHidden() const override { return false; }
  bool RelayChartsHidden() const override { return false; }
  bool CopyGroupShown() const override { return false; }
  bool ConditionWindowServes(const TComp&) const override { return false; }
  void HideMarkerWindow() override {}
  void RefreshConditionWindow(TComp&) override {}
  void HideConditionWindowOf(const TComp&) override {}
  void SetConditionRelay(TComp&) override {}

  // One stateless object serves every instance, so `main_` is never null and is called without a
  // check.
  static NoMain& Instance() {
    static NoMain none;
    return none;
  }
};

// The kind rests on an exact comparison of the type name; a distance relay with any other name
// counts as polygon.
bool IsMhoRelay(const TComp& relay) { return relay.GetName() == kMhoDistanceRelay; }

DistanceKind WindowKindOf(const TComp& relay) { return IsMhoRelay(relay) ? DistanceKind::Mho : DistanceKind::Polygon; }

// Holds references to the diagram and the models, and the destructor still writes to the models,
// so both must outlive this object.
DistanceRelayProcedures::DistanceRelayProcedures(TCompSet& diagram, DistanceModels& models)
    : diagram_(diagram), models_(models), main_(&NoMain::Instance()) {
  // A window's store of its grid decides its relay again here.
  for (TDist* model : {&models_.mho, &models_.polygon})
    model->Hooks().calculateAndHide = [this](TComp& relay) { CalculateAndHide(relay); };
  DiagramEvents& events = diagram_.Events();
  // The two events bracket the loading of groups: KeepTyped saves typed text while the old group
  // is still current, and GroupsApplied fills the grid from the new one. Swapping the handlers
  // would store typed values too late.
  applying_ = events.relayGroupsApplying.Subscribe([this](const TComp* relay) { KeepTyped(relay); });
  applied_ = events.relayGroupsApplied.Subscribe([this](const TComp* relay) { GroupsApplied(relay); });
  // What the distance relays' type procedures tell; other components are not ours.
  const auto ofRelay = [this](void (DistanceRelayProcedures::*answer)(TComp&)) {
    // Captures the member pointer by value, because the parameter `answer` is gone by the time the
    // event fires.
    return [this, answer](TComp& c) {
      if (IsDistanceRelay(c.GetName())) (this->*answer)(c);
    };
  };
  told_[0] = events.componentClicked.Subscribe(ofRelay(&DistanceRelayProcedures::ParameterShow));
  told_[1] = events.componentStarted.Subscribe(ofRelay(&DistanceRelayProcedures::DistanceShow));
  told_[2] = events.componentRecalculated.Subscribe(ofRelay(&DistanceRelayProcedures::CalculateAndHide));
  told_[3] = events.componentDeleting.Subscribe(ofRelay(&DistanceRelayProcedures::DistDelPro));
  told_[4] = events.componentCreated.Subscribe(ofRelay(&DistanceRelayProcedures::DistCrePro));
  told_[5] = events.componentValuesReplaced.Subscribe(ofRelay(&DistanceRelayProcedures::ShowValuesAnew));
  equation_ = events.distanceEquationChanged.Subscribe([this] { EquationChanged(); });
  // A second subscription to componentRecalculated: the one in `told_` answers for distance
  // relays, this one for lines and transformers, whose change affects the windows without
  // belonging to one relay.
  branch_ = events.componentRecalculated.Subscribe([this](TComp& c) {
    if (IsLineOrTransformer(c)) BranchChanged();
  });
}

// The hooks capture `this` and the models live on, so they are emptied here; otherwise a later
// store of a grid would call into a destroyed object.
DistanceRelayProcedures::~DistanceRelayProcedures() {
  for (TDist* model : {&models_.mho, &models_.polygon}) model->Hooks().calculateAndHide = nullptr;
}

// Null is allowed and takes the window away again; Window then answers with the hidden null
// object.
void DistanceRelayProcedures::SetWindow(DistanceKind kind, DistanceWindowPort* window) { windows_[At(kind)] = window; }

// Gives a usable port in every case, so the callers need no null check. The object for an absent
// window has no state and is shared by both kinds.
DistanceWindowPort& DistanceRelayProcedures::Window(DistanceKind kind) {
  static NoWindow none;
  DistanceWindowPort* window = windows_[At(kind)];
  return window != nullptr ? *window : none;
}

// Null puts back the null object rather than being stored, which keeps `main_` valid.
void DistanceRelayProcedures::SetMain(DistanceMainPort* main) { main_ = main != nullptr ? main : &NoMain::Instance(); }

void DistanceRelayProcedures::ShowWindow(DistanceKind kind) {
  // The group index is remembered before the window appears, so that it is the one in force at the
  // moment of opening.
  models_.Of(kind).SaveParSetIndex();
  Window(kind).SetShown(true);
}

// A null relay stands for all relays. Otherwise only a window whose active relay is the given one
// stores its text; hidden windows are passed over.
void DistanceRelayProcedures::KeepTyped(const TComp* relay) {
  for (const DistanceKind kind : {DistanceKind::Mho, DistanceKind::Polygon}) {
    DistanceWindowPort& window = Window(kind);
    TDist& model = models_.Of(kind);
    const TComp* active = model.GetActRel();
    if (!window.Shown() || active == nullptr || (relay != nullptr && relay != active)) continue;
    // The open cell must reach the grid first: KeepTypedSettings works on the model and would miss
    // text still in the cell editor.
    window.CommitTyped();
    model.KeepTypedSettings();
  }
}

// A null relay means that the groups of all relays were loaded. The model is told even when its
// window is hidden; only the filling and drawing depend on the window being shown.
void DistanceRelayProcedures::GroupsApplied(const TComp* relay) {
  for (const DistanceKind kind : {DistanceKind::Mho, DistanceKind::Polygon}) {
    DistanceWindowPort& window = Window(kind);
    TDist& model = models_.Of(kind);
    model.GroupsLoaded(relay);
    if (!window.Shown()) continue;
    // The grid shows one relay, the diagram several. If relays A and B are listed, A is active and
    // B's group was loaded, the grid is left alone but the diagram is still drawn again.
    if (TComp* active = model.GetActRel(); active != nullptr && (relay == nullptr || relay == active)) {
      model.FromCompToGrid(*active);
      model.SaveParSetIndex();
      window.ShowGrid();
    }
    if (relay == nullptr || model.Relays().RelayInList(*relay))
      window.ShowDiagram(FaultShown(), FaultShown(), "RedrawDistanceRelay");
  }
}

void DistanceRelayProcedures::EquationChanged() {
  for (const DistanceKind kind : {DistanceKind::Mho, DistanceKind::Polygon}) {
    DistanceWindowPort& window = Window(kind);
    const ViewRelays& relays = models_.Of(kind).Relays();
    bool showsRelayInUse = false;
    for (int i = 0; i < relays.Count(); ++i)
      if (const TComp* relay = relays.Relay(i); relay != nullptr && relay->IsInUse()) showsRelayInUse = true;
    if (window.Shown() && showsRelayInUse) window.ShowDiagram(FaultShown(), true, "ResetDistanceRelayAltState");
    // Runs for a hidden window too, and for one without a relay in use; only the drawing is
    // conditional.
    window.RunActivationTest();
  }
}

void DistanceRelayProcedures::BranchChanged() {
  for (const DistanceKind kind : {DistanceKind::Mho, DistanceKind::Polygon})
    if (DistanceWindowPort& window = Window(kind); window.Shown()) window.ShowDiagram(FaultShown(), true, "FormResize");
}

// Asked anew on each call, so the answer follows the diagram's current operation code and no copy
// can go stale.
bool DistanceRelayProcedures::FaultShown() const { return IsRelayFaultOperation(diagram_.Calculation().applOp); }

bool DistanceRelayProcedures::ChangedShownRelay(DistanceKind kind) const { return changedShown_[At(kind)]; }

void DistanceRelayProcedures::ClearChangedShownRelay(DistanceKind kind) { changedShown_[At(kind)] = false; }

// Returns whether the relay is in use, and as a side effect may set the flag for a changed relay.
// Show must call it before restarting the relay list: afterwards First() would be the clicked
// relay itself and a change could no longer be seen.
bool DistanceRelayProcedures::CheckSame(DistanceKind kind, TComp& relay) {
  if (!relay.IsInUse()) return false;
  TDist& model = models_.Of(kind);
  const TComp* first = model.Relays().First();
  if (!Window(kind).MultiRelayDown() && model.Lines().NumberOfImpedances() > 0 && first != nullptr && first != &relay)
    changedShown_[At(kind)] = true;
  // True also when the relay changed; the flag alone reports that, and it stays set until
  // ClearChangedShownRelay.
  return true;
}

// Shared path of a click and of showing again. Nothing happens while the program asks about saving
// or for a relay out of use. With the distance relay box unticked, the lists and windows stay as
// they are and only the condition window and the activation test follow.
void DistanceRelayProcedures::Show(TComp& relay, bool clicked) {
  if (main_->AskingToSave()) return;
  const DistanceKind kind = WindowKindOf(relay);
  if (!CheckSame(kind, relay)) return;
  TDist& model = models_.Of(kind);
  DistanceWindowPort& window = Window(kind);
  if (main_->DistanceRelaysChecked()) {
    const bool multi = window.MultiRelayDown();
    // Only the relay that starts a view sets its origin. In multi-relay mode the first relay does
    // so while the list is empty; a second one leaves the origin, since the relays already drawn
    // depend on it.
    if (!multi || model.Relays().Count() == 0) {
      const OriginFractions origin = OrigoFromComp(&relay);
      model.View().originX = origin.x;
      model.View().originY = origin.y;
    }
    if (!multi || model.Relays().Count() == 0)
      model.Relays().Restart(relay);
    else
      window.AddClickedRelay(relay);
    const DistanceKind other = Other(kind);
    DistanceWindowPort& otherWindow = Window(other);
    ViewRelays& otherRelays = models_.Of(other).Relays();
    // The other window collecting relays takes this one as it takes its own kind: it offers
    // the places, and the relay is drawn once it has one.
    const bool offered = clicked && !window.SavePanelShown() && !otherWindow.SavePanelShown() &&
                         otherWindow.RelayButtonsHidden() && otherWindow.MultiRelayDown() && otherRelays.Count() > 0 &&
                         !otherRelays.RelayInList(relay);
    // Reached only for a real click, so ShowAgain cannot make the other window collect a relay.
    if (offered) otherWindow.AddClickedRelay(relay);
    // The active relay, which the caption names, is the one whose settings the grid shows:
    // a relay waiting for its place in the view becomes active when it takes it.
    const bool shows = !multi || model.Relays().RelayInList(relay);
    // Outside multi-relay mode this always holds. In that mode AddClickedRelay may leave the relay
    // out of the list for now, and then the active relay, the grid settings, title and notes stay
    // with the earlier one.
    if (shows) {
      model.SaveActRelay(&relay);
      model.SaveLatestRelayOfThisType(&relay);
      model.ShowParametersEtc(relay);
      // The title and notes typed go into the active relay: they show its own (a relay
      // without a title shows none, not the one shown before).
      window.ShowTitle(ShownTitle(relay.GetDescrG()[0]));
      window.ShowNotes(SplitMemoText(relay.GetDescrG()[1]).lines);
    }
    model.PutOhmCoord(AxisLabelsFromText(relay.GetDescrQ()[1]));
    main_->HideMarkerWindow();
    // The outcome is decided again before the grid and the diagram are drawn, so both show the new
    // values.
    RefreshDistanceRelay(relay);
    window.ShowGrid();
    window.ShowDiagram(FaultShown(), FaultShown() && shows, "ParameterShow");
    // Outside multi-relay mode the window opens on each call. In that mode it opens if the other
    // window lists this relay, or if it is hidden and has relays to show. Hidden graphs override
    // all of these.
    if (!main_->DistanceGraphsHidden() &&
        (!multi || otherRelays.RelayInList(relay) || (!window.Shown() && model.Relays().Count() > 0)))
      ShowWindow(kind);
    // The window offering the places stays in front of this one: the user clicks there next.
    if (offered && window.Shown()) otherWindow.ComeInFront();
  }
  main_->RefreshConditionWindow(relay);
  window.RunActivationTest();
}

// Does nothing unless a model reports that it is showing this relay. ValuesReplaced comes first,
// as the title, notes, grid and diagram are then drawn from the new values.
void DistanceRelayProcedures::ShowValuesAnew(TComp& relay) {
  TDist* model = models_.Showing(relay);
  if (model == nullptr) return;
  // The grid is filled again, not stored: what it showed are the relay's old values.
  model->ValuesReplaced(relay);
  DistanceWindowPort& window = Window(WindowKindOf(relay));
  window.ShowTitle(ShownTitle(relay.GetDescrG()[0]));
  window.ShowNotes(SplitMemoText(relay.GetDescrG()[1]).lines);
  RefreshDistanceRelay(relay);
  window.ShowGrid();
  window.ShowDiagram(FaultShown(), FaultShown(), "ParameterShow");
}

void DistanceRelayProcedures::DistanceShow(TComp& relay) {
  // While an undelete runs, the relay is being restored: going on would reset its group index to 1
  // and make it the active relay.
  if (diagram_.Editing().undeleteRunning) return;
  const bool placed = diagram_.Editing().paletteDrop;
  const DistanceKind kind = WindowKindOf(relay);
  TDist& model = models_.Of(kind);
  DistanceWindowPort& window = Window(kind);
  window.HideNotes();
  // A relay read or pasted leaves the window showing the relay it showed, notes and all:
  // the notes typed go into that one.
  if (const TComp* shown = model.GridRelay(); !placed && shown != nullptr)
    window.ShowNotes(SplitMemoText(shown->GetDescrG()[1]).lines);
  // Done for read and pasted relays too, and only after GridRelay() was asked above which relay
  // the window showed.
  model.SaveActRelay(&relay);
  main_->SetConditionRelay(relay);
  // Each relay arriving here starts in parameter group 1; the caption is set to the same number so
  // that the two agree.
  relay.PutPar(SlotsOf(kind).groupIndex, 1.0f);
  model.ShowGroupCaption(1);
  if (placed) {
    // The window shows the new relay: its caption names it, its title edit shows its title,
    // and the R-X view draws it alone, from its own place on the diagram.
    const OriginFractions origin = OrigoFromComp(&relay);
    model.View().originX = origin.x;
    model.View().originY = origin.y;
    model.Relays().Restart(relay);
    model.SaveLatestRelayOfThisType(&relay);
    model.ShowParametersEtc(relay);
    window.ShowTitle(ShownTitle(relay.GetDescrG()[0]));
    const std::array<int, 4> names = NameRows(kind);
    // Only the first two of the four name rows get a starting text here. NameRows supplies the
    // rows because their places differ between the two kinds.
    model.Grid().SetText(names[0], "forw.");
    model.Grid().SetText(names[1], "rev.");
    model.PutAMcaption("M");
  }
  window.ShowGrid();
  window.ShowDiagram(FaultShown(), FaultShown(), "DistanceShow");
  // Reading or pasting does not open a window; only a relay dropped from the palette does, unless
  // the relay charts are kept hidden.
  if (placed && !main_->RelayChartsHidden()) ShowWindow(kind);
  CreateResultBoxIf(relay);
  relay.CreateList();
  diagram_.WriteGroupIndex(relay);
}

void DistanceRelayProcedures::CalculateAndHide(TComp& relay) {
  // Returning here also skips the storing at the end, so the grid is not written to the parameter
  // group for a relay out of use or during an undelete.
  if (!relay.IsInUse() || diagram_.Editing().undeleteRunning) return;
  const DistanceKind kind = WindowKindOf(relay);
  TDist& model = models_.Of(kind);
  DistanceWindowPort& window = Window(kind);
  // With a fault shown the relay is decided again and redrawn. Without one there is nothing to
  // draw, so the window closes, except after an apply action, which leaves both window and notes
  // open.
  if (FaultShown()) {
    RefreshDistanceRelay(relay);
    window.ShowDiagram(true, true, "CalculateAndHide");
    model.SetPolarizedButton();
  } else if (relay.GetWindowAction() != kDistanceApplyAction) {
    // The copy-group and condition windows opened over the window keep it open.
    if (!main_->CopyGroupShown() && !main_->ConditionWindowServes(relay)) window.SetShown(false);
    window.HideNotes();
  }
  // Runs after either branch, so the grid is stored whether or not the window was just closed.
  model.FromGridToParamGroup();
}

void DistanceRelayProcedures::DistDelPro(TComp& relay) {
  --distanceRelays_;
  const DistanceKind kind = WindowKindOf(relay);
  // Drops the model's pointer to the active relay before the relay goes away.
  models_.Of(kind).SaveActRelay(nullptr);
  ViewRelays& mhoRelays = models_.mho.Relays();
  DistanceWindowPort& mhoWindow = Window(DistanceKind::Mho);
  // Counted before the relay leaves the list, so 1 means it is the last one. With two listed, the
  // count is 2, the window stays, and the one left is shown again at the end.
  if (!mhoRelays.RelayInList(relay) || mhoRelays.Count() <= 1) mhoWindow.SetShown(false);
  Window(kind).HideNotes();
  main_->HideConditionWindowOf(relay);
  // Removed from both lists, since a relay clicked for one window may also have been collected by
  // the other.
  mhoRelays.RelayFromList(relay);
  models_.polygon.Relays().RelayFromList(relay);
  if (mhoWindow.Shown() && mhoRelays.First() != nullptr) ShowAgain(*mhoRelays.First());
}

namespace {

// Each procedure tells the diagram what happened to the relay; the distance relay
// procedures made with the windows answer.
void ParameterShowProc(TComp& relay) { relay.GetipSet()->Events().componentClicked.Notify(relay); }
void DistanceShowProc(TComp& relay) { relay.GetipSet()->Events().componentStarted.Notify(relay); }
void CalculateAndHideProc(TComp& relay) { relay.GetipSet()->Events().componentRecalculated.Notify(relay); }
void DistDelProc(TComp& relay) {
  // A call for a relay that is not being deleted is ignored; otherwise the relay count would fall
  // and the lists would lose a relay that still exists.
  if (relay.IsBeingDeleted()) relay.GetipSet()->Events().componentDeleting.Notify(relay);
}
void DistCreProc(TComp& relay) { relay.GetipSet()->Events().componentCreated.Notify(relay); }

}  // namespace

void ProvideDistanceProcedures(ProcedureTable& table) {
  // The strings are lookup keys, so a name changed here must change wherever a type binds its
  // procedure by it.
  table.Provide("ParameterShow", ParameterShowProc);
  table.Provide("DistanceShow", DistanceShowProc);
  table.Provide("CalculateAndHide", CalculateAndHideProc);
  table.Provide("DistDelPro", DistDelProc);
  table.Provide("DistCrePro", DistCreProc);
}

}  // namespace netprot
