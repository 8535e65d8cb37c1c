/*
 * Builds the capacitor calculator's window and keeps its widgets in step with the calculator's
 * state. Each input handler passes the user's change to calculator_ and then calls Refresh, which
 * rewrites all the values shown, so the widgets hold no state of their own that matters. Results
 * are worked out by the Calculate button, and a yellow panel behind it shows that they are stale.
 * Clicks on capacitors in the diagram arrive through an event subscription and can fill the
 * inputs. The help pages share the window and change its size when shown or hidden.
 */
#include "params/qt/capacitor_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/impedances.h"
#include "params/capacitor_help.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/tool_window_flags.h"

namespace netprot {

namespace {

constexpr int kResultBackground = 15790320;  // light grey, as 0x00BBGGRR
// The rows of both grids: Arial 8 with its line's room, so that all rows fit in 320 pixels.
constexpr int kCapRowHeight = 14;

// The lowest byte is red and the third is blue, the reverse of QColor's usual hex notation. For
// 15790320 all three bytes are 240, a neutral grey.
QColor ColourOf(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

}  // namespace

// Subscribes to the events, builds the inputs above and the results below, then adds the help and
// fills everything in. The handlers reach the widgets through members, so they must not run before
// those are created.
TCapForm::TCapForm(TCompSet& diagram, QWidget* mainWindow) : QWidget(mainWindow, kToolWindowFlags), diagram_(diagram) {
  // A capacitor's click (announced by its type procedure) is copied while "Copy" is down.
  clicked_ = diagram_.Events().componentClicked.Subscribe([this](TComp& c) {
    // Only the component's kind is tested here; every capacitor click is passed on, whatever the
    // state of the copy button.
    if (c.GetName() == kCapacitor) calculator_.CopyFrom(c, diagram_.Calculation().frequency);
  });
  copied_ = calculator_.copied.Subscribe([this] {
    // Releasing the button emits toggled, whose handler tells the calculator that copying is off
    // and hides the hint label. Refresh then shows the copied inputs.
    copyBut_->setChecked(false);
    Refresh();
  });
  setObjectName("TCapForm");
  setWindowTitle("Shunt Capacitor Calculator");
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  // Exit hides the window and does not destroy it, so the inputs and results are still there when
  // it is shown again.
  connect(menu->addMenu("&File")->addAction("E&xit"), &QAction::triggered, this, &QWidget::hide);
  connect(menu->addAction("&Help"), &QAction::triggered, this, [this] { ShowHelp(true); });
  layout->setMenuBar(menu);

  // 480 x 320 with every row shown: the inputs with the voltage, frequency and connection
  // beside them above; the results with "Calculate" and "copy" beside them below.
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  auto* top = new QHBoxLayout();
  top->setSpacing(6);
  values_ = MakeGrid(this, "ValueGrid", kCapInputRows, 2);
  values_->verticalHeader()->setDefaultSectionSize(kCapRowHeight);
  values_->setColumnWidth(0, 180);
  values_->setColumnWidth(1, 80);
  EditByKey(*values_, [this](int row, int col, const QString& text) {
    // Column 0 holds the labels, so only text for column 1 reaches the calculator.
    if (col != 1) return false;
    calculator_.EditInput(row, FromQString(text));
    Refresh();
    return true;
  });
  top->addWidget(values_, 0, Qt::AlignTop);

  auto* side = new QVBoxLayout();
  side->setSpacing(2);
  side->addWidget(new QLabel("line-line voltage   V", this));
  voltage_ = NamedEdit(this, "VoltEdit");
  connect(voltage_, &QLineEdit::textEdited, this, [this](const QString& text) {
    calculator_.EditVoltage(FromQString(text));
    Refresh();
  });
  side->addWidget(voltage_);
  auto* frequencyRow = new QHBoxLayout();
  // A button group is exclusive by default, so checking one frequency releases the other. The same
  // holds for the connection buttons below.
  auto* frequencies = new QButtonGroup(this);
  hz50_ = BarButton(this, "F50But", "50 Hz", "", true);
  hz60_ = BarButton(this, "f60But", "60 Hz", "", true);
  for (QToolButton* b : {hz50_, hz60_}) {
    frequencies->addButton(b);
    frequencyRow->addWidget(b);
    // Uses clicked and not toggled: setChecked in Refresh emits only toggled, so updating the
    // buttons cannot call back into the calculator.
    connect(b, &QToolButton::clicked, this, [this, b] {
      calculator_.ChooseFrequency(b == hz60_);
      Refresh();
    });
  }
  frequencyRow->addStretch();
  side->addLayout(frequencyRow);
  auto* connections = new QButtonGroup(this);
  struct Choice {
    const char* name;
    const char* caption;
    const char* hint;
    CapConnection connection;
  };
  // The order must follow the numeric values of CapConnection, because Refresh uses the current
  // connection as an index into the buttons created from this table. The number of entries must
  // also match the size of connections_.
  const Choice choices[] = {{"WyeBut", "Y", "wye", CapConnection::Wye},
                            {"DeltaBut", "D", "delta", CapConnection::Delta},
                            {"Wye2But", "YY", "double wye, neutrals connected", CapConnection::DoubleWye},
                            {"Wye2gBut", "YYg", "double wye, grounded", CapConnection::DoubleWyeGrounded}};
  auto* connectionRow = new QHBoxLayout();
  for (std::size_t i = 0; i < connections_.size(); ++i) {
    const Choice& c = choices[i];
    connections_[i] = BarButton(this, c.name, c.caption, c.hint, true);
    connections->addButton(connections_[i]);
    connectionRow->addWidget(connections_[i]);
    // Copied out because the handler outlives the constructor, while c refers to an entry of a
    // local array.
    const CapConnection connection = c.connection;
    connect(connections_[i], &QToolButton::clicked, this, [this, connection] {
      calculator_.ChooseConnection(connection);
      Refresh();
    });
  }
  connectionRow->addStretch();
  side->addLayout(connectionRow);
  side->addStretch();
  top->addLayout(side, 1);
  layout->addLayout(top);

  auto* bottom = new QHBoxLayout();
  bottom->setSpacing(6);
  results_ = MakeGrid(this, "ResultGrid", kCapResultRows, 2);
  results_->verticalHeader()->setDefaultSectionSize(kCapRowHeight);
  results_->setColumnWidth(0, 220);
  results_->setColumnWidth(1, 120);
  results_->setStyleSheet(QStringLiteral("QTableWidget { background: %1; }").arg(ColourOf(kResultBackground).name()));
  // Fitted once, as the number of result rows is fixed; the input grid is fitted in Refresh
  // because its row count can change.
  FitGrid(*results_);
  bottom->addWidget(results_, 0, Qt::AlignTop);
  auto* actions = new QVBoxLayout();
  actions->setSpacing(4);
  calcPanel_ = new QWidget(this);
  calcPanel_->setObjectName("CalcPanel");
  // Without this the panel would not paint its own palette background, and the yellow set by
  // Refresh would not show.
  calcPanel_->setAutoFillBackground(true);
  auto* calcLayout = new QHBoxLayout(calcPanel_);
  calcLayout->setContentsMargins(3, 3, 3, 3);
  QPushButton* calculate = Button(calcPanel_, "CalculateBut", "Calculate");
  connect(calculate, &QPushButton::clicked, this, [this] {
    calculator_.Calculate();
    Refresh();
  });
  calcLayout->addWidget(calculate);
  actions->addWidget(calcPanel_);
  copyBut_ = BarButton(this, "CapCopyBut", "copy", "Copy capacitor parameters from the diagram", true);
  actions->addWidget(copyBut_, 0, Qt::AlignLeft);
  copyLabel_ = NamedLabel(this, "CopyLabel", "Click a capacitor in the diagram to copy parameters");
  copyLabel_->setWordWrap(true);
  // Here toggled is the right signal: it fires both when the user presses the button and when the
  // copied handler releases it, so the calculator and label follow in either case.
  connect(copyBut_, &QToolButton::toggled, this, [this](bool down) {
    calculator_.SetCopyDown(down);
    copyLabel_->setVisible(down);
  });
  actions->addWidget(copyLabel_);
  actions->addStretch();
  bottom->addLayout(actions, 1);
  layout->addLayout(bottom);
  // Must come before ShowHelp is called below, which uses the tab widget created here.
  BuildHelp(*layout);
  // The room left without the help stays below the results.
  layout->addStretch();
  Refresh();
  // The button starts released and has not emitted toggled yet, so the label has to be hidden by
  // hand.
  copyLabel_->hide();
  // Comes last because it sizes the window from the minimum of the finished, filled layout.
  ShowHelp(false);
}

// Makes one read-only tab for each help page and joins the page's lines into a single text.
void TCapForm::BuildHelp(QVBoxLayout& layout) {
  help_ = new QTabWidget(this);
  help_->setObjectName("HelpPageControl");
  for (const CapacitorHelpPage& page : CapacitorHelpPages()) {
    auto* sheet = new QWidget(help_);
    auto* sheetLayout = new QVBoxLayout(sheet);
    auto* text = new QPlainTextEdit(sheet);
    text->setReadOnly(true);
    // No wrapping, together with the fixed-width font, keeps text that is aligned in columns lined
    // up.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFont("Courier New", 8));
    QStringList lines;
    for (std::string_view line : page.lines) lines << ToQString(line);
    text->setPlainText(lines.join('\n'));
    sheetLayout->addWidget(text);
    // The count is 0 only until the first tab has been added, so just the first page gets a Close
    // button.
    if (help_->count() == 0) {
      QPushButton* close = Button(sheet, "CloseHelpBut", "Close");
      connect(close, &QPushButton::clicked, this, [this] { ShowHelp(false); });
      sheetLayout->addWidget(close, 0, Qt::AlignLeft);
    }
    help_->addTab(sheet, ToQString(page.caption));
  }
  layout.addWidget(help_, 1);
}

// Tells the calculator first, then changes the tabs' visibility, and only then measures and
// resizes, so that the size belongs to the new state.
void TCapForm::ShowHelp(bool shown) {
  calculator_.ShowHelp(shown);
  help_->setVisible(shown);
  // The layout's minimum must drop the hidden pages before the window can shrink.
  layout()->activate();
  // Never less than the controls need: every result row shows.
  const Size size = calculator_.WindowSize();
  const QSize least = minimumSizeHint();
  // Takes the larger value in each direction: a wanted 480 x 320 with a minimum of 500 x 300 gives
  // 500 x 320.
  resize(std::max(size.width, least.width()), std::max(size.height, least.height()));
}

TCapForm::~TCapForm() = default;

// Reporting from the events covers every way the window is shown or hidden, the Exit menu entry
// and calls from outside alike.
void TCapForm::showEvent(QShowEvent* event) {
  calculator_.SetShown(true);
  QWidget::showEvent(event);
}

void TCapForm::hideEvent(QHideEvent* event) {
  calculator_.SetShown(false);
  QWidget::hideEvent(event);
}

// Copies the calculator's whole state into the widgets, whichever part has changed, so a handler
// need not know what its change affects.
void TCapForm::Refresh() {
  refreshing_ = true;
  // Set before the cells are filled, because the number of input rows depends on the calculator's
  // present state.
  values_->setRowCount(calculator_.InputRows());
  for (int row = 0; row < calculator_.InputRows(); ++row) {
    PutCell(*values_, row, 0, CapacitorCalculator::InputLabel(row), false);
    PutCell(*values_, row, 1, calculator_.Input(row), true);
  }
  FitGrid(*values_);
  SetYellow(*values_, calculator_.InputsYellow());
  PutEditText(*voltage_, calculator_.Voltage());
  SetEditYellow(*voltage_, calculator_.VoltageYellow());
  hz50_->setChecked(!calculator_.Hz60());
  hz60_->setChecked(calculator_.Hz60());
  hz50_->setEnabled(calculator_.FrequencyEnabled());
  hz60_->setEnabled(calculator_.FrequencyEnabled());
  // The enum value is the index here; checking this button releases the previous one through the
  // exclusive group.
  connections_[static_cast<std::size_t>(calculator_.Connection())]->setChecked(true);
  QPalette palette = calcPanel_->palette();
  // When the results are no longer stale, the form's own window colour replaces the yellow, so the
  // panel blends in again.
  palette.setColor(QPalette::Window, calculator_.Stale() ? QColor(Qt::yellow) : this->palette().window().color());
  calcPanel_->setPalette(palette);
  for (int row = 0; row < kCapResultRows; ++row) {
    PutCell(*results_, row, 0, CapacitorCalculator::ResultLabel(row), false);
    PutCell(*results_, row, 1, calculator_.Result(row), false);
  }
  refreshing_ = false;
}

}  // namespace netprot
