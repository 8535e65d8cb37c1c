/*
 * Builds the tool window in which the user picks one of six groups and what to copy to it, and
 * ties its widgets to window_, which keeps the state. Signals from the widgets turn into calls on
 * window_. The way back runs through the view methods: Changed writes the state into the widgets,
 * SetShown shows or hides the form, and StartCaptionTimer starts a one-shot timer whose timeout is
 * reported to window_. The view is set in the constructor and cleared in the destructor.
 */
#include "settings/qt/copy_group_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "params/qt/grid_widgets.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

// The size that shows the memo's lines whole, each on its own line: the laid-out lines with
// the document's margins and the frame.
QSize TextExtent(const QPlainTextEdit& memo) {
  const QTextDocument& document = *memo.document();
  // With another kind of layout the cast gives null, the loop does not run and only the margin and
  // frame are left in the result.
  const auto* layout = qobject_cast<const QPlainTextDocumentLayout*>(document.documentLayout());
  QSizeF text;
  for (QTextBlock block = document.begin(); layout != nullptr && block.isValid(); block = block.next()) {
    const QRectF line = layout->blockBoundingRect(block);
    text.setWidth(std::max(text.width(), line.width()));
    text.setHeight(text.height() + line.height());
  }
  // The blocks hold the right and bottom margins; the left and top ones come before them.
  const qreal margin = document.documentMargin();
  const int frame = 2 * memo.frameWidth();
  return {static_cast<int>(std::ceil(text.width() + margin)) + frame,
          static_cast<int>(std::ceil(text.height() + margin)) + frame};
}

}  // namespace

TCopyGroupForm::TCopyGroupForm(TCompSet& diagram, SettingsWindows& windows, DistanceWindows& distance,
                               RelayChartWindow& chart, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(diagram, windows, distance, chart) {
  setObjectName("TCopyGroupForm");
  setWindowTitle("Copy group");
  window_.SetView(this);
  auto* layout = new QGridLayout(this);
  // A dialog border: the window keeps the size of what it shows, and gets it back when the
  // help text goes.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(NamedLabel(this, "ToLabel", "Copy to"), 0, 0);
  for (int g = 1; g <= 6; ++g) {
    auto* button = new QRadioButton(QStringLiteral("Group %1").arg(g), this);
    button->setObjectName(QStringLiteral("Group%1But").arg(g));
    // Group numbers run from 1 to 6, the array from 0 to 5. Radio buttons under one parent exclude
    // one another, so choosing one needs no clearing of the others.
    groupButtons_[static_cast<std::size_t>(g - 1)] = button;
    layout->addWidget(button, g, 0);
    connect(button, &QRadioButton::clicked, this, [this, g] { window_.ChooseGroup(g); });
  }
  whatLabel_ = NamedLabel(this, "WhatLabel", "What to copy");
  whatLabel_->setStyleSheet("color: blue; font-weight: bold");
  layout->addWidget(whatLabel_, 0, 1);
  paramBox_ = new QCheckBox("Copy parameters", this);
  paramBox_->setObjectName("ParamBox");
  textBox_ = new QCheckBox("Copy texts", this);
  textBox_->setObjectName("TextBox");
  layout->addWidget(paramBox_, 1, 1);
  layout->addWidget(textBox_, 2, 1);
  // toggled also fires when code calls setChecked, which is why Changed blocks the signals of both
  // boxes.
  connect(paramBox_, &QCheckBox::toggled, this, [this](bool on) { window_.SetCopyParameters(on); });
  connect(textBox_, &QCheckBox::toggled, this, [this](bool on) { window_.SetCopyTexts(on); });

  okBut_ = Button(this, "OKBut", "OK");
  QPushButton* cancel = Button(this, "CancelBut", "Cancel");
  QPushButton* close = Button(this, "CloseBut", "Close");
  hintBut_ = Button(this, "HintBut", "Hint");
  hintBut_->setCheckable(true);
  int row = 7;
  // Rows 7 to 10, below the six groups; row is then 11, which the help memo takes across both
  // columns.
  for (QPushButton* button : {okBut_, cancel, close, hintBut_}) layout->addWidget(button, row++, 1);
  connect(okBut_, &QPushButton::clicked, this, [this] { window_.Ok(); });
  connect(cancel, &QPushButton::clicked, this, [this] { window_.Cancel(); });
  connect(close, &QPushButton::clicked, this, [this] { window_.Close(); });
  connect(hintBut_, &QPushButton::toggled, this, [this](bool down) { window_.SetHintShown(down); });

  helpMemo_ = new QPlainTextEdit(this);
  helpMemo_->setObjectName("HelpMemo");
  helpMemo_->setReadOnly(true);
  QStringList lines;
  for (std::string_view line : CopyGroupWindow::HelpLines()) lines << ToQString(std::string(line));
  helpMemo_->setPlainText(lines.join('\n'));
  // Each help line on a line of its own, the memo as large as the lines.
  helpMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  helpMemo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  helpMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Measured only after the text and the wrap mode are set, since the size comes from the laid-out
  // lines.
  helpMemo_->setFixedSize(TextExtent(*helpMemo_));
  helpMemo_->hide();
  layout->addWidget(helpMemo_, row, 0, 1, 2);

  okTimer_ = new QTimer(this);
  okTimer_->setObjectName("OKTImer");
  okTimer_->setSingleShot(true);
  okTimer_->setInterval(CopyGroupWindow::kCaptionMilliseconds);
  connect(okTimer_, &QTimer::timeout, this, [this] { window_.CaptionTimerFired(); });
  hide();
  // Comes last, as it writes to the widgets created above without a null check.
  Changed();
}

// Takes the view away while the widgets still exist: window_ is destroyed after this body, and the
// child widgets after that, in the QWidget destructor.
TCopyGroupForm::~TCopyGroupForm() { window_.SetView(nullptr); }

// hide() on a visible form leads to hideEvent, so window_.Hide() is also called for a hide that
// came through here.
void TCopyGroupForm::SetShown(bool shown) {
  if (shown) {
    show();
    raise();
  } else {
    hide();
  }
}

// Starting a running timer begins its interval again, so repeated calls end in one timeout.
void TCopyGroupForm::StartCaptionTimer() { okTimer_->start(); }

void TCopyGroupForm::Changed() {
  // Without the blockers setChecked would emit toggled and write the values back into window_ in
  // the middle of the refresh. They last until the method returns.
  const QSignalBlocker params(paramBox_);
  const QSignalBlocker texts(textBox_);
  whatLabel_->setVisible(window_.WhatToCopyShown());
  paramBox_->setVisible(window_.WhatToCopyShown());
  textBox_->setVisible(window_.WhatToCopyShown());
  paramBox_->setChecked(window_.CopyParameters());
  textBox_->setChecked(window_.CopyTexts());
  okBut_->setText(ToQString(window_.OkCaption()));
  // A failure wins and shows red whatever the caption; otherwise the caption OK is bold blue and
  // another caption plain black.
  okBut_->setStyleSheet(window_.OkFailed()
                            ? "color: red"
                            : (window_.OkCaption() == "OK" ? "color: blue; font-weight: bold" : "color: black"));
  helpMemo_->setVisible(window_.HintShown());
}

// Hidden from outside: the rules follow.
void TCopyGroupForm::hideEvent(QHideEvent* event) {
  window_.Hide();
  QWidget::hideEvent(event);
}

}  // namespace netprot
