/*
 * Builds the caption and button rectangle of a one-line message and passes the caption to the
 * installed host.
 */
#include "model/message_button.h"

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
  // Caption 100 with default metrics in an 800-wide window: width 140, left 400 - 70 = 330.
  const int left = windowWidth / 2 - width / 2;
  const int top = windowHeight / 2;
  return {left, top, left + width, top + height};
}

// The host is not owned; replace it or install null before destroying it.
void InstallMessageHost(DiagramHost* host) { g_messageHost = host; }

void ShowButtonMessage(std::string_view text) {
  if (g_messageHost != nullptr) g_messageHost->ShowButtonMessage(MessageButtonCaption(text));
}

}  // namespace netprot
