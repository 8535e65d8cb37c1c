#pragma once

#include <string>
#include <string_view>

#include "numeric/complex.h"
#include "platform/geometry.h"

namespace netprot {

class TComp;

// The pixels of a distance window's R-X image and the ohms they stand for. The image is
// square; [v] is v to the nearest integer.
struct ViewGeometry {
  int width = 0;            // W = H, pixels
  int creationWidth = 0;    // W when the window was created
  float halfRange = 10.0f;  // ohm from the centre to the edge
  double originX = 0.5;     // the origin as fractions of W and H
  double originY = 0.5;
};

// The origin pixel ([W x], [H y]) and its shift from the image centre.
Point GetOrig(const ViewGeometry& view);
Point DeltaOrigo(const ViewGeometry& view);
// An impedance's pixel before the origin shift, with h = W/2: ([h + h R/S], [h - h X/S]);
// and back. Both axes take the width.
Point ImpedToPos(const ViewGeometry& view, TComplex z);
TComplex PosToImped(const ViewGeometry& view, Point p);
// W over the width at creation.
double SizeScaling(const ViewGeometry& view);

// The origin as a relay stores it (description Q3): the two fractions in the general
// format, two blanks apart; 0.5 and 0.5 without a relay or when either does not read.
struct OriginFractions {
  double x = 0.5;
  double y = 0.5;
};
std::string OriginFractionsText(OriginFractions origin);
OriginFractions OrigoFromText(std::string_view text);
OriginFractions OrigoFromComp(const TComp* relay);

// The axis labels' positions (description Q2: four integers, single blanks): the R label
// at x = rx (from the right edge when negative) and origin y + ry; the X label at origin
// x + xx and y = xy (from the bottom edge when negative). All -20 unless Q2 holds four.
struct AxisLabels {
  int rx = -20;
  int ry = -20;
  int xx = -20;
  int xy = -20;
  friend constexpr bool operator==(const AxisLabels&, const AxisLabels&) = default;
};
AxisLabels AxisLabelsFromText(std::string_view text);
std::string AxisLabelsText(const AxisLabels& labels);
Point RAxisLabelPos(const AxisLabels& labels, const ViewGeometry& view);
Point XAxisLabelPos(const AxisLabels& labels, const ViewGeometry& view);

}  // namespace netprot
