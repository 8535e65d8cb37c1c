/*
 * Works out what a distance relay measures and decides, and stores it in the relay's results.
 * DecideDistanceOutcome builds a fresh value from the relay and stores nothing; its callers put it
 * in place with PutDistance. StartDistanceOutcomes sets through `decide` whether zones are
 * decided, and the `undecided` flag kept in the outcome carries that choice to each later
 * DecideDistanceRelay.
 */
#include "protection/distance/distance_outcomes.h"

#include <utility>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/relays/distance_relay_pin.h"
#include "overcurrent/directional.h"
#include "overcurrent/loop_impedances.h"
#include "protection/distance/measured_loops.h"
#include "protection/distance/relay_direction.h"
#include "protection/distance/zone_evaluation.h"

namespace netprot {

namespace {

// The direction whose directional elements give the loop currents: forward.
constexpr float kForward = 1e9f;

// Reduces the signed direction to 1, -1 or 0. A missing direction and an exact zero both give 0,
// so the result cannot tell them apart.
int DirectionOf(const std::optional<float>& direction) {
  if (!direction) return 0;
  return *direction > 0.0f ? 1 : (*direction < 0.0f ? -1 : 0);
}

}  // namespace

DistanceOutcome DecideDistanceOutcome(const TComp& relay, bool decide) {
  DistanceOutcome outcome;
  outcome.undecided = !decide;
  const float time = relay.GetipSet()->Calculation().displayTime;
  // Measured before the check on the impedance, so a relay without loop values still returns what
  // it measured at this time.
  if (time > 0.0f) outcome.onShow = MeasureDistRelayLoops(&relay, time);
  if (MeasuresNoImpedance(relay)) {
    outcome.ground.loops = NoLoopValues().phaseToEarth;
    outcome.phase.loops = NoLoopValues().phaseToEarth;
    return outcome;
  }
  // The loops just measured are used again here; only a time of zero or less takes the present
  // impedances.
  if (time > 0.0f) {
    outcome.ground.loops = outcome.onShow.groundLoops;
    outcome.phase.loops = outcome.onShow.phaseLoops;
  } else {
    const LoopImpedanceSet present = DistanceRelayImpedances(relay);
    outcome.ground.loops = present.phaseToEarth;
    outcome.phase.loops = present.phaseToPhase;
  }
  if (!decide) return outcome;
  const DistanceEvaluation evaluation = EvaluateDistanceZones(&relay, outcome.ground.loops, outcome.phase.loops);
  outcome.ground.zoneText = evaluation.texts.ground;
  outcome.phase.zoneText = evaluation.texts.phase;
  outcome.ground.direction = DirectionOf(evaluation.direction);
  outcome.phase.direction = DirectionOf(evaluation.phaseDirection);
  outcome.ground.loopCurrent =
      FaultInRelayDirection(relay, DistanceRelayDirection(relay, kForward)).negativeSequenceCurrent;
  outcome.phase.loopCurrent =
      FaultInRelayDirectionCross(relay, 1, true, MatchesRelayDirection(relay, kForward).matches).phaseACurrent;
  return outcome;
}

void DecideDistanceRelay(TComp& relay) {
  // A reference into the stored outcome: `undecided` and `measured` must be read through it before
  // PutDistance replaces the outcome. An undecided outcome gives decide = false, which marks the
  // new one undecided as well.
  const DistanceOutcome& was = relay.Results().Distance();
  DistanceOutcome outcome = DecideDistanceOutcome(relay, !was.undecided);
  outcome.measured = was.measured;
  relay.Results().PutDistance(std::move(outcome));
}

void DecideDistanceRelays(TCompSet& diagram) {
  for (const CompHandle c : diagram.Lists().components)
    if (c->IsInUse() && IsDistanceRelay(*c)) DecideDistanceRelay(*c);
}

void StartDistanceOutcomes(TCompSet& diagram, bool decide) {
  for (const CompHandle c : diagram.Lists().components) {
    if (!IsDistanceRelay(*c)) continue;
    if (!c->IsInUse()) {
      // A relay out of use gets a default outcome, so no values of an earlier calculation stay in
      // its results.
      c->Results().PutDistance({});
      continue;
    }
    DistanceOutcome outcome = DecideDistanceOutcome(*c, decide);
    outcome.measured = true;
    c->Results().PutDistance(std::move(outcome));
  }
}

}  // namespace netprot
