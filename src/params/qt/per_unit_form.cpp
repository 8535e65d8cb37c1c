/*
 * Builds a small tool window with four number boxes, read-only fields for ohms and a result, and
 * buttons, and wires them to a PerUnitCalculator that holds the texts and does the arithmetic. An
 * edit or click goes to the calculator first; Refresh then copies its texts back into the widgets.
 * One diagram event loads the calculator and shows the window, another hides it. Showing and
 * hiding keep a flag in the diagram's editing state, and hiding tells the calculator whether its
 * values were taken back.
 */
#include "params/qt/per_unit_form.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "params/qt/grid_widgets.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/tool_window_flags.h"

namespace netprot {

namespace {

QLineEdit* RightEdit(QWidget* parent, const char* name, bool readOnly) {
  QLineEdit* edit = NamedEdit(parent, name);
  edit->setAlignment(Qt::AlignRight);
  edit->setReadOnly(readOnly);
  return edit;
}

// A number box: the keyboard that comes without a click (the first box as the window shows,
// Tab) chooses its whole text, so that the number typed takes its place.
class NumberBox final : public QLineEdit {
 public:
  NumberBox(QWidget* parent, const char* name) : QLineEdit(parent) {
    setObjectName(QString::fromLatin1(name));
    setAlignment(Qt::AlignRight);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    // A mouse click keeps the caret where it lands, and the return from a popup such as the
    // context menu keeps the user's selection. Selecting everything then would make the next key
    // replace the whole number.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) selectAll();
  }
};

QLabel* BoldLabel(QWidget* parent, const char* text) {
  auto* label = new QLabel(text, parent);
  QFont font("Arial");
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

TPuForm::TPuForm(TCompSet& diagram, QWidget* mainWindow) : QWidget(mainWindow, kToolWindowFlags), diagram_(diagram) {
  setObjectName("TPuForm");
  setWindowTitle("Per Unit calculator");
  auto* layout = new QGridLayout(this);
  struct Box {
    PuBox box;
    const char* name;
    const char* label;
  };
  // A box's enum value is both its layout row and its index in inputs_. Refresh dereferences every
  // index below kPuBoxes, so a new box needs an entry here, and rows 4 to 7 are already taken by
  // the fields and buttons below.
  const Box boxes[] = {{PuBox::Voltage, "VoltEdit", "Base Volt  (kV)"},
                       {PuBox::Power, "PowEdit", "Base   MVA"},
                       {PuBox::Z1Percent, "ZpuEdit", "Z1  in %"},
                       {PuBox::Z2Percent, "Z2puEdit", "Z2  in %"}};
  for (const Box& b : boxes) {
    const int row = static_cast<int>(b.box);
    QLineEdit* edit = new NumberBox(this, b.name);
    inputs_[static_cast<std::size_t>(row)] = edit;
    layout->addWidget(BoldLabel(this, b.label), row, 0);
    layout->addWidget(edit, row, 1);
    // The slots outlive this loop, so they capture the enum by value and not the loop's reference.
    const PuBox box = b.box;
    // Typing, a replaced selection and a paste all come here with the box's whole text.
    connect(edit, &QLineEdit::textEdited, this, [this, box, edit](const QString& text) {
      if (!calculator_.Edit(box, FromQString(text))) {
        // The calculator refused the text, so its last accepted one goes back in. The caret is
        // read first because setText moves it to the end: a key refused after "12" leaves it at 3,
        // and it returns to 2. setText does not emit textEdited, so this slot is not entered
        // again.
        const int cursor = std::max(0, edit->cursorPosition() - 1);
        edit->setText(ToQString(calculator_.Text(box)));
        edit->setCursorPosition(cursor);
      }
      Refresh();
    });
    if (box == PuBox::Voltage || box == PuBox::Power) {
      QPushButton* previous = Button(this, box == PuBox::Voltage ? "PrevVoltBut" : "PrevPowBut", "Previous");
      previous->setToolTip(box == PuBox::Voltage ? "Get the previous base voltage" : "Get previous base power");
      connect(previous, &QPushButton::clicked, this, [this, box] {
        calculator_.Previous(box);
        Refresh();
      });
      layout->addWidget(previous, row, 2);
    }
  }
  ohms1_ = RightEdit(this, "ZohmEdit", true);
  ohms2_ = RightEdit(this, "Z2ohmEdit", true);
  layout->addWidget(BoldLabel(this, "is equal to"), 4, 0);
  layout->addWidget(ohms1_, 4, 1);
  layout->addWidget(BoldLabel(this, "Ohms"), 4, 2);
  layout->addWidget(BoldLabel(this, "is equal to"), 5, 0);
  layout->addWidget(ohms2_, 5, 1);
  layout->addWidget(BoldLabel(this, "Ohms"), 5, 2);
  struct Combination {
    const char* name;
    const char* caption;
    const char* hint;
    PuCombination combination;
  };
  const Combination combinations[] = {
      {"PlusBut", "+", "Z1 + Z2 (ohms)", PuCombination::Sum},
      {"MinusBut", "-", "Z1 - Z2 (ohms)", PuCombination::Difference},
      {"SqrtPbut", "\u221A(+)", "sqrt ( Z1 * Z1 + Z2 * Z2 )", PuCombination::RootOfSum},
      {"SqrtMbut", "\u221A(-)", "sqrt ( Z1*Z1 - Z2 * Z2 )", PuCombination::RootOfDifference}};
  int col = 0;
  for (const Combination& c : combinations) {
    QPushButton* button = Button(this, c.name, "");
    button->setText(QString::fromUtf8(c.caption));
    button->setToolTip(c.hint);
    const PuCombination combination = c.combination;
    connect(button, &QPushButton::clicked, this, [this, combination] {
      calculator_.Combine(combination);
      Refresh();
    });
    layout->addWidget(button, 6, col++);
  }
  result_ = RightEdit(this, "ResEdit", true);
  layout->addWidget(result_, 7, 0, 1, 3);
  // The values are loaded before the window shows, so it never appears with the last component's.
  // If it is already up, the request reloads it in place and raises it.
  requested_ = diagram.Events().perUnitCalculatorRequested.Subscribe([this](const PerUnitCalcInput& input) {
    calculator_.Open(input);
    Refresh();
    show();
    raise();
  });
  dismissed_ = diagram.Events().perUnitCalculatorDismissed.Subscribe([this] { hide(); });
  Refresh();
}

void TPuForm::showEvent(QShowEvent* event) {
  diagram_.Editing().perUnitCalculatorShown = true;
  QWidget::showEvent(event);
}

void TPuForm::hideEvent(QHideEvent* event) {
  diagram_.Editing().perUnitCalculatorShown = false;
  // Reads the mark and clears it in one step, so that it counts for one hide. SetTakenBack(true)
  // therefore has to come before the window is hidden; a hide without it, as after Esc, passes
  // false.
  calculator_.Hide(std::exchange(takenBack_, false));
  QWidget::hideEvent(event);
}

void TPuForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TPuForm::Refresh() {
  for (int box = 0; box < kPuBoxes; ++box)
    PutEditText(*inputs_[static_cast<std::size_t>(box)], calculator_.Text(static_cast<PuBox>(box)));
  ohms1_->setText(ToQString(calculator_.Ohms1()));
  ohms2_->setText(ToQString(calculator_.Ohms2()));
  result_->setText(ToQString(calculator_.Result()));
}

}  // namespace netprot
