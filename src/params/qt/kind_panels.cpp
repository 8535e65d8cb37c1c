/*
 * Builds the extra widgets for loads, capacitors and machines that go with the parameter grid, and
 * keeps them in step with a ParameterWindow. Each class holds a reference to that window, which
 * must outlive it. Input goes one way: a click or a typed text calls a method of the window.
 * Output goes the other way: Refresh reads the window's state and writes it to the widgets. No
 * constructor or handler here calls Refresh, so the owner has to do it after building and after a
 * change.
 */
#include "params/qt/kind_panels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "params/param_window.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kNameWidth = 72;
constexpr int kValueWidth = 80;
// In the order of the load modes.
constexpr std::array<const char*, kLoadInputModes> kModeButtons = {"PQBut",    "PcosfBut", "IcosfBut", "QcosfBut",
                                                                   "ScosfBut", "IPBut",    "SPBut",    "SQBut"};
// Indexed together with leading_, so the names must stay in phase order and match its size.
constexpr std::array<const char*, 3> kLeadBoxes = {"LeadBoxA", "LeadBoxB", "LeadBoxC"};

}  // namespace

LoadControls::LoadControls(ParameterWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  setObjectName("LoadPanel");
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(NamedLabel(this, "LoadLabel", "Power in other ways"), 0, 0, 1, 2);
  auto* modes = new QGroupBox(this);
  modes->setObjectName("SPQPanel");
  auto* modeLayout = new QGridLayout(modes);
  // The loop index is the LoadInputMode value, the index into kModeButtons and modes_, and the
  // place in the layout, two buttons to a row: mode 5 lands in row 2, column 1. Reordering the
  // modes means reordering kModeButtons too.
  for (int m = 0; m < kLoadInputModes; ++m) {
    const LoadModeTexts& texts = TextsOf(static_cast<LoadInputMode>(m));
    auto* button = new QRadioButton(ToQString(texts.button), modes);
    button->setObjectName(kModeButtons[static_cast<std::size_t>(m)]);
    button->setToolTip(ToQString(texts.hint));
    modeLayout->addWidget(button, m / 2, m % 2);
    modes_[static_cast<std::size_t>(m)] = button;
    // clicked comes from the user and not from setChecked, so the setChecked calls in Refresh do
    // not choose a mode again.
    connect(button, &QRadioButton::clicked, this, [this, m] { window_.ChooseLoadMode(static_cast<LoadInputMode>(m)); });
  }
  layout->addWidget(modes, 1, 0, 1, 2);

  grid_ = MakeGrid(this, "LoadGrid", 2, kParamGridCols);
  grid_->setColumnWidth(kNameCol, kNameWidth);
  grid_->setColumnWidth(kPhysicalCol, kValueWidth);
  grid_->setColumnWidth(kPerUnitCol, kValueWidth);
  // EditLoadMode takes the column before the row, the reverse of the callback's order. The answer
  // is true whatever was typed, so the editor keeps the text and a bad entry shows through the
  // yellow marking in Refresh.
  EditByKey(*grid_, [this](int row, int col, const QString& text) {
    window_.EditLoadMode(col, row, FromQString(text));
    return true;
  });
  layout->addWidget(grid_, 2, 0);

  auto* leadPanels = new QWidget(this);
  auto* leadLayout = new QVBoxLayout(leadPanels);
  leadLayout->setContentsMargins(0, 0, 0, 0);
  for (std::size_t k = 0; k < leading_.size(); ++k) {
    // Each box gets a panel of its own, named LeadPanelA to LeadPanelC as k runs from 0 to 2.
    // Refresh hides the box through this parent, so the box must stay a direct child of it.
    auto* panel = new QWidget(leadPanels);
    panel->setObjectName(QStringLiteral("LeadPanel%1").arg(QChar('A' + static_cast<int>(k))));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    leading_[k] = new QCheckBox("-X", panel);
    leading_[k]->setObjectName(kLeadBoxes[k]);
    leading_[k]->setToolTip("checked = leading power factor = negative X");
    panelLayout->addWidget(leading_[k]);
    leadLayout->addWidget(panel);
    connect(leading_[k], &QCheckBox::clicked, this,
            [this, k](bool checked) { window_.ClickLeadingBox(static_cast<int>(k), checked); });
  }
  leadLayout->addStretch();
  layout->addWidget(leadPanels, 2, 1);

  auto* scenarioRow = new QHBoxLayout;
  scenarios_ = Button(this, "ScenBut", "Scenarios");
  scenarioLabel_ = NamedLabel(this, "ScenarioLabel");
  scenarioLabel_->setToolTip("Scenario in use, N = none");
  scenarioRow->addWidget(scenarios_);
  scenarioRow->addWidget(scenarioLabel_);
  scenarioRow->addStretch();
  layout->addLayout(scenarioRow, 3, 0, 1, 2);
  connect(scenarios_, &QPushButton::clicked, this, [this] { window_.OpenScenarios(); });

  // The nominal impedance has its own container so that Refresh can show or hide the heading and
  // both values with one call.
  nominal_ = new QWidget(this);
  auto* nominalLayout = new QVBoxLayout(nominal_);
  nominalLayout->setContentsMargins(0, 0, 0, 0);
  nominalLayout->addWidget(NamedLabel(nominal_, "NominLabel", "Nominal impedance :"));
  r_ = NamedLabel(nominal_, "LoadRLabel");
  r_->setToolTip("nominal resistance of load");
  x_ = NamedLabel(nominal_, "LoadXLabel");
  x_->setToolTip("nominal reactance of load");
  nominalLayout->addWidget(r_);
  nominalLayout->addWidget(x_);
  layout->addWidget(nominal_, 4, 0, 1, 2);
}

void LoadControls::Refresh() {
  const LoadPanel& panel = window_.Loads();
  const bool unsymmetrical = panel.Unsymmetrical();
  for (int m = 0; m < kLoadInputModes; ++m) {
    QRadioButton* button = modes_[static_cast<std::size_t>(m)];
    button->setVisible(panel.ModeAvailable(static_cast<LoadInputMode>(m)));
    // The buttons share a parent and are therefore exclusive: Qt ignores setChecked(false) on the
    // one that is checked, and it goes off when the loop checks the button of the current mode.
    button->setChecked(static_cast<int>(panel.Mode()) == m);
  }
  const TextGrid& modes = panel.ModeGrid();
  if (grid_->rowCount() != modes.RowCount()) grid_->setRowCount(modes.RowCount());
  for (int row = 0; row < modes.RowCount(); ++row) {
    // TextGrid::Cell takes column then row, while PutCell takes row then column. The last argument
    // makes the cell editable: names are fixed, both value columns accept typing.
    PutCell(*grid_, row, kNameCol, modes.Cell(kNameCol, row), false);
    PutCell(*grid_, row, kPhysicalCol, modes.Cell(kPhysicalCol, row), true);
    PutCell(*grid_, row, kPerUnitCol, modes.Cell(kPerUnitCol, row), true);
  }
  // Hiding a column leaves the column numbers alone, so the edit callback still gets the right one
  // when just one of the two units is shown.
  grid_->setColumnHidden(kPhysicalCol, !window_.PhysicalShown());
  grid_->setColumnHidden(kPerUnitCol, !window_.PerUnitShown());
  FitGrid(*grid_);
  SetYellow(*grid_, panel.Yellow());
  for (std::size_t k = 0; k < leading_.size(); ++k) {
    leading_[k]->parentWidget()->setVisible(unsymmetrical);
    leading_[k]->setChecked(panel.Leading(static_cast<int>(k)));
    leading_[k]->setEnabled(panel.LeadBoxesEnabled());
  }
  // The scenario controls and the nominal impedance belong to the balanced load, the leading boxes
  // above to the unsymmetrical one, so the two groups are never shown together.
  scenarios_->setVisible(!unsymmetrical);
  scenarioLabel_->setVisible(!unsymmetrical);
  scenarioLabel_->setText(ToQString(window_.ScenarioLetter()));
  nominal_->setVisible(!unsymmetrical);
  r_->setText(ToQString(panel.NominalRText()));
  x_->setText(ToQString(panel.NominalXText()));
}

CapacitorLabels::CapacitorLabels(ParameterWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  equivalent_ = NamedLabel(this, "CeqLabel");
  equivalent_->setToolTip("equivalent capacitance");
  count_ = NamedLabel(this, "NtotLabel");
  count_->setToolTip("Total number of capacitors");
  layout->addWidget(equivalent_);
  layout->addWidget(count_);
}

void CapacitorLabels::Refresh() {
  equivalent_->setText(ToQString(window_.Capacitor().EquivalentText()));
  count_->setText(ToQString(window_.Capacitor().CountText()));
}

MachineBaseGrid::MachineBaseGrid(ParameterWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  grid_ = MakeGrid(this, "GenPUGrid", 0, 1);
  grid_->horizontalHeader()->show();
  grid_->setColumnWidth(0, kValueWidth);
  EditByKey(*grid_, [this](int row, int, const QString& text) {
    // Row 0 of the machine base is the column heading, so grid rows are one behind: a text typed
    // in grid row 2 goes to base row 3. Refresh uses the same shift.
    window_.EditMachineBase(row + 1, FromQString(text));
    return true;
  });
  layout->addWidget(grid_);
  layout->addStretch();

  // The base panel is a child of the given parent, not of this widget, so hiding the grid does not
  // hide it. The owner gets it from BasePanel() to place it and set its visibility.
  panel_ = new QWidget(parent);
  panel_->setObjectName("GenBasePanel");
  auto* panelLayout = new QGridLayout(panel_);
  zg_ = NamedLabel(panel_, "ZgLabel");
  vn_ = NamedLabel(panel_, "VngLabel");
  van_ = NamedLabel(panel_, "VAngLabel");
  panelLayout->addWidget(new QLabel("Base Z", panel_), 0, 0);
  panelLayout->addWidget(new QLabel("G", panel_), 0, 1);
  panelLayout->addWidget(zg_, 0, 2);
  panelLayout->addWidget(new QLabel("Base Vn", panel_), 1, 0);
  panelLayout->addWidget(vn_, 1, 2);
  panelLayout->addWidget(new QLabel("Base VAn", panel_), 2, 0);
  panelLayout->addWidget(van_, 2, 2);
  panelLayout->addWidget(new QLabel("Base (from A, V, Ohm-column)", panel_), 3, 0, 1, 3);
}

// The argument is the number of value rows, heading not counted. With 3, base rows 1 to 3 fill
// grid rows 0 to 2 and base row 0 supplies the heading.
void MachineBaseGrid::Refresh(int rows) {
  const MachineBase& base = window_.Machine();
  if (grid_->rowCount() != rows) grid_->setRowCount(rows);
  grid_->setHorizontalHeaderLabels({ToQString(base.Cell(0))});
  for (int row = 1; row <= rows; ++row) {
    PutCell(*grid_, row - 1, 0, base.Cell(row), base.Editable(row));
    // Rows that the parameter window does not show are hidden rather than left out, which keeps
    // the fixed shift between grid row and base row.
    grid_->setRowHidden(row - 1, !window_.RowShown(row));
  }
  FitGrid(*grid_);
  SetYellow(*grid_, base.Yellow());
  zg_->setText(ToQString(base.ZgText()));
  vn_->setText(ToQString(base.VnText()));
  van_->setText(ToQString(base.VAnText()));
}

}  // namespace netprot
