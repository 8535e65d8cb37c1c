#pragma once

#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/qt/cell_keys.h"

class QAbstractItemView;
class QLineEdit;

namespace netprot {

// A grid shows each cell's text on one line, cut at the cell's edge when it does not fit:
// a number is never broken at its point nor shortened to "0.…".
void CutCellTextsAtTheEdge(QAbstractItemView& view);

// The one way every grid's cells are edited, in every column. A key reaches only the cell
// the user sees as current (selected), and only one that takes typing: a key typed on a
// cell of a column edited otherwise (a caption) goes nowhere. Return and Down go to the row
// below, Up to the row above, Tab and Shift+Tab on to the next or previous cell that takes
// typing (past the last, to the window's next control), each committing the open edit
// first; a cell entered by Tab from an edit has its value selected, and the grid entered
// by Tab from the window's other controls shows the cell it types into; Escape puts back the
// text the cell had when its edit began. An open edit is committed when its editor loses
// the focus and when anything else in the window is pressed (a button refilling the grid
// acts on release), and `CommitOpenEdit` commits it before a refill that no press starts.
// While the user types, the editor's text and cursor stay as the user left them whatever
// the grid's refresh writes into the cell.
class GridCellEditing final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // The window's rules, each optional.
  struct Hooks {
    // A typed character as the cell takes it (Windows-1252); none: refused.
    std::function<std::optional<char>(int row, int col, char typed)> key;
    // The editor's text after every change: the text the cell keeps (the editor shows it,
    // its cursor moved back by what was dropped), or none: refused, the editor goes back to
    // the cell's text.
    std::function<std::optional<QString>(int row, int col, const QString& text)> edited;
    // A key released in the editor: the text the editor shows now, or none.
    std::function<std::optional<QString>(int row, int col, int qtKey)> released;
    // What a commit does with the editor's text; without it the cell's data takes it.
    std::function<void(int row, int col, const QString& text)> committed;
    // Whether the cell takes typing; without it, whether it is editable and no widget of
    // the window covers it.
    std::function<bool(int row, int col)> typable;
    // Delete pressed on the current cell with no edit open: true when the window took it.
    std::function<bool(int row, int col)> deleted;
    // Paints the cell itself (true) or leaves it to the plain painting (false).
    std::function<bool(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)> paint;
    // Drawn over the plain painting.
    std::function<void(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)> paintOver;
  };

  // The view's cells (those of `column` only, when given) edited this way.
  static GridCellEditing& Attach(QAbstractItemView& view, Hooks hooks, int column = -1);

  // The open edit committed and its editor closed; nothing without one.
  void CommitOpenEdit();
  // The editor open on one of the cells, or none.
  QLineEdit* OpenEditor() const;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GridCellEditing(QAbstractItemView& view, Hooks hooks, int column);

  bool Ours(const QModelIndex& index) const;
  bool ViewKey(QKeyEvent& key);
  bool Typable(const QModelIndex& cell) const;
  // The grid entered by Tab or Shift+Tab shows the cell it types into selected.
  void TabbedIn(Qt::FocusReason reason);
  // Tab (forward) or Shift+Tab: the next or previous cell that takes typing becomes current,
  // its edit open when one was open; with none left, the window's next or previous control
  // takes the keyboard.
  void TabOn(bool forward, bool edit);
  bool EditorKey(QLineEdit& editor, QKeyEvent& key);
  void TextEdited(QLineEdit& editor, const QString& text) const;
  // The open edit closed, committed or not.
  void CloseEdit(bool commit);
  // The view's current cell moved as the key moves it, through the view's own key rules.
  void MoveCurrent(Qt::Key key);
  // A press anywhere in the window but on the grid's cells commits the open edit.
  void WatchPresses(bool on);
  bool PressedElsewhere(QObject* watched, QEvent* event);
  // A click on the cell shown current opens its edit once no double click can follow it.
  void CellMouse(const QEvent& event);

  // The view is going once it is no item view any more (its own destructor has run): the
  // editor's last focus change and the viewport's last events reach the filter then, and
  // nothing may be asked of the view.
  bool ViewGoing() const;

  QAbstractItemView& view_;
  // Watched apart from `view_`, which a going view no longer answers through.
  QPointer<QObject> viewObject_;
  // Kept apart: events reach the filter while the view is being destroyed, when asking the
  // view for its viewport is no longer sound.
  QPointer<QWidget> viewport_;
  Hooks hooks_;
  int column_;
  // Held as a plain widget: an editor being destroyed is no line edit any more, and the filter
  // hears its last events.
  mutable QPointer<QWidget> editor_;
  mutable QPersistentModelIndex editing_;
  mutable QString original_;
  // The view's own delayed edit after such a click refuses every key until it opens, so the
  // grid's is this one, which the first key stops.
  bool clickEdits_ = false;
  bool pressedShown_ = false;
  QTimer clickEdit_;
  class PressWatcher;
  PressWatcher* presses_ = nullptr;
};

}  // namespace netprot
