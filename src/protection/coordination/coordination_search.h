#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/ports/message_button.h"
#include "protection/coordination/coordination_state.h"
#include "protection/coordination/fault_evaluator.h"

namespace netprot {

// Where a search shows the round it has reached while it runs (the halvings of the position
// and of the impedance factor): the coordination window's status box, painted at once, since
// the search holds the program until it ends.
class SearchRounds {
 public:
  virtual ~SearchRounds() = default;
  virtual void ShowRound(int round) = 0;
};

// What the searches show in the coordination window.
struct SearchTexts {
  std::string test;         // the status box
  std::string temp;         // the result box
  std::string measCurrent;  // the calculated relay's current
  std::string faultEdit;    // the fault line box
  bool maxLabel = false;
  bool multiButton = false;      // "multi Z" of the given line, with its help
  bool pathMultiButton = false;  // "multi Z" of the path, with its help
  // The coordinated and then the calculated transformer's result boxes were shown.
  bool ctBoxesShown = false;
  std::vector<std::string> messages;  // message boxes
};

// The labels the texts name the two relays by (the window's CT boxes).
struct RelayNames {
  std::string calculated;
  std::string coordinated;
};

// One evaluation's outcome: both currents, the residual (coordinated current minus the
// setting) and its side, "p" at or above the setting, "m" below.
struct Evaluation {
  PairCurrents currents;
  float residual = 0.0f;
  char side = 'p';
};

// The searches of the coordination on a fault evaluator.
class CoordinationSearch {
 public:
  CoordinationSearch(CoordinationState& state, FaultEvaluator& evaluator, SearchTexts& texts, SearchRounds& rounds,
                     RelayNames names, ButtonMessages& messages = NoButtonMessages())
      : state_(state),
        evaluator_(evaluator),
        texts_(texts),
        rounds_(rounds),
        names_(std::move(names)),
        messages_(messages) {}

  // One evaluation at the place; `value` (a position or an impedance factor) and the
  // residual go to the targets' side.
  Evaluation CalculateCurrents(const FaultPlace& place, float value, SideMarks& targets);

  // The given-line search from both probes on (the inputs checked, the pre-fault state
  // prepared, the setting read).
  void GivenLineSearch();
  // 20 halvings between the state's m and p positions on the place's line, each round shown.
  void BisectFaultPosition(FaultPlace place);
  // Doubles the fault impedance factor from 1 to 524288 until the coordinated current
  // falls below the setting, then halves 20 times between the last two factors (each round
  // shown). Without
  // such a factor it says so and restores the fault impedance it started with; so it does
  // when the impedance or the current is out of range (infinite or not a number), naming
  // the fault's line or the calculated relay's transformer as every calculation names a
  // result out of range.
  void MultiZSearch(const TComplex& z, const FaultPlace& place);
  // The multi-Z search of the given line, with the fault at its end of the smaller
  // coordinated current; the line's middle is put back afterwards.
  void MultiZOnLine();

  // The walk along the path (its checks passed, the pre-fault state prepared).
  void PathWalk(std::span<const PathLine> path);
  // The path's multi-Z search at the place the walk left the fault.
  void PathMultiZ();

  // The calculated relay's current of the last evaluation into its box.
  void ShowCalcRelayCurrent();
  const FaultPlace& LastPlace() const { return lastPlace_; }

 private:
  // The search's result names a component whose value is infinite or not a number: the
  // fault impedance entered comes back.
  void RefuseOutOfRange(std::string_view name, const TComplex& entered);

  CoordinationState& state_;
  FaultEvaluator& evaluator_;
  SearchTexts& texts_;
  SearchRounds& rounds_;
  RelayNames names_;
  ButtonMessages& messages_;
  float lastCalculated_ = 0.0f;
  FaultPlace lastPlace_;
};

inline constexpr const char* kCurrentSettingTooLarge = "current setting too large";
inline constexpr const char* kSolutionNotFound = "Solution NOT found";
inline constexpr const char* kNoMultiZSolution = "no solution up to 524288*Z";
inline constexpr const char* kCTBetweenBuses = "Warning: Current transformer between buses";

}  // namespace netprot
