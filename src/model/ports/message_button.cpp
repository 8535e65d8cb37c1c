/*
 * Builds, places and draws the message button, and passes messages to the host. Show and Withdraw
 * both go through MessageButtonCaption, so the host gets the same caption for the same text. While
 * gathering, each Show sends the whole list joined by line breaks, with one OK at the end.
 */
#include "model/ports/message_button.h"

#include <algorithm>
#include <utility>

#include "platform/canvas.h"
#include "platform/ports.h"

namespace netprot {

std::string MessageButtonCaption(std::string_view text) {
  std::string caption(text);
  caption += "     OK";
  return caption;
}

Rect MessageButtonBounds(int captionWidth, int windowWidth, int windowHeight, const MessageButtonMetrics& metrics,
                         int lines) {
  // Caption 100 and glyph 20 give width 140, so in a window 1024 wide left is 512 - 70 = 442. Zero
  // lines count as one.
  const int width = captionWidth + metrics.glyphWidth + 20;
  const int height = metrics.fontHeight * std::max(lines, 1) + 8;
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

void ButtonMessages::ShowAndClear(std::vector<std::string>& texts) {
  // The list is emptied before the first Show, so a text added to it meanwhile is kept for the
  // next call.
  const std::vector<std::string> shown = std::exchange(texts, {});
  for (const std::string& text : shown) Show(text);
}

void HostButtonMessages::Show(std::string_view text) {
  if (!gathering_) {
    host_.ShowButtonMessage(MessageButtonCaption(text));
    return;
  }
  // A repeated text adds no second line, but the button is still shown again.
  if (std::find(gathered_.begin(), gathered_.end(), text) == gathered_.end()) gathered_.emplace_back(text);
  std::string lines;
  for (const std::string& line : gathered_) {
    if (!lines.empty()) lines += '\n';
    lines += line;
  }
  host_.ShowButtonMessage(MessageButtonCaption(lines));
}

void HostButtonMessages::Withdraw(std::string_view text) { host_.WithdrawButtonMessage(MessageButtonCaption(text)); }

void HostButtonMessages::Gather(bool on) {
  gathering_ = on;
  // Cleared on switching either way, so no run inherits lines from an earlier one.
  gathered_.clear();
}

ButtonMessages& NoButtonMessages() {
  class None final : public ButtonMessages {
   public:
    void Show(std::string_view) override {}
    void Withdraw(std::string_view) override {}
  };
  static None none;
  return none;
}

}  // namespace netprot
