#pragma once

#include <optional>
#include <string>

#include "numeric/complex.h"
#include "platform/geometry.h"
#include "protection/distance/view_geometry.h"

namespace netprot {

class TComp;
struct LabelTables;

// The mouse on a distance window's R-X image: dragging a label moves it, dragging anywhere
// else moves the origin. Every position is stored in the first relay of the view.

// What a press is tested against: the image, the label tables of the last drawing, the
// first relay of the view (none: only the origin moves) and the axis labels' positions.
struct DragScene {
  const ViewGeometry& view;
  const LabelTables& labels;
  TComp* firstRelay = nullptr;
  AxisLabels axis;
};

// The name labels of the forward and reverse load zones and of the two out-of-step
// characteristics, 1..4: the parameter slots of their R and X.
struct NameLabelSlots {
  int r = 0;
  int x = 0;
};
std::optional<NameLabelSlots> NameLabelSlotsOf(const TComp& relay, int label);

// A name label's position as the grid shows it: a plain number of up to 15 digits.
std::string LabelPositionText(float value);

// A name label released elsewhere: its new impedance, already in the relay's parameters;
// the window puts it into the grid when the relay is the one shown there.
struct NameLabelMove {
  NameLabelSlots slots;
  TComplex z;
  std::string rText;  // general format, up to 15 digits
  std::string xText;
};

struct DragRelease {
  bool redraw = false;  // a label moved
  std::optional<NameLabelMove> nameLabel;
  std::optional<AxisLabels> axis;         // also stored as the relay's Q2
  std::optional<OriginFractions> origin;  // the origin moved (stored as Q3 with a relay)
};

class DiagramMouse {
 public:
  // The top left of a label hit (where the drag outline starts), none when the press hit
  // no label. A marker label hit ends the markers' test; labels of different kinds hit by
  // the same press all move. The origin marker starts at the origin pixel.
  std::optional<Point> MouseDownAtID(Point p, const DragScene& scene);
  bool DraggingLabel() const;
  // With the left button held and no label dragged, the origin marker follows the mouse;
  // its centre.
  Point MoveOrigMarker(Point p, bool leftButtonHeld);
  // A release without a move changes nothing.
  DragRelease MouseUpAtID(Point p, const DragScene& scene);

 private:
  DragRelease MoveLabels(int dx, int dy, const DragScene& scene) const;
  std::optional<OriginFractions> MoveOrigo(const DragScene& scene) const;

  int marker_ = -1;
  int line_ = -1;
  int nameLabel_ = -1;  // 1..4
  int axisLabel_ = -1;  // 1 R, 2 X
  Point press_;
  Point originAtPress_;
  Point originMarker_;
};

}  // namespace netprot
