/*
 * Decides whether a relay looks towards a given direction by comparing its line angle with its
 * characteristic angle, both read from the settings slots of its kind.
 */
#include "protection/distance/relay_direction.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "model/component/component.h"
#include "model/kinds/distance_relays.h"

namespace netprot {

namespace {

constexpr double kFullTurn = 360.0;
constexpr double kQuarterTurn = 90.0;

double PositiveDegrees(double angle) { return angle < 0.0 ? angle + kFullTurn : angle; }

// The difference of two angles in degrees, reduced to (-180, 180].
double ReducedDifference(double a, double b) {
  // fmod leaves a value strictly between -360 and 360, so one correction is enough: 350 - 10 = 340
  // becomes -20, and exactly -180 becomes 180.
  double d = std::fmod(a - b, kFullTurn);
  if (d > kFullTurn / 2) d -= kFullTurn;
  if (d <= -kFullTurn / 2) d += kFullTurn;
  return d;
}

}  // namespace

RelayDirectionMatch MatchesRelayDirection(const TComp& relay, float direction) {
  double characteristic = 0.0;
  double line = 0.0;
  if (const std::optional<DistanceKind> kind = DistanceKindOf(relay.GetName())) {
    characteristic = relay.GetPar(SlotsOf(*kind).lineAngle);
    // A mho relay stores the angle itself, while a polygon's is taken as 90 degrees minus its
    // Beta: a Beta of 10 gives 80.
    line = *kind == DistanceKind::Mho ? relay.GetPar(MhoPar::Zang) : kQuarterTurn - relay.GetPar(PolygonPar::Beta);
  }
  characteristic = PositiveDegrees(characteristic);
  line = PositiveDegrees(line);
  const bool forward = std::abs(ReducedDifference(line, characteristic)) <= kQuarterTurn;
  RelayDirectionMatch result;
  // A direction of 0 meets both comparisons, so one half holds whichever way the relay looks.
  result.matches = (direction >= 0.0f && forward) || (direction <= 0.0f && !forward);
  result.characteristicAngle = static_cast<float>(characteristic * std::numbers::pi / 180.0);
  return result;
}

}  // namespace netprot
