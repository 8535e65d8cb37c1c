#pragma once

#include <QString>

class QWidget;

namespace netprot {

// What a window manager's title bar takes besides the caption, in pixels: the window's icon
// at the left, and up to three buttons (minimise, maximise, close) at the right, which some
// window managers draw whatever buttons the window asks for.
inline constexpr int kTitleIconRoom = 26;
inline constexpr int kTitleButtonRoom = 17;
inline constexpr int kTitleButtons = 3;
inline constexpr int kTitleEndRoom = 40;

// The caption's width in the title font: the window managers' usual bold 8-point sans at
// 96 dots per inch, whatever the program's own resolution.
int CaptionPixels(const QString& caption);
// The room a title bar of a frame that wide leaves its caption.
constexpr int TitleRoom(int frameWidth) {
  return frameWidth - kTitleIconRoom - kTitleButtons * kTitleButtonRoom - kTitleEndRoom;
}

// The width of a frame whose title bar shows that caption whole.
int CaptionWindowWidth(const QString& caption);

// A narrow tool window (made with `kNarrowToolWindowFlags`) keeps its caption readable:
// whenever its caption changes it becomes as wide as its title bar needs to show the caption
// whole, but never narrower than `width`. Its height stays fixed.
void KeepCaptionReadable(QWidget& window, int width);
// Any other window keeps its caption readable the same way, widening only where its caption
// needs it and otherwise keeping its own sizes. Once per window; later calls do nothing.
// Either kind of window is also at least as wide as its menu bar needs to show every item
// on the bar (none behind the bar's extension button), whenever the items change.
void FitCaption(QWidget& window);
// The window's caption fit looks again at once, as it does when the layout asks for a new
// size, so that a least width it holds follows a layout that has just shrunk.
void RefitCaption(QWidget& window);

}  // namespace netprot
