#include "app/window_places.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/window_area.h"

namespace netprot {

namespace {

using R = PlaceRule;

// The windows whose place is given; every other window opens beside the palette.
constexpr std::array<WindowPlaceEntry, 15> kPlaces = {{
    {"TReportForm", R::At, 155, 150},
    {"TParamForm", R::At, 155, 150},
    {"TSearchForm", R::At, 290, 0},
    {"TLocateForm", R::Own},  // each listing places it
    {"TFindForm", R::Own},    // beside the locate window
    {"TDiagramForm", R::At, 192, 111},
    {"TCTForm", R::At, 0, 0},
    {"TPQForm", R::At, 0, 0},
    {"TTrLineForm", R::At, 0, 0},
    {"TGridForm", R::FromMainWindow, 4, 64},
    {"TCurrPhasorForm", R::ScreenRight, 8},
    {"TCompPhasorForm", R::MainWidthRight, 8},
    {"TVoltPhasorForm", R::MainWidthRight, 8},
    {"TImpedCalcForm", R::MainRightEdge, 0, 32},
    {"TEquationMenuForm", R::TopAt, 0, 16},
}};

bool Cascades(PlaceRule rule) {
  return rule == R::BesidePalette || rule == R::ScreenRight || rule == R::MainWidthRight || rule == R::TopAt;
}

// The start of a span `size` long standing beside [lo, hi) inside [from, to): after it where
// it has the room there, else before it where it has the room there; none where neither side
// has it. The palette may stand anywhere on the diagram, so either side may be the one.
std::optional<int> BesideSpan(int size, int lo, int hi, int from, int to) {
  if (hi + kPaletteGap + size <= to) return hi + kPaletteGap;
  if (lo - kPaletteGap - size >= from) return lo - kPaletteGap - size;
  return std::nullopt;
}

bool PaletteShows(const PlacementScene& scene) {
  const Rect& p = scene.palette;
  return p.Width() > 0 && p.right > scene.mainWindow.left && p.left < scene.mainWindow.right;
}

// Where a window `width` wide beside the palette starts, `step` into the cascade: right of it
// while it shows on the main window, or left of it where only that side has the room on the
// screen; else at the main window's left edge.
int BesidePaletteLeft(const PlacementScene& scene, int width, int step) {
  const Rect& p = scene.palette;
  if (!PaletteShows(scene)) return scene.mainWindow.left + kPaletteGap + step;
  const int right = p.right + kPaletteGap + step;
  const int left = p.left - kPaletteGap - step - width;
  return right + width > scene.screen.right && left >= scene.screen.left ? left : right;
}

// A box of that size at (x, top) covers the shown palette.
bool CoversPalette(int x, int top, Size frame, const Rect& p) {
  if (p.Width() <= 0 || p.Height() <= 0) return false;
  return x < p.right && x + frame.width > p.left && top < p.bottom && top + frame.height > p.top;
}

// A window whose given place would cover the shown palette opens just beside it at the same
// top (right of it, or left where only that side has the room on the screen): the palette
// stays in reach while the window is open. The test takes the top the window will have once
// kept off the bars.
Point OffThePalette(Point at, Size frame, const PlacementScene& scene) {
  const Rect& p = scene.palette;
  const int top = std::max(at.y, scene.bars.bottom);
  if (!CoversPalette(at.x, top, frame, p)) return at;
  return {
      BesideSpan(frame.width, p.left, p.right, scene.screen.left, scene.screen.right).value_or(p.right + kPaletteGap),
      at.y};
}

}  // namespace

WindowPlaceEntry WindowPlaceOf(std::string_view windowClass) {
  for (const WindowPlaceEntry& e : kPlaces)
    if (e.windowClass == windowClass) return e;
  return {windowClass, R::BesidePalette};
}

std::optional<Point> OpeningPlace(std::string_view windowClass, Size frame, const PlacementScene& scene, int cascade) {
  const WindowPlaceEntry e = WindowPlaceOf(windowClass);
  const int step = Cascades(e.rule) ? kCascadeStep * (cascade % kCascadeLength) : 0;
  const int cascadedTop = scene.bars.bottom + step;
  switch (e.rule) {
    case R::Own:
      return std::nullopt;
    case R::At:
      return OffThePalette({e.x, e.y}, frame, scene);
    case R::FromMainWindow:
      return OffThePalette({scene.mainWindow.left + e.x, scene.mainWindow.top + e.y}, frame, scene);
    case R::ScreenRight:
      return OffThePalette({scene.screen.Width() - frame.width - e.x, cascadedTop}, frame, scene);
    case R::MainWidthRight:
      return OffThePalette({scene.mainWindow.Width() - frame.width - e.x, cascadedTop}, frame, scene);
    case R::MainRightEdge:
      return OffThePalette({scene.mainWindow.right - frame.width, scene.mainWindow.top + e.y}, frame, scene);
    case R::TopAt:
      return Point{BesidePaletteLeft(scene, frame.width, step), e.y};
    case R::BesidePalette:
      break;
  }
  return Point{BesidePaletteLeft(scene, frame.width, step), cascadedTop};
}

Point OffThePaletteAt(Point at, Size frame, const PlacementScene& scene) { return OffThePalette(at, frame, scene); }

Rect OffThePaletteInArea(const Rect& wanted, const Rect& kept, const Rect& palette, const Rect& area, int leastWidth,
                         const std::optional<Rect>& grownFrom) {
  const auto covers = [&](const Rect& r) { return CoversPalette(r.left, r.top, {r.Width(), r.Height()}, palette); };
  // A window put over the palette on purpose stays there; the program puts none there, nor
  // grows one over it.
  if (!covers(kept) || (covers(wanted) && covers(grownFrom.value_or(wanted)))) return kept;
  // Whole beside the palette where a side has the room.
  if (const std::optional<int> left = BesideSpan(kept.Width(), palette.left, palette.right, area.left, area.right))
    return {*left, kept.top, *left + kept.Width(), kept.bottom};
  // Else narrowed to the larger room beside it, only where its content fits there.
  const int rightRoom = area.right - (palette.right + kPaletteGap);
  const int leftRoom = palette.left - kPaletteGap - area.left;
  if (std::max(rightRoom, leftRoom) < leastWidth) return kept;
  if (rightRoom >= leftRoom) return {palette.right + kPaletteGap, kept.top, area.right, kept.bottom};
  return {area.left, kept.top, palette.left - kPaletteGap, kept.bottom};
}

Point PlaceOnDiagram(Point wanted, Size panel, const Rect& diagram, const Rect& palette) {
  // Into the diagram, the left and top edges first where the panel is the larger.
  const auto inside = [&](int left, int top) {
    return Point{std::max(std::min(left, diagram.right - panel.width), diagram.left),
                 std::max(std::min(top, diagram.bottom - panel.height), diagram.top)};
  };
  const Point at = inside(std::max(wanted.x, diagram.left), std::max(wanted.y, diagram.top));
  if (!CoversPalette(at.x, at.y, panel, palette)) return at;
  // Beside the palette at the same top where a side has the room, else below or above it.
  if (const std::optional<int> x = BesideSpan(panel.width, palette.left, palette.right, diagram.left, diagram.right))
    return {*x, at.y};
  if (const std::optional<int> y = BesideSpan(panel.height, palette.top, palette.bottom, diagram.top, diagram.bottom))
    return {at.x, *y};
  return inside(palette.right + kPaletteGap, at.y);
}

PairPlace LocatePairPlace(Point firstAt, Size first, Size second, const Rect& palette, const Rect& area) {
  const Size pair{first.width + second.width, std::max(first.height, second.height)};
  // On the screen, the second window's right and bottom edges first, then the first's left.
  Point at{std::max(std::min(firstAt.x, area.right - pair.width), area.left),
           std::max(std::min(firstAt.y, area.bottom - pair.height), area.top)};
  if (CoversPalette(at.x, at.y, pair, palette)) {
    if (const std::optional<int> x = BesideSpan(pair.width, palette.left, palette.right, area.left, area.right))
      at.x = *x;
    else if (const std::optional<int> y = BesideSpan(pair.height, palette.top, palette.bottom, area.top, area.bottom))
      at.y = *y;
  }
  return {at, {at.x + first.width, at.y}};
}

namespace {

// The pixels of the fields a box at (x, y) of that size covers.
long CoveredArea(int x, int y, Size size, std::span<const Rect> fields) {
  long covered = 0;
  for (const Rect& f : fields) {
    const long w = std::min(x + size.width, f.right) - std::max(x, f.left);
    const long h = std::min(y + size.height, f.bottom) - std::max(y, f.top);
    if (w > 0 && h > 0) covered += w * h;
  }
  return covered;
}

// The lefts and tops a window of that size may take to lean on the room's edges, the
// palette's and those of the boxes (at the owner's gap from them).
struct Candidates {
  std::vector<int> xs;
  std::vector<int> ys;
};

void LeanOn(Candidates& at, Size window, const Rect& box, int gap) {
  at.xs.insert(at.xs.end(), {box.right + gap, box.left - gap - window.width});
  at.ys.insert(at.ys.end(), {box.bottom + gap, box.top - gap - window.height});
}

Candidates PlacesBeside(Size window, std::span<const Rect> boxes, const Rect& room, const Rect& palette) {
  Candidates at{{room.left, room.right - window.width}, {room.top, room.bottom - window.height}};
  for (const Rect& box : boxes) LeanOn(at, window, box, kOwnerGap);
  if (palette.Width() > 0 && palette.Height() > 0) LeanOn(at, window, palette, kPaletteGap);
  return at;
}

bool InRoom(int x, int y, Size window, const Rect& room, const Rect& palette) {
  return x >= room.left && x + window.width <= room.right && y >= room.top && y + window.height <= room.bottom &&
         !CoversPalette(x, y, window, palette);
}

long Distance(Point a, Point b) {
  return std::labs(static_cast<long>(a.x) - b.x) + std::labs(static_cast<long>(a.y) - b.y);
}

// The place in the room off the palette covering the fewest pixels of the boxes, the nearest
// to `from` among those; none where the room holds no place for the window.
struct Least {
  Point at;
  long covered = 0;
};
std::optional<Least> LeastCovering(Size window, Point from, std::span<const Rect> boxes, const Rect& room,
                                   const Rect& palette) {
  Candidates at = PlacesBeside(window, boxes, room, palette);
  at.xs.push_back(from.x);
  at.ys.push_back(from.y);
  std::optional<Least> best;
  long bestDistance = 0;
  for (const int y : at.ys) {
    for (const int x : at.xs) {
      if (!InRoom(x, y, window, room, palette)) continue;
      const long covered = CoveredArea(x, y, window, boxes);
      const long distance = Distance({x, y}, from);
      if (!best || std::tie(covered, distance) < std::tie(best->covered, bestDistance)) {
        best = Least{{x, y}, covered};
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace

bool CoversAny(const Rect& window, std::span<const Rect> fields) {
  return CoveredArea(window.left, window.top, {window.Width(), window.Height()}, fields) > 0;
}

namespace {

// What a place hides, in the order it counts: a field under a window cannot be used, the
// owner's first, then the other windows'; then the rest of those windows; the owner's
// picture stays readable around a window over a part of it. Compared member by member.
struct PlaceCost {
  long ownerFields = 0;
  long otherFields = 0;
  long otherFrames = 0;
  long pictures = 0;
  long owner = 0;
  long distance = 0;
  auto operator<=>(const PlaceCost&) const = default;
};

}  // namespace

Point BesideItsOwner(Size window, const AroundOwner& around, const Rect& room, const Rect& palette) {
  const Rect& owner = around.owner;
  const int w = window.width, h = window.height;
  const auto free = [&](int x, int y) {
    return InRoom(x, y, window, room, palette) && CoveredArea(x, y, window, around.others) == 0;
  };
  // Beside a side the top (or left) follows the owner's as far as the room lets it: the
  // window then still leaves the owner whole.
  const int sideTop = std::max(room.top, std::min(owner.top, room.bottom - h));
  const int belowLeft = std::max(room.left, std::min(owner.left, room.right - w));
  const Point right{owner.right + kOwnerGap, sideTop};
  const Point left{owner.left - kOwnerGap - w, sideTop};
  const Point below{belowLeft, owner.bottom + kOwnerGap};
  for (const Point at : {right, left, below})
    if (free(at.x, at.y)) return at;
  // No side has the room: the place that hides least of what the user works in.
  std::vector<Rect> boxes = around.fields;
  for (const std::vector<Rect>* more : {&around.otherFields, &around.others, &around.pictures})
    boxes.insert(boxes.end(), more->begin(), more->end());
  Candidates at = PlacesBeside(window, boxes, room, palette);
  at.xs.insert(at.xs.end(), {owner.left, owner.right - w, right.x, left.x});
  at.ys.insert(at.ys.end(), {owner.top, below.y, owner.top - kOwnerGap - h, sideTop});
  const std::array<Rect, 1> ownerBox = {owner};
  std::optional<Point> best;
  PlaceCost bestCost;
  for (const int y : at.ys) {
    for (const int x : at.xs) {
      if (!InRoom(x, y, window, room, palette)) continue;
      const PlaceCost cost{CoveredArea(x, y, window, around.fields), CoveredArea(x, y, window, around.otherFields),
                           CoveredArea(x, y, window, around.others), CoveredArea(x, y, window, around.pictures),
                           CoveredArea(x, y, window, ownerBox),      Distance({x, y}, right)};
      if (!best || cost < bestCost) {
        best = Point{x, y};
        bestCost = cost;
      }
    }
  }
  // Larger than the room: right of the owner; the screen's rule then keeps it on the screen.
  return best.value_or(right);
}

Point ClearOfWindows(const Rect& window, std::span<const Rect> others, const Rect& room, const Rect& palette) {
  const Point at{window.left, window.top};
  const Size size{window.Width(), window.Height()};
  // Judged where it will stand, kept inside the room (a dialog not yet placed stands at the
  // screen's corner, over the bars).
  const Point kept{std::max(room.left, std::min(at.x, room.right - size.width)),
                   std::max(room.top, std::min(at.y, room.bottom - size.height))};
  const long covered = CoveredArea(kept.x, kept.y, size, others);
  if (covered == 0) return at;
  const std::optional<Least> least = LeastCovering(size, kept, others, room, palette);
  return least && least->covered < covered ? least->at : at;
}

bool FreePlaceExists(Size window, std::span<const Rect> boxes, const Rect& room, const Rect& palette) {
  const std::optional<Least> least = LeastCovering(window, {room.left, room.top}, boxes, room, palette);
  return least && least->covered == 0;
}

bool OpensInCascade(std::string_view windowClass) { return Cascades(WindowPlaceOf(windowClass).rule); }

Point PlaceOnDiagramClearOf(Point wanted, Size panel, const Rect& diagram, const Rect& palette,
                            std::span<const Rect> windows) {
  const Point at = PlaceOnDiagram(wanted, panel, diagram, palette);
  return ClearOfWindows({at.x, at.y, at.x + panel.width, at.y + panel.height}, windows, diagram, palette);
}

ClickTargets ClickTargetsOf(std::string_view windowClass) {
  // A zone of the coordination takes its relay's transformer from a click, the current phasors
  // every transformer clicked, summing ones too; the summing window adds plain ones.
  constexpr ClickTargets anyTransformer = ClickTargets::CurrentTransformers | ClickTargets::SummingTransformers;
  if (windowClass == "TRelayCalcForm" || windowClass == "TCurrPhasorForm") return anyTransformer;
  if (windowClass == "TSummingForm") return ClickTargets::CurrentTransformers;
  // The impedance sum adds lines clicked and takes out what it summed.
  if (windowClass == "TImpedCalcForm") return ClickTargets::Lines | ClickTargets::Collected;
  return ClickTargets::None;
}

namespace {

int CoveredCount(const Rect& window, std::span<const Rect> targets) {
  return static_cast<int>(
      std::count_if(targets.begin(), targets.end(), [&](const Rect& t) { return Overlap(window, t); }));
}

// Past this many boxes the candidate places come from their common box: the search stays
// small however many the diagram shows.
constexpr std::size_t kBoxesOneByOne = 32;

// The edges a place can lean on: the boxes', or their common box's when they are many.
std::vector<Rect> EdgesOf(std::span<const Rect> boxes) {
  std::vector<Rect> edges(boxes.begin(), boxes.end());
  if (edges.size() <= kBoxesOneByOne) return edges;
  Rect box = edges.front();
  for (const Rect& t : edges)
    box = {std::min(box.left, t.left), std::min(box.top, t.top), std::max(box.right, t.right),
           std::max(box.bottom, t.bottom)};
  return {box};
}

}  // namespace

Point ClearOfTargets(const Rect& window, std::span<const Rect> targets, const PlacementScene& scene, const Rect& area,
                     std::span<const Rect> leave) {
  const Point at{window.left, window.top};
  const int covered = CoveredCount(window, targets);
  if (covered == 0) return at;
  const int w = window.Width(), h = window.Height();
  const int top = std::max(area.top, scene.bars.bottom);
  // The edges a free place can lean on: the area's, the palette's, the targets' and those of
  // what it leaves in view.
  std::vector<int> xs = {window.left, area.left, area.right - w};
  std::vector<int> ys = {window.top, top, area.bottom - h};
  const Rect& p = scene.palette;
  if (p.Width() > 0 && p.Height() > 0) {
    xs.insert(xs.end(), {p.right + kPaletteGap, p.left - kPaletteGap - w});
    ys.insert(ys.end(), {p.bottom + kPaletteGap, p.top - kPaletteGap - h});
  }
  for (const std::span<const Rect> boxes : {targets, leave}) {
    for (const Rect& t : EdgesOf(boxes)) {
      xs.insert(xs.end(), {t.right + kTargetGap, t.left - kTargetGap - w});
      ys.insert(ys.end(), {t.bottom + kTargetGap, t.top - kTargetGap - h});
    }
  }
  Point best = at;
  int bestCovered = covered;
  long bestHidden = CoveredArea(at.x, at.y, {w, h}, leave);
  long bestDistance = 0;
  for (const int y : ys) {
    if (y < top || y + h > area.bottom) continue;
    for (const int x : xs) {
      if (x < area.left || x + w > area.right || CoversPalette(x, y, {w, h}, p)) continue;
      const int n = CoveredCount({x, y, x + w, y + h}, targets);
      if (n > bestCovered || (n == bestCovered && n == covered)) continue;
      const long hidden = CoveredArea(x, y, {w, h}, leave);
      const long distance = Distance({x, y}, at);
      if (n < bestCovered || std::tie(hidden, distance) < std::tie(bestHidden, bestDistance)) {
        best = {x, y};
        bestCovered = n;
        bestHidden = hidden;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace netprot
