/*
 * Shows the base power, base voltage and base impedance, and a separate frame with the choices
 * that follow a base change. User input leaves through the callbacks in actions_, and Refresh
 * copies the state of bases_ back into the widgets. The owner has to call Refresh after its rules
 * have changed something, and must keep the BaseEdits object alive as long as the panel, which
 * holds only a reference. The event filter notes the pressed key before the text changes, so that
 * the edit callback gets both.
 */
#include "params/qt/base_edits_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "params/qt/grid_widgets.h"
#include "params/qt/panel_drag.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kBackspaceCode = 8;
constexpr int kDeleteCode = 46;

}  // namespace

BaseEditsPanel::BaseEditsPanel(const BaseEdits& bases, Actions actions, const char* ohmCaption, QWidget* parent)
    : QWidget(parent), bases_(bases), actions_(std::move(actions)) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  mva_ = NamedEdit(this, "MVAEdit", "base power (MVA)");
  kv_ = NamedEdit(this, "kVEdit", "base voltage (kV)");
  z_ = NamedEdit(this, "ZEdit");
  z_->setReadOnly(true);
  layout->addWidget(new QLabel("MVA", this), 0, 0);
  layout->addWidget(mva_, 0, 1);
  layout->addWidget(new QLabel("- Base -    kV", this), 1, 0);
  layout->addWidget(kv_, 1, 1);
  layout->addWidget(new QLabel("Z base =", this), 2, 0);
  layout->addWidget(z_, 2, 1);
  for (QLineEdit* edit : {mva_, kv_}) edit->installEventFilter(this);
  // textEdited is emitted for the user's changes but not for setText, so filling an edit from code
  // does not count as typing.
  for (QLineEdit* edit : {mva_, kv_})
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
      // Takes the noted key and resets it to 0, so one key press is reported with at most one
      // change; a further change without a key press reports 0.
      actions_.edit(edit == mva_ ? BaseEdits::Edit::Power : BaseEdits::Edit::Voltage, FromQString(text),
                    std::exchange(keyCode_, 0));
    });

  // The update panel lies over the window's other controls, where the user drags it.
  update_ = new QFrame(parent);
  // The frame is a child of the window passed as parent, not of this panel, so it can lie and move
  // outside the panel's own area.
  update_->setObjectName("UpdatePanel");
  update_->setFrameShape(QFrame::Box);
  update_->setAutoFillBackground(true);
  update_->setMouseTracking(true);
  update_->installEventFilter(this);
  auto* updateLayout = new QGridLayout(update_);
  int line = 0;
  for (const char* text : {"A base value.. ", ".. has changed !", "Update:"}) {
    auto* label = new QLabel(text, update_);
    // The labels cover part of the frame and would receive the mouse there, so they need the same
    // tracking and filter for a drag to start on them.
    label->setMouseTracking(true);
    label->installEventFilter(this);
    updateLayout->addWidget(label, line++, 0);
  }
  perUnit_ = Button(update_, "PerUnitBut", "per unit values");
  ohms_ = Button(update_, "AVOhmBut", ohmCaption);
  QPushButton* cancel = Button(update_, "CancelUpdateBut", "Cancel");
  updateLayout->addWidget(perUnit_, 0, 1);
  updateLayout->addWidget(ohms_, 1, 1);
  updateLayout->addWidget(cancel, 2, 1);
  // The captions name the values that get updated, the callbacks those that stay: new per-unit
  // values mean keeping the physical ones, and the other way round below.
  connect(perUnit_, &QPushButton::clicked, this, [this] { actions_.keepPhysical(); });
  connect(ohms_, &QPushButton::clicked, this, [this] { actions_.keepPerUnit(); });
  connect(cancel, &QPushButton::clicked, this, [this] { actions_.cancel(); });
  // No layout of the window holds the frame, so it must take its size from its own contents here.
  update_->adjustSize();
  update_->hide();
}

// Focus and key events are only noted and then pass on to the edits. When DragPanelEvent returns a
// value, that value is the answer; otherwise the base class decides.
bool BaseEditsPanel::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == mva_ || watched == kv_) && event->type() == QEvent::FocusIn) actions_.enter();
  if ((watched == mva_ || watched == kv_) && event->type() == QEvent::KeyPress) {
    // Backspace and Delete by their codes; any other key counts above the arrow keys.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt's own values for these two keys are far larger than the small codes the edit callback
    // receives, so they are translated; other keys pass as they are.
    keyCode_ = key == Qt::Key_Backspace ? kBackspaceCode : key == Qt::Key_Delete ? kDeleteCode : key;
  }
  if (const std::optional<bool> taken = DragPanelEvent(*update_, drag_, watched, event)) return *taken;
  return QWidget::eventFilter(watched, event);
}

void BaseEditsPanel::Refresh() {
  PutEditText(*mva_, bases_.PowerText());
  PutEditText(*kv_, bases_.VoltageText());
  z_->setText(ToQString(bases_.ImpedanceText()) + QStringLiteral(" ") + QChar(0x03A9));
  SetEditYellow(*mva_, bases_.Yellow(BaseEdits::Edit::Power));
  SetEditYellow(*kv_, bases_.Yellow(BaseEdits::Edit::Voltage));
  // A base change brings the panel to the window's top left corner, in front.
  if (!bases_.UpdatePanelShown()) {
    update_->hide();
  } else if (!update_->isVisible()) {
    // Placed only when it comes up from hidden, so a Refresh while the frame is visible leaves it
    // where the user dragged it.
    update_->move(0, 0);
    update_->show();
    update_->raise();
  }
  perUnit_->setEnabled(bases_.UpdateChoiceEnabled());
  ohms_->setEnabled(bases_.UpdateChoiceEnabled());
}

}  // namespace netprot
