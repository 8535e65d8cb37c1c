#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/kinds/distance_relays.h"
#include "model/results/calculation_codes.h"
#include "platform/canvas.h"

namespace netprot {

class DistanceGrid;
class TComp;

// The scale step of a distance window's R-X diagram: "Increase scale" up to 36, "Decrease
// scale" without a lower limit but not while the diagram is at its small scale, "Reset
// scale" back to 0.
class ScaleStep {
 public:
  static constexpr int kLargest = 36;
  int Step() const { return step_; }
  void Increase() {
    if (step_ < kLargest) ++step_;
  }
  void Decrease(bool smallScale) {
    if (!smallScale) --step_;
  }
  void Reset() { step_ = 0; }

 private:
  int step_ = 0;
};

// The swatch a colour row shows: its value as an integer, kept within 1..16.
int ColourRowIndex(std::string_view cell);

// How a value cell of a distance window's grid is painted (`TDist.DrawCell`): the rows set
// by dragging, the second thickness row and the group index are covered with the grid's
// colour (the ID rows show their names on it), the first thickness row is white with
// " select ", a colour row shows a swatch of its palette colour at the left.
struct DistanceCellLook {
  enum class Fill { Plain, GridColour, White };
  Fill fill = Fill::Plain;
  std::string text;  // what the cell shows
  int swatch = 0;    // 1..16, 0 for none
};
DistanceCellLook DrawCellLook(DistanceKind kind, int row, std::string_view value);

// Where "Hint" shows the relay type's note on the diagram: left 100, top 200; 430 x 530 for
// the mho window, 480 x 550 for the polygonal one.
constexpr Rect HintNoteBounds(DistanceKind kind) {
  return kind == DistanceKind::Mho ? Rect{100, 200, 530, 730} : Rect{100, 200, 580, 750};
}

// The cursor read-out under the R-X diagram shows only with "Show &Buttons etc." checked
// and fault results shown.
constexpr bool ReadoutShown(bool buttonsShown, int applOp) { return buttonsShown && IsRelayFaultOperation(applOp); }

// The colour-picker cell under a click on the 4 x 4 swatches of 20 pixels: 1..16.
constexpr int ColourImageIndex(int x, int y) { return (x / 20) * 4 + (y / 20) + 1; }

// --- the part of the grid the window shows -------------------------------------------------

// What `TDist.RowVisible` reads of the window: the grid's visible row count N, its bottom
// (top plus height, in the window's client coordinates), the client height less the OK
// button's height, and the grid's default row height and line width.
struct GridWindowGeometry {
  int visibleRows = 0;
  int gridBottom = 0;
  int clientLimit = 0;
  int rowHeight = 0;
  int lineWidth = 1;
};
// Whether a row lies in the part of the grid the window shows, counted from the grid's
// bottom: none beyond N - 1; otherwise, with h the smaller of the grid's bottom and the
// client limit and n = h / (row height + line width) + 0.5 rounded, the rows from N - n on.
bool RowVisible(int row, const GridWindowGeometry& geometry);
// A click on the title or the cursor readout (`TDist.ClickNonData`): with the window
// scrolled more than 8 pixels, the first heading row ("forward", "reverse", "char. Z6",
// "char. Z7") the window shows is selected; none otherwise.
std::optional<int> ClickNonData(DistanceKind kind, int scrollPosition, const std::function<bool(int)>& rowVisible);

// "TestIDBut": the text of the grid row of the reverse load zone's label X (row 59) and,
// two blanks apart, that parameter (slot 60) of the first relay shown (its grid number
// format; nothing after the blanks without a relay).
std::string TestIdMessage(const DistanceGrid& grid, const TComp* firstRelay);

// --- pictures beside the grid and on the diagram -------------------------------------------

// The zone colour marks beside the zone rows (`MarkImage`): the reach rows filled (mho one
// row per zone, polygon its R and X rows), the time rows outlined, in the zone colours.
struct ZoneMark {
  int row = 0;  // from the first zone row of the plane
  Color colour;
  bool filled = true;
};
std::vector<ZoneMark> ZoneMarks(DistanceKind kind);
// The first zone row of the plane shown, which the marks stand beside.
int MarkImageRow(DistanceKind kind, bool ground);
inline constexpr int kZoneMarkWidth = 8;
// Each mark a 6-pixel square centred in its row.
void DrawZoneMarks(Canvas& canvas, DistanceKind kind, int rowHeight);

// The arrow under the relay whose parameters the grid shows (`TDist.MarkParameterRelay`):
// shown while "P" is down and that relay's origin on the image is neither left of it nor
// above it, centred under the origin and 16 pixels below it.
inline constexpr Size kParamArrowSize{11, 16};
struct ParamArrow {
  bool visible = false;
  Point at;  // top left
};
ParamArrow MarkParameterRelay(bool paramDown, Point localOrigo);
// An arrow pointing up at the origin.
void DrawParamArrow(Canvas& canvas);

}  // namespace netprot
