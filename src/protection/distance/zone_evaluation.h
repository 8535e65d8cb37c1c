#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "model/results/distance_outcome.h"
#include "numeric/complex.h"
#include "overcurrent/directional.h"
#include "protection/distance/distance_settings.h"
#include "protection/distance/polygon_geometry.h"

namespace netprot {

class TComp;

// Which zone of a distance relay its measured loop impedances reach, the zone's time, and
// whether the fault lies forward or reverse. The phase plane (21) is tested with the phase
// loops a-b, b-c, c-a, the residual plane (21N) with the ground loops a-g, b-g, c-g.

// The zone number, "\xB0Z", a blank and the time ("%8.1f" without blanks) and "s":
// "2\xB0Z 0.4s".
std::string ZoneText(int zone, float time);

// The directional element's setting for a distance relay: set forward when the relay looks
// in the direction of `signedReach` (its line angle against its characteristic angle), with
// the characteristic angle and the line impedance "|Z line|".
RelayDirectionSetting DistanceRelayDirection(const TComp& relay, float signedReach);

// The order the zones are tested in: the smallest |reach| first, of equal reaches the
// higher zone first. 0-based zone indices.
std::array<int, 5> ZoneVisitOrder(const DistanceZones& zones);

// A loop point inside the mho circle through the origin whose diameter is the reach along
// phi (radians); a negative reach mirrors it. 0.001 ohm^2 of tolerance.
bool InMhoZone(float reach, float phi, const TComplex& z);
// A loop point inside a polygon zone, split into the quadrilaterals (P1, M, O, P4) and
// (M, P2, P3, O) with M the midpoint of P1 and P2; `zoneX` (its sign) orients the sides.
bool InPolygonZone(const PolygonCorners& zone, float zoneX, const TComplex& z);

// The shape of a polygon relay as its evaluation reads it: alpha, beta and gamma as set
// when 0 < alpha < 180 and -90 < beta < 90, else 90, 0 and 0; delta' = beta for delta below
// -45, 0 above 180, else 90 - delta.
PolygonAngles PolygonAnglesForEvaluation(const TComp& relay);
struct PolygonEvaluationShape {
  PolygonTangents tangents;
  float betaRadians = 0.0f;
};
PolygonEvaluationShape PolygonShapeForEvaluation(const TComp& relay);

// The zone texts of both planes ("------" when no zone is reached), and the direction each
// plane found: +1 forward, -1 reverse.
struct DistanceZoneTexts {
  std::string ground = kNoZoneText;
  std::string phase = kNoZoneText;
};
struct DistanceEvaluation {
  DistanceZoneTexts texts;
  std::optional<float> direction;       // the residual plane's; none without a relay or loops
  std::optional<float> phaseDirection;  // the phase plane's
};
// Both loop spans need at least three values. Nothing is written to the relay.
DistanceEvaluation EvaluateDistanceZones(const TComp* relay, std::span<const TComplex> groundLoops,
                                         std::span<const TComplex> phaseLoops);

// A mho relay's zones as its drawing reads them: the characteristic angle (degrees), the
// five diameters of the plane it shows (negated for a reverse relay) and that plane.
struct MhoReaches {
  float angleDegrees = 0.0f;
  std::array<float, 5> reaches{};
  bool residualPlane = false;
};
MhoReaches MhoZoneReaches(const TComp& relay);

}  // namespace netprot
