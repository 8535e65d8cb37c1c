#include "app/qt/help_note_memo.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "app/qt/qt_input.h"
#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "platform/qt/front_note.h"
#include "platform/qt/qt_rect.h"
#include "platform/qt/qt_text.h"
#include "platform/window_area.h"

namespace netprot {

HelpNoteMemo::HelpNoteMemo(TCompSet& diagram, QWidget* host) : QPlainTextEdit(host), diagram_(diagram), host_(*host) {
  setObjectName("HelpNoteMemo");
  setWindowFlags(kFrontNoteFlags);
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFocusPolicy(Qt::NoFocus);
  setTextInteractionFlags(Qt::NoTextInteraction);
  viewport()->installEventFilter(this);
  hide();
  FollowAskingWindows();
  requested_ = diagram_.Events().helpNoteRequested.Subscribe(
      [this](const HelpNote& note, const Rect& bounds) { ShowNote(note, bounds); });
  hidden_ = diagram_.Events().helpNoteHidden.Subscribe([this](const HelpNote& note) { HideNote(note); });
}

void HelpNoteMemo::ShowNote(const HelpNote& note, const Rect& bounds) {
  note_ = &note;
  QString text;
  for (const std::string& line : note.lines) {
    if (!text.isEmpty()) text += '\n';
    text += ToQString(line);
  }
  setPlainText(text);
  // In front of the window whose "Hint" was pressed; asked again from the note itself, in
  // front of the window it stands before.
  QWidget* asking = AskingWindow();
  if (asking == this) asking = parentWidget();
  // Hidden with that window, the note is no longer on show for its type either.
  ShowFrontNote(*this, asking, host_, QRect(bounds.left, bounds.top, bounds.Width(), bounds.Height()), [this] {
    if (Telcomp* type = NoteType()) type->GetpHelp()->visible = false;
  });
  // Measured in the font it has in front of that window; moved back onto the screen where
  // its text would pass the edge.
  const QSize size = FittingSize(bounds, note);
  Rect frame{x(), y(), x() + size.width(), y() + size.height()};
  if (const QScreen* screen = host_.screen()) {
    // A note larger than the screen scrolls.
    frame = KeepInArea(frame, ToRect(screen->availableGeometry()));
  }
  setGeometry(frame.left, frame.top, frame.Width(), frame.Height());
}

QSize HelpNoteMemo::FittingSize(const Rect& bounds, const HelpNote& note) const {
  // The lines as the memo lays them out: each as wide as its glyphs, each block as high as
  // its layout.
  const QFontMetricsF metrics(font());
  qreal widest = 0;
  for (const std::string& line : note.lines) widest = std::max(widest, metrics.horizontalAdvance(ToQString(line)));
  qreal high = 0;
  QAbstractTextDocumentLayout& layout = *document()->documentLayout();
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    high += layout.blockBoundingRect(block).height();
  // The text stands inside the frame and the document's margin; a character's width and
  // half a line more keep the caret's pixel and a last glyph's overhang clear of the edge.
  const qreal around = 2 * (frameWidth() + document()->documentMargin());
  const int width = static_cast<int>(std::ceil(widest + around + metrics.averageCharWidth()));
  const int height = static_cast<int>(std::ceil(high + around + metrics.lineSpacing() / 2));
  return {std::max(bounds.Width(), width), std::max(bounds.Height(), height)};
}

void HelpNoteMemo::HideNote(const HelpNote& note) {
  if (&note == note_) hide();
}

Telcomp* HelpNoteMemo::NoteType() const {
  if (note_ == nullptr) return nullptr;
  for (Telcomp* type = diagram_.GetPalette().FirstType(); type != nullptr; type = type->Next())
    if (type->GetpHelp() == note_) return type;
  return nullptr;
}

bool HelpNoteMemo::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type kind = event->type();
  if (watched != viewport() ||
      (kind != QEvent::MouseButtonPress && kind != QEvent::MouseMove && kind != QEvent::MouseButtonRelease))
    return QPlainTextEdit::eventFilter(watched, event);
  Telcomp* type = NoteType();
  if (type == nullptr) return true;
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  // The type's rules count from the memo's corner.
  const QPoint at = viewport()->mapTo(this, mouse.position().toPoint());
  // The note stands where the memo is, whichever window's "Hint" showed it; the release
  // that follows a press on the close corner reaches a memo already hidden, and the note
  // stays closed.
  HelpNote& note = *type->GetpHelp();
  const QPoint place = FrontNotePlace(*this, host_);
  note.left = place.x();
  note.top = place.y();
  note.visible = isVisible();
  if (kind == QEvent::MouseButtonPress) {
    type->HelpMouseDown(MouseButtonOf(mouse.button()), at.x(), at.y());
    if (!note.visible) hide();
  } else if (kind == QEvent::MouseMove) {
    type->HelpMouseMove(at.x(), at.y());
    MoveFrontNote(*this, host_, {note.left, note.top});
  } else {
    type->HelpMouseUp();
    released.Notify();
  }
  return true;
}

}  // namespace netprot
