#include "reports/qt/phasor_forms.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"

namespace netprot {

// One circle diagram: painted from its grid, with the read-out under the mouse.
class PhasorPicture : public QWidget {
 public:
  PhasorPicture(TPhasorGrid& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    setMinimumSize(225, 225);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPainterCanvas canvas(painter);
    const int side = std::min(width(), height());
    grid_.DrawPhasors(canvas, side, side);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const int side = std::min(width(), height());
    const TPhasorGrid::Readout readout = grid_.CursorCurrent(event->position().toPoint().x(),
                                                             event->position().toPoint().y(), side, side);
    setCursor(readout.inside ? Qt::CrossCursor : Qt::ArrowCursor);
    setToolTip(ToQString(readout.text));
  }

 private:
  TPhasorGrid& grid_;
};

TPhasorForm::TPhasorForm(PhasorWindowCore& core, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), core_(core) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  QMenu* file = menuBar_->addMenu("&File");
  file->addAction("E&xit", this, [this] { core_.Hide(); });
  QMenu* view = menuBar_->addMenu("&View");
  auto* group = new QActionGroup(this);
  const char* views[] = {"Phase components", "Sequence components", "Phase and sequence"};
  for (int mode = 0; mode < 3; ++mode) {
    QAction* item = view->addAction(views[mode], this, [this, mode] { SetView(mode); });
    item->setCheckable(true);
    item->setChecked(mode == 0);
    group->addAction(item);
  }
  TPhasorGrid* grids[] = {&core.phase, &core.sequence};
  for (int i = 0; i < 2; ++i) {
    halves_[i] = new QWidget(this);
    auto* row = new QHBoxLayout(halves_[i]);
    pictures_[i] = new PhasorPicture(*grids[i], halves_[i]);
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
    row->addWidget(pictures_[i], 1);
    row->addLayout(buttons);
    row->addWidget(tables_[i]);
    layout->addWidget(halves_[i]);
  }
  // The "(X)" cell of a header row removes that slot.
  connect(tables_[0], &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (col == 1 && row % 4 == 0) core_.DeleteSlot(row);
  });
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

void TPhasorForm::SetView(int mode) {
  core_.phase.viewMode = core_.sequence.viewMode = static_cast<std::uint8_t>(mode);
  halves_[0]->setVisible(mode != 1);
  halves_[1]->setVisible(mode != 0);
  Reload();
}

void TPhasorForm::FillTable(QTableWidget* table, const TPhasorGrid& grid) {
  for (int r = 0; r < TPhasorGrid::kRows; ++r) {
    for (int c = 0; c < 4; ++c) table->setItem(r, c, new QTableWidgetItem(ToQString(grid.Cell(c, r))));
    table->setRowHeight(r, 14);
    table->setRowHidden(r, r >= grid.RowCount());
  }
}

void TPhasorForm::Reload() {
  FillTable(tables_[0], core_.phase);
  FillTable(tables_[1], core_.sequence);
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
    : TPhasorForm(window, "             Current Phasors", parent) {
  QMenu* options = AddMenu("&Options");
  auto* mult = new QActionGroup(this);
  connect(RadioItem(options, mult, "Ineg, Izero", true), &QAction::triggered, this, [&window] { window.SetNoMult(true); });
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
    : TPhasorForm(window, "Component phasors", parent) {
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
    : TPhasorForm(window, "Voltage phasors", parent) {
  QMenu* options = AddMenu("&Options");
  auto* kind = new QActionGroup(this);
  connect(RadioItem(options, kind, "Phase-ground voltages", true), &QAction::triggered, this,
          [&window] { window.SetPhasePhase(false); });
  connect(RadioItem(options, kind, "Phase-Phase voltages", false), &QAction::triggered, this,
          [&window] { window.SetPhasePhase(true); });
}

}  // namespace netprot
