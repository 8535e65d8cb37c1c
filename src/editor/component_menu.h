#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/editor_input.h"
#include "model/palette/palette.h"
#include "model/ports/editor_services.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace netprot {

class Canvas;
class TCompSet;

// Layout of the framed picture behind the palette, in its own coordinates.
inline constexpr int kMenuFrameMargin = 4;
inline constexpr int kMenuSwatchSize = 16;
inline constexpr int kMenuBottomStrip = 10;
inline constexpr int kMenuHeaderHeight = 24;
inline constexpr int kMenuTabHeight = 24;
inline constexpr int kMenuTabWidth = 35;
inline constexpr int kMenuTabCount = 4;
inline constexpr int kMenuSwatchCount = 6;
inline constexpr Color kMenuBackground{0xF0F0F0};

inline constexpr std::string_view kMenuHint = "drag and drop components";

// What a press in the title bar does, by x in a menu `width` wide.
enum class MenuTitleZone { Close, Search, Copy, Drag };
MenuTitleZone TitleZoneAt(int x, int width);
// The orientation tab under x (0 "v", 1 ">", 2 "^", 3 "<"); none on a tab's edge or
// beside the tabs.
std::optional<int> TabAt(int x);
std::string_view TabCaption(int tab);
// The colour swatch (1..6) under x; 0 between swatches.
int SwatchAt(int x);

// The two locate windows as the find or copy-parameters mode sets them up: the first at
// `firstAt` (in the diagram area's coordinates), the second to its right, both off the menu.
struct LocateModeWindows {
  bool on = false;  // the first window shown, the second hidden; both hidden when off
  std::string firstCaption;
  std::string secondCaption;
  Point firstAt;
};

// What the menu asks of the main window.
class ComponentMenuPort {
 public:
  virtual ~ComponentMenuPort() = default;
  // The main window's "hide the component menu" button goes down.
  virtual void PressHideButton() = 0;
  // The main window's breaker button is released, and enabled only as given.
  virtual void ReleaseBreakerButton(bool enabled) = 0;
  virtual void ShowLocateModeWindows(const LocateModeWindows& windows) = 0;
  virtual void StopMoveTimer() = 0;
  // The menu is painted anew on top of the diagram.
  virtual void RepaintMenu() = 0;
};

// What the pointer shows over the menu.
struct MenuPointer {
  CursorShape cursor = CursorShape::Default;
  std::string_view hint = kMenuHint;
};

// The floating "Components" menu around the palette: its frame, title bar with the close,
// search and copy-parameters buttons, the orientation tabs, the colour swatches, and the
// drag that moves it with every palette entry. Positions are in the diagram area's
// coordinates; the mouse handlers take points relative to the menu.
class ComponentMenu {
 public:
  ComponentMenu(TCompSet& diagram, ComponentMenuPort& port, EditorServices& editor);

  // Frames the palette as it lies now and shows the menu (with the current tab's entries).
  void CreateBackground();

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  // Left, top, right, bottom.
  Rect Bounds() const { return {left_, top_, left_ + width_, top_ + height_}; }
  // Where the menu stands while shown, also while it is put away.
  Rect ShownBounds() const {
    const int left = visible_ ? left_ : rememberedLeft_;
    return {left, top_, left + width_, top_ + height_};
  }
  bool Contains(int x, int y) const {
    return visible_ && x >= left_ && x < left_ + width_ && y >= top_ && y < top_ + height_;
  }
  int CurrentTab() const { return tab_; }
  bool Dragging() const { return dragging_; }

  // The left button on the menu.
  void MouseDown(int x, int y);
  // The menu follows a drag; the cursor and hint at the point.
  MenuPointer MouseMove(int x, int y);
  MenuPointer PointerAt(int x, int y) const;
  void MouseUp();

  // Shows or hides the menu with the palette entries it holds.
  void ShowComponentMenu(bool show);
  // The find or copy-parameters mode ends as a second press on its button ends it. The
  // windows the mode itself hides or shows while it turns on or off end nothing.
  void EndLocateMode();

  // Paints the frame, title bar, buttons, swatches and tabs, at (0, 0).
  void DrawBackground(Canvas& canvas) const;
  void DrawTabs(Canvas& canvas) const;

 private:
  bool ModeOn() const;
  void ToggleLocateMode(bool search);
  void ShowTab(int tab);
  void ShowPaletteLists(Orientation orientation, bool show);
  // Every palette entry, its picture and its colour mark move by (dx, dy).
  void ModMove(int dx, int dy);

  TCompSet& diagram_;
  ComponentMenuPort& port_;
  EditorServices& editor_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = false;
  int tab_ = 0;
  int rememberedLeft_ = 0;
  bool dragging_ = false;
  bool togglingLocate_ = false;
  Point dragStart_;
  Point saved_;  // the menu's place when its drag began
};

}  // namespace netprot
