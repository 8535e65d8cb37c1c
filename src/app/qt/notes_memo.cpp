/*
 * Shows a small box of plain text beside the pointer. The constructor fixes the font, padding and
 * colours and leaves the box hidden. ShowLines joins the lines, measures them in that same font,
 * then sizes, places and raises the box. It needs a parent widget, since the place is worked out
 * from the parent's size.
 */
#include "app/qt/notes_memo.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/canvas.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kMemoFontSize = 10;
constexpr int kPadding = 3;
// The memo stands this far right of and below the pointer, clear of the cursor's arrow.
constexpr int kPointerOffset = 16;

}  // namespace

NotesMemo::NotesMemo(QWidget* parent) : QLabel(parent) {
  setObjectName("NoteMemo");
  Font font;
  font.size = kMemoFontSize;
  setFont(ToQFont(font));
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextFormat(Qt::PlainText);
  setFrameShape(QFrame::Box);
  setMargin(kPadding);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void NotesMemo::ShowLines(const std::vector<std::string>& lines, int width, int height, QPoint pointer) {
  QString text;
  for (const std::string& line : lines) {
    if (!text.isEmpty()) text += '\n';
    text += ToQString(line);
  }
  setText(text);
  const QFontMetrics metrics(font());
  // Frame and padding count on both sides: with a frame of 1 that is 2 * (1 + 3) = 8.
  const int edges = 2 * (frameWidth() + kPadding);
  const QSize needed = metrics.size(0, text) + QSize(edges, edges);
  const QSize size(std::max(width, needed.width()), std::max(height, needed.height()));
  const QWidget* area = parentWidget();
  // In a parent 300 wide, a box of 120 at pointer x 250 starts at min(266, 180) = 180.
  const int left = std::max(0, std::min(pointer.x() + kPointerOffset, area->width() - size.width()));
  const int top = std::max(0, std::min(pointer.y() + kPointerOffset, area->height() - size.height()));
  setGeometry(left, top, size.width(), size.height());
  show();
  raise();
}

}  // namespace netprot
