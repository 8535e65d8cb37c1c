#pragma once

#include <span>
#include <string_view>

#include "platform/canvas.h"

namespace netprot {

// The pages of the distance windows' help ("Polygon relay help"): a title, a picture drawn
// on a Canvas and a short text each, written from what the windows do.
struct HelpPage {
  std::string_view title;
  Size picture;
  void (*paint)(Canvas& canvas);
  std::string_view text;
};
std::span<const HelpPage> PolygonHelpPages();

// The pictures of the two speed buttons that carry no caption: collecting impedance lines
// (a line from the origin with its end square) and showing several relays (two circles).
inline constexpr Size kButtonIconSize{16, 16};
void DrawImpedanceLinesIcon(Canvas& canvas, Point at = {});
void DrawMultiRelayIcon(Canvas& canvas, Point at = {});

}  // namespace netprot
