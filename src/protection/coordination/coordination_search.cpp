/*
 * Searches for the fault at which the coordinated relay's current equals its setting, and reports
 * the calculated relay's current there. GivenLineSearch works on one line and PathWalk along a
 * chain of lines; both look for two positions with the current above and below the setting, then
 * let BisectFaultPosition close in. When the current stays above the setting, the multi-Z searches
 * scale a fault impedance instead, building on the marks, path impedance and last place the
 * earlier search left. Every evaluation goes through CalculateCurrents, and outcomes are written
 * to the window's texts.
 */
#include "protection/coordination/coordination_search.h"

#include <cmath>

#include "model/component/component.h"
#include "model/ports/message_button.h"
#include "model/results/result_snapshot.h"
#include "model/text/compact_number_text.h"
#include "model/text/deck_number_text.h"

namespace netprot {

namespace {

// Twenty halvings shrink the interval to about a millionth of its width.
constexpr int kHalvings = 20;
constexpr int kImpedanceDoublings = 20;
// A bisection whose last residuals are further than this from the setting found nothing.
constexpr float kResidualTolerance = 1.0f;
constexpr float kNoMark = -10;

std::string CurrentIncreasesText(std::string_view prefix, const RelayNames& names) {
  return std::string(prefix) + names.calculated + " and decreases in " + names.coordinated;
}

bool Finite(const TComplex& z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// A component as the messages name it: its label, else its type.
std::string NameOf(const TComp* c) {
  if (c == nullptr) return {};
  const std::string& label = c->GetLabel().Caption();
  return label.empty() ? c->GetName() : label;
}

}  // namespace

// Replaces only the mark on the side the result falls on, so repeated calls narrow the bracket
// held in `targets`. With a setting of 400, a current of 450 updates the p mark with 50, and 380
// the m mark with -20. A residual of exactly zero counts as p. The place and the calculated
// current are remembered for later steps.
Evaluation CoordinationSearch::CalculateCurrents(const FaultPlace& place, float value, SideMarks& targets) {
  Evaluation e;
  e.currents = evaluator_.Evaluate(place);
  lastPlace_ = place;
  lastCalculated_ = e.currents.calculated;
  e.residual = e.currents.coordinated - state_.currentSetting;
  if (e.residual >= 0.0f) {
    targets.pPosition = value;
    targets.pResidual = e.residual;
    e.side = 'p';
  } else {
    targets.mPosition = value;
    targets.mResidual = e.residual;
    e.side = 'm';
  }
  return e;
}

// Shows the most recent evaluation, so call it before anything else is evaluated.
void CoordinationSearch::ShowCalcRelayCurrent() { texts_.measCurrent = FloatToDeck10Signed(lastCalculated_); }

void CoordinationSearch::GivenLineSearch() {
  // Position -1 means that no evaluation has landed on that side yet.
  state_.marks = SideMarks{-1.0f, -1.0f, 0.0f, 0.0f};
  FaultPlace place{state_.faultLine, state_.faultLineIndex, state_.nearEnd, 0, 1, -1};
  const Evaluation nearEnd = CalculateCurrents(place, state_.nearEnd, state_.marks);
  place.position = state_.farEnd;
  const Evaluation farEnd = CalculateCurrents(place, state_.farEnd, state_.marks);

  state_.endFlag = farEnd.currents.coordinated > nearEnd.currents.coordinated;
  // `a` is the calculated relay's current at the end where the coordinated relay sees more, `b`
  // the one at the other end. Only with a > b do both currents fall in the same direction, which
  // the search requires.
  const float a = state_.endFlag ? farEnd.currents.calculated : nearEnd.currents.calculated;
  const float b = state_.endFlag ? nearEnd.currents.calculated : farEnd.currents.calculated;
  if (a > b) {
    texts_.maxLabel = false;
    if (state_.marks.mPosition > 0.0f && state_.marks.pPosition > 0.0f) {
      BisectFaultPosition(place);
      ShowCalcRelayCurrent();
      texts_.ctBoxesShown = true;
    } else if (state_.marks.mPosition >= 0.0f) {
      // Only the m side was hit: even the larger of the two end currents is below the setting.
      texts_.test = kCurrentSettingTooLarge;
    } else {
      // Both ends lie above the setting, so the fault needs more impedance rather than another
      // position.
      texts_.test = "End of zone not found (Ikz > Isz). Try multi Z-button (or next zone)";
      texts_.multiButton = true;
    }
  } else {
    // The calculated relay's current rises where the coordinated relay's falls.
    texts_.measCurrent = FloatToDeck10Signed(b);
    texts_.test = CurrentIncreasesText("Warning : Current increases in ", names_);
    texts_.maxLabel = true;
  }
  evaluator_.Finish();
}

// Needs one valid position on each side in the marks. Which of them is larger does not matter,
// since only their mean is used.
void CoordinationSearch::BisectFaultPosition(FaultPlace place) {
  float x = place.position;
  for (int round = 1; round <= kHalvings; ++round) {
    x = (state_.marks.pPosition + state_.marks.mPosition) / 2.0f;
    place.position = x;
    CalculateCurrents(place, x, state_.marks);
    texts_.test = std::to_string(round);
    rounds_.ShowRound(round);
  }
  // Both residuals must be small: where the current jumps across the setting, the positions
  // converge but the residuals do not.
  if (std::fabs(state_.marks.mResidual) > kResidualTolerance || std::fabs(state_.marks.pResidual) > kResidualTolerance)
    texts_.test = kSolutionNotFound;
  texts_.temp = " Relative fault position " + FloatToText3Comma(x);
}

// Puts back the impedance that was entered and finishes the evaluation, so callers have only to
// return.
void CoordinationSearch::RefuseOutOfRange(std::string_view name, const TComplex& entered) {
  texts_.test = kResultsOutOfRange + std::string(name);
  messages_.Show(texts_.test);
  evaluator_.SetFaultImpedance(entered);
  evaluator_.Finish();
}

void CoordinationSearch::MultiZSearch(const TComplex& z, const FaultPlace& place) {
  // Read before the first change, so that each failure can restore it. After a success the scaled
  // impedance stays in the evaluator.
  const TComplex entered = evaluator_.FaultImpedance();
  if (!Finite(z)) {
    RefuseOutOfRange(NameOf(place.line), entered);
    return;
  }
  SideMarks local{-1.0f, 0.0f, 0.0f, state_.marks.pResidual};
  // Starts at one half so that the first doubling tries the factor 1.
  float factor = 0.5f;
  // Doubles the impedance until the current drops below the setting. If 4 is still above and 8 is
  // below, the bisection starts between them at 6.
  for (int attempt = 1; attempt <= kImpedanceDoublings && local.mPosition <= 0.0f; ++attempt) {
    factor *= 2.0f;
    evaluator_.SetFaultImpedance(ComplexScale(z, factor));
    CalculateCurrents(place, factor, local);
  }
  if (local.mPosition <= 0.0f) {
    texts_.test = kNoMultiZSolution;
    evaluator_.SetFaultImpedance(entered);
    evaluator_.Finish();
    return;
  }
  for (int round = 1; round <= kHalvings; ++round) {
    factor = (local.pPosition + local.mPosition) / 2.0f;
    evaluator_.SetFaultImpedance(ComplexScale(z, factor));
    CalculateCurrents(place, factor, local);
    texts_.test = std::to_string(round);
    rounds_.ShowRound(round);
  }
  const TComplex found = evaluator_.FaultImpedance();
  // A factor that outgrew the numbers names the line, a current that did its transformer.
  if (!Finite(found)) {
    RefuseOutOfRange(NameOf(place.line), entered);
    return;
  }
  // Tested apart from the impedance, because a finite impedance can still give a current that is
  // not finite.
  if (!std::isfinite(lastCalculated_)) {
    RefuseOutOfRange(names_.calculated, entered);
    return;
  }
  texts_.temp = "Z = " + FloatToText2Dec(found.re) + " + j " + FloatToText2Dec(found.im);
  ShowCalcRelayCurrent();
  texts_.ctBoxesShown = true;
  evaluator_.Finish();
}

void CoordinationSearch::MultiZOnLine() {
  // Does nothing unless an earlier search left a point with the current above the setting.
  if (state_.faultLine == nullptr || state_.marks.pResidual <= 0.0f || state_.marks.pPosition <= 0.0f) return;
  // The line's fault position is read before the search and put back after it, whether or not a
  // solution was found.
  const float middle = LineParameter(state_.faultLine, "middle", state_.faultLineIndex);
  const TComplex z = LineImpedance(state_.faultLine, state_.faultLineIndex);
  const float end = state_.endFlag ? 0.001f : 0.999f;
  MultiZSearch(z, FaultPlace{state_.faultLine, state_.faultLineIndex, end, 0, 1, -1});
  SetFaultPosition(state_.faultLine, middle);
}

// Probes the first line at both ends and each later line at its downstream end, taking the
// previous result for its upstream end. The walk stops at the first line whose ends lie on
// different sides of the setting, and the bisection then runs on that line alone.
void CoordinationSearch::PathWalk(std::span<const PathLine> path) {
  // The residuals start with the wrong signs, so the crossing test cannot succeed before both
  // sides have real values.
  SideMarks local{-1.0f, -1.0f, 1.0f, -1.0f};
  char side = 'm';
  state_.pathImpedance = {};
  int crossing = -1;
  bool inconsistent = false;
  bool ctWarning = false;
  bool first = true;
  float startResidual = 0.0f, endResidual = 0.0f;
  const int calcNode = state_.calculatedCT != nullptr ? PinNode(*state_.calculatedCT, 1) : -1;
  const int coordNode = state_.coordinatedCT != nullptr ? PinNode(*state_.coordinatedCT, 1) : -1;

  for (std::size_t i = 0; i < path.size() && crossing < 0; ++i) {
    const PathLine& line = path[i];
    state_.faultLine = line.line;
    state_.faultLineIndex = line.Index();
    // The sum includes the current line and later serves PathMultiZ as the impedance to scale.
    state_.pathImpedance = ComplexAdd(state_.pathImpedance, LineImpedance(line.line, line.Index()));
    // Positions count along the line's own direction, so a reversed line has its upstream end at
    // 0.999.
    const float upstreamEnd = line.reversed ? 0.999f : 0.001f;
    const float downstreamEnd = line.reversed ? 0.001f : 0.999f;
    for (int j = i == 0 ? 1 : 2; j <= 2 && crossing < 0; ++j) {
      const auto pathIndex = static_cast<int>(i);
      if (i > 0 && (line.startNode == calcNode || line.startNode == coordNode)) {
        // A coordination transformer between two path lines: the fault on its node counts
        // as a fault on this line's side of it.
        local = SideMarks{-1.0f, -1.0f, 1.0f, -1.0f};
        const FaultPlace onStart{line.line, line.Index(), upstreamEnd, line.startNode, line.reversed ? 2 : 0, pathIndex};
        side = CalculateCurrents(onStart, upstreamEnd, local).side;
        ctWarning = true;
      } else if (i > 0) {
        // Neighbouring lines share a node, so the last side carries over to this line's upstream
        // end. The other position is cleared, or one from the previous line would be mixed in.
        if (side == 'p') {
          local.pPosition = upstreamEnd;
          local.mPosition = -1.0f;
        } else {
          local.mPosition = upstreamEnd;
          local.pPosition = -1.0f;
        }
      }
      const bool atStart = j == 1;
      // 0 goes with position 0.001 and 2 with 0.999, whichever way the line is walked.
      const int selector = atStart != line.reversed ? 0 : 2;
      const FaultPlace probe{line.line,
                             line.Index(),
                             atStart ? upstreamEnd : downstreamEnd,
                             atStart ? line.startNode : line.endNode,
                             selector,
                             pathIndex};
      const Evaluation e = CalculateCurrents(probe, probe.position, local);
      side = e.side;
      if (first) startResidual = e.residual;
      first = false;
      // Stays 0 when the walk stops before the last line, so a negative start residual still reads
      // as a rising current below.
      if (i + 1 == path.size()) endResidual = e.residual;
      if (local.mResidual <= 0.0f && local.pResidual >= 0.0f && local.mPosition >= 0.0f && local.pPosition >= 0.0f) {
        crossing = pathIndex;
        if (line.line != nullptr) line.line->SetCoordinationNode(static_cast<int>(kNoMark));
        // The current has to fall downstream. On a line walked forward, m at 0.001 and p at 0.999
        // means that it rises, which is no valid end of zone.
        inconsistent = line.reversed ? local.mPosition > local.pPosition : local.mPosition < local.pPosition;
      }
    }
  }

  if (crossing < 0 || inconsistent) {
    if (startResidual < endResidual) {
      texts_.test = CurrentIncreasesText("Warning: Current increases in ", names_);
      ShowCalcRelayCurrent();
    } else if (endResidual < 0.0f) {
      texts_.test = kCurrentSettingTooLarge;
    } else if (endResidual > 0.0f) {
      texts_.test = "End of zone not found (Ikz > Isz). Try multiZ-button (or next zone)";
      texts_.pathMultiButton = true;
      // MultiZSearch starts from this residual, so it must be kept for the button enabled here.
      state_.marks.pResidual = local.pResidual;
    } else {
      texts_.test = "No solution, reason unknown";
    }
    evaluator_.Finish();
    return;
  }

  const PathLine& found = path[static_cast<std::size_t>(crossing)];
  state_.faultLine = found.line;
  state_.faultLineIndex = found.Index();
  const int node = evaluator_.MarkerOnLineMiddle(found);
  const std::string label = found.line != nullptr && !found.line->GetLabel().Caption().empty()
                                ? found.line->GetLabel().Caption()
                                : std::string("??");
  texts_.faultEdit = label + " (node " + std::to_string(node) + ")";
  // Hands the bracket to the bisection, which reads it from the state.
  state_.marks = local;
  // The position 0.5 is only a placeholder: the first round replaces it with the middle of the
  // marks.
  BisectFaultPosition(FaultPlace{found.line, found.Index(), 0.5f, 0, 1, crossing});
  ShowCalcRelayCurrent();
  texts_.ctBoxesShown = true;
  // Written after the bisection, so it replaces the text left there.
  if (ctWarning) texts_.test = kCTBetweenBuses;
  evaluator_.Finish();
}

// Relies on a preceding PathWalk for both the summed impedance and the place. After a walk without
// a crossing, that place is the downstream end of the last line.
void CoordinationSearch::PathMultiZ() { MultiZSearch(state_.pathImpedance, lastPlace_); }

}  // namespace netprot
