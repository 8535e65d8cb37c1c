#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace netprot {

class TComp;

// The zones of a polygonal distance relay in the R-X plane: a top line, a right and a left
// side of the same slope and two bottom lines meeting at the origin.

struct OhmPoint {
  float r = 0.0f;
  float x = 0.0f;
  friend constexpr bool operator==(OhmPoint, OhmPoint) = default;
};

// The tangents of the shape: the sides (alpha), the right bottom line (beta, the line
// y = -tan beta x), the top line (gamma) and the left bottom line (delta', the line
// y = -tan delta' x).
struct PolygonTangents {
  float alpha = 0.0f;
  float beta = 0.0f;
  float gamma = 0.0f;
  float delta = 0.0f;
};
// The same angles in degrees, delta as delta' (90 - "delta" where "delta" is taken as set).
struct PolygonAngles {
  float alpha = 0.0f;
  float beta = 0.0f;
  float gamma = 0.0f;
  float delta = 0.0f;
  friend constexpr bool operator==(const PolygonAngles&, const PolygonAngles&) = default;
};
PolygonTangents TangentsOf(const PolygonAngles& degrees);

// What the corners need of the relay's "delta": whether it is negative, and whether it is
// blunt (above 90 degrees, or, when it is 0, a negative "beta").
struct DeltaKind {
  bool negative = false;
  bool blunt = false;
};
DeltaKind DeltaKindOf(const TComp& relay);

// A zone's corners: P1 top right, P2 top left, P3 bottom left, P4 bottom right. A clipped
// P1 has lost the right side (P4 = P1), a clipped P2 the left side (P3 = P2). The outline
// runs P4, P1, P2, P3 and closes through the origin.
struct PolygonCorners {
  OhmPoint p1, p2, p3, p4;
  bool p1Clipped = false;
  bool p2Clipped = false;
};
using PolygonZoneSet = std::array<PolygonCorners, 5>;

// The corners of a zone of right-side resistance r and top reactance x (negative: a
// reverse zone); all at the origin when r <= 0. The line angle (degrees) places the top
// line; `ratio` is "R-/R+", the left side's share of r (1 when not positive).
PolygonCorners PolygonZoneCorners(DeltaKind delta, float r, float x, const PolygonTangents& t, float lineAngleDegrees,
                                  float ratio);
PolygonZoneSet PolygonAllZoneCorners(DeltaKind delta, std::span<const float, 5> r, std::span<const float, 5> x,
                                     const PolygonTangents& t, float lineAngleDegrees, float ratio);
// Per zone the largest distance of a corner from the origin (0 when none lies away from it).
std::array<float, 5> PolygonZoneExtents(const PolygonZoneSet& zones);

// The tangent of an angle in degrees, +-1e30 at an odd multiple of 90 degrees: there the
// single-precision radians leave a cosine of about 4e-8 whose quotient has the wrong sign.
float TanOfDegrees(float degrees);

// The shape as the drawing reads it, each angle limited to the range the drawing accepts,
// and the R and X values of the plane shown for the relay, as set (the caller negates the
// X values of a reverse relay).
enum PolygonAngleFlag : int { kAlphaLimited = 1, kBetaLimited = 2, kGammaLimited = 4, kDeltaLimited = 8 };
struct PolygonShape {
  PolygonAngles angles;  // as drawn
  PolygonTangents tangents;
  int limitedAngles = 0;  // PolygonAngleFlag bits
  float ratio = 0.0f;     // "R-/R+" as set
  std::array<float, 5> r{};
  std::array<float, 5> x{};
  bool residualPlane = false;
};
PolygonShape ReadPolygonShape(const TComp& relay);

// The polygon window's zone-reach grids: each zone's R and its side length X / sin alpha.
// The side angle of the window's "alpha" cell in radians; none when the cell holds no
// number.
std::optional<float> PolygonSideAngle(std::string_view alphaCell);
// The grid row of the first R cell the reach grid of a plane reads: "P" or "p" the phase
// plane's, any other letter the residual plane's.
int ZoneReachSourceRow(char plane);
// The R and Z row texts of one zone, none when its X cell holds no number.
struct ZoneReachTexts {
  std::string r;
  std::string z;
};
using ZoneReachRows = std::array<std::optional<ZoneReachTexts>, 5>;
// From the alpha cell and the ten cells R1, X1 .. R5, X5; none when alpha is no number.
std::optional<ZoneReachRows> FillZoneReachGrid(std::string_view alphaCell, std::span<const std::string, 10> cells);

}  // namespace netprot
