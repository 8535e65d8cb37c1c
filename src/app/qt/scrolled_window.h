#pragma once

class QWidget;

namespace netprot {

// Puts what the window shows into a scroll area, so that the window can be made smaller than
// its content: the widgets of its layout (a main window's: of its central widget's), or all
// its widgets where it has no layout. Widgets placed by hand over a layout stay where they
// are, in front, and the layout's menu bar stays on top, out of the scrolled part. Its least
// size is then none; done once.
void ScrollContent(QWidget& window);
// A window whose placed controls scroll and that sets its least size again (laying its controls
// out anew): that size is its content's, and the window's least size is none again, so that
// the room the window has on the screen decides its size. Nothing for any other window.
void ContentTakesLeastSize(QWidget& window);

}  // namespace netprot
