/*
 * Works out, in ohms, the corners of polygonal zones from a relay's settings. The settings are
 * read and limited, the angles become tangents, and for each zone the top line is cut with the two
 * sides and the result clipped by the bottom lines through the origin. P1 and P2 come before P3
 * and P4, because a clipped top corner is copied to the bottom one. The reach grid functions work
 * on the window's cell texts and share no state with the corners.
 */
#include "protection/distance/polygon_geometry.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/kinds/distance_relays.h"
#include "model/text/number_text.h"
#include "numeric/complex.h"
#include "overcurrent/directional.h"
#include "protection/distance/distance_text.h"

namespace netprot {

namespace {

constexpr float kRightAngleTan = 1e30f;
constexpr float kFarAlongSides = 100000.0f;  // top line parallel to the sides
constexpr float kFarCorner = 1000.0f;        // two parallel lines "meet" this far out
constexpr float kNearlyParallel = 0.01f;
constexpr float kFallbackStep = 10.0f;

// The point where the line of slope `slope` through `p` meets the line y = -t x.
OhmPoint MeetsBottomLine(OhmPoint p, float slope, float t, float parallel) {
  const float x = t + slope == 0.0f ? parallel : (slope * p.r - p.x) / (t + slope);
  return {x, -t * x};
}

// The right side (through (r, 0), slope ta) meets the line y = -t x.
OhmPoint RightSideMeets(float r, float ta, float t, float parallel) {
  const float x = ta + t == 0.0f ? parallel : r * ta / (ta + t);
  return {x, -t * x};
}

struct TopLine {
  OhmPoint b;  // meets the right side
  OhmPoint d;  // meets the left side
};
// The top line has slope tg and passes the point (xl, x) of the line impedance. a and c are where
// the sides reach height x; d is the step in R that moves a along its side onto the top line, and
// e scales it for c by the distances from xl. For r 4, x 6, alpha and line angle 70, gamma 5 and k
// 1, d is 0.13 and e 1, giving (6.32, 6.36) and (-1.95, 5.64). With tl at 0 or below the top is
// level.
TopLine TopLineCorners(float r, float x, const PolygonTangents& t, float lineAngleDegrees, float k) {
  const float ta = t.alpha, tg = t.gamma;
  const float tl = lineAngleDegrees > 0.0f ? TanOfDegrees(lineAngleDegrees) : ta;
  const OhmPoint a{r + x / ta, x};
  float xl = 0.0f, d = 0.0f;
  if (tl > 0.0f) {
    xl = lineAngleDegrees == 90.0f ? 0.0f : x / tl;
    d = ta == tg ? kFarAlongSides : (a.r - xl) * tg / (ta - tg);
  }
  const OhmPoint c{x / ta - k * r, x};
  const float e = a.r == xl || tl <= 0.0f ? 0.0f : (xl - c.r) / (a.r - xl);
  return {{a.r + d, x + d * ta}, {c.r - d * e, x - d * ta * e}};
}

}  // namespace

DeltaKind DeltaKindOf(const TComp& relay) {
  const float delta = relay.GetPar(PolygonPar::Delta);
  // Blunt amounts to a negative delta': 90 - "delta" falls below 0 past 90, and a "delta" of 0
  // borrows beta. Both answers use the values as set, before any limit.
  return {delta < 0.0f, delta != 0.0f ? delta > 90.0f : relay.GetPar(PolygonPar::Beta) < 0.0f};
}

float TanOfDegrees(float degrees) {
  const float turn = std::fmod(degrees, 360.0f);
  if (turn == 90.0f || turn == -270.0f) return kRightAngleTan;
  if (turn == -90.0f || turn == 270.0f) return -kRightAngleTan;
  return SafeTan(DegreesToRadians(degrees));
}

PolygonCorners PolygonZoneCorners(DeltaKind delta, float r, float x, const PolygonTangents& t, float lineAngleDegrees,
                                  float ratio) {
  PolygonCorners z;
  if (r <= 0.0f) return z;
  const float k = ratio > 0.0f ? ratio : 1.0f;
  const float ta = t.alpha, tb = t.beta, tg = t.gamma, td = t.delta;
  const auto [b, d] = TopLineCorners(r, x, t, lineAngleDegrees, k);

  // Top right: the top line may first meet the right bottom line, or (negative delta) the
  // right side may meet the left bottom line.
  bool deltaCorner = false;
  // tB is the slope from the origin to b. With b.r positive, b lies on or below the right bottom
  // line when tB <= -tb, which clips a forward zone; a reverse zone hangs beneath that line and is
  // clipped when b lies on or above it.
  const float tB = b.r != 0.0f ? b.x / b.r : 0.0f;
  z.p1 = b;
  if (b.r > 0.0f) {
    if (!delta.negative) {
      if ((tB <= -tb && x > 0.0f) || (tB >= -tb && x < 0.0f)) {
        z.p1 = MeetsBottomLine(d, tg, tb, kFarCorner);
        z.p1Clipped = true;
      }
    } else {
      if (tB < -tb && tb < 0.0f) {
        z.p1 = MeetsBottomLine(d, tg, tb, kFarCorner);
        z.p1Clipped = true;
      }
      // Coming after the test above, this one replaces a P1 already clipped there and makes P2 and
      // P3 follow it.
      if (tB >= -td && x > 0.0f) {
        z.p1 = RightSideMeets(r, ta, td, kFarCorner);
        deltaCorner = true;
      }
    }
  } else if (b.r < 0.0f && x < 0.0f && delta.blunt && b.x < 0.0f && tB < -td) {
    z.p1 = RightSideMeets(r, ta, td, -kFarCorner);
    deltaCorner = true;
  }

  // Top left.
  if (deltaCorner) {
    z.p2 = z.p1;
    z.p2Clipped = true;
  } else if (d.r >= 0.0f) {
    z.p2 = d;
  } else {
    // d.r is negative here, so the comparison turns round: d lies above the left bottom line when
    // tD < -td. For d at (-1.95, 5.64) and delta' 60, -2.90 < -1.73 keeps d as P2.
    const float tD = d.x / d.r;
    z.p2Clipped = delta.blunt ? x < 0.0f && tD < -td
                              : (x > 0.0f && (tD >= -td || td < 0.0f)) || (x < 0.0f && tD <= -td && !delta.negative);
    z.p2 = z.p2Clipped ? MeetsBottomLine(b, tg, td, -kFarCorner) : d;
  }

  // Bottom left, on the left side y = ta (x + k r).
  const float kr = k * r;
  const auto onLeftSide = [&](float px) { return OhmPoint{px, (kr + px) * ta}; };
  // Solves ta (x + kr) = -td x. The 0 for parallel lines is not used, as the branches below then
  // step along the side instead.
  const float leftMeet = ta + td == 0.0f ? 0.0f : -kr * ta / (ta + td);
  const bool nearlyParallel = std::abs(ta + td) <= kNearlyParallel;
  if (z.p2Clipped) {
    z.p3 = z.p2;
  } else if (x < 0.0f && delta.negative) {
    // The step runs upwards from P2 for either sign of ta: +10 ohm in R on a rising side, -10 ohm
    // on a falling one.
    if ((ta >= 0.0f && -td <= ta) || (ta < 0.0f && -td >= ta) || nearlyParallel)
      z.p3 = onLeftSide(ta > 0.0f ? z.p2.r + kFallbackStep : z.p2.r - kFallbackStep);
    else
      z.p3 = {leftMeet, -td * leftMeet};
  } else if (x > 0.0f) {
    z.p3 = ta + td == 0.0f ? onLeftSide(z.p2.r - kFallbackStep) : OhmPoint{leftMeet, -td * leftMeet};
  } else if ((ta < 0.0f && -td < ta) || nearlyParallel) {
    z.p3 = onLeftSide(z.p2.r - kFallbackStep);
  } else {
    z.p3 = onLeftSide(leftMeet);
  }

  // Bottom right, on the right side y = ta (x - r).
  if (z.p1Clipped) {
    z.p4 = z.p1;
  } else if ((ta < 0.0f && -ta <= tb) || std::abs(ta + tb) <= kNearlyParallel) {
    // Nearly parallel lines would meet very far out or not at all, so the side is followed 10 ohm
    // in R from P1. This also keeps a zero ta + tb away from the call below.
    const float px = z.p1.r + kFallbackStep;
    z.p4 = {px, (px - r) * ta};
  } else {
    z.p4 = RightSideMeets(r, ta, tb, 0.0f);
  }
  return z;
}

PolygonZoneSet PolygonAllZoneCorners(DeltaKind delta, std::span<const float, 5> r, std::span<const float, 5> x,
                                     const PolygonTangents& t, float lineAngleDegrees, float ratio) {
  PolygonZoneSet zones;
  for (std::size_t k = 0; k < zones.size(); ++k)
    zones[k] = PolygonZoneCorners(delta, r[k], x[k], t, lineAngleDegrees, ratio);
  return zones;
}

std::array<float, 5> PolygonZoneExtents(const PolygonZoneSet& zones) {
  std::array<float, 5> extents{};
  for (std::size_t k = 0; k < zones.size(); ++k) {
    const PolygonCorners& z = zones[k];
    for (const OhmPoint& p : {z.p1, z.p2, z.p3, z.p4})
      extents[k] = std::max(extents[k], std::sqrt(p.r * p.r + p.x * p.x));
  }
  return extents;
}

PolygonTangents TangentsOf(const PolygonAngles& degrees) {
  return {TanOfDegrees(degrees.alpha), TanOfDegrees(degrees.beta), TanOfDegrees(degrees.gamma),
          TanOfDegrees(degrees.delta)};
}

PolygonShape ReadPolygonShape(const TComp& relay) {
  PolygonShape shape;
  const auto limit = [&shape](int flag, float to) {
    shape.limitedAngles |= flag;
    return to;
  };
  PolygonAngles& a = shape.angles;
  a.alpha = relay.GetPar(PolygonPar::Alpha);
  if (a.alpha <= 10.0f) a.alpha = limit(kAlphaLimited, 10.0f);
  if (a.alpha >= 170.0f) a.alpha = limit(kAlphaLimited, 170.0f);
  a.beta = relay.GetPar(PolygonPar::Beta);
  // The limit is not the edge of the accepted range: a beta of -85 stays as set, while -90 becomes
  // -80.
  if (a.beta <= -90.0f) a.beta = limit(kBetaLimited, -80.0f);
  if (a.beta >= 90.0f) a.beta = limit(kBetaLimited, 80.0f);
  a.gamma = relay.GetPar(PolygonPar::Gamma);
  if (a.gamma < -80.0f) a.gamma = limit(kGammaLimited, -80.0f);
  if (a.gamma > 60.0f) a.gamma = limit(kGammaLimited, 60.0f);
  // "delta" counts from the vertical; 0 takes the slope of the right bottom line.
  const float delta = relay.GetPar(PolygonPar::Delta);
  if (delta == 0.0f) {
    // beta is already limited here, so it must be read before delta; kDeltaLimited stays unset
    // even when beta was limited.
    a.delta = a.beta;
  } else {
    a.delta = 90.0f - delta;
    if (delta < -10.0f) a.delta = limit(kDeltaLimited, 100.0f);
    if (delta > 100.0f) a.delta = limit(kDeltaLimited, -10.0f);
  }
  shape.tangents = TangentsOf(a);
  shape.ratio = relay.GetPar(PolygonPar::Ratio);
  shape.residualPlane = relay.IsGroundRel();
  for (int k = 0; k < kDistanceZones; ++k) {
    const DistanceZoneSlots slots = ZoneSlotsOf(DistanceKind::Polygon, shape.residualPlane, k + 1);
    shape.r[static_cast<std::size_t>(k)] = relay.GetPar(slots.r);
    shape.x[static_cast<std::size_t>(k)] = relay.GetPar(slots.x);
  }
  return shape;
}

std::optional<float> PolygonSideAngle(std::string_view alphaCell) {
  const std::optional<double> alpha = FirstNumber(alphaCell);
  if (!alpha) return std::nullopt;
  return DegreesToRadians(static_cast<float>(*alpha));
}

int ZoneReachSourceRow(char plane) {
  return plane == 'P' || plane == 'p' ? Slot(PolygonPar::PhaseR1) - 1 : Slot(PolygonPar::GroundR1) - 1;
}

std::optional<ZoneReachRows> FillZoneReachGrid(std::string_view alphaCell, std::span<const std::string, 10> cells) {
  const std::optional<float> alpha = PolygonSideAngle(alphaCell);
  if (!alpha) return std::nullopt;
  ZoneReachRows rows;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::optional<double> x = FirstNumber(cells[2 * k + 1]);
    // An X cell without a number leaves its own zone empty and the others filled, whereas a
    // missing alpha fails the whole grid.
    if (!x) continue;
    // X 6 at alpha 30 gives a side of 12; alpha 0 takes "0" and avoids a division by zero.
    const std::string z = *alpha == 0.0f ? "0" : ShortText(static_cast<float>(*x) / std::sin(*alpha));
    rows[k] = ZoneReachTexts{cells[2 * k], z};
  }
  return rows;
}

}  // namespace netprot
