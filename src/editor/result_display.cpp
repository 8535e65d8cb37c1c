/*
 * Keeps what the diagram shows in step with the calculations: the pictures beside current
 * transformers, buses and distance relays, and the floating text boxes with their dragging. Result
 * announcements arrive in OnResult, which acts on state_: Live redraws at once, Running notes the
 * work in deferred_, Stale drops it. A run is bracketed by CalculationStarted and
 * CalculationEnded, and the end plays the notes back, discards them or clears the display. The
 * Update methods draw only in Live, so state_ has to be set before they are called. Text boxes
 * belong to the components' results; this class holds only pointers to them.
 */
#include "editor/result_display.h"

#include <utility>
#include <vector>

#include "editor/component_result_text.h"
#include "editor/more_result_text.h"
#include "editor/result_kinds.h"
#include "editor/result_memo.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/measurement.h"
#include "model/kinds/transformers.h"
#include "solver/network_solution.h"

namespace netprot {

namespace {

// Box numbers as MemoHit::which carries them. The code tests for the first and takes any other
// value as the second.
constexpr int kFirstBox = 1;
constexpr int kSecondBox = 2;

// The kinds whose results stay on show during the faults at all buses.
bool ShowsAllBusFaults(const TComp& c) {
  const std::string& name = c.GetName();
  return name == kBus || name == kVoltmeter || name == kShortCircuit;
}

// The handles of the component list as they are now: showing results never adds or
// removes components, but a copy keeps the walk safe whatever a listener does.
std::vector<CompHandle> Components(const TCompSet& diagram) { return diagram.Lists().components; }

// The buses in use with a voltage box.
std::vector<CompHandle> BusesWithBoxes(const TCompSet& diagram) {
  std::vector<CompHandle> buses;
  // Buses without an image are left out here, so the bus loops can draw without a null test.
  for (const CompHandle c : diagram.Lists().components)
    if (c->IsInUse() && c->GetName() == kBus && c->GetpImage() != nullptr) buses.push_back(c);
  return buses;
}

// Blanks an image but keeps its size: the picture is replaced by a new raster of equal width and
// height and the texts are dropped. The tag is untouched; HideLineBoxes resets it itself. A
// component without an image is left alone.
void HideImage(TComp& c) {
  if (PlacedImage* image = c.GetpImage()) {
    image->visible = false;
    image->picture = Raster(image->picture.Width(), image->picture.Height(), 0);
    image->texts.clear();
  }
}

}  // namespace

ResultDisplay::ResultDisplay(TCompSet& diagram) : diagram_(diagram) {
  DiagramEvents& events = diagram.Events();
  results_ = events.results.Subscribe([this](ResultEvent event, TComp* c) { OnResult(event, c); });
  recalculated_ = events.componentRecalculated.Subscribe([this](TComp& c) {
    if (IsBus(c)) BusChanged(c);
  });
  // dragged_ holds a bare pointer, so a drag has to end when its component leaves. Only the
  // address is compared.
  removed_ = events.componentRemoved.Subscribe([this](const TComp& c) {
    if (dragged_.owner == &c) dragged_ = {};
  });
  // No single component is named here, so any drag is dropped. A Running state stays as it is,
  // because its own end will settle it.
  freed_ = events.componentsFreed.Subscribe([this] {
    dragged_ = {};
    // The results of a failed calculation went with the components.
    if (state_ == State::Stale) state_ = State::Live;
  });
}

// --- the calculations -----------------------------------------------------------------------------

void ResultDisplay::CalculationStarted() {
  // A second start before the end must not save Running as the state to return to. With Live,
  // start, start, stop, the saved state is still Live and the stop brings it back; otherwise the
  // display would stay in Running.
  if (state_ != State::Running) stateBeforeRun_ = state_;
  state_ = State::Running;
  deferred_ = {};
}

void ResultDisplay::KeepBeforeClick() {
  if (beforeClick_) return;
  beforeClick_ = BeforeClick{ctMode_, busShown_, busUnit_, diagram_.Settings().defaultDisplaySet};
}

void ResultDisplay::PutBackBeforeClick() {
  // The kept values are taken out before anything else happens, so a listener of clickUndone that
  // calls KeepBeforeClick starts a new record.
  const std::optional<BeforeClick> kept = std::exchange(beforeClick_, std::nullopt);
  if (!kept) return;
  ctMode_ = kept->ctMode;
  busShown_ = kept->busShown;
  busUnit_ = kept->busUnit;
  SetAllToBeDisplayed(kept->displaySet);
  clickUndone.Notify();
}

void ResultDisplay::CalculationEnded(RunEnd end) {
  // The order matters: the modes and the displayed set go back while state_ is still Running, so
  // whatever listeners ask to be drawn is held back, and deferred_ is then emptied. Only after
  // that does RefreshAll draw, once, with the old modes. If the display was Stale before the run,
  // it stays Stale and nothing is drawn.
  if (end == RunEnd::Stopped) {
    // The results on show before the run are back; they are shown with the codes and the
    // display the click found.
    PutBackBeforeClick();
    state_ = stateBeforeRun_;
    deferred_ = {};
    if (state_ == State::Live) RefreshAll();
    return;
  }
  // Success and failure both keep the display changes of the click; only a stop undoes them.
  beforeClick_.reset();
  if (end == RunEnd::Failed) {
    // Set before the boxes are freed, so listeners of `changed` already find ShowsResults() false
    // and the drawing methods refuse to open boxes again.
    state_ = State::Stale;
    dragged_ = {};
    FreeAllResultBoxes();
    for (const CompHandle c : Components(diagram_)) {
      if (IsAnyCurrentTransformer(*c) || c->GetName() == kBus || IsDistanceRelay(*c)) HideImage(*c);
      // The drawings write a distance relay's box texts beside it whatever its image shows.
      if (IsDistanceRelay(*c)) c->Results().PutDistanceBoxTexts({});
    }
    Changed();
    return;
  }
  // Live must come first, as each update below returns at once in any other state. The notes are
  // moved out beforehand, so an announcement made while drawing is handled directly.
  state_ = State::Live;
  const Deferred shown = std::exchange(deferred_, {});
  if (shown.ctBoxes) UpdateCTBoxes();
  if (shown.busBoxes) UpdateBusBoxes();
  if (shown.distanceBoxes) UpdateDistanceRelayBoxes();
  // The mask does not remember which component announced. If one announces first results and
  // another further ones, it is 1 | 2 = 3, and both boxes are refreshed on every component in use
  // that has them open.
  if (shown.resultMask != 0) UpdateResultBoxes(shown.resultMask);
  Changed();
}

void ResultDisplay::OnResult(ResultEvent event, TComp* component) {
  // Announcements after a failure are dropped, not stored; the display waits for a later run to
  // succeed or for the components to be freed.
  if (state_ == State::Stale) return;
  const bool running = state_ == State::Running;
  switch (event) {
    case ResultEvent::ComponentResults:
      if (running)
        deferred_.resultMask |= 1;
      else if (component != nullptr)
        ShowResults(*component);
      break;
    case ResultEvent::ComponentMoreResults:
      if (running)
        deferred_.resultMask |= 2;
      else if (component != nullptr)
        ShowMoreResults(*component);
      break;
    case ResultEvent::CurrentTransformerBoxes:
      if (running)
        deferred_.ctBoxes = true;
      else
        UpdateCTBoxes();
      break;
    case ResultEvent::BusBoxes:
      if (running)
        deferred_.busBoxes = true;
      else
        UpdateBusBoxes();
      break;
    case ResultEvent::DistanceRelayBox:
      if (running)
        deferred_.distanceBoxes = true;
      else if (component != nullptr)
        ShowDistRelayBoxOf(*component);
      break;
    case ResultEvent::DistanceRelayBoxes:
      if (running)
        deferred_.distanceBoxes = true;
      else
        UpdateDistanceRelayBoxes();
      break;
    // These two events change nothing that is drawn here.
    case ResultEvent::PhasorsChanged:
    case ResultEvent::ImpedanceSumSolved:
      break;
  }
}

// --- the text boxes ----------------------------------------------------------------------------------

TResMemo* ResultDisplay::BoxOf(TComp& c, int which, bool& isNew) {
  TResMemo* box = which == kFirstBox ? c.Results().GetResPoint() : c.Results().GetRes2Point();
  isNew = false;
  // With the setting off, boxes already open are still returned and refreshed, but a missing one
  // stays null, so callers must test the result.
  if (box == nullptr && diagram_.Settings().showResultBoxes) {
    box = which == kFirstBox ? &c.Results().MakeResMemo1() : &c.Results().MakeResMemo2();
    OpenMemo(*box, window_.width);
    // Counting up before the assignment gives the first box order 1 and each later one a higher
    // number, which MemoAt uses to find the top box.
    box->stackOrder = ++stacked_;
    // place_ moves on only for a new box, and before FillBox passes it to SetMemoPosition. A
    // caller therefore has to hand the isNew it got here to the FillBox that follows.
    place_ = NextMemoPlace(place_);
    isNew = true;
  }
  return box;
}

void ResultDisplay::FillBox(TResMemo& box, const ResultText& text, bool isNew) {
  box.lines = text.lines;
  box.textColour = text.colour;
  box.ground = text.ground;
  SetMemoPosition(box, isNew, text.extraLines, place_, window_.width);
  // A box can exist without being shown: the text decides, and MemoAt passes over a hidden one.
  box.visible = text.shown;
}

void ResultDisplay::ShowResults(TComp& c) {
  if (state_ != State::Live) return;
  const ResultView view = CurrentResultView(diagram_);
  bool isNew = false;
  TResMemo* box = BoxOf(c, kFirstBox, isNew);
  // During faults at all buses, kinds outside ShowsAllBusFaults lose their first box. The local
  // pointer is not used after that, since the box it named is gone.
  if (view.applOp == ApplOpCode::FaultAtAllBuses) {
    if (!ShowsAllBusFaults(c))
      c.Results().FreeResMemo1();
    else if (box != nullptr)
      FillBox(*box, AllBusResultText(c, view), isNew);
    Changed();
    return;
  }
  // Hidden first, so old text does not stay on show when there are no values: with GetNvar() at 0
  // no text is composed and the box goes to ShrinkMemo.
  if (box != nullptr) {
    box->visible = false;
    if (c.Results().GetNvar() > 0)
      FillBox(*box, ComponentResultText(c, view, lineState_), isNew);
    else
      ShrinkMemo(*box);
  }
  // The second box goes along with the first for delta windings. An autotransformer that shows
  // none has its second box hidden, not freed, so it can be filled again later.
  if (ShowsDeltaWindingCurrents(c) && c.GetName() != kIdealYDTransformer)
    DeltaWindingCurrents(c);
  else if (c.GetName() == kAutotrafo && c.Results().GetRes2Point() != nullptr)
    c.Results().GetRes2Point()->visible = false;
  Changed();
}

void ResultDisplay::ShowMoreResults(TComp& c) {
  if (state_ != State::Live) return;
  const ResultView view = CurrentResultView(diagram_);
  if (view.applOp == ApplOpCode::FaultAtAllBuses) {
    c.Results().FreeResMemo2();
  } else if (IsAnyOvercurrentRelay(c) || IsDistanceRelay(c)) {
    // Relays have further results only for a fault solved by superposition with machines; under
    // any other calculation an open second box is freed.
    if (!view.IsFault() || view.faultMethod != FaultMethodCode::SuperpositionWithMachines) {
      c.Results().FreeResMemo2();
    } else {
      // The hidden flags only prevent opening. With distanceImpedancesHidden set, a distance relay
      // without a second box gets none, while one already open is still refilled and
      // RelayMoreResultText decides whether it shows.
      const bool allowed = IsDistanceRelay(c) ? !view.distanceImpedancesHidden : !view.relayTimesHidden;
      bool isNew = false;
      TResMemo* box = c.Results().GetRes2Point();
      if (box == nullptr && allowed) box = BoxOf(c, kSecondBox, isNew);
      if (box != nullptr) FillBox(*box, RelayMoreResultText(c, view), isNew);
    }
  } else if (ShowsDeltaWindingCurrents(c)) {
    DeltaWindingCurrents(c);
  } else if (c.GetName() == kAutotrafo && c.Results().GetRes2Point() != nullptr) {
    c.Results().GetRes2Point()->visible = false;
  }
  Changed();
}

void ResultDisplay::DeltaWindingCurrents(TComp& transformer) {
  bool isNew = false;
  if (TResMemo* box = BoxOf(transformer, kSecondBox, isNew))
    FillBox(*box, DeltaWindingText(transformer, CurrentResultView(diagram_)), isNew);
}

void ResultDisplay::UpdateResultBoxes(int mask) {
  if (state_ != State::Live) return;
  for (const CompHandle c : Components(diagram_)) {
    if (!c->IsInUse()) continue;
    // The test for an open box is needed because ShowResults would otherwise make one for every
    // component.
    if ((mask & 1) != 0 && c->Results().ResultShown1()) ShowResults(*c);
    if ((mask & 2) != 0 && c->Results().ResultShown2()) ShowMoreResults(*c);
  }
  Changed();
}

void ResultDisplay::FreeAllResultBoxes() {
  // The drag goes first, as the box it refers to is about to be freed.
  dragged_ = {};
  diagram_.FreeAllResultBoxes();
  Changed();
}

// --- the result images ----------------------------------------------------------------------------------

void ResultDisplay::UpdateCTBoxes() {
  if (state_ != State::Live) return;
  const ResultView view = CurrentResultView(diagram_);
  PictureTexts& texts = diagram_.ModelProcedures().Texts();
  for (const CompHandle c : Components(diagram_))
    if (c->IsInUse() && IsAnyCurrentTransformer(*c) && c->GetpImage() != nullptr) ShowCTBox(*c, ctMode_, view, texts);
  Changed();
}

void ResultDisplay::ShowCTBoxOf(TComp& ct) {
  if (ct.GetpImage() == nullptr) return;
  ShowCTBox(ct, ctMode_, CurrentResultView(diagram_), diagram_.ModelProcedures().Texts());
  Changed();
}

void ResultDisplay::UpdateBusBoxes() {
  if (state_ != State::Live) return;
  const bool phaseToPhase = CurrentResultView(diagram_).voltMode == VoltageMode::PhaseToPhase;
  // All per-unit values are computed before any box is drawn. The flag is true only for the
  // phase-to-phase mode; the other voltage modes pass false.
  for (const CompHandle c : BusesWithBoxes(diagram_)) PerUnitVolt(*c, phaseToPhase);
  ShowBusBoxes();
}

void ResultDisplay::ShowBusBoxes() {
  if (state_ != State::Live) return;
  const ResultView view = CurrentResultView(diagram_);
  PictureTexts& texts = diagram_.ModelProcedures().Texts();
  // Called with busShown_ off as well, because that call is what empties the boxes.
  for (const CompHandle c : BusesWithBoxes(diagram_)) ShowBusBox(*c, busShown_, busUnit_, view, texts);
  Changed();
}

void ResultDisplay::RefreshBusResults(TComp& bus) {
  if (state_ != State::Live) return;
  const ResultView view = CurrentResultView(diagram_);
  PerUnitVolt(bus, view.voltMode == VoltageMode::PhaseToPhase);
  ShowBusBox(bus, busShown_, busUnit_, view, diagram_.ModelProcedures().Texts());
  Changed();
}

void ResultDisplay::BusChanged(TComp& bus) {
  // The per-unit voltages are renewed before the result text is composed. The text is refreshed
  // only if open, so a parameter change does not open a box.
  RefreshBusResults(bus);
  if (bus.Results().ResultShown1()) ShowResults(bus);
}

void ResultDisplay::UpdateDistanceRelayBoxes() {
  if (state_ != State::Live) return;
  const ResultView view = CurrentResultView(diagram_);
  PictureTexts& texts = diagram_.ModelProcedures().Texts();
  for (const CompHandle c : Components(diagram_))
    if (c->IsInUse() && IsDistanceRelay(*c) && c->GetpImage() != nullptr) ShowDistRelayBox(*c, view, texts);
  Changed();
}

void ResultDisplay::ShowDistRelayBoxOf(TComp& relay) {
  if (state_ != State::Live || relay.GetpImage() == nullptr) return;
  ShowDistRelayBox(relay, CurrentResultView(diagram_), diagram_.ModelProcedures().Texts());
  Changed();
}

void ResultDisplay::ShowDistanceRelayBoxes(bool hide) {
  const bool allBuses = diagram_.Calculation().applOp == ApplOpCode::FaultAtAllBuses;
  for (const CompHandle c : Components(diagram_)) {
    PlacedImage* image = c->GetpImage();
    if (image == nullptr || !c->IsInUse() || !IsDistanceRelay(*c)) continue;
    // Only visibility changes, nothing is redrawn. With hide false the image shows in an ordinary
    // calculation, but stays hidden during faults at all buses.
    image->visible = !allBuses && !hide;
    // The faults at all buses measure no relay: nothing of the fault before stays beside it.
    if (allBuses) c->Results().PutDistanceBoxTexts({});
  }
  Changed();
}

void ResultDisplay::ShowRelayBoxes(bool hide) {
  // Images that are not enabled keep the visibility they have.
  for (const CompHandle c : Components(diagram_))
    if (PlacedImage* image = c->GetpImage(); image != nullptr && image->enabled && IsAnyOvercurrentRelay(*c))
      image->visible = !hide;
  Changed();
}

void ResultDisplay::HideLineBoxes() {
  for (const CompHandle c : Components(diagram_)) {
    if (!IsTransmissionLine(*c)) continue;
    if (PlacedImage* image = c->GetpImage()) {
      HideImage(*c);
      image->tag = 0;
    }
  }
  Changed();
}

void ResultDisplay::RefreshAll() {
  // Each step checks for Live itself, so calling this in another state draws nothing. The 3 covers
  // both text boxes (1 | 2).
  UpdateCTBoxes();
  ShowBusBoxes();
  UpdateDistanceRelayBoxes();
  UpdateResultBoxes(3);
}

void ResultDisplay::SetAllToBeDisplayed(int set) {
  diagram_.Settings().defaultDisplaySet = set;
  for (const CompHandle c : diagram_.Lists().components) c->Results().PutSetToBeDisplayed(set);
  // Hidden components are set too, so they agree with the rest when they are listed again. Nothing
  // is redrawn here; the caller refreshes.
  for (const CompHandle c : diagram_.Lists().hidden) c->Results().PutSetToBeDisplayed(set);
}

// --- the mouse on a text box -------------------------------------------------------------------------------

ResultDisplay::MemoHit ResultDisplay::MemoAt(int x, int y) const {
  // The box on top takes the press: the one opened last.
  MemoHit hit;
  int order = -1;
  for (const CompHandle c : diagram_.Lists().components) {
    for (const int which : {kFirstBox, kSecondBox}) {
      const TResMemo* box = which == kFirstBox ? c->Results().GetResPoint() : c->Results().GetRes2Point();
      // The right and bottom edges are outside: a box at left 100 with width 50 takes x from 100
      // to 149. Where boxes overlap the higher stack order wins, and on a tie the one met later.
      if (box != nullptr && box->visible && box->stackOrder >= order && x >= box->left && x < box->left + box->width &&
          y >= box->top && y < box->top + box->height) {
        hit = {c, which};
        order = box->stackOrder;
      }
    }
  }
  return hit;
}

TResMemo* ResultDisplay::Box(const MemoHit& hit) const {
  // The owner may have left the diagram since the hit was stored, so it is looked up before it is
  // dereferenced. The result is also null when the box itself has been freed.
  if (hit.owner == nullptr || !diagram_.IsListed(hit.owner)) return nullptr;
  return hit.which == kFirstBox ? hit.owner->Results().GetResPoint() : hit.owner->Results().GetRes2Point();
}

bool ResultDisplay::MouseDown(int x, int y, bool leftButton) {
  const MemoHit hit = MemoAt(x, y);
  TResMemo* box = Box(hit);
  if (box == nullptr) return false;
  pressed_ = true;
  // Only the left button can close a box; any other starts a drag wherever it lands. The position
  // is given relative to the box's corner.
  const MemoPress press = leftButton ? MemoPressAt(x - box->left, y - box->top) : MemoPress::Drag;
  if (press == MemoPress::CloseThis) {
    if (hit.which == kFirstBox)
      hit.owner->Results().FreeResMemo1();
    else
      hit.owner->Results().FreeResMemo2();
    if (dragged_.owner == hit.owner && dragged_.which == hit.which) dragged_ = {};
  } else if (press == MemoPress::CloseAll) {
    FreeAllResultBoxes();
  } else {
    editor_->HideParamPanel();
    // A second button pressed during a drag keeps the first press as the starting point, so the
    // box does not jump.
    if (!Dragging()) {
      dragged_ = hit;
      dragFrom_ = {x, y};
      dragStart_ = {box->left, box->top};
    }
  }
  Changed();
  return true;
}

bool ResultDisplay::MouseMove(int x, int y) {
  TResMemo* box = Box(dragged_);
  if (box == nullptr) {
    dragged_ = {};
    if (MemoAt(x, y).owner != nullptr) diagram_.Editing().overCopyCutFlag = false;
    // After a press that closed its box there is nothing to drag, yet pressed_ keeps the remaining
    // moves from reaching the diagram below.
    return pressed_;
  }
  diagram_.Editing().overCopyCutFlag = false;
  // Worked out from the start of the drag, not from the last move, so skipped moves add no error.
  // A box at (100, 50) pressed at (110, 60) and moved to (130, 65) lands at (120, 55).
  box->left = dragStart_.x + x - dragFrom_.x;
  box->top = dragStart_.y + y - dragFrom_.y;
  Changed();
  return true;
}

bool ResultDisplay::MouseUp(int x, int y) {
  // The box has to be fetched before dragged_ is cleared, or the final position could not be set.
  TResMemo* box = Box(dragged_);
  dragged_ = {};
  // A release whose press fell on no box is not taken. One that closed its box is, though nothing
  // is left to move.
  if (!std::exchange(pressed_, false)) return false;
  if (box == nullptr) return true;
  // While moving, the box may leave the window; only the release passes the final place through
  // KeptInWindow.
  const Point kept = KeptInWindow(*box, {dragStart_.x + x - dragFrom_.x, dragStart_.y + y - dragFrom_.y}, window_);
  box->left = kept.x;
  box->top = kept.y;
  Changed();
  return true;
}

}  // namespace netprot
