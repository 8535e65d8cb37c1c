#include "model/ports/message_button.h"

#include <utility>

#include "platform/canvas.h"
#include "platform/ports.h"

namespace netprot {

namespace {

DiagramHost* g_messageHost = nullptr;

}  // namespace

std::string MessageButtonCaption(std::string_view text) {
  std::string caption(text);
  caption += "     OK";
  return caption;
}

Rect MessageButtonBounds(int captionWidth, int windowWidth, int windowHeight, const MessageButtonMetrics& metrics) {
  const int width = captionWidth + metrics.glyphWidth + 20;
  const int height = metrics.fontHeight + 8;
  const int left = windowWidth / 2 - width / 2;
  const int top = windowHeight / 2;
  return {left, top, left + width, top + height};
}

void DrawMessageButtonGlyph(Canvas& canvas) {
  canvas.pen = {clGreen, 3};
  canvas.MoveTo(3, 8);
  canvas.LineTo(10, 18);
  canvas.LineTo(20, 3);
  canvas.pen = {clBlue, 1};
  canvas.MoveTo(1, 8);
  canvas.LineTo(8, 18);
}

void InstallMessageHost(DiagramHost* host) { g_messageHost = host; }

void ShowButtonMessage(std::string_view text) {
  if (g_messageHost != nullptr) g_messageHost->ShowButtonMessage(MessageButtonCaption(text));
}

void ShowAndClearMessages(std::vector<std::string>& texts) {
  const std::vector<std::string> shown = std::exchange(texts, {});
  for (const std::string& text : shown) ShowButtonMessage(text);
}

}  // namespace netprot
