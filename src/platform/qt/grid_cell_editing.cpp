/*
 * Runs the cell editing of an item view as both its delegate and its event filter. While no edit
 * is open, ViewKey decides what a key does and CellMouse times the click that opens an edit; once
 * createEditor has made a line edit, EditorKey takes its keys and TextEdited puts each change
 * through the hooks. CloseEdit ends an edit for keys and for presses elsewhere in the window. The
 * open edit is known by editor_ and editing_ together, which are read through OpenEditor because
 * the view can drop an editor by itself.
 */
#include "platform/qt/grid_cell_editing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>

namespace netprot {

namespace {

// A key that types a character into a cell (no command key held).
bool Types(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key.text();
  // Return, Backspace and Escape carry control characters as text, which do not print, so they do
  // not count as typing.
  return !text.isEmpty() && text.front().isPrint();
}

}  // namespace

void CutCellTextsAtTheEdge(QAbstractItemView& view) {
  // A wrapped "0.123" would show its first line "0." and the mark of the hidden rest.
  if (auto* table = qobject_cast<QTableView*>(&view)) table->setWordWrap(false);
  view.setTextElideMode(Qt::ElideNone);
}

GridCellEditing& GridCellEditing::Attach(QAbstractItemView& view, Hooks hooks, int column) {
  // The view does not own a delegate set on it; this one is the view's child and is deleted with
  // it.
  auto* editing = new GridCellEditing(view, std::move(hooks), column);
  if (column >= 0)
    view.setItemDelegateForColumn(column, editing);
  else
    view.setItemDelegate(editing);
  view.installEventFilter(editing);
  CutCellTextsAtTheEdge(view);
  // SelectedClicked is looked for only here, so it must be set on the view before attaching. It is
  // taken off the view and CellMouse does its work instead.
  if (view.editTriggers().testFlag(QAbstractItemView::SelectedClicked)) {
    view.setEditTriggers(view.editTriggers() & ~QAbstractItemView::SelectedClicked);
    editing->clickEdits_ = true;
    view.viewport()->installEventFilter(editing);
  }
  return *editing;
}

GridCellEditing::GridCellEditing(QAbstractItemView& view, Hooks hooks, int column)
    : QStyledItemDelegate(&view),
      view_(view),
      viewObject_(&view),
      viewport_(view.viewport()),
      hooks_(std::move(hooks)),
      column_(column) {
  clickEdit_.setSingleShot(true);
  connect(&clickEdit_, &QTimer::timeout, this, [this] {
    // The conditions are tested when the time is up, not at the click: the current cell, the focus
    // or an open edit may have changed in between.
    if (ViewGoing()) return;
    const QModelIndex current = view_.currentIndex();
    // Only a cell that takes typing: a caption or a picker's cell clicked again stays as it is.
    if (OpenEditor() == nullptr && Ours(current) && Typable(current) && view_.hasFocus()) view_.edit(current);
  });
}

void GridCellEditing::CellMouse(const QEvent& event) {
  if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonRelease &&
      event.type() != QEvent::MouseButtonDblClick)
    return;
  const auto& mouse = static_cast<const QMouseEvent&>(event);
  const QModelIndex at = view_.indexAt(mouse.position().toPoint());
  const QModelIndex current = view_.currentIndex();
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      clickEdit_.stop();
      // The filter sees the press before the view does, so current and selected still describe the
      // cell before this click. A first click, which only selects the cell, therefore does not
      // lead to an edit.
      pressedShown_ = mouse.button() == Qt::LeftButton && at.isValid() && at == current && Ours(at) &&
                      view_.selectionModel() != nullptr && view_.selectionModel()->isSelected(at);
      break;
    case QEvent::MouseButtonRelease:
      // The edit waits for the double-click interval, so that a second click can still call it
      // off.
      if (pressedShown_ && mouse.button() == Qt::LeftButton && mouse.modifiers() == Qt::NoModifier && at == current)
        clickEdit_.start(QApplication::doubleClickInterval());
      pressedShown_ = false;
      break;
    // A double click ends with one more release; clearing pressedShown_ keeps that release from
    // starting the timer again.
    case QEvent::MouseButtonDblClick:
      clickEdit_.stop();
      pressedShown_ = false;
      break;
    default:
      break;
  }
}

bool GridCellEditing::Ours(const QModelIndex& index) const {
  return index.isValid() && (column_ < 0 || index.column() == column_);
}

// A view deletes its children late in its own destruction, when it is no longer a
// QAbstractItemView and its methods must not be called. The cast fails then, just as it does for a
// null pointer.
bool GridCellEditing::ViewGoing() const {
  return qobject_cast<const QAbstractItemView*>(viewObject_.data()) == nullptr;
}

// An editor counts as open only while the view still shows it on its cell. editing_ is a
// persistent index: it follows its cell when rows are inserted above, and turns invalid when the
// row is removed.
QLineEdit* GridCellEditing::OpenEditor() const {
  if (editor_ == nullptr || !editing_.isValid() || ViewGoing()) return nullptr;
  return view_.indexWidget(editing_) == editor_ ? qobject_cast<QLineEdit*>(editor_.data()) : nullptr;
}

void GridCellEditing::CommitOpenEdit() { CloseEdit(true); }

void GridCellEditing::CloseEdit(bool commit) {
  QLineEdit* editor = OpenEditor();
  if (editor == nullptr) return;
  // The commit comes before the close, while editor and cell still belong together: the view
  // answers it by calling setModelData. NoHint then keeps the view from opening another cell by
  // itself.
  if (commit) Q_EMIT commitData(editor);
  Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
  editor_ = nullptr;
  editing_ = QPersistentModelIndex();
}

QWidget* GridCellEditing::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  editor_ = editor;
  editing_ = index;
  // Kept for Escape, since the edited hook hears every change while the user types.
  original_ = index.data(Qt::EditRole).toString();
  connect(editor, &QLineEdit::textEdited, this, [this, editor](const QString& text) { TextEdited(*editor, text); });
  // Qt declares createEditor const, hence the cast. The watcher stays until a press finds no edit
  // open.
  const_cast<GridCellEditing*>(this)->WatchPresses(true);
  return editor;
}

// Filled once, when the edit begins: a refresh of the cell while the user types leaves the
// editor's text and cursor alone.
void GridCellEditing::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  // The mark sits on the editor itself, so each new editor starts unfilled and nothing has to be
  // reset.
  if (line == nullptr || line->property("filled").toBool()) return;
  line->setProperty("filled", true);
  line->setText(index.data(Qt::EditRole).toString());
}

void GridCellEditing::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr) return;
  // With a committed hook the model is not written here; storing the text is left to the hook.
  if (hooks_.committed)
    hooks_.committed(index.row(), index.column(), line->text());
  else
    model->setData(index, line->text(), Qt::EditRole);
}

void GridCellEditing::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A paint hook that returns true has drawn the whole cell, and paintOver is then skipped too.
  if (hooks_.paint && hooks_.paint(*painter, option, index)) return;
  QStyledItemDelegate::paint(painter, option, index);
  if (hooks_.paintOver) hooks_.paintOver(*painter, option, index);
}

void GridCellEditing::TextEdited(QLineEdit& line, const QString& text) const {
  if (!hooks_.edited || !editing_.isValid()) return;
  // The hook may close the edit and so destroy the line edit; the guarded pointer shows that
  // before it is used again.
  const QPointer<QLineEdit> editor(&line);
  const std::optional<QString> kept = hooks_.edited(editing_.row(), editing_.column(), text);
  if (editor == nullptr || (kept && *kept == text)) return;
  const int caret = editor->cursorPosition();
  // A refused change puts back the cell's own text. With "12" in the cell and "x" typed at its
  // end, the caret goes from 3 back to 2.
  if (!kept) {
    editor->setText(editing_.data(Qt::EditRole).toString());
    editor->setCursorPosition(std::max(0, caret - 1));
    return;
  }
  // The cursor stays after what was typed, less what the rules dropped.
  const auto dropped = static_cast<int>(text.size() - kept->size());
  editor->setText(*kept);
  editor->setCursorPosition(std::max(0, caret - std::max(dropped, 0)));
}

// The press passes this object's own filter first. ViewKey turns Return into Down but lets Down
// itself through, so the two do not call each other endlessly.
void GridCellEditing::MoveCurrent(Qt::Key key) {
  // Sent to the view, so that the window's own rules for the key (a row the caret may not
  // enter, another grid below) decide where it goes.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&view_, &press);
}

// Watches the whole program's presses, only while an edit is open.
class GridCellEditing::PressWatcher final : public QObject {
 public:
  // A separate object, so that the program's events go to PressedElsewhere alone and not through
  // the filter that serves the view and its editor.
  explicit PressWatcher(GridCellEditing& editing) : QObject(&editing), editing_(editing) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return editing_.PressedElsewhere(watched, event); }

 private:
  GridCellEditing& editing_;
};

void GridCellEditing::WatchPresses(bool on) {
  // presses_ is also the on/off state: a second edit opened while the watcher is still installed
  // uses the same one.
  if (on == (presses_ != nullptr)) return;
  if (on) {
    presses_ = new PressWatcher(*this);
    qApp->installEventFilter(presses_);
  } else {
    // Removed at once, deleted once the event it is filtering has passed.
    qApp->removeEventFilter(presses_);
    presses_->deleteLater();
    presses_ = nullptr;
  }
}

// True swallows the key, false hands it to the view. Each key also calls off an edit that a click
// has set waiting.
bool GridCellEditing::ViewKey(QKeyEvent& key) {
  clickEdit_.stop();
  if (OpenEditor() != nullptr) return false;
  const QModelIndex current = view_.currentIndex();
  if (MoveOf(key) == CellMove::Next || MoveOf(key) == CellMove::Previous) {
    // Tab on the view only selects the next cell, whereas Tab in an open editor opens the next one
    // for editing.
    TabOn(MoveOf(key) == CellMove::Next, false);
    return true;
  }
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    if (!current.isValid() || MoveOf(key) != CellMove::Down) return false;
    MoveCurrent(Qt::Key_Down);
    return true;
  }
  // Typing goes into the cell the user sees as current, or nowhere: never into a cell found
  // by its first letters (in a column of captions too), nor into a current cell that shows
  // no selection.
  if (!Ours(current)) return Types(key);
  const bool shown = view_.selectionModel() != nullptr && view_.selectionModel()->isSelected(current);
  if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier)
    return shown && hooks_.deleted && hooks_.deleted(current.row(), current.column());
  if (!Types(key)) return false;
  const bool typable = Typable(current);
  // Swallowed rather than passed on, because the view would take the letter as a search for a
  // matching cell.
  if (!shown || !typable || !view_.editTriggers().testFlag(QAbstractItemView::AnyKeyPressed)) return true;
  // Only a refusal matters here. For an accepted key the view opens the editor and sends it the
  // same press, and EditorKey then applies any replacement.
  if (hooks_.key && key.text().size() == 1 && key.text().front().unicode() < 0x80 &&
      !hooks_.key(current.row(), current.column(), static_cast<char>(key.text().front().unicode())))
    return true;
  return false;
}

void GridCellEditing::TabOn(bool forward, bool edit) {
  const QAbstractItemModel* model = view_.model();
  if (model == nullptr || view_.selectionModel() == nullptr) return;
  const int rows = model->rowCount(view_.rootIndex());
  const int cols = model->columnCount(view_.rootIndex());
  const QModelIndex from = view_.currentIndex();
  const int step = forward ? 1 : -1;
  // Cells are numbered row by row: with 3 columns, row 1 column 2 is 5, and one step forward gives
  // 6, row 2 column 0. Without a current cell the count starts just outside the grid, so the first
  // step lands on its first or last cell.
  int at = from.isValid() ? from.row() * cols + from.column() : (forward ? -1 : rows * cols);
  for (at += step; at >= 0 && at < rows * cols; at += step) {
    const QModelIndex cell = model->index(at / cols, at % cols, view_.rootIndex());
    // Cells in hidden rows or columns have an empty rectangle and are passed over.
    if (!Ours(cell) || !Typable(cell) || view_.visualRect(cell).isEmpty()) continue;
    view_.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    if (edit) view_.edit(cell);
    return;
  }
  // Past the last cell that takes typing: on to the window's next control.
  QWidget* next = &view_;
  // The focus chain is a ring. The view's own children, such as its viewport, are skipped, and
  // coming round to the view again means no other control can take the focus, which then stays.
  do {
    next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
  } while (next != &view_ && (next->window() != view_.window() || view_.isAncestorOf(next) || !next->isEnabled() ||
                              !next->isVisible() || !(next->focusPolicy() & Qt::TabFocus)));
  if (next != &view_) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void GridCellEditing::TabbedIn(Qt::FocusReason reason) {
  if ((reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) || view_.selectionModel() == nullptr ||
      view_.model() == nullptr)
    return;
  QModelIndex current = view_.currentIndex();
  const bool shown = current.isValid() && view_.selectionModel()->isSelected(current);
  // A selected current cell is kept even if it takes no typing, and so is an unselected one that
  // does.
  if (!shown && !(Ours(current) && Typable(current))) {
    // The first shown cell that takes typing, or the last one when entered backwards.
    const QAbstractItemModel& model = *view_.model();
    const int rows = model.rowCount(view_.rootIndex());
    const int cols = model.columnCount(view_.rootIndex());
    const bool forward = reason == Qt::TabFocusReason;
    current = QModelIndex();
    for (int k = 0; k < rows * cols && !current.isValid(); ++k) {
      // Entered backwards, a grid of 2 rows and 3 columns is searched from cell 5 down to 0.
      const int at = forward ? k : rows * cols - 1 - k;
      const QModelIndex cell = model.index(at / cols, at % cols, view_.rootIndex());
      if (Ours(cell) && Typable(cell) && !view_.visualRect(cell).isEmpty()) current = cell;
    }
    if (!current.isValid()) return;
  }
  // The cell is selected as well as made current, since ViewKey refuses typing into a current cell
  // that shows no selection.
  if (current != view_.currentIndex() || !shown)
    view_.selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

bool GridCellEditing::Typable(const QModelIndex& cell) const {
  // With no edit open, a widget on the cell is one the window put over it.
  return hooks_.typable ? hooks_.typable(cell.row(), cell.column())
                        : cell.flags().testFlag(Qt::ItemIsEditable) && view_.indexWidget(cell) == nullptr;
}

bool GridCellEditing::EditorKey(QLineEdit& editor, QKeyEvent& key) {
  switch (MoveOf(key)) {
    case CellMove::Up:
    case CellMove::Down: {
      const Qt::Key move = key.key() == Qt::Key_Up ? Qt::Key_Up : Qt::Key_Down;
      // Closed before the move, so that the text is committed before the current cell changes.
      CloseEdit(true);
      MoveCurrent(move);
      return true;
    }
    case CellMove::Next:
    case CellMove::Previous:
      CloseEdit(true);
      TabOn(MoveOf(key) == CellMove::Next, true);
      return true;
    case CellMove::None:
      break;
  }
  if (key.key() == Qt::Key_Escape) {
    // The rules hear the text the cell had again, as if typed back.
    editor.setText(original_);
    // setText does not fire textEdited, so the hook is called directly; its answer is not used.
    if (hooks_.edited && editing_.isValid()) hooks_.edited(editing_.row(), editing_.column(), original_);
    CloseEdit(false);
    return true;
  }
  if (!hooks_.key || !editing_.isValid()) return false;
  const int row = editing_.row();
  const int col = editing_.column();
  return FilterTypedKey(editor, key, [this, row, col](char typed) { return hooks_.key(row, col, typed); });
}

bool GridCellEditing::eventFilter(QObject* watched, QEvent* event) {
  // Nothing is committed into a grid that is going.
  if (ViewGoing()) return false;
  if (watched == &view_) {
    if (event->type() == QEvent::KeyPress) return ViewKey(static_cast<QKeyEvent&>(*event));
    if (event->type() == QEvent::FocusIn) TabbedIn(static_cast<const QFocusEvent&>(*event).reason());
    return false;
  }
  // The clicks are only watched; false lets the view select and open cells as usual.
  if (clickEdits_ && watched == viewport_.data()) {
    CellMouse(*event);
    return false;
  }
  QLineEdit* editor = OpenEditor();
  if (watched != nullptr && watched == editor) {
    if (event->type() == QEvent::KeyPress && EditorKey(*editor, static_cast<QKeyEvent&>(*event))) return true;
    if (event->type() == QEvent::KeyRelease && hooks_.released && editing_.isValid()) {
      // A text returned by the released hook replaces the editor's whole text and puts the cursor
      // at its end.
      if (const std::optional<QString> text =
              hooks_.released(editing_.row(), editing_.column(), static_cast<QKeyEvent*>(event)->key())) {
        editor->setText(*text);
        editor->setCursorPosition(static_cast<int>(text->size()));
      }
    }
    // The rest, such as the editor losing the focus, is left to Qt's delegate.
    return QStyledItemDelegate::eventFilter(watched, event);
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

// Returns false on every path, so the pressed control still gets its press. A filter on the
// application also sees presses sent to window objects that are not widgets; those are passed
// over.
bool GridCellEditing::PressedElsewhere(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
  if (OpenEditor() == nullptr) {
    WatchPresses(false);
    return false;
  }
  auto* pressed = static_cast<QWidget*>(watched);
  const bool onCells = viewport_ != nullptr && (pressed == viewport_.data() || viewport_->isAncestorOf(pressed));
  // The commit runs before the pressed control hears of the press, so a button acts on the text
  // just typed. Presses on the cells, the editor among them, are left to the view, and those in
  // another window leave the edit open.
  if (!onCells && pressed->window() == view_.window()) CommitOpenEdit();
  return false;
}

}  // namespace netprot
