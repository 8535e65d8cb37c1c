#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace netprot {

// Element kinds as the files store them; 0 is the select tool, no element.
enum GraphelKind : int {
  kGraphelNone = 0,
  kGraphelRectangle = 1,
  kGraphelEllipse = 2,
  kGraphelLine = 3,
  kGraphelTriangle = 4,
  kGraphelArrow = 5,
  kGraphelText = 6,
  kGraphelMemo = 7,
};
inline constexpr int kGraphelKinds = 8;

// Directions of triangles, arrows and memos.
enum GraphelDirection : int { kNorth = 0, kEast = 1, kSouth = 2, kWest = 3 };

// Colours are Windows colour values (0x00BBGGRR) kept as the signed 32-bit numbers the files
// hold; system colours are negative.
inline constexpr std::int32_t kGraphelWhite = 0xFFFFFF;  // as a fill: no fill
inline constexpr std::int32_t kGraphelBlack = 0;
// The window text colour, which a text's font keeps until the user picks one.
inline constexpr std::int32_t kWindowTextColour = -2147483640;

// The font of a text or memo, as its file line keeps it.
struct GraphelFont {
  std::string name = "Arial";
  int style = 0;  // 0 plain, 1 bold, 2 italic, 3 bold italic
  int size = 12;  // points
  std::int32_t colour = kWindowTextColour;
  friend bool operator==(const GraphelFont&, const GraphelFont&) = default;
};

// One graphical element. Coordinates are main-window pixels, the space of the components.
// Values read from files are kept as read; drawing bounds them.
struct TGraphel {
  std::int32_t fillColor = kGraphelWhite;
  std::int32_t penColor = kGraphelBlack;
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int anchorX = 0;
  int anchorY = 0;
  int penWidth = 1;
  int direction = kNorth;
  int kind = kGraphelRectangle;
  bool hit = false;
  int lineOrientation = 0;
  std::string text;  // a memo keeps its line breaks as CR LF
  GraphelFont font;

  bool IsText() const { return kind == kGraphelText || kind == kGraphelMemo; }
};

// `GraphelBounds`: the normalised box of the two corners (right and bottom inclusive).
Rect GraphelBounds(const TGraphel& element);
// The quadrant of the end seen from the start: 0 right-below, 1 right-above, 2 left-below,
// 3 left-above (ties of a vertical or horizontal line as the drawing window takes them).
int LineOrientationOf(int startX, int startY, int endX, int endY);
// `CheckCorners`: the corners become the normalised box of the two points.
void SetNormalisedCorners(TGraphel& element, int ax, int ay, int bx, int by);

}  // namespace netprot
