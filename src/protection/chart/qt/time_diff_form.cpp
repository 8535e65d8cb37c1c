/*
 * Carries what the user types or clicks, and the chart's mouse current, to the rules object, then
 * copies the rules' view back into the boxes. The widgets keep no results of their own: handlers
 * change rules_ and then call ShowRules, which writes the texts, colours and enabled states.
 * ReadUnits runs ahead of typed input, mouse currents, renumbering and activation, so those work
 * in the unit chosen for results at that moment. The showing_ flag separates the window's own
 * writes from the user's typing. Build must run before ReadUnits or ShowRules, because both write
 * to widgets it creates.
 */
#include "protection/chart/qt/time_diff_form.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "model/diagram/diagram.h"
#include "platform/qt/memo_first_line.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "protection/chart/qt/relay_chart_window_parts.h"

namespace netprot {

namespace {

// The help memo starts where the closed form ends, so the form hides or reveals it just by
// changing width: 352 closed, 352 + 220 + 8 = 580 open.
constexpr int kMemoLeft = 352;
constexpr int kMemoWidth = 220;
constexpr int kFormHeight = 182;

constexpr const char* kTimeDiffHelp =
    "Type the numbers of two curves of the chart into Curve A and Curve B.\n"
    "keyboard: the times at the current typed.\n"
    "graph: the times at the current under the mouse on the chart.\n"
    "D t = time A - time B.";

// The text sits 3 pixels below y so that a label given the same y as a 21-pixel box lines up with
// the box's text.
QLabel* TimeDiffLabel(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y + 3);
  return label;
}

// A read-only box also refuses the keyboard focus, so tabbing moves between the boxes that take
// input.
QLineEdit* TimeDiffEdit(QWidget* parent, const char* name, bool readOnly, int x, int y, int width) {
  auto* edit = readOnly ? relay_chart_window::ReadOnlyEdit(parent, name) : new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, width, relay_chart_window::kEditHeight);
  return edit;
}

}  // namespace

// The diagram is kept by reference and read again on later events, so it must outlive the window.
TTimeDiffForm::TTimeDiffForm(const TimeCurrentChart& chart, const TCompSet& diagram, QWidget* parent)
    : QWidget(parent, Qt::Tool), diagram_(diagram), rules_(chart) {
  setObjectName("TTimeDiffForm");
  setWindowTitle("Time Difference");
  Build();
  // Created without the help memo.
  setFixedSize(kMemoLeft, kFormHeight);
  ReadUnits();
  ShowRules();
}

void TTimeDiffForm::Build() {
  using Curve = TimeDiffWindowRules::Curve;
  const std::array<const char*, 2> labels = {"Curve A", "Curve B"};
  const std::array<const char*, 2> curveNames = {"CurveAEdit", "CurveBEdit"};
  const std::array<const char*, 2> timeNames = {"TimeAEdit", "TimeBEdit"};
  const std::array<const char*, 2> hintNames = {"HintAEdit", "HintBEdit"};
  for (Curve c : {TimeDiffWindowRules::A, TimeDiffWindowRules::B}) {
    // The two rows stand 28 pixels apart, at y = 8 and y = 36.
    const int y = 8 + 28 * c;
    curveLabels_[c] = TimeDiffLabel(this, labels[c], 8, y);
    curveEdits_[c] = TimeDiffEdit(this, curveNames[c], false, 60, y, 40);
    timeEdits_[c] = TimeDiffEdit(this, timeNames[c], true, 110, y, 80);
    TimeDiffLabel(this, "[ s ]", 195, y);
    hintEdits_[c] = TimeDiffEdit(this, hintNames[c], true, 225, y, 118);
    // c is captured by value because the handler outlives the loop. textChanged also fires for
    // setText, so without the showing_ test ShowRules would feed its own writes back into the
    // rules and call itself while the boxes are half written.
    connect(curveEdits_[c], &QLineEdit::textChanged, this, [this, c](const QString& text) {
      if (showing_) return;
      ReadUnits();
      rules_.CurveEditChange(c, FromQString(text));
      ShowRules();
    });
  }
  // In the Symbol font the letter D appears as a Greek delta, so this label and the plain t beside
  // it read as the time difference.
  Font symbol;
  symbol.name = "Symbol";
  auto* delta = TimeDiffLabel(this, FontText(symbol, "D"), 86, 64);
  delta->setFont(ToQFont(symbol));
  TimeDiffLabel(this, "t", 96, 64);
  timeDiffEdit_ = TimeDiffEdit(this, "TimeDiffEdit", true, 110, 64, 80);
  TimeDiffLabel(this, "[ s ]", 195, 64);

  TimeDiffLabel(this, "Current", 8, 92);
  currentEdit_ = TimeDiffEdit(this, "CurrentEdit", false, 60, 92, 80);
  graphCurrEdit_ = TimeDiffEdit(this, "GraphCurrEdit", true, 145, 92, 80);
  unitLabel_ = TimeDiffLabel(this, "[ A ]", 230, 92);
  unitLabel_->setObjectName("CurrentUnitLabel");
  connect(currentEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (showing_) return;
    ReadUnits();
    rules_.CurrentEditChange(FromQString(text));
    ShowRules();
  });

  TimeDiffLabel(this, "Times from:", 8, 120);
  keyBut_ = new QRadioButton("keyboard", this);
  keyBut_->setObjectName("KeyBut");
  keyBut_->setGeometry(80, 120, 80, 21);
  graphBut_ = new QRadioButton("graph", this);
  graphBut_->setObjectName("GraphBut");
  graphBut_->setGeometry(165, 120, 70, 21);
  // clicked, unlike toggled, is not emitted by setChecked, so these two handlers need no showing_
  // test when ShowRules sets the buttons.
  connect(keyBut_, &QRadioButton::clicked, this, [this] {
    rules_.KeyButClick();
    ShowRules();
  });
  connect(graphBut_, &QRadioButton::clicked, this, [this] {
    rules_.GraphButClick();
    ShowRules();
  });

  auto* reset = new QPushButton("Reset", this);
  reset->setObjectName("ClearBut");
  reset->setGeometry(8, 150, 75, 25);
  connect(reset, &QPushButton::clicked, this, [this] {
    rules_.ClearButClick();
    ShowRules();
  });
  auto* close = new QPushButton("Close", this);
  close->setObjectName("CloseBut");
  close->setGeometry(90, 150, 75, 25);
  // Close hides the window without destroying it, so its state stays for the next show, and
  // hideEvent reports the hiding.
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  auto* help = new QToolButton(this);
  help->setObjectName("HelpBut");
  help->setText("Help");
  help->setGeometry(172, 150, 50, 25);
  connect(help, &QToolButton::clicked, this, &TTimeDiffForm::HelpButClick);
  helpMemo_ = new QPlainTextEdit(kTimeDiffHelp, this);
  helpMemo_->setObjectName("HelpMemo");
  helpMemo_->setReadOnly(true);
  helpMemo_->setGeometry(kMemoLeft, 8, kMemoWidth, kFormHeight - 16);
  helpMemo_->hide();
}

// Looks the box up by the object name given in Build, so renaming a box there breaks its callers.
// An unknown name gives nullptr.
QLineEdit* TTimeDiffForm::Edit(const char* name) const { return findChild<QLineEdit*>(name); }

// The unit is read from the diagram's settings at each call, and the rules and the caption are set
// together so that the numbers and their unit agree.
void TTimeDiffForm::ReadUnits() {
  const bool kiloAmperes = diagram_.Settings().resultUnits[kResultUnitCurrent] == 1;
  rules_.SetKiloAmperes(kiloAmperes);
  unitLabel_->setText(kiloAmperes ? "[ kA ]" : "[ A ]");
}

void TTimeDiffForm::ShowRules() {
  using relay_chart_window::SetTextColour;
  const TimeDiffWindowRules::View& v = rules_.Shown();
  showing_ = true;
  // Equal text is not written again: setText moves the cursor to the end and drops the selection,
  // which would disturb a user typing in the middle of a number.
  const auto put = [](QLineEdit* edit, const std::string& text) {
    const QString q = ToQString(text);
    if (edit->text() != q) edit->setText(q);
  };
  for (std::size_t c = 0; c < 2; ++c) {
    put(curveEdits_[c], v.curveText[c]);
    put(timeEdits_[c], v.timeText[c]);
    put(hintEdits_[c], v.hintText[c]);
    SetTextColour(*curveLabels_[c], v.curveColour[c]);
  }
  put(timeDiffEdit_, v.differenceText);
  put(currentEdit_, v.currentText);
  put(graphCurrEdit_, v.graphText);
  // Qt ignores unchecking the checked button of an exclusive pair. On a change to graph the first
  // call therefore does nothing, and checking graphBut_ is what clears keyBut_, so both calls are
  // needed.
  keyBut_->setChecked(v.keyboard);
  graphBut_->setChecked(!v.keyboard);
  // The source in use is white and editable, the other grey.
  currentEdit_->setEnabled(v.keyboard);
  graphCurrEdit_->setEnabled(!v.keyboard);
  showing_ = false;
}

// The form has a fixed size, so the width must be set again with each change of the memo.
void TTimeDiffForm::HelpButClick() {
  const bool show = !helpMemo_->isVisible();
  if (show) ToFirstLine(*helpMemo_);
  helpMemo_->setVisible(show);
  setFixedSize(show ? kMemoLeft + kMemoWidth + 8 : kMemoLeft, kFormHeight);
}

// Mouse moves are dropped while the window is hidden, and the boxes are rewritten just when the
// rules return true.
void TTimeDiffForm::MouseCurrent(float amperes) {
  if (!isVisible()) return;
  ReadUnits();
  if (rules_.MouseCurrent(amperes)) ShowRules();
}

// Unlike MouseCurrent this also runs while the window is hidden, so the rules are up to date at
// the next show.
void TTimeDiffForm::UpdateRelayIndex() {
  ReadUnits();
  rules_.UpdateRelayIndex();
  ShowRules();
}

void TTimeDiffForm::RemoveRelay(const TComp& component) {
  rules_.RemoveRelay(component);
  ShowRules();
}

void TTimeDiffForm::ClearCompPointers() {
  rules_.ClearCompPointers();
  ShowRules();
}

// The callback is optional, and it runs for any way of hiding the window, not just the Close
// button.
void TTimeDiffForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (hidden_) hidden_();
}

// The unit may have been changed in another window meanwhile, so activation reads it again before
// the rules run. The event still goes on to QWidget for its normal handling.
bool TTimeDiffForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    ReadUnits();
    rules_.FormActivate();
    ShowRules();
  }
  return QWidget::event(event);
}

}  // namespace netprot
