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
// Width = caption width (its widest line) + glyph width + 20, height = font height per line
// + 8; top at half the window's height, centred horizontally.
Rect MessageButtonBounds(int captionWidth, int windowWidth, int windowHeight, const MessageButtonMetrics& metrics = {},
                         int lines = 1);

// The glyph right of the caption, `MessageButtonMetrics::glyphWidth` by `glyphHeight`
// pixels: a green tick with a blue hair line beside it.
void DrawMessageButtonGlyph(Canvas& canvas);

// Where a command or a window's rules leave their one-line messages: the main window shows
// each on its message button. Whoever builds the command hands it one.
class ButtonMessages {
 public:
  virtual ~ButtonMessages() = default;
  virtual void Show(std::string_view text) = 0;
  // Takes the message down while it still says `text`: one shown since stays.
  virtual void Withdraw(std::string_view text) = 0;
  // Shows the texts in order, as the calculations left them, and empties the list.
  void ShowAndClear(std::vector<std::string>& texts);
};

// The messages on a host's message button, each with its OK glyph.
class HostButtonMessages final : public ButtonMessages {
 public:
  explicit HostButtonMessages(DiagramHost& host) : host_(host) {}
  void Show(std::string_view text) override;
  void Withdraw(std::string_view text) override;
  // From a calculation's click to its end every message joins those shown since the click,
  // one line each, so that what the click said is not hidden by what the run says.
  void Gather(bool on);

 private:
  DiagramHost& host_;
  bool gathering_ = false;
  std::vector<std::string> gathered_;
};

// The one that drops every message, for whoever was given none.
ButtonMessages& NoButtonMessages();

}  // namespace netprot
