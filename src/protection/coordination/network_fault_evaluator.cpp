/*
 * Calculates one coordination fault at a time on the diagram and returns the magnitudes of the
 * currents two chosen transformers measure. `Prepare` solves the pre-fault state and keeps the end
 * voltages of each path line; `Evaluate` then places the fault, solves the network with it and
 * reads the currents; `Finish` gives back the arrays reserved for unbalanced faults. The shared
 * `state_` carries the marker, the pre-fault selector and the end voltages from the placing to the
 * solving, so `Prepare` has to run before `Evaluate` is called for places on that path.
 */
#include "protection/coordination/network_fault_evaluator.h"

#include <array>
#include <vector>

#include "calc/load_flow.h"
#include "calc/set_voltage.h"
#include "calc/tap_changers.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/results/calculation_codes.h"
#include "solver/equation_args.h"
#include "solver/network_solution.h"
#include "solver/wires_nodes.h"

namespace netprot {

namespace {

constexpr const char* kEvaluationTag = "CalculateCurrents";

TComplex VarPair(const TComp& c, int first) { return {c.Results().GetVar(first), c.Results().GetVar(first + 1)}; }

void PutVarPair(TComp& c, int first, const TComplex& value) {
  c.Results().PutVar(first, kEvaluationTag, value.re);
  c.Results().PutVar(first + 1, kEvaluationTag, value.im);
}

// The end voltages of coupled line k (1..8) of a mutual impedance in the last result pass;
// zero for a line it did not solve.
std::array<TComplex, 2> CoupledEnds(const TComp& mutual, int k) {
  // k counts from 1 and the list from 0. The list may be shorter than the mutual's number of
  // lines, empty after `Prepare` clears it, so k is checked against its size.
  const std::vector<std::array<TComplex, 2>>& ends = mutual.Marks().coupledEndVoltages;
  return k >= 1 && static_cast<std::size_t>(k) <= ends.size() ? ends[static_cast<std::size_t>(k - 1)]
                                                               : std::array<TComplex, 2>{};
}

// Moves the marker so that its pin 1 lies at the point.
void MoveMarkerPin(TComp& marker, Point at) {
  // The whole component shifts by the distance from pin 1 to the point: with the pin at (110, 50)
  // and the point at (130, 45), left grows by 20 and top falls by 5.
  const Point p = marker.GetNxy(1);
  marker.SetCoord(marker.Left() + at.x - p.x, marker.Top() + at.y - p.y);
}

}  // namespace

void CoordPrefaultSolve(TCompSet& diagram, CoordinationState& state) {
  if (state.oldInitialState) {
    // The calculation that made the stored initial state runs again.
    const std::uint8_t kind = diagram.Calculation().OperatingPointMode;
    if (kind == SolveModes::LoadFlow)
      RunLoadFlow(diagram, SolveModes::LoadFlow);
    else if (kind == SolveModes::LoadFlowWithTapChangers)
      RunTapChangerLoadFlow(diagram, 1);
    else if (kind == SolveModes::GivenOutputVoltagesWithTapChangers)
      RunTapChangerLoadFlow(diagram, 2);
    else
      SolveWithGivenVoltages(diagram, kind);
  } else {
    // The voltages are saved straight after this solve, before a fault solve can replace them.
    SolveNet(diagram, false, SolveModes::Plain);
    diagram.SavePrefaultVoltages("parz");
  }
  // Read after whichever calculation ran above, since variables 1 and 2 hold its result. A
  // transformer that is not chosen counts as zero.
  state.coordPrefaultCurrent = state.coordinatedCT != nullptr ? VarPair(*state.coordinatedCT, 1) : TComplex{};
  state.calcPrefaultCurrent = state.calculatedCT != nullptr ? VarPair(*state.calculatedCT, 1) : TComplex{};
}

NetworkFaultEvaluator::NetworkFaultEvaluator(TCompSet& diagram, CoordinationState& state, AllBusFaultWindow& window,
                                             EvaluationOptions options)
    : diagram_(diagram), state_(state), window_(window), options_(std::move(options)) {}

bool NetworkFaultEvaluator::Prepare(std::span<const PathLine> path) {
  // A named object, so the fault stays handed over until the method returns and covers the whole
  // pre-fault calculation.
  const SearchFault handed(diagram_, state_);
  path_.assign(path.begin(), path.end());
  // The path's mutual impedances show the end voltages of the pre-fault solution alone.
  for (const PathLine& line : path_)
    if (line.line != nullptr && line.line->GetName() == kMutualImpedance) line.line->Marks().coupledEndVoltages.clear();
  CoordPrefaultSolve(diagram_, state_);

  if (path_.empty()) {
    // The given line's end voltages.
    if (const TComp* line = state_.faultLine) {
      // A plain line keeps its end voltages in variables 1-2 and 3-4; a coupled line's are looked
      // up by its number.
      if (line->GetName() == kTransmissionLine) {
        state_.end1Value = VarPair(*line, 1);
        state_.end2Value = VarPair(*line, 3);
      } else {
        const std::array<TComplex, 2> ends = CoupledEnds(*line, state_.faultLineIndex);
        state_.end1Value = ends[0];
        state_.end2Value = ends[1];
      }
    }
  } else {
    // One entry per path line under the same index, so a place's `pathLine` serves both lists.
    // Entries without a line or without a match stay zero.
    lineData_.assign(path_.size(), TLineData{});
    for (std::size_t i = 0; i < path_.size(); ++i) {
      const PathLine& p = path_[i];
      if (p.line == nullptr) continue;
      if (p.line->GetName() != kMutualImpedance) {
        lineData_[i] = {p.line->Marks().lineEndVoltages[0], p.line->Marks().lineEndVoltages[1]};
        continue;
      }
      for (int k = 1; k <= 8; ++k) {
        const int a = PinNode(*p.line, 5 * k - 4), b = PinNode(*p.line, 5 * k - 3);
        if ((a == p.startNode && b == p.endNode) || (a == p.endNode && b == p.startNode)) {
          const std::array<TComplex, 2> ends = CoupledEnds(*p.line, k);
          lineData_[i] = {ends[0], ends[1]};
          break;
        }
      }
    }
  }
  diagram_.SetApplOp(ApplOpCode::RelayCoordination);
  // Only unbalanced faults need these arrays. The flag keeps a second `Prepare` before `Finish`
  // from reserving them again.
  if (!ThreePhase() && !arraysReserved_) {
    diagram_.GetMemForCurrTrAndRelays();
    arraysReserved_ = true;
  }
  return true;
}

void NetworkFaultEvaluator::Place(const FaultPlace& place) {
  TComp* marker = state_.faultMarker;
  if (place.node > 0) {
    // The fault on a node of the path: the marker joins it there.
    if (place.line != nullptr) place.line->SetCoordinationNode(place.node);
    if (marker != nullptr) {
      if (place.pathLine >= 0 && static_cast<std::size_t>(place.pathLine) < path_.size()) {
        const PathLine& p = path_[static_cast<std::size_t>(place.pathLine)];
        // If the start node is not the fault's node, the end pin is taken without a further check.
        const int pin = p.startNode == place.node ? p.startPin : p.endPin;
        if (p.line != nullptr) {
          const Point at = p.line->GetNxy(pin);
          MoveMarkerPin(*marker, at);
          circles.push_back(at);
        }
      }
      // The node is set by hand because the three-phase solve in `FullEvaluation` is told to keep
      // the node numbering.
      marker->PutNode(1, place.node);
    }
  } else {
    SetFaultPosition(place.line, place.position);
  }
  state_.prefaultSelector = place.selector;
  // With an empty path this is skipped, and the end voltages `Prepare` read from the given line
  // stay in force.
  if (place.pathLine >= 0 && static_cast<std::size_t>(place.pathLine) < lineData_.size()) {
    state_.end1Value = lineData_[static_cast<std::size_t>(place.pathLine)].end1;
    state_.end2Value = lineData_[static_cast<std::size_t>(place.pathLine)].end2;
  }
}

PairCurrents NetworkFaultEvaluator::Evaluate(const FaultPlace& place) {
  Place(place);
  return FullEvaluation(place);
}

PairCurrents NetworkFaultEvaluator::FullEvaluation(const FaultPlace& /*place*/) {
  const SearchFault handed(diagram_, state_);
  TComp* coordinated = state_.coordinatedCT;
  TComp* calculated = state_.calculatedCT;
  // The pair is known to the window only during this evaluation and is taken out again before the
  // return.
  PutCTpair(window_, coordinated, calculated);
  diagram_.Calculation().faultMethod = FaultMethodCode::CoordinationFaultPosition;
  TComplex coordCurrent, calcCurrent;
  if (ThreePhase()) {
    SolveNet(diagram_, state_.oldInitialState, SolveModes::RepeatedFault, NodeNumbering::Keep);
    if (coordinated != nullptr) coordCurrent = VarPair(*coordinated, 1);
    if (calculated != nullptr) calcCurrent = VarPair(*calculated, 1);
  } else {
    AsymmFaults(window_, diagram_, options_.faultType, SolveModes::RepeatedFault);
    // The calculated transformer's phases come first, then the coordinated one's.
    const std::array<TComplex, 6> i = GetCTpairCurrents(window_);
    const int n = coordinated != nullptr ? coordinated->Results().GetNvar() : 0;
    const auto store = [&](TComp* ct, std::size_t first) {
      if (ct == nullptr) return TComplex{};
      // The three phases stand n variables apart: with n = 6 they start at variables 1, 7 and 13.
      // Listeners are notified after all three are written.
      PutVarPair(*ct, 1, i[first]);
      PutVarPair(*ct, n + 1, i[first + 1]);
      PutVarPair(*ct, 2 * n + 1, i[first + 2]);
      diagram_.Events().results.Notify(ResultEvent::ComponentResults, ct);
      return SelectedCurrent(options_.sequence, i[first], i[first + 1], i[first + 2]);
    };
    coordCurrent = store(coordinated, 3);
    calcCurrent = store(calculated, 0);
  }
  PutCTpair(window_, nullptr, nullptr);
  return {Abs(coordCurrent), Abs(calcCurrent)};
}

TComplex NetworkFaultEvaluator::FaultImpedance() const { return diagram_.Calculation().coordinationFaultImpedance; }

void NetworkFaultEvaluator::SetFaultImpedance(const TComplex& z) { diagram_.Calculation().coordinationFaultImpedance = z; }

// Gives the node the marker gets at the middle of the line, or 0 without a marker or a line. The
// nodes are built after the move, since the marker's node depends on where it lies.
int NetworkFaultEvaluator::MarkerOnLineMiddle(const PathLine& line) {
  TComp* marker = state_.faultMarker;
  if (marker == nullptr || line.line == nullptr) return 0;
  const SearchFault handed(diagram_, state_);
  const Point a = line.line->GetNxy(line.startPin), b = line.line->GetNxy(line.endPin);
  MoveMarkerPin(*marker, {(a.x + b.x) / 2, (a.y + b.y) / 2});
  BuildNodes(diagram_);
  return PinNode(*marker, 1);
}

void NetworkFaultEvaluator::Finish() {
  // Only arrays reserved by this object are freed, and the flag falls in either case, so a second
  // call does nothing.
  if (arraysReserved_ && diagram_.NoCurrTr() >= 0) diagram_.FreeMemForCurrTrAndRelays();
  arraysReserved_ = false;
}

}  // namespace netprot
