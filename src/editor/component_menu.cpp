/*
 * Runs the floating menu that frames the palette: it turns presses into actions, keeps the palette
 * entries in step with the frame, and paints the frame and tabs. Hit tests and painting both work
 * relative to the menu and share layout constants, so that a press finds what is drawn under it.
 * During a drag MouseMove moves only the frame, and MouseUp then moves the entries by the whole
 * distance at once. The find and copy modes are kept in the diagram's editing state, and while one
 * is on the tabs and swatches do not respond.
 */
#include "editor/component_menu.h"

#include <array>

#include "model/component/component_colours.h"
#include "model/diagram/diagram.h"
#include "model/types/component_type.h"
#include "platform/canvas.h"

namespace netprot {

namespace {

// The header buttons, counted from the right edge.
constexpr int kCloseFromRight = 24;
constexpr int kSearchFromRight = 52;
constexpr int kHeaderButtonsFromRight = 76;
constexpr int kDragCursorFromRight = 78;
constexpr int kTabsLeft = 3;
constexpr int kTabRowBottom = kMenuHeaderHeight + kMenuTabHeight;
constexpr int kSwatchLeft = 8;
constexpr int kSwatchPitch = 24;
// The painted bar ends at row 22, exactly where the raised current tab begins (24 - 2).
constexpr int kTitleBarBottom = 22;
constexpr int kTabShift = 2;  // the current tab stands higher, the others lower
constexpr int kTabCorner = 3;
constexpr int kCellCentre = 16;  // of a palette entry's 32 x 32 cell

constexpr Color kTitleBarColour = Color::Rgb(0, 120, 215);
constexpr Color kButtonFace = Color::Rgb(240, 240, 240);

// Indexed by tab number, as is kTabOrientations; the two must keep the same order.
constexpr std::array<std::string_view, kMenuTabCount> kTabCaptions = {"v", ">", "^", "<"};
constexpr std::array<Orientation, kMenuTabCount> kTabOrientations = {Orientation::D, Orientation::R, Orientation::U,
                                                                     Orientation::L};

Font ArialFont(int size, Color colour) { return Font{.name = "Arial", .size = size, .color = colour}; }

}  // namespace

// Tests from the right edge inwards, so each zone needs only its left limit. In a menu 200 wide, x
// above 176 closes, 149 to 176 searches, 125 to 148 copies, and the rest drags.
MenuTitleZone TitleZoneAt(int x, int width) {
  if (x > width - kCloseFromRight) return MenuTitleZone::Close;
  if (x > width - kHeaderButtonsFromRight)
    return x > width - kSearchFromRight ? MenuTitleZone::Search : MenuTitleZone::Copy;
  return MenuTitleZone::Drag;
}

std::optional<int> TabAt(int x) {
  for (int tab = 0; tab < kMenuTabCount; ++tab) {
    const int left = kTabsLeft + tab * kMenuTabWidth;
    // Both edges are excluded: tab 0 covers 4 to 37 and tab 1 covers 39 to 72, so 38 hits neither.
    if (left < x && x < left + kMenuTabWidth) return tab;
  }
  return std::nullopt;
}

// A number outside the tabs gives an empty caption.
std::string_view TabCaption(int tab) {
  return tab >= 0 && tab < kMenuTabCount ? kTabCaptions[static_cast<std::size_t>(tab)] : std::string_view{};
}

int SwatchAt(int x) {
  // A swatch ends at a multiple of the pitch and starts 16 before it: the first takes 8 to 23 and
  // the second 32 to 47, so 24 to 31 gives 0.
  for (int i = 1; i <= kMenuSwatchCount; ++i)
    if (kSwatchLeft + (i - 1) * kSwatchPitch <= x && x < kSwatchPitch * i) return i;
  return 0;
}

ComponentMenu::ComponentMenu(TCompSet& diagram, ComponentMenuPort& port, EditorServices& editor)
    : diagram_(diagram), port_(port), editor_(editor) {}

// The frame is worked out from the palette's area, starting 44 above it and 4 to its left. A
// palette 300 high gives a height of 374: its area ends at row 344 of the menu, and the swatches
// start at 348.
void ComponentMenu::CreateBackground() {
  const Rect palette = diagram_.GetPalette().PaletteArea();
  top_ = palette.top - kMenuHeaderHeight - kMenuTabHeight + kMenuFrameMargin;
  left_ = palette.left - kMenuFrameMargin;
  const int height =
      palette.bottom + kMenuHeaderHeight + kMenuBottomStrip + kMenuTabHeight + kMenuSwatchSize - palette.top;
  // A size that is not positive is ignored and the former one kept.
  if (height > 0) height_ = height;
  const int width = palette.right + 2 * kMenuFrameMargin - palette.left + kMenuFrameMargin;
  if (width > 0) width_ = width;
  rememberedLeft_ = left_;
  visible_ = true;
}

bool ComponentMenu::ModeOn() const { return diagram_.Editing().locate.paletteLocate; }

void ComponentMenu::MouseDown(int x, int y) {
  editor_.Deactivate();
  const bool titleBar = y < kMenuHeaderHeight;
  // The title bar and bottom strip are handled before the mode check, so a header button can still
  // end a mode that is on.
  if (titleBar || y > height_ - kMenuBottomStrip) {
    switch (titleBar ? TitleZoneAt(x, width_) : MenuTitleZone::Drag) {
      case MenuTitleZone::Close:
        port_.PressHideButton();
        ShowComponentMenu(false);
        break;
      case MenuTitleZone::Search:
        ToggleLocateMode(true);
        break;
      case MenuTitleZone::Copy:
        ToggleLocateMode(false);
        break;
      case MenuTitleZone::Drag:
        dragging_ = true;
        dragStart_ = {x, y};
        // The menu's place in the diagram area, unlike dragStart_, which is relative to the menu;
        // MouseUp takes the whole distance from it.
        saved_ = {left_, top_};
        break;
    }
    return;
  }
  if (ModeOn()) return;  // the tabs and swatches wait until the find or copy mode ends
  if (kMenuHeaderHeight < y && y < kTabRowBottom) {
    // A press on an edge or beside the tabs shows the current tab again.
    ShowTab(TabAt(x).value_or(tab_));
    return;
  }
  const int swatchBottom = height_ - kMenuBottomStrip;
  if (swatchBottom - kMenuSwatchSize < y && y < swatchBottom) {
    if (const int swatch = SwatchAt(x); swatch != 0) {
      diagram_.GetPalette().ChangeModColor(swatch);
      port_.RepaintMenu();
    }
  }
}

MenuPointer ComponentMenu::MouseMove(int x, int y) {
  if (dragging_) {
    // The point is relative to the menu, which moves along, so each call adds only the new part:
    // grabbed at 50 and now at 57, the menu moves by 7 and the pointer is at 50 again.
    left_ += x - dragStart_.x;
    top_ += y - dragStart_.y;
    port_.RepaintMenu();
  }
  return PointerAt(x, y);
}

MenuPointer ComponentMenu::PointerAt(int x, int y) const {
  MenuPointer pointer;
  const bool titleBar = y < kMenuHeaderHeight;
  if ((titleBar && x < width_ - kDragCursorFromRight) || y > height_ - kMenuBottomStrip)
    pointer.cursor = CursorShape::SizeNESW;
  if (titleBar) {
    switch (TitleZoneAt(x, width_)) {
      case MenuTitleZone::Close:
        pointer.hint = "hide";
        break;
      case MenuTitleZone::Search:
        pointer.hint = "search";
        break;
      case MenuTitleZone::Copy:
        pointer.hint = "copy parameters";
        break;
      case MenuTitleZone::Drag:
        break;
    }
  }
  return pointer;
}

void ComponentMenu::MouseUp() {
  // A release that ends no drag must not reach ModMove, because saved_ would not belong to it and
  // the entries would jump.
  if (!dragging_) return;
  port_.RepaintMenu();
  ModMove(left_ - saved_.x, top_ - saved_.y);
  dragging_ = false;
  port_.StopMoveTimer();
  diagram_.Editing().autoScrollDirection = ' ';
}

void ComponentMenu::EndLocateMode() {
  // Without the guard, a call made while ToggleLocateMode sets up its windows would toggle the
  // mode straight back. The argument makes no difference here, since turning the mode off clears
  // both flags.
  if (!togglingLocate_ && diagram_.Editing().locate.paletteLocate) ToggleLocateMode(true);
}

void ComponentMenu::ToggleLocateMode(bool search) {
  togglingLocate_ = true;
  LocateModes& modes = diagram_.Editing().locate;
  modes.find = search;
  modes.copyParameters = !search;
  // Both buttons flip the same flag, so with find on, a press on copy does not switch over: it
  // ends the mode, and the two flags just set are cleared again.
  modes.paletteLocate = !modes.paletteLocate;
  if (!modes.paletteLocate) {
    modes.find = false;
    modes.copyParameters = false;
  }
  port_.ReleaseBreakerButton(!modes.paletteLocate);
  LocateModeWindows windows;
  windows.on = modes.paletteLocate;
  windows.firstCaption = modes.find ? "Find" : "source (copy from)";
  windows.secondCaption = modes.find ? "Find also" : "destinat.(paste to)";
  windows.firstAt = {left_ + 200, top_ + 100};
  port_.ShowLocateModeWindows(windows);
  togglingLocate_ = false;
  port_.RepaintMenu();
}

void ComponentMenu::ShowTab(int tab) {
  tab_ = tab;
  // All four lists are hidden before one is shown, so the former tab need not be known. The
  // Orientation::A entries are not touched and stay up with every tab.
  for (Orientation orientation : kTabOrientations) ShowPaletteLists(orientation, false);
  ShowPaletteLists(kTabOrientations[static_cast<std::size_t>(tab_)], true);
  port_.RepaintMenu();
}

void ComponentMenu::ShowPaletteLists(Orientation orientation, bool show) {
  const Palette& palette = diagram_.GetPalette();
  const auto images = palette.OrientationImages(orientation);
  const auto types = palette.OrientationTypes(orientation);
  // Image i belongs to type i; the loop stops at the end of the shorter list.
  for (std::size_t i = 0; i < images.size() && i < types.size(); ++i) {
    images[i]->visible = show;
    types[i]->SetVisible(show);
    if (PaletteImage* mark = types[i]->GetpWire()) mark->visible = show;
  }
}

void ComponentMenu::ShowComponentMenu(bool show) {
  ShowPaletteLists(Orientation::A, show);
  ShowPaletteLists(kTabOrientations[static_cast<std::size_t>(tab_)], show);
  visible_ = show;
  if (show) {
    left_ = rememberedLeft_;
  } else {
    rememberedLeft_ = left_;
    // Puts the frame just left of the diagram area, with its right edge at 0. The entries do not
    // move with it; their visible flags hide them.
    left_ = -width_;
  }
  port_.RepaintMenu();
}

void ComponentMenu::ModMove(int dx, int dy) {
  const Palette& palette = diagram_.GetPalette();
  for (int o = 0; o < kOrientationCount; ++o) {
    for (PaletteImage* image : palette.OrientationImages(static_cast<Orientation>(o))) {
      image->left += dx;
      image->top += dy;
    }
  }
  // The walk starts from null, each type leads to the next, and a null type ends it.
  for (auto step = palette.NextElCo(nullptr); step.type != nullptr; step = palette.NextElCo(step.type)) {
    Telcomp& type = *step.type;
    type.SetPosition(type.Left() + dx, type.Top() + dy);
    if (PaletteImage* mark = type.GetpWire()) {
      // The mark is placed afresh from the entry's new position, not shifted by dx. With no snap
      // offset, a mark 8 wide goes 12 right of the entry's left edge, which centres it on column
      // 16.
      mark->left = type.Left() + type.SnapOffset().x + kCellCentre - mark->width / 2;
      mark->top = type.Top() + type.SnapOffset().y + kCellCentre - mark->height / 2;
    }
  }
}

void ComponentMenu::DrawBackground(Canvas& canvas) const {
  const LocateModes& modes = diagram_.Editing().locate;
  // This fill covers the whole menu, so it has to come before everything else; its colour tells
  // which mode is on.
  canvas.pen = Pen{clSilver, 2, PenStyle::Solid};
  canvas.brush = Brush{modes.find ? clYellow : modes.copyParameters ? clAqua : kMenuBackground, BrushStyle::Solid};
  canvas.Rectangle(1, 1, width_, height_);

  canvas.brush = Brush{kTitleBarColour, BrushStyle::Solid};
  canvas.FillRect({1, 1, width_ - 1, kTitleBarBottom});
  canvas.font = ArialFont(10, clWhite);
  canvas.TextOut(3, 3, "Components");

  // Copy parameters: two sheets, one over the other.
  canvas.pen = Pen{clGray, 1, PenStyle::Solid};
  canvas.brush = Brush{kButtonFace, BrushStyle::Solid};
  canvas.Rectangle(width_ - kHeaderButtonsFromRight, 3, width_ - 53, 19);
  canvas.pen = Pen{clBlack, 1, PenStyle::Solid};
  canvas.brush = Brush{clWhite, BrushStyle::Solid};
  canvas.Rectangle(width_ - 72, 5, width_ - 63, 15);
  canvas.brush = Brush{clYellow, BrushStyle::Solid};
  canvas.Rectangle(width_ - 66, 8, width_ - 57, 18);

  // Search: a magnifier.
  canvas.pen = Pen{clBlue, 2, PenStyle::Solid};
  // The clear brush lets the title bar's colour show through the lens.
  canvas.brush = Brush{clWhite, BrushStyle::Clear};
  canvas.Ellipse(width_ - 38, 6, width_ - 26, 18);
  canvas.pen = Pen{clBlue, 3, PenStyle::Solid};
  canvas.MoveTo(width_ - 38, 9);
  canvas.LineTo(width_ - 48, 5);

  canvas.font = ArialFont(8, clBlack);
  canvas.TextOut(width_ - 14, 4, "X");

  canvas.pen = Pen{clBlack, 1, PenStyle::Solid};
  const int swatchBottom = height_ - kMenuBottomStrip;
  // The same arithmetic as in SwatchAt, so the two have to change together. Counting from 1 leaves
  // out entry 0 of the colour table.
  for (int i = 1; i <= kMenuSwatchCount; ++i) {
    canvas.brush = Brush{ComponentColourTable[i], BrushStyle::Solid};
    canvas.Rectangle(kSwatchLeft + (i - 1) * kSwatchPitch, swatchBottom - kMenuSwatchSize, kSwatchPitch * i,
                     swatchBottom);
  }
}

void ComponentMenu::DrawTabs(Canvas& canvas) const {
  canvas.pen = Pen{clGray, 1, PenStyle::Solid};
  canvas.brush = Brush{ModeOn() ? clYellow : kMenuBackground, BrushStyle::Solid};
  canvas.font = ArialFont(10, clBlack);
  for (int tab = 0; tab < kMenuTabCount; ++tab) {
    const int left = kTabsLeft + tab * kMenuTabWidth;
    const int right = left + kMenuTabWidth;
    // The current tab starts at row 22 and the others at 26, while all of them end at row 48.
    const int top = kMenuHeaderHeight + (tab == tab_ ? -kTabShift : kTabShift);
    const std::array<Point, 6> outline = {Point{left, kTabRowBottom},     Point{left, top + kTabCorner},
                                          Point{left + kTabCorner, top},  Point{right - kTabCorner, top},
                                          Point{right, top + kTabCorner}, Point{right, kTabRowBottom}};
    canvas.Polygon(outline);
    canvas.TextOut(left + kMenuTabWidth / 2 - 3, top + 3, TabCaption(tab));
  }
  const int bottom = height_ - kMenuBottomStrip;
  canvas.MoveTo(kTabsLeft, kTabRowBottom);
  canvas.LineTo(kTabsLeft, bottom);
  canvas.MoveTo(width_ - kTabsLeft, kTabRowBottom);
  canvas.LineTo(width_ - kTabsLeft, bottom);
}

}  // namespace netprot
