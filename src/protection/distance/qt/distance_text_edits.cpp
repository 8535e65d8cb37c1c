/*
 * Two text widgets edit the title and the notes of the relay the grid shows. Showing text from
 * code only changes the display, while releasing a key passes the typed text on for the relay that
 * the model's `GridRelay` gives at that moment. A notes memo then announces stored text through
 * `Stored`, which refreshes its paired memo. A memo can also be dragged within its parent once
 * `DragInsideParent` has been called.
 */
#include "protection/distance/qt/distance_text_edits.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "platform/qt/qt_text.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_notes.h"

namespace netprot {

DistanceTitleEdit::DistanceTitleEdit(TDist& model, QWidget* parent) : QLineEdit(parent), model_(model) {
  setObjectName("TitleEdit");
  FitWidth();
}

void DistanceTitleEdit::ShowTitle(std::string_view title) {
  setText(ToQString(title));
  FitWidth();
}

QSize DistanceTitleEdit::sizeHint() const {
  return {TitleEditWidth(fontMetrics().horizontalAdvance(text())), QLineEdit::sizeHint().height()};
}

void DistanceTitleEdit::FitWidth() {
  // The layout it stands in takes the width from the hint, and may give it again at any time.
  updateGeometry();
  resize(sizeHint().width(), height());
}

void DistanceTitleEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  FitWidth();
  // The title shown is that of the relay the grid shows, which a relay read or pasted does
  // not replace.
  if (TComp* relay = model_.GridRelay()) StoreTitle(*relay, FromQString(text()));
}

DistanceNotesMemo::DistanceNotesMemo(TDist& model, const char* name, QWidget* parent)
    : QPlainTextEdit(parent), model_(model) {
  setObjectName(name);
  resize(kNotesMemoSize.width, kNotesMemoSize.height);
}

void DistanceNotesMemo::Pair(DistanceNotesMemo& other) {
  // `ShowNotes` never emits `Stored`, so linking both directions cannot make the two memos answer
  // each other endlessly.
  connect(this, &DistanceNotesMemo::Stored, &other,
          [&other](const QString& notes) { other.ShowNotes(FromQString(notes)); });
  connect(&other, &DistanceNotesMemo::Stored, this, [this](const QString& notes) { ShowNotes(FromQString(notes)); });
}

void DistanceNotesMemo::ShowNotes(std::string_view text) {
  QStringList lines;
  for (const std::string& line : SplitMemoText(text).lines) lines << ToQString(line);
  // Listeners to this memo's own signals, such as `textChanged`, hear nothing of a text set from
  // code.
  const QSignalBlocker blocker(this);
  setPlainText(lines.join('\n'));
}

void DistanceNotesMemo::DragInsideParent() {
  // A second call keeps the drag state already there.
  if (drag_) return;
  drag_.emplace();
  // Moves without a button keep the grab point.
  viewport()->setMouseTracking(true);
  viewport()->installEventFilter(this);
}

bool DistanceNotesMemo::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!drag_ || watched != viewport() || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove))
    return QPlainTextEdit::eventFilter(watched, event);
  const auto* mouse = static_cast<const QMouseEvent*>(event);
  // The event's own position is relative to the viewport, so it is taken through global
  // coordinates into the memo's.
  const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
  if (type == QEvent::MouseButtonPress) {
    if (mouse->button() == Qt::LeftButton) drag_->Press(at.x(), at.y());
    // False lets the event go on to the viewport, so clicking and selecting text still work.
    return false;
  }
  const QWidget* area = parentWidget();
  if (area == nullptr) return false;
  const std::optional<Point> moved =
      drag_->MoveInside(at.x(), at.y(), mouse->buttons().testFlag(Qt::LeftButton), {x(), y()}, {width(), height()},
                        {area->width(), area->height()});
  if (moved) move(moved->x, moved->y);
  return false;
}

void DistanceNotesMemo::keyReleaseEvent(QKeyEvent* event) {
  QPlainTextEdit::keyReleaseEvent(event);
  std::vector<std::string> lines;
  // Splitting an empty string would give one empty line; an empty memo must give no lines.
  if (!toPlainText().isEmpty())
    for (const QString& line : toPlainText().split('\n')) lines.push_back(FromQString(line));
  const NotesKeyUp result = NotesMemoKeyUp(model_.Kind(), model_.GridRelay(), FromQString(objectName()), lines, false);
  if (!result.message.empty()) Q_EMIT Message(ToQString(result.message));
  if (result.stored) Q_EMIT Stored(ToQString(result.text));
}

}  // namespace netprot
