/*
 * Holds the state behind the relay coordination window: the chosen transformers, buses and fault
 * line, the marks on the diagram and the texts to show. Button handlers and diagram events change
 * that state and usually end in Changed(), which tells the listeners. CalcButClick searches on one
 * given line. LinesCalcButClick first finds the lines between two buses and then walks along them.
 * Both leave an evaluator that the matching "multi Z" handler reuses, and lastSearchOnPath_ tells
 * which of the two may. Component pointers are kept across calls, so ForgetComponent and
 * DiagramCleared must drop each one when its component goes.
 */
#include "protection/coordination/relay_calc_controller.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "calc/all_bus_faults.h"
#include "calc/fault_marker_placement.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "numeric/rounding.h"
#include "overcurrent/trip_time_labels.h"
#include "protection/coordination/coordination_marks.h"
#include "protection/coordination/coordination_pictures.h"
#include "solver/wires_nodes.h"

namespace netprot {

namespace {

// Written into the lines of the previous path before a new path search, so that none of them keeps
// its node from the last walk.
constexpr int kNoFaultNode = -10;
constexpr const char* kUnknownLine = "??";

// The operations a calculation starts with; results cleared, a diagram opened or deleted
// and the coordination's own evaluations are none.
bool StartsCalculation(int applOp) {
  return applOp != ApplOpCode::Cleared && applOp != ApplOpCode::Opened && applOp != ApplOpCode::Deleted &&
         applOp != ApplOpCode::RelayCoordination;
}

std::string LabelOf(const TComp* c) { return c != nullptr ? c->GetLabel().Caption() : std::string(); }

// Blue names the calculated relay's transformer and green the coordinated one's; a default
// LabelLook takes either back.
constexpr LabelLook kCalculatedLook{clBlue, 10, true};
constexpr LabelLook kCoordinatedLook{clGreen, 10, true};

// A null component, or one without a label, is passed over.
void SetLook(TComp* c, const LabelLook& look) {
  if (ComponentLabel* label = c != nullptr ? c->pLabel_s() : nullptr) label->look = look;
}

}  // namespace

// Three-phase leaves the switch for the shared return, so a value outside the enumeration also
// reads "LLL".
std::string_view FaultTypeText(CoordFaultType type) {
  switch (type) {
    case CoordFaultType::LineLine:
      return "LL";
    case CoordFaultType::LineEarth:
      return "LE";
    case CoordFaultType::LineLineEarth:
      return "LLE";
    case CoordFaultType::ThreePhase:
      break;
  }
  return "LLL";
}

// Moves the picture 8 to the right and back to the left edge once it would stick out. With
// linesLeft 0, linesWidth 200 and ownWidth 20 the limit is 180: from 172 it goes to 180 and stays
// there, from 180 it would reach 188 and returns to 0.
int NextShortImageLeft(int left, int linesLeft, int linesWidth, int ownWidth) {
  left += 8;
  return left > linesLeft + linesWidth - ownWidth ? linesLeft : left;
}

// The handlers capture this, so their subscriptions are held in members of the controller instead
// of being dropped at the end of the constructor.
RelayCalcController::RelayCalcController(TCompSet& diagram, CoordinationState& state, AllBusFaultWindow& faultWindow,
                                         RelayCalcHost& host)
    : diagram_(diagram), state_(state), faultWindow_(faultWindow), host_(host) {
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) { ForgetComponent(c); });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] { DiagramCleared(); });
  operationSet_ = diagram_.Events().operationSet.Subscribe([this](int applOp, int) { OperationSet(applOp); });
  // A short-circuit marker placed, read, changed or clicked: the line it lies on.
  const auto findLine = [this](TComp& c) {
    if (c.GetName() == kShortCircuit) FindLineOfShort(c);
  };
  DiagramEvents& events = diagram_.Events();
  shortRecalculated_ = events.componentRecalculated.Subscribe(findLine);
  shortClicked_ = events.componentClicked.Subscribe(findLine);
  shortDeleting_ = events.componentDeleting.Subscribe([this](TComp& c) {
    if (c.GetName() == kShortCircuit) ClearFaultMarker();
  });
  // A marker dragged onto another line (or its drag undone) is found there, unless the
  // window moved it onto the line it chose.
  shortMoved_ = events.componentMoved.Subscribe([this, findLine](const TComp& moved) {
    if (movingMarker_ || moved.GetName() != kShortCircuit) return;
    // The event gives only a const reference; the same component is looked up in the diagram's
    // list to get one that findLine can take.
    for (const CompHandle c : diagram_.Lists().components)
      if (c == &moved) findLine(*c);
  });
}

RelayCalcController::~RelayCalcController() = default;

bool RelayCalcController::Listed(const TComp* c) const { return c != nullptr && diagram_.IsListed(c); }

// The order matters: IsInUse() reads the component itself, so the diagram must first confirm that
// it still lists it.
bool RelayCalcController::InUse(const TComp* c) const { return c != nullptr && diagram_.IsListed(c) && c->IsInUse(); }

// --- life cycle ------------------------------------------------------------------------------

void RelayCalcController::FormShow() {
  RefreshButClick();
  state_.linePathCalc = false;
}

// Hiding the window ends the study and forgets its choices. While the program closes, neither the
// notice nor the reset takes place.
void RelayCalcController::FormHide(bool programClosing) {
  if (programClosing) return;
  TellLeftovers();
  ResetRelCalc();
}

void RelayCalcController::TellLeftovers() {
  if (const std::string notice = leftovers_.Notice(diagram_); !notice.empty()) messages_->Show(notice);
}

void RelayCalcController::OperationSet(int applOp) {
  // LinePathCoordination sets RelayCoordination itself; because that code does not count as a
  // start, the study's own run does not wipe the leftovers it has just recorded.
  if (!StartsCalculation(applOp)) return;
  // Told once: from then on the positions are the study's own.
  TellLeftovers();
  leftovers_.Clear();
}

// Forgets the choices, the search results and the marks, but not the fault marker or the fault
// line; DiagramCleared has to clear those two itself.
void RelayCalcController::ResetRelCalc() {
  ClearLists();
  view_.measureBoxText.clear();
  view_.measureEdit.clear();
  view_.referenceBoxText.clear();
  view_.referenceEdit.clear();
  // The last search's read-outs and its "multi Z" belong to the choices forgotten here.
  ClearSearchReadouts();
  view_.measureLabel = kMeasureLabel;
  view_.maxLabelVisible = false;
  // The looks are taken back while the pointers still name the transformers. Once these are null,
  // nothing here could find the coloured labels again.
  for (TComp* ct : {state_.calculatedCT, state_.coordinatedCT})
    if (Listed(ct)) SetLook(ct, {});
  ExBusResetButClick();
  state_.calculatedCT = nullptr;
  state_.coordinatedCT = nullptr;
  state_.upstreamBus = nullptr;
  state_.downstreamBus = nullptr;
  view_.upstreamBusEdit.clear();
  view_.downstreamBusEdit.clear();
  // A button left down waits for a choice that was just forgotten: it goes up with it.
  view_.measureDown = view_.referenceDown = false;
  view_.upstreamDown = view_.downstreamDown = view_.forbiddenDown = false;
  path_.clear();
  evaluator_.reset();
  masks_.clear();
  marks_ = {};
  view_.faultCirclesMarked = false;
  view_.parallelPathsMarked = false;
  state_.linePathCalc = false;
  Changed();
}

// The setters touch a given-up transformer only if Listed() still knows it, so pointers to
// components that have left the diagram are dropped without being followed.
void RelayCalcController::DiagramCleared() {
  SetCalcRelayCT(nullptr);
  SetCoordRelayCT(nullptr);
  state_.faultMarker = nullptr;
  SetFaultLine(nullptr, 1);
  leftovers_.Clear();
  ResetRelCalc();
}

// Removes every reference the controller holds to a component leaving the diagram. A new member
// that stores a component pointer needs its own step here.
void RelayCalcController::ForgetComponent(const TComp& c) {
  // Its list entries go with it.
  const auto drop = [&c](std::vector<CompHandle>& list, std::vector<std::string>& entries) {
    // Runs from the back so that erasing does not shift entries still to be visited. The component
    // and its text go at the same index, because the box handlers use one index for both lists.
    for (std::size_t i = list.size(); i-- > 0;) {
      if (list[i] != &c) continue;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
  };
  drop(cts_, view_.ctEntries);
  drop(lines_, view_.lineEntries);
  drop(mutuals_, view_.mutualEntries);
  // A forbidden bus's dash was added with it.
  for (std::size_t i = forbiddenBuses_.size(); i-- > 0;) {
    // Bus i and dash i belong together: if bus 1 of three goes, dash 1 goes too and the old bus 2
    // meets its own dash at index 1. A bus chosen twice has two entries, and both are removed.
    if (forbiddenBuses_[i] != &c) continue;
    forbiddenBuses_.erase(forbiddenBuses_.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < marks_.dashes.size()) marks_.dashes.erase(marks_.dashes.begin() + static_cast<std::ptrdiff_t>(i));
  }
  std::erase_if(marks_.squares, [&c](const GreenSquare& s) { return s.line == &c; });
  std::erase_if(path_, [&c](const PathLine& p) { return p.line == &c; });
  masks_.erase(&c);
  leftovers_.Forget(c);
  // Kept for an undo, it comes back plain.
  for (TComp* ct : {state_.calculatedCT, state_.coordinatedCT})
    if (ct == &c) SetLook(ct, {});
  // The look was reset directly above because the setters reach a given-up transformer only while
  // it is listed.
  if (state_.calculatedCT == &c) SetCalcRelayCT(nullptr);
  if (state_.coordinatedCT == &c) SetCoordRelayCT(nullptr);
  if (state_.upstreamBus == &c) SetUpstreamBus(nullptr);
  if (state_.downstreamBus == &c) SetDownstreamBus(nullptr);
  if (state_.faultMarker == &c) state_.faultMarker = nullptr;
  if (state_.faultLine == &c) SetFaultLine(nullptr, state_.faultLineIndex);
  // The evaluator keeps the path's lines.
  evaluator_.reset();
  Changed();
}

// --- choices on the diagram ----------------------------------------------------------------------

void RelayCalcController::ComponentClicked(TComp& c) {
  // The button that is down decides what a click means; with none down the click chooses nothing.
  // If both transformer buttons are down, the calculated relay gets the click.
  const std::string& name = c.GetName();
  if (name == kCurrentTransformer || name == kSummingCurrentTransformer) {
    if (view_.measureDown)
      SetCalcRelayCT(&c);
    else if (view_.referenceDown)
      SetCoordRelayCT(&c);
  } else if (name == kBus || name == kVoltmeter) {
    if (view_.upstreamDown)
      SetUpstreamBus(&c);
    else if (view_.downstreamDown)
      SetDownstreamBus(&c);
    // Tested apart from the two above, so one click can make a bus the upstream or downstream end
    // and also forbid it.
    if (view_.forbiddenDown) AddForbiddenBus(c);
  }
}

// Null takes the choice back but leaves the edit and label texts standing; ResetRelCalc clears
// those.
void RelayCalcController::SetCalcRelayCT(TComp* ct) {
  if (ct != nullptr) {
    view_.measureEdit = LabelOf(ct);
    view_.measureLabel = std::string(kMeasureLabel) + " " + LabelOf(ct);
    view_.measureDown = false;
    view_.measCurrEdit.clear();
  }
  // The new pointer is stored before the labels are coloured, because MarkChosenLabels reads the
  // current choices from state_.
  TComp* givenUp = std::exchange(state_.calculatedCT, ct);
  MarkChosenLabels(givenUp);
  Changed();
}

void RelayCalcController::MarkChosenLabels(TComp* givenUp) {
  // The given-up transformer turns plain first, as it may still be in use: given up as the
  // calculated relay's but still the coordinated one's, it becomes green again in the next step.
  if (Listed(givenUp)) SetLook(givenUp, {});
  // One transformer chosen for both keeps the calculated relay's look.
  if (Listed(state_.coordinatedCT)) SetLook(state_.coordinatedCT, kCoordinatedLook);
  if (Listed(state_.calculatedCT)) SetLook(state_.calculatedCT, kCalculatedLook);
}

void RelayCalcController::SetCoordRelayCT(TComp* ct) {
  if (ct != nullptr) {
    view_.referenceEdit = LabelOf(ct);
    view_.referenceDown = false;
  }
  TComp* givenUp = std::exchange(state_.coordinatedCT, ct);
  MarkChosenLabels(givenUp);
  Changed();
}

// Unlike the transformer setters, null also empties the edit here, because LabelOf gives an empty
// text for it.
void RelayCalcController::SetUpstreamBus(TComp* bus) {
  view_.upstreamBusEdit = LabelOf(bus);
  view_.upstreamDown = false;
  state_.upstreamBus = bus;
  Changed();
}

void RelayCalcController::SetDownstreamBus(TComp* bus) {
  view_.downstreamBusEdit = LabelOf(bus);
  view_.downstreamDown = false;
  state_.downstreamBus = bus;
  Changed();
}

// Bus and dash are appended together, which keeps the common index that ForgetComponent relies on.
void RelayCalcController::AddForbiddenBus(TComp& bus) {
  forbiddenBuses_.push_back(&bus);
  marks_.dashes.push_back(ForbiddenBusDash(bus));
  view_.forbiddenDown = false;
  view_.forbiddenBusesChosen = true;
  Changed();
}

// Bus list and dashes are emptied together to stay paired. With no forbidden bus left, the first
// pass of LinePathCoordination takes the nodes of all buses in use instead.
void RelayCalcController::ExBusResetButClick() {
  forbiddenBuses_.clear();
  view_.forbiddenBusesChosen = false;
  marks_.dashes.clear();
  Changed();
}

void RelayCalcController::SetInitialState(bool down) {
  view_.initDown = down;
  state_.oldInitialState = down;
}

// --- the lists ---------------------------------------------------------------------------------------

void RelayCalcController::ClearLists() {
  cts_.clear();
  lines_.clear();
  mutuals_.clear();
  view_.ctEntries.clear();
  view_.lineEntries.clear();
  view_.mutualEntries.clear();
}

// Fills each component list and its texts in step, so a box index is valid for both. Summing
// current transformers are not listed; they can be chosen only by a click on the diagram.
void RelayCalcController::RefreshLists() {
  ClearLists();
  for (const CompHandle c : diagram_.Lists().components) {
    if (c->GetName() == kCurrentTransformer) {
      cts_.push_back(c);
      view_.ctEntries.push_back(LabelOf(c));
    } else if (c->GetName() == kTransmissionLine) {
      lines_.push_back(c);
      view_.lineEntries.push_back(LabelOf(c));
    } else if (c->GetName() == kMutualImpedance) {
      mutuals_.push_back(c);
      view_.mutualEntries.push_back(LabelOf(c));
    }
  }
}

void RelayCalcController::RefreshButClick() {
  RefreshLists();
  // If the diagram holds several markers, the last one in its component order becomes the study's
  // marker.
  TComp* lastShort = nullptr;
  for (const CompHandle c : diagram_.Lists().components)
    if (c->GetName() == kShortCircuit) lastShort = c;
  if (lastShort != nullptr) {
    FindLineOfShort(*lastShort);
  } else {
    state_.faultMarker = nullptr;
    view_.faultEdit = kUnknownLine;
  }
  Changed();
}

void RelayCalcController::MeasureBoxChange(int index) {
  // A box may report a negative index when nothing is selected; such an index, or one past the
  // list, changes nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= cts_.size()) return;
  view_.measureBoxText = view_.ctEntries[static_cast<std::size_t>(index)];
  SetCalcRelayCT(cts_[static_cast<std::size_t>(index)]);
}

void RelayCalcController::ReferenceBoxChange(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= cts_.size()) return;
  view_.referenceBoxText = view_.ctEntries[static_cast<std::size_t>(index)];
  SetCoordRelayCT(cts_[static_cast<std::size_t>(index)]);
}

void RelayCalcController::FaultBoxChange(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return;
  view_.faultBoxText = view_.lineEntries[static_cast<std::size_t>(index)];
  // A line is chosen by moving the marker to its middle. Without a marker only the texts change,
  // and state_.faultLine keeps its earlier value.
  if (state_.faultMarker == nullptr) {
    view_.testEdit = "no fault!?";
    view_.faultEdit = kUnknownLine;
    Changed();
    return;
  }
  // A fault lies either on a plain line or on a mutual one, so choosing here empties the other
  // box.
  view_.fault2BoxText.clear();
  view_.faultOnMutualLine = false;
  TComp* line = lines_[static_cast<std::size_t>(index)];
  // The line has to be set by hand: MoveFaultMarker silences the moved event that would otherwise
  // look it up.
  SetFaultLine(line, 1);
  MoveFaultMarker(LineMiddlePin(*line), false);
  view_.testEdit.clear();
  Changed();
}

void RelayCalcController::Fault2BoxChange(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= mutuals_.size()) return;
  view_.fault2BoxText = view_.mutualEntries[static_cast<std::size_t>(index)];
  view_.faultOnMutualLine = true;
  if (state_.faultMarker == nullptr) {
    view_.testEdit = "no fault!?";
    view_.faultEdit = kUnknownLine;
    Changed();
    return;
  }
  view_.faultBoxText.clear();
  TComp* mutual = mutuals_[static_cast<std::size_t>(index)];
  const int n = MutualLineCount(*mutual);
  // Keeps the section whose button is down if this component has it. With button 3 down and two
  // lines, k falls back to 1 and so does the button; with four lines k stays 3.
  int k = view_.sectionDown > 0 ? view_.sectionDown : 1;
  if (k > n) {
    view_.sectionDown = 1;
    k = 1;
  }
  SetFaultLine(mutual, k);
  // If no middle pin is found for the section, the marker stays where it is.
  if (Point pin; MutualLineMiddlePin(*mutual, k, pin)) MoveFaultMarker(pin, false);
  view_.testEdit.clear();
  view_.sectionButtons = std::max(n, 2);
  Changed();
}

void RelayCalcController::SectButClick(int k) {
  if (k < 1 || k > kMostMutualLines) return;
  // Remembered even when no mutual component is chosen, since Fault2BoxChange starts from this
  // section.
  view_.sectionDown = k;
  if (state_.faultLine != nullptr && state_.faultMarker != nullptr && state_.faultLine->GetName() == kMutualImpedance) {
    if (Point pin; MutualLineMiddlePin(*state_.faultLine, k, pin)) MoveFaultMarker(pin, false);
  }
  SetFaultLineIndex(k);
  Changed();
}

// --- the fault ---------------------------------------------------------------------------------------

void RelayCalcController::FindLineOfShort(TComp& shortCircuit) {
  state_.faultMarker = &shortCircuit;
  const Point p = shortCircuit.GetNxy(1);
  TComp* line = nullptr;
  int index = 1;
  for (const CompHandle c : diagram_.Lists().components) {
    if (c->GetName() == kTransmissionLine) {
      if (LineMiddlePin(*c) == p) {
        line = c;
        index = 1;
      }
    } else if (c->GetName() == kMutualImpedance) {
      for (int k = 1; k <= MutualLineCount(*c); ++k) {
        if (Point middle; MutualLineMiddlePin(*c, k, middle) && middle == p) {
          line = c;
          index = k;
        }
      }
    }
  }
  // The list texts are set before SetFaultLine, because that one notifies and the listeners should
  // find both in agreement.
  ShowFaultLineInLists(line, index);
  SetFaultLine(line, index);
}

// The lists name the line the marker sits on, as "Fault at" does: a marker dragged onto
// another line takes the choice along.
void RelayCalcController::ShowFaultLineInLists(const TComp* line, int index) {
  view_.faultBoxText.clear();
  view_.fault2BoxText.clear();
  view_.faultOnMutualLine = false;
  // Both boxes are already empty at this point, which is what a marker lying on no line should
  // show.
  if (line == nullptr) return;
  if (line->GetName() != kMutualImpedance) {
    view_.faultBoxText = LabelOf(line);
    return;
  }
  view_.fault2BoxText = LabelOf(line);
  view_.faultOnMutualLine = true;
  view_.sectionDown = index;
  view_.sectionButtons = std::max(MutualLineCount(*line), 2);
}

// Only the pointer goes; the fault line and its text stay as they are.
void RelayCalcController::ClearFaultMarker() { state_.faultMarker = nullptr; }

// With a null line the index argument is ignored and the stored faultLineIndex remains.
void RelayCalcController::SetFaultLine(TComp* line, int index) {
  if (line == nullptr) {
    view_.faultEdit = kUnknownLine;
    state_.faultLine = nullptr;
  } else {
    state_.faultLine = line;
    state_.faultLineIndex = index;
    view_.faultEdit = LabelOf(line);
  }
  Changed();
}

void RelayCalcController::SetFaultLineIndex(int k) { state_.faultLineIndex = k; }

// Moves the marker so that its connection meets the pin; the corner to move to depends on the
// marker's orientation. If no corner can be found the marker stays, but a requested circle is
// still drawn at the pin.
void RelayCalcController::MoveFaultMarker(Point pin, bool circle) {
  TComp* marker = state_.faultMarker;
  if (marker == nullptr) return;
  Point corner;
  if (MarkerCorner(OrientationOf(*marker), pin, corner)) {
    // MoveSnap can raise the moved event. The flag makes the constructor's handler skip it, so the
    // line already chosen is not searched for again.
    movingMarker_ = true;
    marker->MoveSnap(false, corner.x, corner.y, marker->Left(), marker->Top());
    movingMarker_ = false;
  }
  if (circle) {
    marks_.circles.push_back(RedCircleBounds(pin));
    view_.faultCirclesMarked = true;
  }
}

void RelayCalcController::SetFaultType(CoordFaultType type) {
  view_.faultType = type;
  Changed();
}

// An unreadable text returns false and leaves the last good setting in state_, so callers must
// check the result before they calculate.
bool RelayCalcController::ReadCurrentSetting() {
  const ParsedLine line = ParseNumbersLine(view_.currentEdit, 1, false);
  if (line.errorSum != 0) return false;
  state_.currentSetting = line.value[0];
  return true;
}

void RelayCalcController::CurrentEditChange(std::string_view text) {
  view_.currentEdit = std::string(text);
  if (!ReadCurrentSetting()) {
    // CalcButClick and CoordinationWalk both test this flag and refuse to search while it is set.
    view_.currentSettingUnreadable = true;
  } else {
    view_.currentSettingUnreadable = false;
    // Shows the number as it was understood, not the text as typed.
    view_.testEdit = FloatToFileText(state_.currentSetting);
  }
  Changed();
}

// Entering the field takes its error mark away; ReadFaultImpedance judges the text anew when the
// next search starts.
void RelayCalcController::ResEditEnter() {
  view_.faultResistanceUnreadable = false;
  Changed();
}

void RelayCalcController::ReactEditEnter() {
  view_.faultReactanceUnreadable = false;
  Changed();
}

void RelayCalcController::InitialStateItemClick() {
  view_.initialStateAsked = !view_.initialStateAsked;
  Changed();
}

void RelayCalcController::FaultImpedanceItemClick() {
  view_.faultImpedanceGiven = !view_.faultImpedanceGiven;
  // Switching the impedance off writes zeros into the fields, so the next reading yields a fault
  // without impedance instead of the values last typed.
  if (!view_.faultImpedanceGiven) {
    view_.resEdit = "0";
    view_.reactEdit = "0";
  }
  Changed();
}

void RelayCalcController::ReadFaultImpedance() {
  float res = 0.0f, react = 0.0f;
  const bool resValid = ReadNumberAt(view_.resEdit, 1, res).code == 0;
  const bool reactValid = ReadNumberAt(view_.reactEdit, 1, react).code == 0;
  CalculationState& calc = diagram_.Calculation();
  // Both parts count or neither does. "0.5" and "1.2" give the text "0.5 + j 1.2"; "0.5" and "x"
  // give zero impedance and "0 + j0", with only the reactance marked unreadable.
  if (resValid && reactValid) {
    calc.coordinationFaultImpedance = {res, react};
    calc.coordinationFaultImpedanceText = view_.resEdit + " + j " + view_.reactEdit;
  } else {
    calc.coordinationFaultImpedance = {};
    calc.coordinationFaultImpedanceText = "0 + j0";
  }
  view_.faultResistanceUnreadable = !resValid;
  view_.faultReactanceUnreadable = !reactValid;
}

// --- the calculations -------------------------------------------------------------------------------

EvaluationOptions RelayCalcController::Options() const {
  return {std::string(FaultTypeText(view_.faultType)), view_.sequence};
}

// The fault type and the sequence are read here, once. The "multi Z" handlers reuse the evaluator,
// so a type changed in between counts only from the next full search.
std::unique_ptr<FastNetworkFaultEvaluator> RelayCalcController::MakeEvaluator() {
  return std::make_unique<FastNetworkFaultEvaluator>(diagram_, state_, faultWindow_, Options());
}

// Needs evaluator_ to be set. The path is empty for a search on one given line.
void RelayCalcController::PrepareEvaluator(std::span<const PathLine> path) {
  editor_->Deactivate();
  // What the diagram shows from now on is the search's evaluation.
  ClearRelayLabels(diagram_);
  host_.ClearSolvedBadge();
  evaluator_->Prepare(path);
}

// Runs in the middle of a search and uses its own signal, so a listener can show the round number
// without waiting for the final Changed().
void RelayCalcController::Rounds::ShowRound(int round) {
  controller_.view_.testEdit = std::to_string(round);
  controller_.roundShown.Notify();
}

void RelayCalcController::ClearSearchReadouts() {
  view_.multiZOnLineOffered = false;
  view_.multiZOnPathOffered = false;
  view_.testEdit.clear();
  view_.measCurrEdit.clear();
}

// Puts the search back to its starting values. The "multi Z" handlers do not call it, so they go
// on with the ends and the impedance of the search before them.
void RelayCalcController::ResetSearch() {
  ClearSearchReadouts();
  state_.nearEnd = 0.001f;
  state_.farEnd = 0.999f;
  ReadFaultImpedance();
  // Must follow ReadFaultImpedance, which has just stored the value that is passed on here.
  leftovers_.KeepEnteredImpedance(diagram_.Calculation().coordinationFaultImpedance);
}

// Copies the results of a finished search into the view. The test and temp texts are always
// replaced, while an empty current or fault text leaves the earlier one standing. Circles are
// added to those already marked, so a fresh search has to clear the old ones first.
void RelayCalcController::ShowSearch(const SearchTexts& texts, const NetworkFaultEvaluator& evaluator) {
  messages_->ShowAndClear(diagram_.Calculation().messages);
  view_.testEdit = texts.test;
  view_.tempEdit = texts.temp;
  if (!texts.measCurrent.empty()) view_.measCurrEdit = texts.measCurrent;
  if (!texts.faultEdit.empty()) view_.faultEdit = texts.faultEdit;
  view_.maxLabelVisible = texts.maxLabel;
  // A search offers "multi Z"; only the preparation of the next search takes it back, so it
  // stays offered after its own run.
  if (texts.multiButton) view_.multiZOnLineOffered = true;
  if (texts.pathMultiButton) view_.multiZOnPathOffered = true;
  for (const Point& p : evaluator.circles) marks_.circles.push_back(RedCircleBounds(p));
  if (!evaluator.circles.empty()) view_.faultCirclesMarked = true;
  for (const std::string& message : texts.messages) host_.Inform(message);
  if (texts.ctBoxesShown) {
    if (state_.coordinatedCT != nullptr) host_.ShowCTBox(*state_.coordinatedCT);
    if (state_.calculatedCT != nullptr) host_.ShowCTBox(*state_.calculatedCT);
  }
}

// Searches on the one line where the fault was placed. The inputs are checked from cheap to
// costly: missing choices, then the marker's connection, then the current setting, and only then
// does the search run.
void RelayCalcController::CalcButClick() {
  // Taken before anything else, so that what is recorded is the diagram as it stood before the
  // search.
  leftovers_.KeepBefore(diagram_);
  view_.tempEdit.clear();
  FaultMarkHideButClick();
  ResetSearch();
  state_.prefaultSelector = 1;
  lastSearchOnPath_ = false;
  if (const std::string missing = MissingGivenLineInputs(); !missing.empty()) {
    view_.testEdit = "not complete input: choose " + missing;
    Changed();
    return;
  }
  // The search faults the network at the marker's node: a marker touching nothing of the
  // network is refused before any result changes.
  if (InUse(state_.faultMarker)) {
    // The nodes are rebuilt first, so that the placement is judged by the present wiring.
    BuildNodes(diagram_);
    if (const std::optional<std::string> problem = ShortCircuitPlacementProblem(diagram_, *state_.faultMarker)) {
      // Drops the evaluator of an earlier search, so that MultiButClick cannot carry on from it
      // after this refusal.
      evaluator_.reset();
      Changed();
      host_.Inform(*problem);
      return;
    }
  }
  evaluator_ = MakeEvaluator();
  PrepareEvaluator({});
  if (view_.currentSettingUnreadable || !ReadCurrentSetting()) {
    messages_->ShowAndClear(diagram_.Calculation().messages);
    view_.testEdit = "input error";
    // The evaluator has already been prepared, so this early way out finishes it.
    evaluator_->Finish();
    Changed();
    return;
  }
  SearchTexts texts;
  // The search writes into texts and the evaluator, not into the view; ShowSearch carries the
  // results over afterwards.
  CoordinationSearch search(state_, *evaluator_, texts, rounds_, {view_.measureEdit, view_.referenceEdit}, *messages_);
  search.GivenLineSearch();
  ShowSearch(texts, *evaluator_);
  Changed();
}

// An empty result means that the input is complete.
std::string RelayCalcController::MissingGivenLineInputs() const {
  std::vector<std::string> missing;
  if (!InUse(state_.calculatedCT)) missing.emplace_back("the CT of the calculated relay");
  if (!InUse(state_.coordinatedCT)) missing.emplace_back("the CT of the coordinated relay");
  // A line is chosen from the list only while a fault marker is on the diagram.
  if (!InUse(state_.faultLine))
    missing.push_back(InUse(state_.faultMarker)
                          ? std::string("the fault line")
                          : "the fault line (place a \"" + std::string(kShortCircuit) + "\" on it)");
  std::string text;
  // Joins the parts as in a sentence: three give "A, B and C", two give "A and B". For three, i =
  // 1 adds a comma because 2 is not 3, and i = 2 adds " and ".
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) text += i + 1 == missing.size() ? " and " : ", ";
    text += missing[i];
  }
  return text;
}

void RelayCalcController::MultiButClick() {
  // Continues only from a search on a given line; after a path walk the evaluator belongs to
  // MultiZButClick.
  if (evaluator_ == nullptr || lastSearchOnPath_) return;
  PrepareEvaluator({});
  SearchTexts texts;
  CoordinationSearch search(state_, *evaluator_, texts, rounds_, {view_.measureEdit, view_.referenceEdit}, *messages_);
  search.MultiZOnLine();
  evaluator_->Finish();
  ShowSearch(texts, *evaluator_);
  Changed();
}

void RelayCalcController::LinesCalcButClick() {
  view_.tempEdit.clear();
  FaultMarkHideButClick();
  view_.multiZOnPathOffered = false;
  view_.testEdit.clear();
  if (state_.upstreamBus == nullptr || state_.downstreamBus == nullptr) {
    Changed();
    host_.Inform("Buses not defined?");
    return;
  }
  leftovers_.KeepBefore(diagram_);
  // Pass 1 flags the lines that touch other buses, pass 2 searches without these flags. Pass 2
  // follows only if pass 1 found no path and no bus is forbidden, since it would disregard the
  // forbidden ones. Once parallel paths are marked or to be checked, pass 2 runs alone.
  const int first = view_.parallelPathsMarked || view_.checkParallelDown ? 2 : 1;
  for (int pass = first; pass <= 2; ++pass)
    if (LinePathCoordination(pass) || !forbiddenBuses_.empty()) break;
  Changed();
}

// Finds the lines between the two buses and, if it can, walks along them. The result tells only
// whether a path was found: a missing marker or an unreadable setting still returns true, so no
// second pass is tried for them. Both buses must be set, as LinesCalcButClick checks.
bool RelayCalcController::LinePathCoordination(int pass) {
  diagram_.SetApplOp(ApplOpCode::RelayCoordination);
  host_.ClearSolvedBadge();
  state_.linePathCalc = true;
  state_.faultCurrent = {};
  // Has to run before path_ is replaced below, while it still names the lines of the last walk.
  for (const PathLine& p : path_)
    if (p.line != nullptr) p.line->SetCoordinationNode(kNoFaultNode);
  BuildNodes(diagram_);
  messages_->ShowAndClear(diagram_.Calculation().messages);
  std::vector<TLineSection> sections = BuildSections(diagram_, masks_, view_.parallelPathsMarked);
  // Read after BuildNodes, so the node numbers match those of the sections just built.
  const int upNode = PinNode(*state_.upstreamBus, 1), downNode = PinNode(*state_.downstreamBus, 1);
  if (pass == 1) {
    std::vector<int> busNodes;
    if (!forbiddenBuses_.empty()) {
      for (const CompHandle bus : forbiddenBuses_) busNodes.push_back(PinNode(*bus, 1));
    } else {
      for (const CompHandle c : diagram_.Lists().components)
        if (c->GetName() == kBus && c->IsInUse()) busNodes.push_back(PinNode(*c, 1));
    }
    FlagLinesConnectedToOtherBuses(sections, busNodes, upNode, downNode, masks_);
  }
  PathSearch search;
  if (FindConnectedSections(sections, upNode, downNode, search) && !search.connected.empty()) {
    const int count = NumberPathNodes(sections, search);
    ExtractPath(sections, upNode, downNode, count, search);
  }
  if (!search.text.empty()) view_.testEdit = search.text;
  if (search.parallel)
    MarkParallelPaths(search, sections);
  else
    RemoveSquares();
  // Kept beyond this call, because CoordinationWalk and a later MultiZButClick read the same
  // lines.
  path_ = search.path;
  const bool settingValid = ReadCurrentSetting();
  // If marker and setting are both missing, only "No fault!" is reported. When no path was found
  // nothing is announced, apart from the text the search may have left.
  if (search.found && state_.faultMarker != nullptr && settingValid) {
    CoordinationWalk();
  } else if (search.found && state_.faultMarker == nullptr) {
    host_.Inform("No fault!");
  } else if (search.found) {
    host_.Inform("Error in Current setting");
  }
  state_.linePathCalc = false;
  return search.found;
}

void RelayCalcController::CoordinationWalk() {
  // Comes before the checks because it empties testEdit, where the first problem found is then
  // shown.
  ResetSearch();
  const char* problem = nullptr;
  if (!InUse(state_.calculatedCT))
    problem = "measurement CT??";
  else if (!InUse(state_.coordinatedCT))
    problem = "reference CT??";
  else if (!InUse(state_.upstreamBus))
    problem = "upstream bus?";
  else if (!InUse(state_.downstreamBus))
    problem = "downstream bus??";
  else if (view_.currentSettingUnreadable)
    problem = "Current setting??";
  else if (path_.empty())
    problem = "lines between buses??";
  if (problem != nullptr) {
    view_.testEdit = problem;
    return;
  }
  lastSearchOnPath_ = true;
  evaluator_ = MakeEvaluator();
  PrepareEvaluator(path_);
  SearchTexts texts;
  CoordinationSearch search(state_, *evaluator_, texts, rounds_, {view_.measureEdit, view_.referenceEdit}, *messages_);
  search.PathWalk(path_);
  // The search object ends with this method, so the place where the walk stopped is saved for
  // MultiZButClick to hand to its own search.
  pathPlace_ = search.LastPlace();
  ShowSearch(texts, *evaluator_);
}

void RelayCalcController::MultiZButClick() {
  if (evaluator_ == nullptr || !lastSearchOnPath_) return;
  diagram_.SetApplOp(ApplOpCode::RelayCoordination);
  host_.ClearSolvedBadge();
  state_.linePathCalc = true;
  // ShowSearch adds the evaluator's circles to the marks, so those of the walk are dropped here to
  // keep them from being added a second time.
  evaluator_->circles.clear();
  PrepareEvaluator(path_);
  SearchTexts texts;
  CoordinationSearch search(state_, *evaluator_, texts, rounds_, {view_.measureEdit, view_.referenceEdit}, *messages_);
  search.MultiZSearch(state_.pathImpedance, pathPlace_);
  evaluator_->Finish();
  ShowSearch(texts, *evaluator_);
  state_.linePathCalc = false;
  Changed();
}

// --- the marks ---------------------------------------------------------------------------------------

void RelayCalcController::RemoveSquares() { marks_.squares.clear(); }

void RelayCalcController::MarkParallelPaths(const PathSearch& search, std::span<const TLineSection> sections) {
  RemoveSquares();
  for (const ConnectedSection* entry : ParallelPathEntries(search)) {
    // An entry that points past the sections gets no square.
    if (entry->section >= sections.size()) continue;
    const TLineSection& s = sections[entry->section];
    marks_.squares.push_back({GreenSquareBounds(*s.line, s.lineNumber), s.line, s.lineNumber, true});
  }
  // From now on LinesCalcButClick starts with pass 2, and BuildSections is told that the paths are
  // marked.
  view_.parallelPathsMarked = true;
}

void RelayCalcController::GreenSquareClick(std::size_t index) {
  if (index >= marks_.squares.size()) return;
  GreenSquare& square = marks_.squares[index];
  // The exclusion is only noted in the masks here; it takes effect when the next path search
  // builds its sections from them.
  SetPathExclusion(masks_, square.line, square.lineNumber);
  // Hidden, not erased: squares are addressed by index, and erasing one would shift those after
  // it.
  square.visible = false;
  Changed();
}

// Takes back the exclusions made by clicking squares by setting the mask of each line in use to
// -1, and lets LinesCalcButClick begin with pass 1 again unless the parallel check is down.
void RelayCalcController::MarkResetButClick() {
  view_.parallelPathsMarked = false;
  RemoveSquares();
  for (const CompHandle c : diagram_.Lists().components)
    if (c->IsInUse() && (c->GetName() == kMutualImpedance || c->GetName() == kTransmissionLine)) masks_[c] = -1;
  Changed();
}

void RelayCalcController::FaultMarkHideButClick() {
  marks_.circles.clear();
  view_.faultCirclesMarked = false;
  Changed();
}

void RelayCalcController::MoveParallelPathMarks(int dx, int dy) {
  // Hidden squares move along too, so the bounds of the whole list stay in step.
  for (GreenSquare& s : marks_.squares) s.bounds = MoveMark(s.bounds, dx, dy, 0);
  Changed();
}

void RelayCalcController::MoveForbiddenBusMarks(int dx, int dy) {
  for (Rect& r : marks_.dashes) r = MoveMark(r, dx, dy, 2);
  Changed();
}

// --- the pictures --------------------------------------------------------------------------------

void RelayCalcController::ShortImageTimerTimer() {
  // The position counts from the left edge of the picture of lines, hence the 0. No Changed()
  // follows, so the caller has to place the image itself.
  view_.shortImageLeft = NextShortImageLeft(view_.shortImageLeft, 0, kLinesPictureSize.width, kShortPictureSize.width);
}

}  // namespace netprot
