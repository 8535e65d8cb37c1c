/*
 * Shows a load's three scenario sets in two grids, one of parameters and one of input-mode
 * quantities, with copy, mode, unit and OK/cancel buttons. The values and rules belong to a
 * ScenarioWindow owned by the parameter form: edits and clicks are passed to it, and Changed
 * redraws everything from it through Refresh. The choice between physical and per-unit display is
 * kept here and only decides which columns are visible. The form registers itself as the rules'
 * view, and must not touch them once the parameter form is gone.
 */
#include "params/qt/scenario_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "params/param_window.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "params/qt/param_form.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

// Also the indent of the scenario labels and copy buttons, so that they start where the first
// value column does.
constexpr int kNameWidth = 72;
// The layout's 64 pixels, widened so that the heading "units: VA, V" shows whole.
constexpr int kValueWidth = 68;
// The label and copy button arrays have three slots and are indexed up to this count, so a larger
// one needs larger arrays and more names.
constexpr int kSets = ScenarioWindow::kSets;
constexpr int kHelpMargin = 10;
// The modes of the window, in the order of its buttons: all but "S, cos".
constexpr std::array<LoadInputMode, 7> kModes = {LoadInputMode::PQ,   LoadInputMode::Pcos, LoadInputMode::Icos,
                                                 LoadInputMode::Qcos, LoadInputMode::IP,   LoadInputMode::SP,
                                                 LoadInputMode::SQ};
// Goes by index with kModes: button m is named here and chooses kModes[m], so both lists have to
// change together.
constexpr std::array<const char*, 7> kModeButtons = {"PQBut", "PcosfBut", "IcosfBut", "QcosfBut",
                                                     "IPBut", "SPBut",    "SQBut"};

constexpr const char* kHelp =
    "( X )\n"
    "Each load has three scenarios A, B and C besides its normal parameters.\n"
    "The scenario all loads use is chosen in the window 'Load scenario and multiplier'.\n"
    "Edit the values in units or per unit, or as two quantities of an input mode.\n"
    "'copy param' copies the load's parameters into the scenario.\n"
    "OK stores the three scenarios into the load.";

}  // namespace

TScenarioForm::TScenarioForm(TGridForm& parameterForm, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      owner_(&parameterForm),
      window_(parameterForm.Rules().Scenarios()) {
  setObjectName("TScenarioForm");
  window_.SetView(this);
  // The help note stands right of the grids: shown, it widens the window to its right edge
  // and 10 pixels more.
  auto* outer = new QHBoxLayout(this);
  // The window follows the layout's size hint, so it grows and shrinks with its contents, and the
  // user cannot resize it.
  outer->setSizeConstraint(QLayout::SetFixedSize);
  QMargins margins = outer->contentsMargins();
  margins.setRight(kHelpMargin);
  outer->setContentsMargins(margins);
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  outer->addLayout(layout);

  auto* labels = new QHBoxLayout;
  // Without spacing, label s starts at 72 + 68 * s, that is at 72, 140 and 208, over the value
  // columns of the grids below. The per-unit columns take the same places when they are shown, so
  // the labels fit both views.
  labels->setSpacing(0);
  labels->addSpacing(kNameWidth);
  for (int s = 0; s < kSets; ++s) {
    scenarioLabels_[static_cast<std::size_t>(s)] = NamedLabel(this,
                                                              s == 0   ? "ScenALabel"
                                                              : s == 1 ? "ScenBLabel"
                                                                       : "ScenCLabel",
                                                              QStringLiteral("Scenario %1").arg(QChar('A' + s)));
    // Each over its own column.
    scenarioLabels_[static_cast<std::size_t>(s)]->setFixedWidth(kValueWidth);
    labels->addWidget(scenarioLabels_[static_cast<std::size_t>(s)]);
  }
  labels->addStretch();
  layout->addLayout(labels);

  params_ = MakeGrid(this, "ParamGrid", ScenarioWindow::kParamRows, ScenarioWindow::kCols);
  // The grid reports row before column, while the rules take column before row. The column is
  // passed on unshifted, so one above kSets tells the rules that a per-unit cell was edited.
  EditByKey(*params_, [this](int row, int col, const QString& text) {
    window_.EditParam(col, row, FromQString(text));
    return true;
  });
  ClearCellWhenLeft(*params_);
  layout->addWidget(params_);

  auto* copyRow = new QHBoxLayout;
  copyRow->addSpacing(kNameWidth);
  static constexpr const char* kCopyNames[] = {"ScenAButton", "ScenBButton", "ScenCButton"};
  for (int s = 0; s < kSets; ++s) {
    QPushButton* copy = Button(this, kCopyNames[s], "copy param");
    copy->setToolTip("copy here load parameters");
    copyButtons_[static_cast<std::size_t>(s)] = copy;
    copyRow->addWidget(copy);
    // The rules count the sets from 1, the arrays here from 0: the button under scenario B has s =
    // 1 and copies into set 2.
    connect(copy, &QPushButton::clicked, this, [this, s] { window_.CopyParameters(s + 1); });
  }
  copyRow->addStretch();
  layout->addLayout(copyRow);

  auto* modeBox = new QGroupBox(this);
  modeBox->setObjectName("SPQPanel");
  auto* modeLayout = new QGridLayout(modeBox);
  for (std::size_t m = 0; m < kModes.size(); ++m) {
    const LoadModeTexts& texts = TextsOf(kModes[m]);
    auto* button = new QRadioButton(ToQString(texts.button), modeBox);
    button->setObjectName(kModeButtons[m]);
    button->setToolTip(ToQString(texts.hint));
    modeLayout->addWidget(button, static_cast<int>(m) / 4, static_cast<int>(m) % 4);
    modeButtons_[m] = button;
    // clicked comes from the user and not from setChecked, so Refresh can set the buttons without
    // choosing a mode again.
    connect(button, &QRadioButton::clicked, this, [this, m] { window_.ChooseMode(kModes[m]); });
  }
  layout->addWidget(modeBox);

  layout->addWidget(NamedLabel(this, "LoadGridLabel", "Power in other ways"));
  modes_ = MakeGrid(this, "LoadGrid", 2, ScenarioWindow::kCols);
  EditByKey(*modes_, [this](int row, int col, const QString& text) {
    window_.EditMode(col, row, FromQString(text));
    return true;
  });
  ClearCellWhenLeft(*modes_);
  layout->addWidget(modes_);

  auto* buttons = new QHBoxLayout;
  avoBut_ = BarButton(this, "AVOBut", "AnW", "display physical units", true);
  puBut_ = BarButton(this, "PUBut", "PU", "display per-unit values", true);
  QPushButton* ok = Button(this, "OKBut", "OK");
  QPushButton* cancel = Button(this, "CancelBut", "cancel");
  auto* helpBut = BarButton(this, "HelpBut", "help", "", true);
  for (QWidget* w : std::initializer_list<QWidget*>{avoBut_, puBut_, ok, cancel, helpBut}) buttons->addWidget(w);
  layout->addLayout(buttons);
  help_ = new QPlainTextEdit(QString::fromLatin1(kHelp), this);
  help_->setObjectName("HelpMemo");
  help_->setReadOnly(true);
  help_->hide();
  outer->addWidget(help_, 0, Qt::AlignTop);

  // The unit is a matter of display alone: the rules are not told, and both kinds of columns are
  // filled at each refresh.
  connect(avoBut_, &QToolButton::clicked, this, [this] {
    perUnit_ = false;
    Refresh();
  });
  connect(puBut_, &QToolButton::clicked, this, [this] {
    perUnit_ = true;
    Refresh();
  });
  connect(ok, &QPushButton::clicked, this, [this] { window_.Ok(); });
  connect(cancel, &QPushButton::clicked, this, [this] { window_.Cancel(); });
  connect(helpBut, &QToolButton::clicked, this, [this](bool down) { help_->setVisible(down); });
  hide();
  Refresh();
}

TScenarioForm::~TScenarioForm() {
  // owner_ turns null when the parameter form is destroyed, and window_ then refers to an object
  // that no longer exists. While the form lives, the rules must drop their pointer to this view
  // before it goes.
  if (owner_) window_.SetView(nullptr);
}

void TScenarioForm::SetShown(bool shown) {
  if (!shown) {
    hide();
    return;
  }
  show();
  raise();
}

void TScenarioForm::Changed() { Refresh(); }

void TScenarioForm::closeEvent(QCloseEvent* event) {
  // A close that comes after the rules already count the window as closed must not cancel a second
  // time.
  if (owner_ && window_.Visible()) window_.Cancel();
  QWidget::closeEvent(event);
}

void TScenarioForm::ShowColumns() {
  for (QTableWidget* grid : {params_, modes_}) {
    grid->setColumnWidth(0, kNameWidth);
    for (int c = 1; c < ScenarioWindow::kCols; ++c) {
      grid->setColumnWidth(c, kValueWidth);
      // Columns 1 to kSets hold physical units, those above per unit. With three sets and perUnit_
      // false, column 2 gives false != false and shows, column 5 gives true != false and is
      // hidden; perUnit_ true swaps the two groups. Column 0, the names, stays in both views.
      grid->setColumnHidden(c, (c > kSets) != perUnit_);
    }
  }
}

void TScenarioForm::Refresh() {
  setWindowTitle(ToQString(window_.Caption()));
  ShowColumns();
  const TextGrid& params = window_.ParamCells();
  for (int row = 0; row < ScenarioWindow::kParamRows; ++row)
    for (int col = 0; col < ScenarioWindow::kCols; ++col)
      PutCell(*params_, row, col, params.Cell(col, row), row > 0 && col > 0);
  const TextGrid& modes = window_.ModeCells();
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < ScenarioWindow::kCols; ++col) PutCell(*modes_, row, col, modes.Cell(col, row), col > 0);
  FitGrid(*params_);
  FitGrid(*modes_);
  SetYellow(*params_, window_.ParamYellow());
  SetYellow(*modes_, window_.ModeYellow());
  // The radio buttons exclude each other: checking the current mode's button releases the old one,
  // and unchecking the one still chosen has no effect, so the order of the loop does not matter.
  for (std::size_t m = 0; m < kModes.size(); ++m) modeButtons_[m]->setChecked(window_.Mode() == kModes[m]);
  // Counted from 1 like the sets, so a value outside 1 to kSets leaves all three labels plain.
  const int active = window_.ActiveSet();
  for (int s = 0; s < kSets; ++s) {
    QFont font = scenarioLabels_[static_cast<std::size_t>(s)]->font();
    font.setBold(active == s + 1);
    scenarioLabels_[static_cast<std::size_t>(s)]->setFont(font);
    copyButtons_[static_cast<std::size_t>(s)]->setEnabled(window_.CopyEnabled());
  }
  // A click toggles a checkable button by itself. Setting both from perUnit_ keeps one down and
  // the other up, also when the one already down is clicked again.
  avoBut_->setChecked(!perUnit_);
  puBut_->setChecked(perUnit_);
}

}  // namespace netprot
