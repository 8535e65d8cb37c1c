#include "reports/qt/phasor_forms.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/grid_helpers.h"
#include "params/qt/colour_grid.h"
#include "platform/cp1252.h"
#include "platform/home_folder.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kMarkerSize = 12;

}  // namespace

// One circle diagram: painted from its grid, with the read-out under the mouse and the
// labels dragged to another place.
class PhasorPicture : public QWidget {
 public:
  PhasorPicture(TPhasorGrid& grid, QWidget* marker, QLineEdit* readout, QWidget* parent)
      : QWidget(parent), grid_(grid), marker_(marker), readout_(readout) {
    setMinimumSize(225, 225);
    setMouseTracking(true);
  }
  int Side() const { return std::min(width(), height()); }
  void Paint(QPainter& painter) {
    QPainterCanvas canvas(painter);
    grid_.DrawPhasors(canvas, Side(), Side());
  }
  bool anyButtonDrags = false;
  // What the read-out says over the picture while its table is empty (nothing: the
  // read-out of the values under the mouse).
  std::function<std::string()> emptyHint;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    Paint(painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (!anyButtonDrags && event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    const TPhasorGrid::LabelHit hit = grid_.StartIdentifierIf(at.x(), at.y());
    if (!hit.hit) return;
    marker_->move(mapTo(marker_->parentWidget(), QPoint(hit.x, hit.y)));
    marker_->show();
    marker_->raise();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    const TPhasorGrid::Readout readout = grid_.CursorCurrent(at.x(), at.y(), Side(), Side());
    setCursor(readout.inside ? Qt::CrossCursor : Qt::ArrowCursor);
    const std::string hint = emptyHint ? emptyHint() : std::string();
    readout_->setText(ToQString(hint.empty() ? readout.text : hint));
    if (marker_->isVisible())
      marker_->move(mapTo(marker_->parentWidget(), at) - QPoint(kMarkerSize / 2, kMarkerSize / 2));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!marker_->isVisible()) return;
    const QPoint at = event->position().toPoint();
    grid_.MoveIdentifier(at.x(), at.y(), Side(), Side());
    marker_->hide();
  }

 private:
  TPhasorGrid& grid_;
  QWidget* marker_;
  QLineEdit* readout_;
};

TPhasorForm::TPhasorForm(PhasorWindowCore& core, const QString& caption, std::array<const char*, 2> readouts,
                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), core_(core) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  BuildFileMenu();
  QMenu* view = menuBar_->addMenu("&View");
  auto* group = new QActionGroup(this);
  const char* views[] = {"Phase components", "Sequence components", "Phase and sequence"};
  for (int mode = 0; mode < 3; ++mode) {
    QAction* item = view->addAction(views[mode], this, [this, mode] { SetView(mode); });
    item->setCheckable(true);
    item->setChecked(mode == 0);
    group->addAction(item);
  }
  auto* marker = new QLabel(this);
  marker->setObjectName("MarkerImage");
  marker->setFixedSize(kMarkerSize, kMarkerSize);
  marker->setStyleSheet("border: 1px solid black; background: transparent");
  marker->hide();
  TPhasorGrid* grids[] = {&core.phase, &core.sequence};
  for (int i = 0; i < 2; ++i) {
    halves_[i] = new QWidget(this);
    // The picture, its scale buttons and the table in a row, the read-out line below them.
    auto* half = new QVBoxLayout(halves_[i]);
    auto* row = new QHBoxLayout;
    readouts_[i] = new QLineEdit(halves_[i]);
    readouts_[i]->setObjectName(readouts[static_cast<std::size_t>(i)]);
    readouts_[i]->setReadOnly(true);
    pictures_[i] = new PhasorPicture(*grids[i], marker, readouts_[i], halves_[i]);
    auto* buttons = new QVBoxLayout;
    for (const auto& [text, step] : {std::pair{"R", 0}, {"<", -1}, {">", 1}}) {
      auto* b = new QToolButton(halves_[i]);
      b->setText(text);
      b->setFixedSize(16, 16);
      connect(b, &QToolButton::clicked, this, [this, grid = grids[i], s = step] {
        grid->scaleOffset = s == 0 ? 0 : grid->scaleOffset + s;
        Reload();
      });
      buttons->addWidget(b);
    }
    buttons->addStretch();
    tables_[i] = new QTableWidget(TPhasorGrid::kRows, 4, halves_[i]);
    tables_[i]->horizontalHeader()->hide();
    tables_[i]->verticalHeader()->hide();
    tables_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tables_[i]->setColumnWidth(0, 16);
    tables_[i]->setColumnWidth(1, 24);
    tables_[i]->setColumnWidth(2, 32);
    tables_[i]->setColumnWidth(3, 128);
    tables_[i]->setFont(ToQFont(Font{.name = "Times New Roman", .size = 8}));
    connect(tables_[i], &QTableWidget::cellClicked, this, [this, i](int r, int c) { CellClicked(i, r, c); });
    row->addWidget(pictures_[i], 1);
    row->addLayout(buttons);
    row->addWidget(tables_[i]);
    half->addLayout(row, 1);
    half->addWidget(readouts_[i]);
    layout->addWidget(halves_[i]);
  }
  pictures_[0]->emptyHint = [this] { return core_.EmptyTableHint(); };
  BuildCellControls();
  SetView(0);
  core_.redraw = [this] { Reload(); };
  core_.visibilityChanged = [this](bool shown) {
    if (shown) {
      show();
      raise();
    } else if (isVisible()) {
      hide();
    }
  };
}

TPhasorForm::~TPhasorForm() {
  core_.redraw = nullptr;
  core_.visibilityChanged = nullptr;
}

QMenu* TPhasorForm::AddMenu(const QString& title) { return menuBar_->addMenu(title); }

QWidget* TPhasorForm::Picture(int which) const { return pictures_[which == 0 ? 0 : 1]; }

QLineEdit* TPhasorForm::Readout(int which) const { return readouts_[which == 0 ? 0 : 1]; }

void TPhasorForm::DragWithAnyButton(int which) { pictures_[which == 0 ? 0 : 1]->anyButtonDrags = true; }

void TPhasorForm::BuildFileMenu() {
  QMenu* file = menuBar_->addMenu("&File");
  QAction* exportItem = file->addAction("&Export diagram...", this, [this] { Export(); });
  exportItem->setObjectName("BitmapItem");
  QAction* copy = file->addAction("&Copy to clipboard...", this, [this] { CopyPictureToClipboard(PictureOfView()); });
  copy->setObjectName("CopyItem");
  file->addAction("E&xit", this, [this] { core_.Hide(); })->setObjectName("ExitItem");
}

// The Show box, the "Delete" button and the swatches, brought up beside the cell clicked.
void TPhasorForm::BuildCellControls() {
  showPanel_ = new QWidget(this);
  showPanel_->setObjectName("ShowPanel");
  showPanel_->setAutoFillBackground(true);
  showBox_ = new QCheckBox("Show", showPanel_);
  showBox_->setObjectName("ShowBox");
  showPanel_->resize(showBox_->sizeHint());
  connect(showBox_, &QCheckBox::clicked, this, [this] {
    core_.ToggleShown();
    showPanel_->hide();
  });
  deleteButton_ = new QPushButton("Delete", this);
  deleteButton_->setObjectName("DeleteButton");
  connect(deleteButton_, &QPushButton::clicked, this, [this] {
    HideCellControls();
    core_.DeleteSelected();
  });
  auto* swatches = new ColourGrid(this);
  swatches->picked = [this](int x, int y) {
    colourPanel_->hide();
    core_.ChooseColour(ColorGridPick(x, y));
  };
  colourPanel_ = swatches;
  HideCellControls();
}

void TPhasorForm::HideCellControls() {
  showPanel_->hide();
  deleteButton_->hide();
  colourPanel_->hide();
}

void TPhasorForm::CellClicked(int which, int row, int col) {
  HideCellControls();
  TPhasorGrid& grid = which == 0 ? core_.phase : core_.sequence;
  const PhasorCellSelection selection = core_.SelectCell(grid, col, row);
  QTableWidget* table = tables_[which];
  const QRect cell = table->visualRect(table->model()->index(row, col));
  const QPoint corner = table->viewport()->mapTo(this, cell.bottomRight());
  const QPoint below = table->viewport()->mapTo(this, QPoint(cell.left(), cell.bottom() + 1));
  switch (selection.control) {
    case PhasorCellControl::ShowBox:
      showBox_->setChecked(selection.shown);
      showPanel_->move(corner);
      showPanel_->show();
      showPanel_->raise();
      break;
    case PhasorCellControl::DeleteButton:
      deleteButton_->move(table->viewport()->mapTo(this, cell.topLeft()));
      deleteButton_->show();
      deleteButton_->raise();
      break;
    case PhasorCellControl::ColourPanel:
      colourPanel_->move(below);
      colourPanel_->show();
      colourPanel_->raise();
      break;
    case PhasorCellControl::None:
      break;
  }
}

void TPhasorForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) HideCellControls();
}

void TPhasorForm::SetView(int mode) {
  core_.phase.viewMode = core_.sequence.viewMode = static_cast<std::uint8_t>(mode);
  halves_[0]->setVisible(mode != 1);
  halves_[1]->setVisible(mode != 0);
  Reload();
}

// The window's image for the bitmap and JPEG files; the one picture on show for the vector
// file.
PictureToExport TPhasorForm::PictureOfView() {
  PictureToExport picture;
  picture.bitmap = grab().toImage();
  PhasorPicture* shown = pictures_[core_.phase.viewMode == 1 ? 1 : 0];
  picture.vectorSize = QSize(shown->Side(), shown->Side());
  picture.paintVector = [shown](QPainter& painter) { shown->Paint(painter); };
  return picture;
}

FileWriteResult TPhasorForm::ExportPicture(const std::filesystem::path& file, PictureFileFormat format) {
  return WritePictureFile(file, format, PictureOfView());
}

void TPhasorForm::Export() {
  const std::optional<ChosenPictureFile> chosen =
      chooseFile_
          ? chooseFile_()
          : ChoosePictureFile(this, PhasorExportFilters(core_.phase.viewMode), DialogStartFolder(exportFolder_));
  if (!chosen) return;
  const FileWriteResult result = ExportPicture(chosen->name, chosen->format);
  if (!result.ok && showMessage_) showMessage_(result.error);
  exportFolder_ = chosen->name.parent_path();
}

void TPhasorForm::FillTable(QTableWidget* table, const TPhasorGrid& grid) {
  for (int r = 0; r < TPhasorGrid::kRows; ++r) {
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(ToQString(grid.Cell(c, r)));
      // Column 0 of a phasor row is painted in the phasor's colour.
      if (c == 0 && r % 4 != 0 && !grid.Cell(0, r).empty()) {
        const Color colour = TableColor(TPhasorGrid::ColourNumber(grid.Cell(0, r)));
        item->setBackground(QColor(colour.Red(), colour.Green(), colour.Blue()));
      }
      table->setItem(r, c, item);
    }
    table->setRowHeight(r, 14);
    table->setRowHidden(r, r >= grid.RowCount());
  }
}

void TPhasorForm::Reload() {
  FillTable(tables_[0], core_.phase);
  FillTable(tables_[1], core_.sequence);
  // The empty table says how components get in; the first one clears that.
  readouts_[0]->setText(ToQString(core_.EmptyTableHint()));
  pictures_[0]->update();
  pictures_[1]->update();
}

void TPhasorForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!isMinimized()) core_.Hide();
}

namespace {

QAction* RadioItem(QMenu* menu, QActionGroup* group, const QString& text, bool checked) {
  QAction* item = menu->addAction(text);
  item->setCheckable(true);
  item->setChecked(checked);
  group->addAction(item);
  return item;
}

}  // namespace

TCurrPhasorForm::TCurrPhasorForm(CurrentPhasorWindow& window, QWidget* parent)
    : TPhasorForm(window, "             Current Phasors", {"PointEdit", "SeqEdit"}, parent) {
  DragWithAnyButton(1);
  QMenu* options = AddMenu("&Options");
  auto* mult = new QActionGroup(this);
  connect(RadioItem(options, mult, "Ineg, Izero", true), &QAction::triggered, this,
          [&window] { window.SetNoMult(true); });
  connect(RadioItem(options, mult, "3*Ineg, 3*Izero", false), &QAction::triggered, this,
          [&window] { window.SetNoMult(false); });
  options->addSeparator();
  auto* side = new QActionGroup(this);
  connect(RadioItem(options, side, "Currents in Amp-pri", true), &QAction::triggered, this,
          [&window] { window.SetSecondary(false); });
  connect(RadioItem(options, side, "Currents in Amp-sec", false), &QAction::triggered, this,
          [&window] { window.SetSecondary(true); });
}

TCompPhasorForm::TCompPhasorForm(ComponentPhasorWindow& window, QWidget* parent)
    : TPhasorForm(window, "Component phasors", {"CurrEdit", "CurrSeqEdit"}, parent) {
  QMenu* options = AddMenu("&Options");
  auto* mult = new QActionGroup(this);
  connect(RadioItem(options, mult, "I2, I0", true), &QAction::triggered, this, [&window] { window.SetNoMult(true); });
  connect(RadioItem(options, mult, "3*I2, 3*I0", false), &QAction::triggered, this,
          [&window] { window.SetNoMult(false); });
  options->addSeparator();
  QAction* winding = options->addAction("winding currents");
  winding->setCheckable(true);
  connect(winding, &QAction::toggled, this, [&window](bool down) { window.SetWindingCurrents(down); });
  QAction* normalised = options->addAction("normalized");
  normalised->setCheckable(true);
  connect(normalised, &QAction::toggled, this, [&window](bool down) { window.SetNormalised(down); });
  QAction* labels = options->addAction("phasor labels");
  labels->setCheckable(true);
  labels->setChecked(true);
  connect(labels, &QAction::toggled, this, [&window](bool shown) { window.SetShowLabels(shown); });
}

TVoltPhasorForm::TVoltPhasorForm(VoltagePhasorWindow& window, QWidget* parent)
    : TPhasorForm(window, "Voltage phasors", {"VoltEdit", "VoltSeqEdit"}, parent) {
  QMenu* options = AddMenu("&Options");
  auto* kind = new QActionGroup(this);
  connect(RadioItem(options, kind, "Phase-ground voltages", true), &QAction::triggered, this,
          [&window] { window.SetPhasePhase(false); });
  connect(RadioItem(options, kind, "Phase-Phase voltages", false), &QAction::triggered, this,
          [&window] { window.SetPhasePhase(true); });
}

}  // namespace netprot
