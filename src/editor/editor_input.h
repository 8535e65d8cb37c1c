#pragma once

#include "model/palette/palette_drag.h"  // MouseButton

namespace netprot {

// Key codes the diagram editor understands, numbered as the common desktop virtual-key
// codes; the view maps its own key events onto them.
namespace keys {
inline constexpr int kEnter = 13;
inline constexpr int kAlt = 18;
inline constexpr int kEscape = 27;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
inline constexpr int kC = 67;  // with Ctrl: copy
inline constexpr int kV = 86;  // with Ctrl: paste
inline constexpr int kX = 88;  // with Ctrl: cut
}  // namespace keys

// The modifier keys held during a mouse or key event.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend constexpr bool operator==(Modifiers, Modifiers) = default;
};

// Modifiers as the palette's drag hands them on: Shift 1, Alt 2, Ctrl 4.
inline constexpr int kShiftBit = 1;
inline constexpr int kAltBit = 2;
inline constexpr int kCtrlBit = 4;
constexpr int ShiftBits(Modifiers m) {
  return (m.shift ? kShiftBit : 0) | (m.alt ? kAltBit : 0) | (m.ctrl ? kCtrlBit : 0);
}
constexpr Modifiers FromShiftBits(int bits) {
  return {.shift = (bits & kShiftBit) != 0, .ctrl = (bits & kCtrlBit) != 0, .alt = (bits & kAltBit) != 0};
}

// The pointer shapes the editor asks for.
enum class CursorShape {
  Default,
  Cross,     // over a component
  SizeWE,    // over the stretchable end of a horizontal component
  SizeNS,    // over the stretchable end of a vertical component
  SizeNWSE,  // over the moving image of a band selection
  SizeNESW,  // over the component menu's title bar and bottom strip: it can be dragged
};

// Where the view stands in its window, for edge scrolling and the panel layout. The
// editor's coordinates are the diagram area's: (0, 0) is its top left corner, under the
// window's menu and tool bars.
struct WindowMetrics {
  int windowWidth = 1024;  // outer size of the main window
  int windowHeight = 768;
  int clientWidth = 1016;  // the diagram area
  int clientHeight = 700;
  int screenWidth = 1280;
  int screenHeight = 1024;
};

}  // namespace netprot
