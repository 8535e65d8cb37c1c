#pragma once

#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace netprot {

class DiagramHost;

// The program's one-line non-modal message, shown on a button with an OK glyph.
std::string MessageButtonCaption(std::string_view text);

struct MessageButtonMetrics {
  int fontHeight = 20;
  int glyphWidth = 20;
  int glyphHeight = 24;
};
// Width = caption width + glyph width + 20, height = font height + 8; top at half the
// window's height, centred horizontally.
Rect MessageButtonBounds(int captionWidth, int windowWidth, int windowHeight, const MessageButtonMetrics& metrics = {});

// Where ShowButtonMessage sends its message; none installed: the message is dropped.
void InstallMessageHost(DiagramHost* host);
void ShowButtonMessage(std::string_view text);

}  // namespace netprot
