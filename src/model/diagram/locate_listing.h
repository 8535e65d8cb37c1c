#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/types/type_procedures.h"
#include "platform/geometry.h"
#include "platform/raster.h"

namespace netprot {

class TComp;

// One row of a locate grid: the component (column 0) and its label, "?" when empty
// (column 1).
struct LocateRow {
  CompHandle component = nullptr;
  std::string label;
  friend bool operator==(const LocateRow&, const LocateRow&) = default;
};

// Grids start with 5 rows and grow by 5 whenever their last row is used.
inline constexpr int kLocateGridGrowStep = 5;
constexpr int LocateGridRowCount(int usedRows) {
  return kLocateGridGrowStep * ((usedRows > 0 ? usedRows : 0) / kLocateGridGrowStep + 1);
}

// What a listing puts into a locate window's picture.
struct LocatePicture {
  enum class Kind {
    Unchanged,
    FilledRed,    // the whole picture red
    Symbol,       // drawn by `drawC` at colour 1, scale 1, over the picture's size
    TypePicture,  // `picture`, placed at `top` in the frame
  };
  Kind kind = Kind::Unchanged;
  DrawCProc drawC = nullptr;
  int symbolVariant = 0;
  Raster picture;
  int top = 0;
};

struct LocatePlacement {
  enum class Rule {
    Unchanged,
    At,                            // top-left at `at`
    RightEdgeInsideMainWindow,     // right edge `margin` pixels inside the main window
    RightOfLocateWhenOverlapping,  // `margin` pixels right of the locate window when they overlap
  };
  Rule rule = Rule::Unchanged;
  Point at;
  int margin = 0;
};

enum class WindowVisibility { Unchanged, Show, Hide };

// What one listing does to one of the locate, find and search windows.
struct LocateWindowContent {
  bool clearGrid = false;  // back to 5 empty rows before the rows are written
  std::optional<std::string> caption;
  std::vector<LocateRow> rows;  // written from the grid's first row on
  LocatePicture picture;
  LocatePlacement placement;
  WindowVisibility visibility = WindowVisibility::Unchanged;
  // The relay-only and the impedance controls of the locate and find windows.
  std::optional<bool> relayControls;
  std::optional<bool> impedanceControls;

  int GridRowCount() const { return LocateGridRowCount(static_cast<int>(rows.size())); }
};

// A listing of components for the locate, find and search windows, which show it.
struct LocateListing {
  LocateWindowContent locate;
  LocateWindowContent find;
  LocateWindowContent search;
  bool copyParametersMode = false;  // passed along to the controls
  bool sortByLabel = false;         // both grids sorted by column 1 once written
  // A listing of the shorted-components check: the components it found, or nothing found,
  // when a listing of an earlier check that the locate window shows goes.
  enum class ShortedCheck { None, Found, NothingFound };
  ShortedCheck shortedCheck = ShortedCheck::None;
};

// What the node search asks of the main window and its locate windows.
class LocateWindows {
 public:
  virtual ~LocateWindows() = default;

  // Scrolls the diagram so that the component is in view.
  virtual void CentreOnComp(const TComp& component) = 0;
  // Shows the node marker at a pin of the component.
  virtual void ShowNodeImage(const TComp& component, int pin) = 0;
  // The node marker and the marker of the component brought into view leave the diagram.
  virtual void HideMarkers() = 0;
};

// The one that shows nothing, for a search before the locate windows are made.
LocateWindows& NoLocateWindows();

}  // namespace netprot
