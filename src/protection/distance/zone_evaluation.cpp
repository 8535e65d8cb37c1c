/*
 * Decides which of a distance relay's five zones a set of loop impedances reaches, once for the
 * phase plane and once for the residual plane. EvaluateDistanceZones gathers the settings of the
 * relay's kind a single time, and EvaluatePlane then tests the zones from the smallest reach up,
 * so that the innermost zone reached supplies the text. Zones are normally tested by geometry, as
 * a mho circle or a polygon. A loop almost at zero impedance switches its plane to the directional
 * element instead, since a point at the origin lies on the edge of forward and reverse zones
 * alike.
 */
#include "protection/distance/zone_evaluation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/text/number_text.h"
#include "protection/distance/relay_direction.h"

namespace netprot {

namespace {

constexpr float kCloseIn = 0.01f;             // a loop impedance this small is at the relay
constexpr float kMhoTolerance = 0.001f;       // ohm^2 added to the squared radius
constexpr float kCloseInDirection = 1000.0f;  // the reach that asks for the forward direction
constexpr char kPhaseDifferenceMode[] = "\xD8";
constexpr char kSequenceMode[] = "+-";

// The directional element for loop `loop` (1..3) of a plane and the direction of a signed
// reach: the phase-difference variant or the sequence variant, by the diagram's choice for
// relays at zero voltage.
bool FaultInZoneDirection(const TComp& relay, int loop, bool phasePlane, float signedReach) {
  const std::string& mode = relay.GetipSet()->Settings().zeroVoltageMode;
  // This variant looks at one loop in one plane; the sequence variant below takes neither, so its
  // answer does not depend on the loop.
  if (mode == kPhaseDifferenceMode) {
    const bool forward = MatchesRelayDirection(relay, signedReach).matches;
    return FaultInRelayDirectionCross(relay, loop, phasePlane, forward).inDirection;
  }
  if (mode == kSequenceMode)
    return FaultInRelayDirection(relay, DistanceRelayDirection(relay, signedReach)).inDirection;
  // Under any other mode text a close-in fault reaches no zone and counts as backward.
  return false;
}

// How a relay's zones are tested in the impedance plane.
struct ZoneShape {
  DistanceKind kind = DistanceKind::Mho;
  float phi = 0.0f;  // mho: the characteristic angle, radians
  // This and the members below are filled for a polygon relay only; a mho relay leaves them at
  // their defaults.
  PolygonEvaluationShape polygon;
  DeltaKind delta;
  float lineAngle = 0.0f;
  float ratio = 0.0f;
};

ZoneShape ZoneShapeOf(const TComp& relay, DistanceKind kind) {
  ZoneShape shape;
  shape.kind = kind;
  if (kind == DistanceKind::Mho) {
    shape.phi = DegreesToRadians(relay.GetPar(MhoPar::Zang));
    // Returns before the polygon slots are read, because those parameters belong to the other
    // kind.
    return shape;
  }
  shape.polygon = PolygonShapeForEvaluation(relay);
  shape.delta = DeltaKindOf(relay);
  shape.lineAngle = relay.GetPar(kPolygonSlots.lineAngle);
  shape.ratio = relay.GetPar(PolygonPar::Ratio);
  return shape;
}

// Whether a loop lies in the zone, the polygon's corners worked out once per zone.
std::function<bool(const TComplex&)> ZoneTest(const ZoneShape& shape, const DistanceZone& zone) {
  // The mho test holds the shape by reference, so the shape must outlive the returned function;
  // the zone's values are copied.
  if (shape.kind == DistanceKind::Mho)
    return [&shape, reach = zone.reach](const TComplex& z) { return InMhoZone(reach, shape.phi, z); };
  const PolygonCorners corners =
      PolygonZoneCorners(shape.delta, zone.r, zone.x, shape.polygon.tangents, shape.lineAngle, shape.ratio);
  return [corners, x = zone.x](const TComplex& z) { return InPolygonZone(corners, x, z); };
}

// The projection of a loop on the relay's forward direction.
float ForwardProjection(const ZoneShape& shape, const TComplex& z) {
  // The forward direction is (cos phi, sin phi) for a mho but (sin beta, cos beta) for a polygon,
  // whose beta is thus measured from the X axis: beta = 0 leaves just the reactance.
  if (shape.kind == DistanceKind::Mho) return z.re * std::cos(shape.phi) + z.im * std::sin(shape.phi);
  return z.re * std::sin(shape.polygon.betaRadians) + z.im * std::cos(shape.polygon.betaRadians);
}

struct PlaneResult {
  std::string text = kNoZoneText;
  float direction = 0.0f;
};

PlaneResult EvaluatePlane(const TComp& relay, const ZoneShape& shape, bool residualPlane,
                          std::span<const TComplex, 3> loops) {
  const DistanceZones zones = ReadZones(relay, shape.kind, residualPlane);
  const std::array<int, 5> order = ZoneVisitOrder(zones);
  const bool phasePlane = !residualPlane;
  std::array<bool, 5> reached{};
  bool closeIn = false;
  for (const int k : order) {
    const DistanceZone& zone = zones[static_cast<std::size_t>(k)];
    // A reach of 0 means the zone is not set. With no zone set, closeIn stays false and the
    // direction comes from the projection.
    if (zone.reach == 0.0f) continue;
    for (int n = 0; n < 3; ++n) {
      // Negated so that a loop that is not a number is passed over as well.
      if (!(Abs(loops[static_cast<std::size_t>(n)]) <= kCloseIn)) continue;
      // Set before the direction is asked: a close-in loop rules out the geometric test even when
      // it lies in no zone's direction.
      closeIn = true;
      if (FaultInZoneDirection(relay, n + 1, phasePlane, zone.reach)) {
        reached[static_cast<std::size_t>(k)] = true;
        // One loop in the zone's direction is enough for that zone.
        break;
      }
    }
  }
  // The planes are judged separately, so a close-in ground loop does not keep the phase plane from
  // its geometric test.
  if (!closeIn) {
    for (const int k : order) {
      const DistanceZone& zone = zones[static_cast<std::size_t>(k)];
      if (zone.reach == 0.0f) continue;
      reached[static_cast<std::size_t>(k)] = std::any_of(loops.begin(), loops.end(), ZoneTest(shape, zone));
    }
  }

  PlaneResult result;
  std::size_t nearest = 0;
  // The strict comparison keeps the first of equal loops, so three equal impedances use loop 1.
  for (std::size_t n = 1; n < loops.size(); ++n)
    if (Abs(loops[n]) < Abs(loops[nearest])) nearest = n;
  // The direction is worked out even when no zone is reached. A projection of exactly 0 counts as
  // forward.
  const bool forward = closeIn
                           ? FaultInZoneDirection(relay, static_cast<int>(nearest) + 1, phasePlane, kCloseInDirection)
                           : ForwardProjection(shape, loops[nearest]) >= 0.0f;
  result.direction = forward ? 1.0f : -1.0f;
  // The first zone reached in visiting order gives the text, even if a farther zone has a shorter
  // time; with none reached the no-zone text stays.
  for (const int k : order) {
    if (!reached[static_cast<std::size_t>(k)]) continue;
    result.text = ZoneText(k + 1, zones[static_cast<std::size_t>(k)].time);
    break;
  }
  return result;
}

}  // namespace

std::string ZoneText(int zone, float time) {
  return std::to_string(zone) + "\xB0Z " + RemoveBlanks(FormatFixed(time, 8, 1)) + "s";
}

RelayDirectionSetting DistanceRelayDirection(const TComp& relay, float signedReach) {
  const RelayDirectionMatch match = MatchesRelayDirection(relay, signedReach);
  RelayDirectionSetting setting;
  setting.forwardSet = match.matches;
  setting.angleRadians = match.characteristicAngle;
  // A relay of no distance kind keeps the setting's default impedance, as it has no slot to read
  // one from.
  if (const std::optional<DistanceKind> kind = DistanceKindOfRelay(relay))
    setting.impedance = relay.GetPar(SlotsOf(*kind).lineImpedance);
  return setting;
}

std::array<int, 5> ZoneVisitOrder(const DistanceZones& zones) {
  std::array<int, 5> above{};
  // Each pair adds one to the zone with the larger absolute reach, or to the earlier one on a tie,
  // so the counts rank the zones. Reaches 10, -5, 20, 0, 0 count 3, 2, 4, 1, 0 and are visited as
  // indices 4, 3, 1, 0, 2.
  for (std::size_t i = 0; i < zones.size(); ++i)
    for (std::size_t j = i + 1; j < zones.size(); ++j)
      ++above[std::abs(zones[j].reach) > std::abs(zones[i].reach) ? j : i];
  std::array<int, 5> order{};
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&above](int a, int b) {
    return above[static_cast<std::size_t>(a)] < above[static_cast<std::size_t>(b)];
  });
  return order;
}

bool InMhoZone(float reach, float phi, const TComplex& z) {
  // The circle passes through the origin with the reach as its diameter. Reach 10 at 90 degrees
  // has its centre at (0, 5), and j10 passes with 25 <= 25.001. A negative reach moves the centre
  // behind the relay while the squared radius stays positive.
  const float half = 0.5f * reach;
  const float dr = z.re - half * std::cos(phi);
  const float dx = z.im - half * std::sin(phi);
  return dr * dr + dx * dx <= half * half + kMhoTolerance;
}

bool InPolygonZone(const PolygonCorners& zone, float zoneX, const TComplex& z) {
  // The outline is cut from the middle of p1-p2 to the origin, because the same-side test below
  // holds for convex pieces only.
  const OhmPoint m{0.5f * (zone.p1.r + zone.p2.r), 0.5f * (zone.p1.x + zone.p2.x)};
  const auto inside = [&](std::array<OhmPoint, 4> q) {
    for (std::size_t k = 0; k < q.size(); ++k) {
      const OhmPoint& a = q[k];
      const OhmPoint& b = q[(k + 1) % q.size()];
      const float cross = (a.r - z.re) * (b.x - z.im) - (a.x - z.im) * (b.r - z.re);
      // A point is inside when no edge has it on the wrong side; a point on an edge gives 0 and
      // counts as inside. The sign of zoneX selects the sense of rotation, so it must not be 0:
      // every product would vanish and the point would pass.
      if (cross * zoneX < 0.0f) return false;
    }
    return true;
  };
  return inside({zone.p1, m, OhmPoint{}, zone.p4}) || inside({m, zone.p2, zone.p3, OhmPoint{}});
}

PolygonAngles PolygonAnglesForEvaluation(const TComp& relay) {
  PolygonAngles a{relay.GetPar(PolygonPar::Alpha), relay.GetPar(PolygonPar::Beta), relay.GetPar(PolygonPar::Gamma),
                  0.0f};
  // One angle out of range resets all three, and the negated form sends values that are not
  // numbers the same way.
  if (!(a.alpha > 0.0f && a.alpha < 180.0f && a.beta > -90.0f && a.beta < 90.0f)) {
    a.alpha = 90.0f;
    a.beta = 0.0f;
    a.gamma = 0.0f;
  }
  const float delta = relay.GetPar(PolygonPar::Delta);
  // A stored delta of 30 becomes 60. The two special cases test the stored value, not the
  // converted one, and the first must follow the check above because it takes over the corrected
  // beta.
  a.delta = 90.0f - delta;
  if (delta < -45.0f) a.delta = a.beta;
  if (delta > 180.0f) a.delta = 0.0f;
  return a;
}

PolygonEvaluationShape PolygonShapeForEvaluation(const TComp& relay) {
  const PolygonAngles angles = PolygonAnglesForEvaluation(relay);
  PolygonEvaluationShape shape;
  shape.tangents = TangentsOf(angles);
  shape.betaRadians = DegreesToRadians(angles.beta);
  return shape;
}

DistanceEvaluation EvaluateDistanceZones(const TComp* relay, std::span<const TComplex> groundLoops,
                                         std::span<const TComplex> phaseLoops) {
  DistanceEvaluation evaluation;
  // first<3>() below requires at least three loops in each span; with fewer, the default
  // evaluation is returned.
  if (relay == nullptr || groundLoops.size() < 3 || phaseLoops.size() < 3) return evaluation;
  const std::optional<DistanceKind> kind = DistanceKindOfRelay(*relay);
  if (!kind) return evaluation;
  const ZoneShape shape = ZoneShapeOf(*relay, *kind);
  const PlaneResult phase = EvaluatePlane(*relay, shape, false, phaseLoops.first<3>());
  const PlaneResult ground = EvaluatePlane(*relay, shape, true, groundLoops.first<3>());
  // Ground comes first here, although the phase plane is evaluated first.
  evaluation.texts = {ground.text, phase.text};
  evaluation.direction = ground.direction;
  evaluation.phaseDirection = phase.direction;
  return evaluation;
}

MhoReaches MhoZoneReaches(const TComp& relay) {
  MhoReaches mho;
  mho.angleDegrees = relay.GetPar(MhoPar::Zang);
  mho.residualPlane = relay.IsGroundRel();
  // The mho slots are read without asking for the relay's kind, so the caller must pass a mho
  // relay. The reaches keep their signs and zone order.
  const DistanceZones zones = ReadZones(relay, DistanceKind::Mho, mho.residualPlane);
  for (std::size_t k = 0; k < zones.size(); ++k) mho.reaches[k] = zones[k].reach;
  return mho;
}

}  // namespace netprot
