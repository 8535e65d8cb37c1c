#include "app/window_places.h"

#include <algorithm>
#include <array>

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

// Where the windows beside the palette start: right of it while it shows on the main window,
// else at the main window's left edge.
int BesidePaletteLeft(const PlacementScene& scene) {
  const Rect& p = scene.palette;
  const bool shown = p.Width() > 0 && p.right > scene.mainWindow.left && p.left < scene.mainWindow.right;
  return (shown ? p.right : scene.mainWindow.left) + kPaletteGap;
}

// A box of that size at (x, top) covers the shown palette.
bool CoversPalette(int x, int top, Size frame, const Rect& p) {
  if (p.Width() <= 0 || p.Height() <= 0) return false;
  return x < p.right && x + frame.width > p.left && top < p.bottom && top + frame.height > p.top;
}

// A window whose given place would cover the shown palette opens just right of it at the
// same top: the palette stays in reach while the window is open. The test takes the top
// the window will have once kept off the bars.
Point OffThePalette(Point at, Size frame, const PlacementScene& scene) {
  const int top = std::max(at.y, scene.bars.bottom);
  return CoversPalette(at.x, top, frame, scene.palette) ? Point{scene.palette.right + kPaletteGap, at.y} : at;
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
      return Point{scene.screen.Width() - frame.width - e.x, cascadedTop};
    case R::MainWidthRight:
      return Point{scene.mainWindow.Width() - frame.width - e.x, cascadedTop};
    case R::MainRightEdge:
      return OffThePalette({scene.mainWindow.right - frame.width, scene.mainWindow.top + e.y}, frame, scene);
    case R::TopAt:
      return Point{BesidePaletteLeft(scene) + step, e.y};
    case R::BesidePalette:
      break;
  }
  return Point{BesidePaletteLeft(scene) + step, cascadedTop};
}

Point OffThePaletteAt(Point at, Size frame, const PlacementScene& scene) { return OffThePalette(at, frame, scene); }

Rect OffThePaletteInArea(const Rect& wanted, const Rect& kept, const Rect& palette, const Rect& area, int leastWidth) {
  const auto covers = [&](const Rect& r) { return CoversPalette(r.left, r.top, {r.Width(), r.Height()}, palette); };
  // A window put over the palette on purpose stays there.
  if (!covers(kept) || covers(wanted)) return kept;
  const int left = palette.right + kPaletteGap;
  if (area.right - left < leastWidth) return kept;
  return {left, kept.top, std::min(area.right, left + kept.Width()), kept.bottom};
}

Point PlaceOnDiagram(Point wanted, Size panel, const Rect& diagram, const Rect& palette) {
  int top = std::max(wanted.y, diagram.top);
  int left = std::max(wanted.x, diagram.left);
  if (CoversPalette(left, top, panel, palette)) left = palette.right + kPaletteGap;
  // Into the diagram, the left and top edges first where the panel is the larger.
  left = std::max(std::min(left, diagram.right - panel.width), diagram.left);
  top = std::max(std::min(top, diagram.bottom - panel.height), diagram.top);
  return {left, top};
}

std::optional<Point> BesideItsOwner(const Rect& owner, const Rect& window, const Rect& area) {
  const bool overlap =
      window.left < owner.right && owner.left < window.right && window.top < owner.bottom && owner.top < window.bottom;
  if (!overlap) return std::nullopt;
  const int right = owner.right + kOwnerGap;
  const int left = owner.left - kOwnerGap - window.Width();
  if (right + window.Width() > area.right && left >= area.left) return Point{left, window.top};
  return Point{right, window.top};
}

bool OpensInCascade(std::string_view windowClass) { return Cascades(WindowPlaceOf(windowClass).rule); }

}  // namespace netprot
