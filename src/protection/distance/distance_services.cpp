#include "protection/distance/distance_services.h"

#include "model/calculation_codes.h"
#include "model/component.h"
#include "model/diagram.h"
#include "model/distance_relay_pin.h"
#include "model/relay_direction.h"
#include "protection/distance/measured_loops.h"
#include "protection/distance/zone_evaluation.h"
#include "protection/overcurrent/directional.h"
#include "protection/overcurrent/loop_impedances.h"

namespace netprot {

namespace {

constexpr int kGroundLoops = 1;
// The direction the report asks about: forward.
constexpr float kReportDirection = 1e9f;

}  // namespace

void DistanceServices::PolarToRelaysAndBuses(TCompSet& diagram) {
  OvercurrentServices::PolarToRelaysAndBuses(diagram);
  // During the faults at all buses the relays keep their loops (and their boxes stay hidden).
  if (diagram.Calculation().applOp != ApplOpCode::FaultAtAllBuses)
    diagram.Events().results.Notify(ResultEvent::DistanceRelayBoxes, nullptr);
}

std::optional<DistanceLoopReport> DistanceServices::DistanceLoops(const TComp& relay, int loopKind) const {
  if (MeasuresNoNetworkVoltage(relay)) {
    // Undefined loops, no zone, no loop current: the row shows "--?--" and no direction.
    DistanceLoopReport report;
    report.loops = NoLoopValues().phaseToEarth;
    report.zoneText = kNoZoneText;
    return report;
  }
  const float time = relay.GetipSet()->Calculation().displayTime;
  std::array<TComplex, 3> ground, phase;
  if (time > 0.0f) {
    const MeasuredLoops measured = MeasureDistRelayLoops(&relay, time);
    ground = measured.groundLoops;
    phase = measured.phaseLoops;
  } else {
    const LoopImpedanceSet present = DistanceRelayImpedances(relay);
    ground = present.phaseToEarth;
    phase = present.phaseToPhase;
  }
  const DistanceZoneTexts zones = EvaluateDistanceZones(&relay, ground, phase).texts;
  DistanceLoopReport report;
  if (loopKind == kGroundLoops) {
    report.loops = ground;
    report.zoneText = zones.ground;
    const DirectionDecision d = FaultInRelayDirection(relay, DistanceRelayDirection(relay, kReportDirection));
    report.loopCurrent = d.negativeSequenceCurrent;
    report.faultInDirection = d.inDirection;
  } else {
    report.loops = phase;
    report.zoneText = zones.phase;
    const LoopDirection d =
        FaultInRelayDirectionCross(relay, 1, true, MatchesRelayDirection(relay, kReportDirection).matches);
    report.loopCurrent = d.phaseACurrent;
    report.faultInDirection = d.inDirection;
  }
  return report;
}

}  // namespace netprot
