#include "app/qt/help_note_memo.h"

#include <QApplication>
#include <QMouseEvent>
#include <vector>

#include "app/qt/qt_input.h"
#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "platform/qt/qt_text.h"
#include "platform/window_area.h"

namespace netprot {

HelpNoteMemo::HelpNoteMemo(TCompSet& diagram, QWidget* parent) : QPlainTextEdit(parent), diagram_(diagram) {
  setObjectName("HelpNoteMemo");
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFocusPolicy(Qt::NoFocus);
  setTextInteractionFlags(Qt::NoTextInteraction);
  viewport()->installEventFilter(this);
  hide();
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
  const Rect placed = KeepClearOf(bounds, WindowsInFront(), {0, 0, parentWidget()->width(), parentWidget()->height()});
  setGeometry(placed.left, placed.top, placed.Width(), placed.Height());
  show();
  raise();
}

// The program's other shown windows, which stand in front of the diagram (the window whose
// "Hint" asked among them), in the diagram's coordinates.
std::vector<Rect> HelpNoteMemo::WindowsInFront() const {
  std::vector<Rect> frames;
  const QWidget* own = window();
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == own || !other->isVisible() || other->isMinimized()) continue;
    const Qt::WindowType type = other->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) continue;
    const QRect frame = other->frameGeometry();
    const QPoint at = parentWidget()->mapFromGlobal(frame.topLeft());
    frames.push_back({at.x(), at.y(), at.x() + frame.width(), at.y() + frame.height()});
  }
  return frames;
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
  // The note stands where the memo is, whichever window's "Hint" showed it.
  HelpNote& note = *type->GetpHelp();
  note.left = x();
  note.top = y();
  note.visible = true;
  if (kind == QEvent::MouseButtonPress) {
    type->HelpMouseDown(MouseButtonOf(mouse.button()), at.x(), at.y());
    if (!note.visible) hide();
  } else if (kind == QEvent::MouseMove) {
    type->HelpMouseMove(at.x(), at.y());
    move(note.left, note.top);
  } else {
    type->HelpMouseUp();
    released.Notify();
  }
  return true;
}

}  // namespace netprot
