#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace netprot {

class Canvas;
class DiagramHost;

// The program's one-line non-modal message, shown on a button with an OK glyph.
std::string MessageButtonCaption(std::string_view text);

// The button's font: Arial, this many pixels from the top of its line to the bottom.
inline constexpr int kMessageButtonFontHeight = 20;

struct MessageButtonMetrics {
  int fontHeight = kMessageButtonFontHeight;
  int glyphWidth = 20;
  int glyphHeight = 24;
};
// Width = caption width + glyph width + 20, height = font height + 8; top at half the
// window's height, centred horizontally.
Rect MessageButtonBounds(int captionWidth, int windowWidth, int windowHeight, const MessageButtonMetrics& metrics = {});

// The glyph right of the caption, `MessageButtonMetrics::glyphWidth` by `glyphHeight`
// pixels: a green tick with a blue hair line beside it.
void DrawMessageButtonGlyph(Canvas& canvas);

// Where ShowButtonMessage sends its message; none installed: the message is dropped.
void InstallMessageHost(DiagramHost* host);
void ShowButtonMessage(std::string_view text);
// Shows the texts in order, as the calculations left them, and empties the list.
void ShowAndClearMessages(std::vector<std::string>& texts);

}  // namespace netprot
