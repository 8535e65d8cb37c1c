// The editing commands of the main window: undo and redo with the multi-step undo of a run
// of whole-diagram shifts, copy, cut and paste through the local clipboard, undelete, undo
// of a paste, reselection and delete.

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "model/calculation_codes.h"
#include "model/undo_record.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr QSize kUndoPictureSize(28, 14);
constexpr int kUndoHoldMs = 500;
constexpr QSize kUndoEditSize(129, 20);
const QColor kUndoColour(255, 255, 192);  // light yellow
const QColor kRedoColour(192, 255, 255);  // light cyan

// The relay windows that had the keyboard before a copy or cut, in the order they get it back.
constexpr const char* kFocusWindows[] = {"TPQForm", "TRecloserForm", "TDistrel", "TPolyRel"};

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

// The mouse events of the editing buttons, the tool bars and the main window that the
// commands need beyond a click: the press and hold of the Undo button, the descriptions
// shown while the pointer is over Undo or Redo, and the copy-cut flag that tells the other
// windows the pointer is on copy or cut.
class EditingControls final : public QObject {
 public:
  EditingControls(Tpelmoo& window, QToolBar* bar);

  int UndoTag() const { return undoTag_; }
  void SetUndoTag(int tag) { undoTag_ = tag; }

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
  void SetOverCopyCut(bool on) { window_.diagram_.Editing().overCopyCutFlag = on; }

  Tpelmoo& window_;
  QIcon undoImg_ = ArrowPicture(1, false);
  QIcon multiUndoImg_ = ArrowPicture(2, false);
  QToolButton* undoBut_ = nullptr;
  QToolButton* redoBut_ = nullptr;
  QToolButton* copyBut_ = nullptr;
  QToolButton* cutBut_ = nullptr;
  QToolButton* pasteBut_ = nullptr;
  QTimer* undoTimer_ = nullptr;
  int undoTag_ = 0;  // 1: the click undoes the run of shifts at the top
};

EditingControls::EditingControls(Tpelmoo& window, QToolBar* bar) : QObject(&window), window_(window) {
  setObjectName("EditingControls");
  undoBut_ = AddBarButton(bar, "UndoBut", "Undo", "");
  undoBut_->setIcon(undoImg_);
  undoBut_->setIconSize(kUndoPictureSize);
  redoBut_ = AddBarButton(bar, "RedoBut", "Redo", "");
  redoBut_->setIcon(ArrowPicture(1, true));
  redoBut_->setIconSize(kUndoPictureSize);
  copyBut_ = AddBarButton(bar, "CopyBut", "copy", "Copy marked part of diagram to (local) clipboard");
  cutBut_ = AddBarButton(bar, "CutBut", "cut", "Cut selected component(s) to local clipboard");
  pasteBut_ = AddBarButton(bar, "PasteBut", "paste", "Paste to diagram from (local) clipboard");
  // Copy and cut run on the release, not on the click (see eventFilter).
  connect(undoBut_, &QToolButton::clicked, &window, [&window] { window.UndoButClick(); });
  connect(redoBut_, &QToolButton::clicked, &window, [&window] { window.RedoButClick(); });
  connect(pasteBut_, &QToolButton::clicked, &window, [&window] { window.PasteButClick(); });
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
  undoTag_ = 0;
  undoTimer_->start();
}

void EditingControls::UndoTimerTimer() {
  // Still held after half a second over a run of shifts: the click undoes the whole run.
  if (window_.editor_->ShiftRunOnTop()) {
    undoBut_->setIcon(multiUndoImg_);
    undoTag_ = 1;
  }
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
  const TCompSet& diagram = window_.diagram_;
  edit.setText(redo ? "Redo " + ToQString(RedoText(diagram)) : "Undo " + ToQString(UndoText(diagram)));
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Base, colour);
  edit.setPalette(palette);
  if (!hidden) return;
  // Just below the tool bar, under the undo button.
  const QWidget& bar = *undoBut_->parentWidget();
  edit.move(undoBut_->mapTo(&window_, QPoint(0, 0)).x(), bar.mapTo(&window_, QPoint(0, bar.height())).y());
  edit.show();
  edit.raise();
}

void EditingControls::FormActivate() {
  // Another window (the zoomed diagram) may have taken the local clipboard commands.
  for (QToolButton* button : {copyBut_, cutBut_, pasteBut_}) button->setEnabled(true);
}

// --- the commands --------------------------------------------------------------------------

void Tpelmoo::BuildEditingControls(QMenu* edit, QToolBar* bar) {
  undoEdit_ = new QLineEdit(this);
  undoEdit_->setObjectName("UndoEdit");
  undoEdit_->setReadOnly(true);
  undoEdit_->setFrame(false);
  undoEdit_->setFocusPolicy(Qt::NoFocus);
  undoEdit_->resize(kUndoEditSize);
  undoEdit_->hide();
  editing_ = new EditingControls(*this, bar);

  // The menu's Undo is always one step: the run of shifts is offered only by holding the button.
  connect(AddMenuItem(edit, "UndoItem", "&Undo"), &QAction::triggered, this, [this] {
    editing_->SetUndoTag(0);
    UndoButClick();
  });
  connect(AddMenuItem(edit, "RedoItem", "&Redo"), &QAction::triggered, this, [this] { RedoButClick(); });
  edit->addSeparator();
  connect(AddMenuItem(edit, "CopyItem", "&Copy"), &QAction::triggered, this, [this] { CopyButClick(); });
  connect(AddMenuItem(edit, "CutItem", "Cu&t"), &QAction::triggered, this, [this] { CutButClick(); });
  connect(AddMenuItem(edit, "PasteItem", "&Paste"), &QAction::triggered, this, [this] { PasteButClick(); });
  connect(AddMenuItem(edit, "DeleteItem", "&Delete"), &QAction::triggered, this, [this] { DeleteSelectionClick(); });
  edit->addSeparator();
  connect(AddMenuItem(edit, "UnDelItem", "&Undelete"), &QAction::triggered, this, [this] { UnDelItemClick(); });
  connect(AddMenuItem(edit, "UnPasteItem", "Undo &Paste"), &QAction::triggered, this, [this] { UnPasteItemClick(); });
  connect(AddMenuItem(edit, "ReselectItem", "&Reselect"), &QAction::triggered, this, [this] { ReselectItemClick(); });
}

int Tpelmoo::UndoButTag() const { return editing_->UndoTag(); }

void Tpelmoo::HideUndoEdit() { undoEdit_->hide(); }

void Tpelmoo::ShowUndoText(bool redo) {
  undoEdit_->setText(redo ? "Redo " + ToQString(RedoText(diagram_)) : "Undo " + ToQString(UndoText(diagram_)));
}

void Tpelmoo::UndoButClick() {
  editor_->ClearActiveControl();
  if (editing_->UndoTag() == 1)
    editor_->UndoShiftRun();
  else
    editor_->Undo();
  ShowUndoText(false);
}

void Tpelmoo::RedoButClick() {
  editor_->ClearActiveControl();
  editor_->Redo();
  ShowUndoText(true);
}

namespace {

// After a copy or cut the relay window the user came from gets the keyboard back.
void FocusRelayWindow(const Tpelmoo& window) {
  for (const char* name : kFocusWindows) {
    QWidget* relayWindow = window.ProgramWindow(name);
    if (relayWindow == nullptr || !relayWindow->isVisible()) continue;
    relayWindow->activateWindow();
    relayWindow->setFocus(Qt::OtherFocusReason);
    return;
  }
}

}  // namespace

void Tpelmoo::CopyButClick() {
  editor_->Copy();
  editor_->ClearActiveControl();
  diagram_.Calculation().commandCode = CommandCodes::Copy;
  diagram_.Editing().overCopyCutFlag = false;
  FocusRelayWindow(*this);
}

void Tpelmoo::CutButClick() {
  editor_->Cut();
  editor_->ClearActiveControl();
  diagram_.Calculation().commandCode = CommandCodes::Cut;
  diagram_.Editing().overCopyCutFlag = false;
  view_->update();
  FocusRelayWindow(*this);
}

void Tpelmoo::PasteButClick() {
  diagram_.Calculation().commandCode = CommandCodes::Paste;
  editor_->Paste();
  editor_->ClearActiveControl();
  diagram_.Editing().overCopyCutFlag = false;
  view_->update();
}

void Tpelmoo::UnDelItemClick() {
  editor_->Undelete();
  diagram_.Calculation().commandCode = CommandCodes::Undelete;
  view_->update();
}

void Tpelmoo::UnPasteItemClick() {
  editor_->UndoPaste();
  view_->update();
}

void Tpelmoo::ReselectItemClick() {
  editor_->ReselectComponents();
  view_->update();
}

void Tpelmoo::DeleteItemClick(TComp* tag) {
  editor_->DeleteFromPopup(tag);
  view_->update();
}

void Tpelmoo::DeleteSelectionClick() {
  editor_->DeleteKeyDown();
  view_->update();
}

}  // namespace netprot
