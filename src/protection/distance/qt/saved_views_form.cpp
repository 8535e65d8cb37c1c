/*
 * Shows the save panel of a distance window and passes its input to two partners: the panel rules,
 * which hold the new title, the selected row and whether the panel is shown, and the diagram,
 * which captures, recalls and deletes views. Open fills the list and shows the form. Each button
 * runs its command and then calls ShowRules, so the form's visibility follows the rules and is not
 * decided here. Selecting a row or entering the title edit aims the next save and moves the target
 * mark beside that place.
 */
#include "protection/distance/qt/saved_views_form.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "protection/distance/rx_diagram.h"
#include "protection/distance/saved_views.h"

namespace netprot {

namespace {
constexpr int kPanelLeft = 2;
constexpr int kPanelTop = 40;
constexpr int kListWidth = 200;
constexpr int kListHeight = 160;
constexpr int kRowHeight = 24;
}  // namespace

SavedViewsForm::SavedViewsForm(RxDiagram& diagram, SavedViewsPanel& panel, QWidget* parent)
    : QFrame(parent), diagram_(diagram), panel_(panel) {
  setObjectName("SavePanel");
  setFrameShape(QFrame::Panel);
  setAutoFillBackground(true);
  newEdit_ = new QLineEdit(ToQString(panel.NewTitle()), this);
  newEdit_->setObjectName("NewEdit");
  newEdit_->setGeometry(8, 8, kListWidth, kRowHeight - 2);
  list_ = new QListWidget(this);
  list_->setObjectName("RelayBox");
  list_->setGeometry(8, 8 + kRowHeight, kListWidth, kListHeight);
  target_ = new QLabel("-target", this);
  target_->setObjectName("TargetLabel");
  int top = 8;
  for (const char* caption : {"Save", "recall", "Delete", "Cancel"}) {
    auto* button = new QPushButton(caption, this);
    // Builds the object name from the caption, so "recall" becomes "RecallBut". The lookups below
    // rely on these names: with a changed caption findChild would return null and the button would
    // stay unconnected.
    button->setObjectName(QString(caption).at(0).toUpper() + QString(caption).mid(1) + "But");
    button->setGeometry(kListWidth + 64, top, 64, kRowHeight - 2);
    top += kRowHeight;
  }
  resize(kListWidth + 136, kListHeight + kRowHeight + 16);
  hide();

  const auto button = [this](const char* name) { return findChild<QPushButton*>(name); };
  connect(button("SaveBut"), &QPushButton::clicked, this, [this] {
    // Handed over first, since SaveView passes on only the fallback title and the panel has to
    // hold the typed one by then.
    panel_.SetNewTitle(FromQString(newEdit_->text()));
    diagram_.SaveView(diagramTitle ? diagramTitle() : std::string());
    ShowRules();
  });
  connect(button("RecallBut"), &QPushButton::clicked, this, [this] {
    TComp* first = diagram_.RecallView();
    ShowRules();
    // The result is null both when nothing was recalled and when the view held no relay, and
    // neither case is signalled.
    if (first != nullptr) Q_EMIT Recalled(first);
  });
  connect(button("DeleteBut"), &QPushButton::clicked, this, [this] {
    diagram_.DeleteView();
    ShowRules();
  });
  connect(button("CancelBut"), &QPushButton::clicked, this, [this] {
    panel_.Cancel();
    ShowRules();
  });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // A row of -1 means that no row is current; the panel's aim then stays as it is.
    if (row < 0) return;
    panel_.SelectRow(row);
    TargetAt(list_, list_->y() + row * list_->sizeHintForRow(0));
  });
  // A click, Return or the focus coming into the new title aims the save at a new view.
  newEdit_->installEventFilter(this);
  connect(newEdit_, &QLineEdit::returnPressed, this, &SavedViewsForm::AimAtNewEdit);
}

bool SavedViewsForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != newEdit_) return QFrame::eventFilter(watched, event);
  // The window coming back, or a popup closing, gives the focus back without the user
  // entering the edit.
  const auto entered = [event] {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
  };
  if (event->type() == QEvent::MouseButtonPress || (event->type() == QEvent::FocusIn && entered())) AimAtNewEdit();
  // The event goes on to the edit, so the click still places the cursor and the focus still
  // arrives.
  return QFrame::eventFilter(watched, event);
}

void SavedViewsForm::AimAtNewEdit() {
  panel_.NewEditClick();
  // Clearing the current row would emit currentRowChanged; while the list is blocked the change
  // stays on screen only.
  const QSignalBlocker blocker(list_);
  list_->setCurrentRow(-1);
  TargetAt(newEdit_, newEdit_->y());
}

void SavedViewsForm::Open() {
  // Opened before the titles and the new title are read below, as opening hands the panel the
  // current view list.
  diagram_.OpenViews();
  // Blocked while the list is emptied and filled, so that no row change on the way selects a view
  // in the panel.
  const QSignalBlocker blocker(list_);
  list_->clear();
  for (const std::string& title : panel_.Titles()) list_->addItem(ToQString(title));
  list_->setCurrentRow(-1);
  newEdit_->setText(ToQString(panel_.NewTitle()));
  TargetAt(newEdit_, newEdit_->y());
  move(kPanelLeft, kPanelTop);
  ShowRules();
  raise();
}

// Puts the mark 4 pixels right of the widget. The edit and the list both start at 8 and are 200
// wide, so the mark stays at x = 212 and moves only up and down.
void SavedViewsForm::TargetAt(QWidget* beside, int top) { target_->move(beside->x() + beside->width() + 4, top); }

void SavedViewsForm::ShowRules() { setVisible(panel_.Shown()); }

}  // namespace netprot
