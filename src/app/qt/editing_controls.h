#pragma once

#include <QEvent>
#include <QIcon>
#include <QObject>

class QMouseEvent;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace netprot {

class Tpelmoo;

// The mouse events of the editing buttons, the tool bars and the main window that the
// commands need beyond a click: the press and hold of the Undo button, the descriptions
// shown while the pointer is over Undo or Redo, and the copy-cut flag that tells the other
// windows the pointer is on copy or cut.
class EditingControls final : public QObject {
 public:
  EditingControls(Tpelmoo& window, QToolBar* bar);
  void EnableClipboardButtons(bool enabled);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowDescription(bool redo);
  void Watch(QWidget* widget);
  // The tool bars and the "Select all" button may be made after the editing buttons.
  void WatchPanels();
  bool ButtonMouseEvent(QObject* watched, QEvent::Type type, const QMouseEvent& mouse);
  void UndoButMouseDown();
  void UndoButMouseUp();
  void UndoTimerTimer();
  void FormActivate();
  void SetOverCopyCut(bool on);

  Tpelmoo& window_;
  QIcon undoImg_;
  QIcon multiUndoImg_;
  QToolButton* undoBut_ = nullptr;
  QToolButton* redoBut_ = nullptr;
  QToolButton* copyBut_ = nullptr;
  QToolButton* cutBut_ = nullptr;
  QToolButton* pasteBut_ = nullptr;
  QTimer* undoTimer_ = nullptr;
};

}  // namespace netprot
