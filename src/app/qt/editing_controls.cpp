// The editing buttons' mouse events beyond a click: the press and hold of the Undo button,
// the undo descriptions shown under the pointer, and the pointer on copy or cut.

#include "app/qt/editing_controls.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"

namespace netprot {

namespace {

constexpr QSize kUndoPictureSize(28, 14);
constexpr int kUndoHoldMs = 500;
const QColor kUndoColour(255, 255, 192);  // light yellow
const QColor kRedoColour(192, 255, 255);  // light cyan

// One or two curved arrows pointing left (undo), or right (redo).
QIcon ArrowPicture(int arrows, bool redo) {
  QPixmap picture(kUndoPictureSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  if (redo) {
    painter.translate(kUndoPictureSize.width(), 0);
    painter.scale(-1, 1);
  }
  const QColor ink(0, 0, 128);
  QPainterPath bow;
  bow.moveTo(12, 12);
  bow.cubicTo(13, 4, 8, 2, 4, 5);
  const QPointF head[] = {{0, 8}, {7, 8}, {2.5, 2}};
  for (int i = 0; i < arrows; ++i) {
    painter.save();
    painter.translate(arrows == 1 ? 7 : 1 + 12 * i, 0);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(bow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(head, 3);
    painter.restore();
  }
  painter.end();
  return QIcon(picture);
}

}  // namespace

EditingControls::EditingControls(Tpelmoo& window, QToolBar* bar)
    : QObject(&window), window_(window), undoImg_(ArrowPicture(1, false)), multiUndoImg_(ArrowPicture(2, false)) {
  setObjectName("EditingControls");
  undoBut_ = window.Menus().AddButton(*bar, BarButton::Undo);
  undoBut_->setIcon(undoImg_);
  undoBut_->setIconSize(kUndoPictureSize);
  redoBut_ = window.Menus().AddButton(*bar, BarButton::Redo);
  redoBut_->setIcon(ArrowPicture(1, true));
  redoBut_->setIconSize(kUndoPictureSize);
  copyBut_ = window.Menus().AddButton(*bar, BarButton::Copy);
  cutBut_ = window.Menus().AddButton(*bar, BarButton::Cut);
  pasteBut_ = window.Menus().AddButton(*bar, BarButton::Paste);
  // Copy and cut run on the release, not on the click (see eventFilter); redo and paste run
  // their menu items' handlers.
  connect(undoBut_, &QToolButton::clicked, &window, [&window] { window.UndoButClick(); });
  for (QToolButton* button : {undoBut_, redoBut_, copyBut_, cutBut_, pasteBut_}) Watch(button);
  Watch(bar);
  window.installEventFilter(this);

  undoTimer_ = new QTimer(this);
  undoTimer_->setObjectName("UndoTimer");
  undoTimer_->setSingleShot(true);
  undoTimer_->setInterval(kUndoHoldMs);
  connect(undoTimer_, &QTimer::timeout, this, [this] { UndoTimerTimer(); });
}

void EditingControls::Watch(QWidget* widget) {
  // Moves without a button held are wanted too.
  widget->setMouseTracking(true);
  widget->installEventFilter(this);  // installing twice keeps one filter
}

void EditingControls::WatchPanels() {
  for (QToolBar* bar : window_.findChildren<QToolBar*>()) Watch(bar);
  if (auto* selectAll = window_.findChild<QWidget*>("PanBut")) Watch(selectAll);
}

bool EditingControls::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == &window_) {
    if (type == QEvent::Show)
      WatchPanels();
    else if (type == QEvent::WindowActivate)
      FormActivate();
    return false;
  }
  // The description belongs to the button under the pointer: it goes as the pointer leaves.
  if (type == QEvent::Leave && (watched == undoBut_ || watched == redoBut_)) {
    window_.HideUndoEdit();
    return false;
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (widget == nullptr || !widget->isEnabled()) return false;
  return ButtonMouseEvent(watched, type, static_cast<const QMouseEvent&>(*event));
}

bool EditingControls::ButtonMouseEvent(QObject* watched, QEvent::Type type, const QMouseEvent& mouse) {
  const bool move = type == QEvent::MouseMove;
  const bool left = mouse.button() == Qt::LeftButton;
  if (watched == undoBut_) {
    if (move)
      ShowDescription(false);
    else if (left && type == QEvent::MouseButtonPress)
      UndoButMouseDown();
    else if (left)
      UndoButMouseUp();
  } else if (watched == redoBut_) {
    if (move) ShowDescription(true);
  } else if (watched == copyBut_ || watched == cutBut_) {
    if (move || (left && type == QEvent::MouseButtonPress)) {
      SetOverCopyCut(true);
    } else if (left) {
      if (watched == copyBut_)
        window_.CopyButClick();
      else
        window_.CutButClick();
    }
  } else if (watched == pasteBut_) {
    if (move) SetOverCopyCut(false);
  } else {
    // A tool bar, or the "Select all" button: the pointer has left copy and cut.
    if (move) SetOverCopyCut(false);
    return false;
  }
  // A button ignores a move without a button held, which would then reach the tool bar
  // under it and clear the copy-cut flag.
  return move && mouse.buttons() == Qt::NoButton;
}

void EditingControls::UndoButMouseDown() {
  window_.edits_->UndoPressed();
  undoTimer_->start();
}

void EditingControls::UndoTimerTimer() {
  // Still held after half a second over a run of shifts: the click undoes the whole run.
  if (window_.edits_->UndoHeld()) undoBut_->setIcon(multiUndoImg_);
  undoTimer_->stop();
}

void EditingControls::UndoButMouseUp() {
  // The tag stays for the click that follows.
  undoBut_->setIcon(undoImg_);
  undoTimer_->stop();
}

void EditingControls::ShowDescription(bool redo) {
  QLineEdit& edit = *window_.undoEdit_;
  const QColor colour = redo ? kRedoColour : kUndoColour;
  const bool hidden = edit.isHidden();
  if (!hidden && edit.palette().color(QPalette::Base) == colour) return;
  const EditingCommands& edits = *window_.edits_;
  window_.SetUndoEditText(redo ? edits.RedoDescription() : edits.UndoDescription());
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Base, colour);
  edit.setPalette(palette);
  if (!hidden) return;
  // Just below the lowest tool bar row, under the undo button: over the diagram, clear of
  // every button, the palette's too.
  const QPoint wanted(undoBut_->mapTo(&window_, QPoint(0, 0)).x(), window_.View().geometry().top());
  edit.move(window_.DiagramPlaceOf(edit, wanted));
  edit.show();
  edit.raise();
}

void EditingControls::FormActivate() {
  // The zoomed diagram may have had the local clipboard commands.
  window_.edits_->MainWindowActivated();
  window_.ShowClipboardOwner();
}

void EditingControls::EnableClipboardButtons(bool enabled) {
  for (QToolButton* button : {copyBut_, cutBut_, pasteBut_}) button->setEnabled(enabled);
}

void EditingControls::SetOverCopyCut(bool on) { window_.edits_->PointerOverCopyCut(on); }

}  // namespace netprot
