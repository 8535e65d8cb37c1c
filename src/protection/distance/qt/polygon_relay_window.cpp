#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <array>
#include <span>

#include "model/diagram/diagram.h"
#include "platform/qt/qt_text.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/polygon_geometry.h"
#include "protection/distance/polygon_reach_entry.h"
#include "protection/distance/qt/distance_relay_window.h"

namespace netprot {

namespace {

constexpr int kReachValueWidth = 61;

QTableWidget* ReachGrid(QWidget* panel, const char* name, const char* plane) {
  auto* grid = new QTableWidget(kReachRows, 2, panel);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setColumnWidth(1, kReachValueWidth);
  for (int row = 0; row < kReachRows; ++row) {
    const QString title = QString("%1%2(%3)").arg(row % 2 == 0 ? "R" : "Z").arg(row / 2 + 1).arg(plane);
    auto* item = new QTableWidgetItem(title);
    item->setFlags(Qt::ItemIsEnabled);
    grid->setItem(row, 0, item);
    grid->setItem(row, 1, new QTableWidgetItem(""));
  }
  return grid;
}

void Paint(QTableWidget& grid, bool yellow) {
  QPalette palette = grid.palette();
  const QColor colour = yellow ? QColor(Qt::yellow) : grid.parentWidget()->palette().color(QPalette::Window);
  palette.setColor(QPalette::Base, colour);
  grid.setPalette(palette);
  grid.setProperty("yellow", yellow);
}

std::array<std::string, kReachRows> CellsOf(const QTableWidget& grid) {
  std::array<std::string, kReachRows> cells;
  for (int row = 0; row < kReachRows; ++row)
    cells[static_cast<std::size_t>(row)] = FromQString(grid.item(row, 1)->text());
  return cells;
}

}  // namespace

TPolyRel::TPolyRel(TCompSet& diagram, TDist& model, DistanceRelayProcedures& procedures, UserDialogs& dialogs,
                   SettingsWindows& settings, QWidget* mainWindow)
    : DistanceRelayWindow(diagram, model, procedures, dialogs, settings, mainWindow) {
  setObjectName("TPolyRel");
  setWindowTitle("Polygonal Distance Relay");
  zBut_ = AddButton("ZBut", "Z", "Enter impedances as Z, R", true);
  connect(zBut_, &QToolButton::clicked, this, [this](bool down) { ZButClick(down); });
  const auto panel = [this](const char* name) {
    auto* p = new QWidget(Side());
    p->setObjectName(name);
    p->setLayout(new QHBoxLayout);
    Side()->layout()->addWidget(p);
    p->hide();
    return p;
  };
  phasePanel_ = panel("PhasePanel");
  groundPanel_ = panel("GroundPanel");
  phaseGrid_ = ReachGrid(phasePanel_, "PhaseGrid", "21");
  groundGrid_ = ReachGrid(groundPanel_, "GroundGrid", "21N");
  phasePanel_->layout()->addWidget(phaseGrid_);
  groundPanel_->layout()->addWidget(groundGrid_);
  for (auto [grid, base] : {std::pair{phaseGrid_, kPhaseReachBase}, std::pair{groundGrid_, kGroundReachBase}}) {
    connect(grid, &QTableWidget::itemChanged, this, [this, grid, base](QTableWidgetItem* item) {
      if (item->column() == 1 && !grid->signalsBlocked()) ReachGridEdited(*grid, base, item->row());
    });
  }
  henryPanel_ = panel("HenryPanel");
  henryPanel_->layout()->addWidget(new QLabel("H", henryPanel_));
  henryEdit_ = new QLineEdit("0", henryPanel_);
  henryEdit_->setObjectName("HenryEdit");
  henryEdit_->setToolTip("inductance in Henry");
  henryPanel_->layout()->addWidget(henryEdit_);
  henryPanel_->show();
  connect(henryEdit_, &QLineEdit::textEdited, this, [this] { HenryEditKeyUp(); });
  RefreshExtras();
  FitGrid();
}

void TPolyRel::ZButClick(bool down) {
  Model().Grid().PutOptionBit(2, down);
  zBut_->setChecked(down);
  FillZoneReachGrids();
  phasePanel_->setVisible(down);
  groundPanel_->setVisible(down);
}

void TPolyRel::RefreshExtras() {
  if (zBut_ == nullptr) return;
  zBut_->setChecked(Model().ZDown());
  FillZoneReachGrids();
  phasePanel_->setVisible(zBut_->isChecked());
  groundPanel_->setVisible(zBut_->isChecked());
}

void TPolyRel::FillZoneReachGrids() {
  const DistanceGrid& grid = Model().Grid();
  for (auto [reach, base] : {std::pair{phaseGrid_, kPhaseReachBase}, std::pair{groundGrid_, kGroundReachBase}}) {
    std::array<std::string, kReachRows> cells;
    for (int row = 0; row < kReachRows; ++row) cells[static_cast<std::size_t>(row)] = grid.Text(base + row);
    const std::optional<ZoneReachRows> rows = FillZoneReachGrid(grid.Text(kAlphaRow), cells);
    reach->blockSignals(true);
    for (int k = 0; rows && k < kDistanceZones; ++k) {
      if (const std::optional<ZoneReachTexts>& zone = (*rows)[static_cast<std::size_t>(k)]) {
        reach->item(2 * k, 1)->setText(ToQString(zone->r));
        reach->item(2 * k + 1, 1)->setText(ToQString(zone->z));
      }
    }
    reach->blockSignals(false);
    Paint(*reach, false);
  }
}

void TPolyRel::ReachGridEdited(QTableWidget& grid, int base, int row) {
  const bool ok = ZoneReachKeyUp(Model().Grid(), base, row, FromQString(grid.item(row, 1)->text()));
  Paint(grid, !ok);
  if (ok) SetCell(base + row, Model().Grid().Text(base + row));
}

void TPolyRel::GridCellEdited(int row) {
  // A new alpha keeps the entered Z: every reactance follows it.
  if (row != kAlphaRow || !phasePanel_->isVisible()) return;
  const std::array<std::string, kReachRows> phase = CellsOf(*phaseGrid_);
  const std::array<std::string, kReachRows> ground = CellsOf(*groundGrid_);
  ReachGridsToReactances(Model().Grid(), phase, ground);
  for (int k = 1; k < kReachRows; k += 2) {
    SetCell(kPhaseReachBase + k, Model().Grid().Text(kPhaseReachBase + k));
    SetCell(kGroundReachBase + k, Model().Grid().Text(kGroundReachBase + k));
  }
}

void TPolyRel::GridCellSelected(int row, const CellSelection& selection) {
  // A reactance row offers its inductance.
  if (selection.help != RowHelp::Inductance) return;
  henryRow_ = row;
  henryEdit_->setText(ToQString(selection.inductance));
}

void TPolyRel::HenryEditKeyUp() {
  if (henryRow_ < 0) return;
  if (InductanceKeyUp(Model().Grid(), henryRow_, FromQString(henryEdit_->text()), Diagram().Calculation().frequency))
    SetCell(henryRow_, Model().Grid().Text(henryRow_));
}

}  // namespace netprot
