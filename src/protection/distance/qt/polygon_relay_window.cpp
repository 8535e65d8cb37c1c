/*
 * Adds two things to the distance window's parameter grid: a pair of small grids laid over the
 * reach rows, where reaches are entered as R and Z, and a box that converts a reactance to and
 * from henries. The model's grid is the store. An edit in either place goes to the model first,
 * and SetCell then shows the stored text in the parameter grid; FillZoneReachGrids goes the other
 * way. Both additions are positioned by hand, so scrolling must place them again. henryRow_ is the
 * row the box works on, negative for none.
 */
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "model/diagram/diagram.h"
#include "platform/qt/grid_cell_editing.h"
#include "platform/qt/qt_text.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/polygon_geometry.h"
#include "protection/distance/polygon_reach_entry.h"
#include "protection/distance/polygon_window_layout.h"
#include "protection/distance/qt/distance_relay_window.h"

namespace netprot {

namespace {

constexpr int kReachValueWidth = 61;
// The widest inductance the "H" box shows: twelve characters of "%12.6g".
constexpr char kWidestInductance[] = "-8.88888E-88";
constexpr int kLineEditPadding = 12;

// A zone-reach grid as tall as the rows it lies over, its columns as wide as theirs.
QTableWidget* ReachGrid(QWidget* panel, const char* name, const char* plane, const QTableWidget& parameters) {
  auto* grid = new QTableWidget(kReachRows, 2, panel);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row height is taken from the parameter grid so that each row here lies exactly over the
  // one it stands for.
  grid->verticalHeader()->setDefaultSectionSize(parameters.verticalHeader()->defaultSectionSize());
  grid->setColumnWidth(0, parameters.columnWidth(0));
  grid->setColumnWidth(1, std::max(kReachValueWidth, parameters.columnWidth(1)));
  for (int row = 0; row < kReachRows; ++row) {
    // Even rows are R and odd rows Z, two for each zone: row 2 is "R2(21)" and row 3 is "Z2(21)".
    // FillZoneReachGrids relies on this order.
    const QString title = QString("%1%2(%3)").arg(row % 2 == 0 ? "R" : "Z").arg(row / 2 + 1).arg(plane);
    auto* item = new QTableWidgetItem(title);
    item->setFlags(Qt::ItemIsEnabled);
    grid->setItem(row, 0, item);
    // Each value cell gets an item at once, as CellsOf and the fill code read item(row, 1) without
    // a null check.
    grid->setItem(row, 1, new QTableWidgetItem(""));
  }
  GridCellEditing::Attach(*grid, {}, 1);
  const int frame = 2 * grid->frameWidth();
  // Placed at (1, 1) in a panel two pixels larger each way, which leaves a border of one pixel
  // around the grid.
  grid->setGeometry(1, 1, grid->columnWidth(0) + grid->columnWidth(1) + frame,
                    kReachRows * grid->verticalHeader()->defaultSectionSize() + frame);
  panel->resize(grid->width() + 2, grid->height() + 2);
  return grid;
}

// The range is half open: with first 10 and count 6, rows 10 to 15 are inside and 16 is not.
bool Between(int row, int first, int count) { return row >= first && row < first + count; }

// Yellow marks an entry that was not accepted; otherwise the cells take the panel's own
// background. The state is also kept as a property of the grid.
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
  SetPlainTitle("Polygonal Distance Relay");
  zBut_ = AddImageButton("ZBut", "Z", "Enter impedances as Z, R", true);
  connect(zBut_, &QToolButton::clicked, this, [this](bool down) { ZButClick(down); });
  // The zone-reach panels lie over the grid's rows and scroll with them.
  QTableWidget* parameters = Grid();
  const auto panel = [this, parameters](const char* name) {
    // As a child of the viewport, the panel is clipped to the area of the rows and cannot cover
    // the headers.
    auto* p = new QWidget(parameters->viewport());
    p->setObjectName(name);
    p->installEventFilter(this);
    // Without its own background, the parameter rows would show through around the grid.
    p->setAutoFillBackground(true);
    p->hide();
    return p;
  };
  phasePanel_ = panel("PhasePanel");
  groundPanel_ = panel("GroundPanel");
  phaseGrid_ = ReachGrid(phasePanel_, "PhaseGrid", "21", *parameters);
  groundGrid_ = ReachGrid(groundPanel_, "GroundGrid", "21N", *parameters);
  for (auto [grid, base] : {std::pair{phaseGrid_, kPhaseReachBase}, std::pair{groundGrid_, kGroundReachBase}}) {
    connect(grid, &QTableWidget::itemChanged, this, [this, grid, base](QTableWidgetItem* item) {
      if (item->column() == 1 && !grid->signalsBlocked()) ReachGridEdited(*grid, base, item->row());
    });
    // The row entered in a reach grid is scrolled into view with the row it lies over.
    connect(grid, &QTableWidget::currentCellChanged, this, [this, base](int row) {
      // The row is -1 when the grid has no current cell, and the test on it keeps that case from
      // scrolling anything. Otherwise base + row is the parameter row underneath.
      if (QTableWidgetItem* covered = Grid()->item(base + row, 1); covered != nullptr && row >= 0) {
        Grid()->scrollToItem(covered);
        PlacePanels();
      }
    });
  }
  for (QTableWidget* grid : {parameters, phaseGrid_, groundGrid_}) grid->installEventFilter(this);
  // Neither the panels nor the box may keep their old place when the rows scroll, so both are
  // computed anew from the row positions.
  connect(parameters->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    PlacePanels();
    PlaceInductanceBox();
  });
  BuildInductanceBox();
  // textEdited is emitted for typing only, not for setText, so the value ShowInductance puts in
  // the box does not come back as an edit.
  connect(henryEdit_, &QLineEdit::textEdited, this, [this] { HenryEditKeyUp(); });
  // Comes after the Z button, both grids and the box exist, since it fills and places them.
  RefreshExtras();
  FitGrid();
}

void TPolyRel::BuildInductanceBox() {
  // Right of the grid, beside the reactance row it converts: the grid's column keeps a strip
  // free for it.
  henryPanel_ = new QWidget(Side());
  henryPanel_->setObjectName("HenryPanel");
  auto* row = new QHBoxLayout(henryPanel_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel("H", henryPanel_));
  henryEdit_ = new QLineEdit("0", henryPanel_);
  henryEdit_->setObjectName("HenryEdit");
  henryEdit_->setToolTip("inductance in Henry");
  henryEdit_->setFixedWidth(henryEdit_->fontMetrics().horizontalAdvance(kWidestInductance) + kLineEditPadding);
  row->addWidget(henryEdit_);
  // The box is in no layout, so it must be given its size here, before that size is used for the
  // strip reserved below.
  henryPanel_->resize(henryPanel_->sizeHint());
  henryPanel_->hide();
  QMargins margins = Side()->layout()->contentsMargins();
  margins.setRight(margins.right() + InductanceStripWidth({henryPanel_->width(), henryPanel_->height()}));
  Side()->layout()->setContentsMargins(margins);
}

// The viewport lies inside the grid, so these coordinates are zero or negative: a viewport 25
// pixels right of the grid's corner and 21 below it gives (-25, -21).
Point TPolyRel::GridTopLeftInViewport() const {
  const QPoint at = Grid()->viewport()->mapFrom(Grid(), QPoint(0, 0));
  return {at.x(), at.y()};
}

// Each panel follows the viewport position of the first row it covers, which turns negative once
// that row is scrolled off the top. ReachPanelAt makes the final position from that and the grid's
// corner.
void TPolyRel::PlacePanels() {
  QTableWidget* parameters = Grid();
  for (auto [panel, base] : {std::pair{phasePanel_, kPhaseReachBase}, std::pair{groundPanel_, kGroundReachBase}}) {
    const Point at = ReachPanelAt(GridTopLeftInViewport(), parameters->rowViewportPosition(base));
    panel->move(at.x, at.y);
    panel->raise();
  }
}

void TPolyRel::PlaceInductanceBox() {
  if (henryRow_ < 0) return;
  const QTableWidget& grid = *Grid();
  const QRect frame = grid.geometry();
  const QPoint rowsAt = grid.viewport()->mapTo(Side(), QPoint(0, 0));
  // Everything is expressed in the coordinates of Side(), the parent of the box. With the viewport
  // at y 40 and the row at 120 inside it, the row's top is passed as 160.
  const Rect rows{rowsAt.x(), rowsAt.y(), rowsAt.x() + grid.viewport()->width(),
                  rowsAt.y() + grid.viewport()->height()};
  const Point at = InductanceBoxAt({frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()}, rows,
                                   rowsAt.y() + grid.rowViewportPosition(henryRow_), grid.rowHeight(henryRow_),
                                   {henryPanel_->width(), henryPanel_->height()});
  henryPanel_->move(at.x, at.y);
  henryPanel_->raise();
}

void TPolyRel::ShowPanels(bool shown) {
  phasePanel_->setVisible(shown);
  groundPanel_->setVisible(shown);
  PlacePanels();
  // The row entered may lie under a panel now, or be free of one.
  if (const int row = Grid()->currentRow(); row >= 0)
    if (QTableWidgetItem* item = Grid()->item(row, 1)) {
      // Changing an item's flags emits itemChanged, which would otherwise look like an edit of the
      // cell.
      const QSignalBlocker blocker(Grid());
      item->setFlags(RowCovered(row) ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
    }
}

// isHidden tells whether the panel itself was put away, so the answer is right even while the
// whole window is not on screen; isVisible would say no then.
bool TPolyRel::RowCovered(int row) const {
  return (!phasePanel_->isHidden() && Between(row, kPhaseReachBase, kReachRows)) ||
         (!groundPanel_->isHidden() && Between(row, kGroundReachBase, kReachRows));
}

void TPolyRel::hideEvent(QHideEvent* event) {
  DistanceRelayWindow::hideEvent(event);
  // Hidden explicitly, not just along with its parent, so showing the window again does not bring
  // the box back by itself.
  henryPanel_->hide();
}

bool TPolyRel::eventFilter(QObject* watched, QEvent* event) {
  // A key a reach grid leaves goes to the window, never on into the parameter grid the
  // panel lies in, which would type it into its own current cell.
  if ((watched == phasePanel_ || watched == groundPanel_) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    if (event->type() == QEvent::KeyPress) keyPressEvent(static_cast<QKeyEvent*>(event));
    // Taken, whatever the window made of it: an ignored key travels on to the panel's parent.
    event->accept();
    return true;
  }
  auto* grid = qobject_cast<QTableWidget*>(watched);
  // The box lies beside the grid and not in it, so it has to follow when the grid is moved or
  // resized.
  if (grid == Grid() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) PlaceInductanceBox();
  if (grid != nullptr && (grid == Grid() || grid == phaseGrid_ || grid == groundGrid_)) {
    const bool press = event->type() == QEvent::KeyPress;
    // Stays null for other events, so the cast is made on key events only.
    const auto* key = press || event->type() == QEvent::KeyRelease ? static_cast<QKeyEvent*>(event) : nullptr;
    if (key != nullptr && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      const bool down = key->key() == Qt::Key_Down;
      // A press that changes grid is consumed here. Otherwise it goes on to the base class, and
      // the grid can make its ordinary move.
      if (press && MoveBetweenGrids(*grid, down)) return true;
      // Up in the phase grid with its panel above the grid's top shows the row above.
      if (!press && !down && grid == phaseGrid_ &&
          ReachPanelAboveGrid({phasePanel_->x(), phasePanel_->y()}, GridTopLeftInViewport())) {
        QScrollBar* bar = Grid()->verticalScrollBar();
        bar->setValue(bar->value() - 1);
      }
      // By the release the press may have scrolled the rows, so the panels are laid over them
      // again.
      if (!press) PlacePanels();
    }
  }
  return DistanceRelayWindow::eventFilter(watched, event);
}

bool TPolyRel::MoveBetweenGrids(QTableWidget& grid, bool down) {
  const ReachGridName name = &grid == phaseGrid_    ? ReachGridName::Phase
                             : &grid == groundGrid_ ? ReachGridName::Ground
                                                    : ReachGridName::Parameters;
  // ReachGridMove decides from the grid, its current row and whether the panels are out; an empty
  // result leaves the key to the grid it was pressed in.
  const std::optional<ReachGridCell> to = ReachGridMove({name, grid.currentRow()}, down, !phasePanel_->isHidden());
  if (!to) return false;
  if (to->grid == ReachGridName::Parameters) {
    EnterGridRow(to->row);
  } else {
    QTableWidget* reach = to->grid == ReachGridName::Phase ? phaseGrid_ : groundGrid_;
    // Focus moves along with the current cell, so the next key goes to the grid just entered.
    reach->setFocus();
    reach->setCurrentCell(to->row, 1);
  }
  PlacePanels();
  return true;
}

void TPolyRel::ZButClick(bool down) {
  // An open editor is closed first, so that its text is in the model before the reach grids are
  // filled from it.
  CommitGridEdit();
  Model().Grid().PutOptionBit(2, down);
  zBut_->setChecked(down);
  FillZoneReachGrids();
  ShowPanels(down);
}

// A value changed by the commit arrives through itemChanged and so takes the same path as any
// other edit in ReachGridEdited.
void TPolyRel::CommitOwnGridEdits() {
  for (QTableWidget* reach : {phaseGrid_, groundGrid_}) CommitOpenEditor(*reach);
}

void TPolyRel::RefreshExtras() {
  // Nothing can be refreshed before the constructor has made the Z button.
  if (zBut_ == nullptr) return;
  zBut_->setChecked(Model().ZDown());
  FillZoneReachGrids();
  ShowPanels(zBut_->isChecked());
}

void TPolyRel::FillZoneReachGrids() {
  const DistanceGrid& grid = Model().Grid();
  for (auto [reach, base] : {std::pair{phaseGrid_, kPhaseReachBase}, std::pair{groundGrid_, kGroundReachBase}}) {
    std::array<std::string, kReachRows> cells;
    for (int row = 0; row < kReachRows; ++row) cells[static_cast<std::size_t>(row)] = grid.Text(base + row);
    // The conversion needs alpha as well as the reach cells. An empty result, or an empty zone
    // within it, leaves the texts already in those rows as they are.
    const std::optional<ZoneReachRows> rows = FillZoneReachGrid(grid.Text(kAlphaRow), cells);
    // Filling must not count as typing: each setText would otherwise run ReachGridEdited and write
    // the converted value back to the model.
    reach->blockSignals(true);
    for (int k = 0; rows && k < kDistanceZones; ++k) {
      if (const std::optional<ZoneReachTexts>& zone = (*rows)[static_cast<std::size_t>(k)]) {
        // Zone k takes rows 2k and 2k + 1, so k = 1 fills rows 2 and 3.
        reach->item(2 * k, 1)->setText(ToQString(zone->r));
        reach->item(2 * k + 1, 1)->setText(ToQString(zone->z));
      }
    }
    reach->blockSignals(false);
    Paint(*reach, false);
  }
}

void TPolyRel::ReachGridEdited(QTableWidget& grid, int base, int row) {
  // When the entry is refused the grid turns yellow and the parameter row keeps its text. When it
  // is accepted, the text shown there is the one the model now holds.
  const bool ok = ZoneReachKeyUp(Model().Grid(), base, row, FromQString(grid.item(row, 1)->text()));
  Paint(grid, !ok);
  if (ok) SetCell(base + row, Model().Grid().Text(base + row));
}

void TPolyRel::GridCellEdited(int row) {
  ShowInductance(row, Model().Grid().Text(row));
  // A new alpha keeps the entered Z: every reactance follows it.
  if (row != kAlphaRow || !phasePanel_->isVisible()) return;
  // The reach grids are read, not refilled, because they still hold the Z entered under the old
  // alpha; refilling would derive Z from the old reactances.
  const std::array<std::string, kReachRows> phase = CellsOf(*phaseGrid_);
  const std::array<std::string, kReachRows> ground = CellsOf(*groundGrid_);
  ReachGridsToReactances(Model().Grid(), phase, ground);
  // Only the odd rows are reactances, so k runs 1, 3, 5 and so on, and the resistances between
  // them stay as they are.
  for (int k = 1; k < kReachRows; k += 2) {
    SetCell(kPhaseReachBase + k, Model().Grid().Text(kPhaseReachBase + k));
    SetCell(kGroundReachBase + k, Model().Grid().Text(kGroundReachBase + k));
  }
}

void TPolyRel::GridCellSelected(int row, const CellSelection& selection) {
  // A reactance row offers its inductance; any other row puts it away.
  if (selection.help != RowHelp::Inductance) {
    henryPanel_->hide();
    // The negative row also makes PlaceInductanceBox and HenryEditKeyUp return at once.
    henryRow_ = -1;
    return;
  }
  ShowInductance(row, Model().Grid().Text(row));
}

// Passes the text as it is being typed, while the other callers pass the text stored in the model.
void TPolyRel::GridCellTyped(int row, const std::string& text) { ShowInductance(row, text); }

// If the row and text give no inductance, the box stays as it was. Otherwise the row is recorded
// before the box is placed, because placing needs it, and the box is shown only once it is in
// position.
void TPolyRel::ShowInductance(int row, const std::string& text) {
  const std::optional<std::string> henry =
      Model().Grid().ReactToInductance(row, text, Diagram().Calculation().frequency);
  if (!henry) return;
  henryRow_ = row;
  henryEdit_->setText(ToQString(*henry));
  PlaceInductanceBox();
  henryPanel_->show();
}

// The way back: the henries typed become the reactance of the recorded row. If they are not
// accepted, the parameter cell keeps its text.
void TPolyRel::HenryEditKeyUp() {
  if (henryRow_ < 0) return;
  if (InductanceKeyUp(Model().Grid(), henryRow_, FromQString(henryEdit_->text()), Diagram().Calculation().frequency))
    SetCell(henryRow_, Model().Grid().Text(henryRow_));
}

}  // namespace netprot
