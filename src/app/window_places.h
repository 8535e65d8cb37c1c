#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace netprot {

// What a program window's opening place is measured from, all in screen pixels.
struct PlacementScene {
  Rect screen;      // the whole screen
  Rect mainWindow;  // the main window's frame
  Rect bars;        // the main window's title, menu and tool bars (its frame down to the diagram)
  Rect palette;     // the floating component menu; empty or off the main window while hidden
};

// How a window's opening place is found.
enum class PlaceRule {
  Own,             // the window places itself each time it is shown
  At,              // at (x, y) of the screen
  FromMainWindow,  // (x, y) from the main window's top-left corner
  ScreenRight,     // left edge at the screen width - window width - x; top beside the palette
  MainWidthRight,  // left edge at the main window's width - window width - x; top beside the palette
  MainRightEdge,   // right edge on the main window's right edge, y below its top
  TopAt,           // top at y; left beside the palette
  BesidePalette,   // right of the palette, below the tool bars, cascading
};

struct WindowPlaceEntry {
  std::string_view windowClass;
  PlaceRule rule;
  int x = 0;
  int y = 0;
};

// The rule of a window class; windows not listed open beside the palette.
WindowPlaceEntry WindowPlaceOf(std::string_view windowClass);

// How far each window opened beside the palette lies from the one before, and after how
// many the cascade starts again.
inline constexpr int kCascadeStep = 24;
inline constexpr int kCascadeLength = 8;
// The gap between the palette and the windows beside it.
inline constexpr int kPaletteGap = 8;
// The gap between a window and the window it was opened from, when it stands beside it.
inline constexpr int kOwnerGap = 8;

// The top-left corner of the frame of a window of the class and frame size when it is shown
// the first time; `cascade` counts the windows opened beside the palette before it. None for
// a window that places itself. The caller keeps the window on the screen and off the bars.
std::optional<Point> OpeningPlace(std::string_view windowClass, Size frame, const PlacementScene& scene, int cascade);
// Where a window placed over its owner (a message box) stands: at `at`, or just beside the
// palette at the same top (right of it, or left where only that side has the room) when it
// would cover the palette there.
Point OffThePaletteAt(Point at, Size frame, const PlacementScene& scene);
// Where a panel or memo floating on the main window's diagram stands when it shows: at
// `wanted` kept inside the diagram (below the tool bars: the diagram's top); where that
// covers the palette, just beside it at the same top (right, else left), else just below or
// above it, as the diagram has the room. All in the main window's coordinates; an empty
// palette is hidden.
Point PlaceOnDiagram(Point wanted, Size panel, const Rect& diagram, const Rect& palette);
// Where a window the program shows (`wanted`) stands once kept inside the area (`kept`): one
// that the area pushed back over the shown palette moves whole beside the palette (right of
// it, else left), or, where neither side has the room, is narrowed to the larger room beside
// it if its content (`leastWidth` wide at least) fits there; else it stays as kept. One put
// over the palette on purpose stays there: asked there and, for a window the program grew,
// standing there before it grew (`grownFrom`: the user moved it there). A window the growth
// brought over the palette is placed again as one the area pushed back over it.
Rect OffThePaletteInArea(const Rect& wanted, const Rect& kept, const Rect& palette, const Rect& area, int leastWidth,
                         const std::optional<Rect>& grownFrom = std::nullopt);
// The find and copy-parameters mode's two windows: the first (`first` its frame) at
// `firstAt`, the second just right of it. Both stay inside the area and, where the pair
// would cover the palette, stand beside it (right, else left), else below or above it.
struct PairPlace {
  Point first;
  Point second;
};
PairPlace LocatePairPlace(Point firstAt, Size first, Size second, const Rect& palette, const Rect& area);
// What a window opened from another window (its owner) leaves in view, in screen boxes.
struct AroundOwner {
  Rect owner;                  // the owner's frame
  std::vector<Rect> fields;    // what the user types in or presses in the owner: its edits,
                               // grids, lists, buttons, menu and tool bars
  std::vector<Rect> pictures;  // what the user reads there: its pictures and diagrams
  std::vector<Rect> others;    // the frames of the program's other windows in view, the
                               // owner's other windows and the notes among them
  std::vector<Rect> otherFields;  // what the user types in or presses in those windows
};
// Where a window opened from another window stands: beside the owner where the room has the
// space, right of it, else left of it, else below it, each at the owner's edge, off the
// palette and over none of the others; where none has it, at the place in the room (off the
// palette) that covers least of the owner's fields, then least of the others' fields, then
// least of their frames, then least of the pictures, then least of the owner, then nearest
// right of it (a field under a window cannot be used, a picture stays readable around a
// window over a part of it). The room is the area below the main window's bars.
Point BesideItsOwner(Size window, const AroundOwner& around, const Rect& room, const Rect& palette);
// Where a window (`window`, its frame) that no window in view owns stands so that it covers
// none of the program's other windows in view (`others`, their frames): where it is while it
// covers none once kept inside the room; else at the free place in the room (off the palette)
// nearest to it; where none is free, where it covers the fewest pixels of them, if that is
// fewer than where it is.
Point ClearOfWindows(const Rect& window, std::span<const Rect> others, const Rect& room, const Rect& palette);
// The room has a place, off the palette, where a window of that size covers none of the boxes.
bool FreePlaceExists(Size window, std::span<const Rect> boxes, const Rect& room, const Rect& palette);
// The window (its frame) covers a part of one of the fields.
bool CoversAny(const Rect& window, std::span<const Rect> fields);
// The window takes a place of the cascade when it opens (the caller counts them).
bool OpensInCascade(std::string_view windowClass);

// What a window asks the user to click on the diagram, as a set of kinds: the plain current
// transformers, the summing ones, the lines, the components it has collected (to take them out
// again). While it shows, the windows the program shows stand clear of them in view, the asking
// window too.
enum class ClickTargets : unsigned {
  None = 0,
  CurrentTransformers = 1,
  SummingTransformers = 2,
  Lines = 4,
  Collected = 8,
};
constexpr ClickTargets operator|(ClickTargets a, ClickTargets b) {
  return static_cast<ClickTargets>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Asks(ClickTargets set, ClickTargets kind) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(kind)) != 0;
}
ClickTargets ClickTargetsOf(std::string_view windowClass);
// The gap between a window and what it stands clear of.
inline constexpr int kTargetGap = 8;
// Where a window (`window`, its frame) stands so that it covers none of `targets` (the screen
// boxes of what the user is asked to click): where it is while it covers none; else the place
// nearest to it inside the area, below the bars and off the palette of the scene, that covers
// none (that covers fewest, where none is free), among those the one hiding fewest pixels of
// what it leaves in view (`leave`: its owner's fields, the program's other windows); where no
// place covers fewer targets, where it is.
Point ClearOfTargets(const Rect& window, std::span<const Rect> targets, const PlacementScene& scene, const Rect& area,
                     std::span<const Rect> leave = {});
// Where a panel floating on the diagram stands when it shows over the program's windows in view
// (`windows`, their frames; they stand above the main window and would hide it): at its
// `PlaceOnDiagram` place while that covers none of them; else at the place on the diagram, off
// the palette, nearest to it that covers none; where none is free, where it covers fewest of
// their pixels, if fewer than there. All in the main window's coordinates.
Point PlaceOnDiagramClearOf(Point wanted, Size panel, const Rect& diagram, const Rect& palette,
                            std::span<const Rect> windows);

}  // namespace netprot
