#include "protection/distance/qt/distance_relay_window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <tuple>

#include "editor/painters.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/ports/editor_services.h"
#include "model/results/calculation_codes.h"
#include "model/text/grid_helpers.h"
#include "model/types/type_help_note.h"
#include "platform/qt/caption_room.h"
#include "platform/qt/grid_cell_editing.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/tool_window_flags.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_notes.h"
#include "protection/distance/distance_refresh.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/distance_text.h"
#include "protection/distance/polygon_help.h"
#include "protection/distance/qt/canvas_picker.h"
#include "protection/distance/qt/polygon_relay_help.h"
#include "protection/distance/qt/rx_diagram_view.h"
#include "protection/distance/qt/saved_views_form.h"
#include "protection/distance/view_relays.h"
#include "settings/condition_window.h"
#include "settings/copy_group_window.h"
#include "settings/qt/condition_form.h"
#include "settings/qt/settings_form_parts.h"
#include "settings/settings_windows.h"

namespace netprot {

namespace {

constexpr int kCaptionWidth = 90;
constexpr int kValueWidth = 90;
constexpr int kTestValueWidth = 61;
constexpr int kTestPanelMargin = 4;
constexpr int kTestPanelSpacing = 3;
// The widest result a test shows: a zone and a time of two digits.
constexpr std::string_view kWidestTestResult = " 5\xB0Z 10.0s";
constexpr int kDiagramSide = 400;
constexpr int kMarkGap = 2;  // between the value column and the zone marks
constexpr int kReadoutHeight = 20;
constexpr int kImageButtonSide = 24;
constexpr Point kImageButtonsAt{8, 80};
constexpr int kImageButtonColumns = 3;
constexpr std::array<PictureFilter, 3> kMhoExportFilters = {{{PictureFileFormat::Svg, "Windows metafile"},
                                                             {PictureFileFormat::Bitmap, "bitmap file"},
                                                             {PictureFileFormat::Jpeg, "jpeg file"}}};
constexpr std::array<PictureFilter, 3> kPolygonExportFilters = {{{PictureFileFormat::Svg, "Windows metafile"},
                                                                 {PictureFileFormat::Bitmap, "Bitmap"},
                                                                 {PictureFileFormat::Jpeg, "Jpeg"}}};

// The captions and hints in which the two windows differ.
struct WindowTexts {
  const char* compHint;
  const char* hintHint;
  const char* copyItem;
  const char* saveItem;
  const char* showButtons;
  const char* hideLoadZones;
  const char* hideOutOfStepZones;
  const char* lineMarkers;
  const char* activation;
  const char* hideParametersHint;
  const char* axisUnitsHint;
  const char* autoManHint;
  const char* previousHint;
  const char* exportTitle;
};

constexpr WindowTexts kMhoTexts{"Click tr.lines or trafos to draw impedance",
                                "Hint",
                                "&Copy to clipboard",
                                "&Save/recall/delete...",
                                "Show &Buttons etc.",
                                "Hide Load &ZONES",
                                "Hide &O.o.s.  ZONES",
                                "Show impedance line &markers",
                                "&Activation test",
                                "Hide the list of parameters",
                                "",
                                "Auto/Man for relay group change",
                                "previous group",
                                "Export diagram"};
constexpr WindowTexts kPolygonTexts{"Click tr.lines to draw impedance",
                                    "HintBut",
                                    "&Copy to Clipboard",
                                    "Save/Recall/delete",
                                    "Show buttons etc.",
                                    "Hide &Load ZONES",
                                    "Hide &O.o.s ZONES",
                                    "Show impedance line markers",
                                    "Activation test",
                                    "hide the parameter table",
                                    "Show/not the \"Ohm\" symbol on the axes",
                                    "",
                                    "",
                                    ""};

const WindowTexts& TextsOf(DistanceKind kind) { return kind == DistanceKind::Mho ? kMhoTexts : kPolygonTexts; }

// The hint a menu bar item carries (none when it has none).
constexpr char kHintProperty[] = "hint";

QToolButton* NamedButton(QWidget* parent, const char* name, const char* text, const char* hint, bool checkable) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setCheckable(checkable);
  return button;
}

QColor CellColour(bool yellow) { return yellow ? QColor(Qt::yellow) : QColor(Qt::white); }

QTableWidget* TwoColumnGrid(QWidget* parent, const char* name, int rows) {
  auto* grid = new QTableWidget(rows, 2, parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  for (int row = 0; row < rows; ++row) {
    auto* title = new QTableWidgetItem();
    title->setFlags(Qt::ItemIsEnabled);
    grid->setItem(row, 0, title);
    grid->setItem(row, 1, new QTableWidgetItem("0"));
  }
  return grid;
}

// A test grid just large enough for its two rows: the titles, then the values.
void FitTestGrid(QTableWidget& grid) {
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QFontMetrics metrics(grid.font());
  grid.setColumnWidth(0, metrics.horizontalAdvance("| Z |") + 10);
  grid.setColumnWidth(1, kTestValueWidth);
  const int rowHeight = metrics.height() + 6;
  grid.verticalHeader()->setMinimumSectionSize(rowHeight);
  grid.verticalHeader()->setDefaultSectionSize(rowHeight);
  const int frame = 2 * grid.frameWidth();
  grid.setFixedSize(grid.columnWidth(0) + grid.columnWidth(1) + frame, grid.rowCount() * rowHeight + frame);
}

void PaintGrid(QTableWidget& grid, const QColor& colour) {
  QPalette palette = grid.palette();
  palette.setColor(QPalette::Base, colour);
  grid.setPalette(palette);
  grid.setProperty("colour", colour.name());
}

void ShowMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << ToQString(line);
  memo.setPlainText(texts.join('\n'));
}

// The value cells of the grid as the row's role paints them: false when a cell is painted
// plainly.
bool PaintDistanceCell(DistanceKind kind, QPainter& painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) {
  constexpr int kSwatchWidth = 16;
  const DistanceCellLook look = DrawCellLook(kind, index.row(), FromQString(index.data().toString()));
  if (look.fill == DistanceCellLook::Fill::Plain && look.swatch == 0) return false;
  painter.save();
  const bool covered = look.fill == DistanceCellLook::Fill::GridColour;
  // The current cell shows as current whatever its row paints.
  const bool current = option.state.testFlag(QStyle::State_Selected);
  const QPalette::ColorGroup group =
      option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
  if (current)
    painter.fillRect(option.rect, option.palette.color(group, QPalette::Highlight));
  else
    painter.fillRect(option.rect, covered ? option.palette.color(QPalette::Button) : QColor(Qt::white));
  QRect text = option.rect.adjusted(2, 0, 0, 0);
  if (look.swatch > 0) {
    const Color c = TableColor(look.swatch);
    painter.fillRect(QRect(text.left(), text.top() + 2, kSwatchWidth, text.height() - 4),
                     QColor(c.Red(), c.Green(), c.Blue()));
    text.setLeft(text.left() + kSwatchWidth + 4);
  }
  painter.setPen(current ? option.palette.color(group, QPalette::HighlightedText) : QColor(Qt::black));
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, ToQString(look.text));
  painter.restore();
  return true;
}

// The value column's cells, whose `typed` hears every key typed into a cell's editor, before
// the cell takes the text on commit.
GridCellEditing::Hooks TypingCells(std::function<void(int row, const QString& text)> typed) {
  GridCellEditing::Hooks hooks;
  hooks.edited = [typed = std::move(typed)](int row, int, const QString& text) -> std::optional<QString> {
    // The separators of the relay's stored texts never reach a cell.
    const QString kept = ToQString(WithoutSeparators(FromQString(text)));
    typed(row, kept);
    return kept;
  };
  return hooks;
}

void ShowResult(QLineEdit& edit, QLabel& label, const std::string& text, bool emphasised) {
  edit.setText(ToQString(text));
  QFont font = edit.font();
  font.setBold(emphasised);
  edit.setFont(font);
  const QColor colour = emphasised ? QColor(Qt::blue) : QColor(Qt::gray);
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Text, colour);
  edit.setPalette(palette);
  edit.setProperty("colour", colour.name());
  label.setProperty("colour", colour.name());
  label.setStyleSheet(QString("color: %1").arg(colour.name()));
}

}  // namespace

DistanceRelayWindow::DistanceRelayWindow(TCompSet& diagram, TDist& model, DistanceRelayProcedures& procedures,
                                         UserDialogs& dialogs, SettingsWindows& settings, QWidget* mainWindow)
    : QMainWindow(mainWindow, kToolWindowFlags),
      diagram_(diagram),
      model_(model),
      procedures_(procedures),
      dialogs_(dialogs),
      settings_(settings),
      rx_(model, diagram),
      views_(dialogs),
      pickers_(model, diagram),
      controller_(model, rx_, *this) {
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  side_ = new QWidget(central);
  auto* column = new QVBoxLayout(side_);
  titleEdit_ = new DistanceTitleEdit(model_, side_);
  titleEdit_->ShowTitle(kNoTitle);
  // Left-aligned: the column gives the edit its own width, not the grid's.
  column->addWidget(titleEdit_, 0, Qt::AlignLeft);
  warnEdit_ = new QLineEdit(side_);
  warnEdit_->setObjectName("Warnedit");
  warnEdit_->setReadOnly(true);
  warnEdit_->hide();
  warnEdit_->installEventFilter(this);
  column->addWidget(warnEdit_);
  row->addWidget(side_);
  BuildDiagram(central);
  // The diagram takes the width the window gains; the grid column keeps its own.
  row->addWidget(view_, 1);
  setCentralWidget(central);
  BuildGrid();
  BuildRowPickers();
  BuildButtons();
  BuildMenus();
  BuildTestPanel();
  BuildNotes(mainWindow);
  BuildDiagramPictures();
  ShowGrid();
  FitGrid();
  procedures_.SetWindow(model_.Kind(), this);
  // "Clear results" empties the view: the multi-relay button goes up with it. A relay the
  // caption names that left the diagram leaves the caption too.
  kept_.push_back(rx_.forgot.Subscribe([this] {
    SyncMultiRelay();
    ShowCaption();
  }));
  // A name label placed by the drawing or the mouse.
  kept_.push_back(model_.gridRowChanged.Subscribe([this](int row) { SetCell(row, model_.Grid().Text(row)); }));
  // The copy-group window's undo put the group shown back: the relay is shown, evaluated and
  // drawn with it again.
  kept_.push_back(model_.groupReloaded.Subscribe([this] {
    ShowGrid();
    if (TComp* relay = model_.GetActRel(); relay != nullptr && faultShown_) RefreshDistanceRelay(*relay);
    Redraw("CancelButClick");
  }));
  // The time on show is what the diagram draws the measured loops of.
  kept_.push_back(diagram_.Events().displayTimeChanged.Subscribe([this] {
    if (isVisible()) Redraw("RedrawDistanceRelay");
  }));
}

void DistanceRelayWindow::Pair(DistanceRelayWindow& other) {
  rx_.Pair(other.rx_);
  other_ = &other;
  other.other_ = this;
}

void DistanceRelayWindow::BuildDiagramPictures() {
  const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
  const DistanceKind kind = model_.Kind();
  const Size marks{kZoneMarkWidth, static_cast<int>(ZoneMarks(kind).size()) * rowHeight};
  markImage_ = new CanvasPicker(
      "MarkImage", marks, [kind, rowHeight](Canvas& canvas) { DrawZoneMarks(canvas, kind, rowHeight); }, false,
      grid_->viewport());
  markImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceMarkImage(); });

  paramImage_ = new CanvasPicker("ParamImg", kParamArrowSize, DrawParamArrow, false, view_);
  paramImage_->setToolTip("parameters of this relay displayed");
  paramImage_->hide();

  gridColour_ =
      new CanvasPicker("GridColor", {kColorGridExtent + 1, kColorGridExtent + 1}, DrawColorGrid, false, view_);
  gridColour_->picked = [this](int x, int y) {
    gridColour_->hide();
    if (const int colour = ColorGridPick(x, y); colour > 0) {
      rx_.gridColour = TableColor(colour);
      Redraw("GridColorMouseUp");
    }
  };
  gridColour_->hide();

  rx_.symbolPainter = [](Canvas& canvas, DistanceKind shown, bool residualPlane) {
    constexpr int kLeft = 13, kTop = 1, kCell = 32;
    const auto paint = shown == DistanceKind::Mho ? (residualPlane ? PaintMeasZResidualPlane : PaintMeasZPhasePlane)
                                                  : (residualPlane ? PaintPolygResidualPlane : PaintPolygPhasePlane);
    paint(canvas, kLeft, kTop, 0, kCell, kCell, 1, 0);
  };
  for (QWidget* clickable : {static_cast<QWidget*>(titleEdit_), static_cast<QWidget*>(impedEdit_)})
    clickable->installEventFilter(this);
}

void DistanceRelayWindow::PlaceMarkImage() {
  if (markImage_ == nullptr) return;
  const int row = MarkImageRow(model_.Kind(), model_.IsGround(diagram_.Settings().distancePlaneMode));
  markImage_->move(grid_->columnViewportPosition(1) + grid_->columnWidth(1) + kMarkGap,
                   grid_->rowViewportPosition(row));
  markImage_->show();
}

void DistanceRelayWindow::PlaceParamImage() {
  if (paramImage_ == nullptr || paramBut_ == nullptr) return;
  TComp* relay = model_.GetActRel();
  const Point origin =
      relay != nullptr ? model_.Relays().LocalOrigo(*relay, model_.Lines(), model_.View()) : Point{-1, -1};
  const ParamArrow arrow = MarkParameterRelay(paramBut_->isChecked(), origin);
  paramImage_->setVisible(arrow.visible);
  if (!arrow.visible) return;
  paramImage_->move(arrow.at.x, arrow.at.y);
  paramImage_->raise();
}

void DistanceRelayWindow::ShowHelp() {
  QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
  auto* help = owner->findChild<PolygonRelayHelp*>("PolygonRelayHelp");
  if (help == nullptr) help = new PolygonRelayHelp(owner);
  help_ = help;
  help->show();
  help->raise();
}

void DistanceRelayWindow::HideParamPanel() { editor_->HideParamPanel(); }

void DistanceRelayWindow::HideConditionWindow() {
  if (ConditionWindow* conditions = settings_.conditions; conditions != nullptr && conditions->Visible())
    conditions->Hide();
}

bool DistanceRelayWindow::RowVisible(int row) const {
  GridWindowGeometry geometry;
  geometry.visibleRows = grid_->rowCount();
  const int section = grid_->verticalHeader()->defaultSectionSize();
  geometry.rowHeight = section - 1;  // a section holds its grid line
  geometry.lineWidth = 1;
  const int top = grid_->viewport()->mapTo(this, QPoint(0, 0)).y();
  int content = 0;
  for (int r = 0; r < grid_->rowCount(); ++r) content += grid_->rowHeight(r);
  // The grid as one tall control that the window scrolls: its bottom, and the bottom of
  // the part shown.
  geometry.gridBottom = top + grid_->rowViewportPosition(0) + content;
  geometry.clientLimit = top + grid_->viewport()->height();
  return netprot::RowVisible(row, geometry);
}

void DistanceRelayWindow::ClickNonData() {
  const int scrolled = -grid_->rowViewportPosition(0);
  if (const std::optional<int> row =
          netprot::ClickNonData(model_.Kind(), scrolled, [this](int r) { return RowVisible(r); }))
    grid_->setCurrentCell(*row, 1);
}

void DistanceRelayWindow::TestIDButClick() { dialogs_.Inform(TestIdMessage(model_.Grid(), model_.Relays().First())); }

void DistanceRelayWindow::FitGrid() {
  int rows = 0;
  for (int row = 0; row < grid_->rowCount(); ++row) rows += grid_->rowHeight(row);
  const QSize hint = sizeHint();
  resize(hint.width(), hint.height() - grid_->sizeHint().height() + rows + 2 * grid_->frameWidth());
}

DistanceRelayWindow::~DistanceRelayWindow() {
  // A grid's open editor commits while the child widgets go, after this window's own
  // members are gone: nothing of it may reach this window then.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  procedures_.SetWindow(model_.Kind(), nullptr);
  if (other_ != nullptr) other_->other_ = nullptr;
}

void DistanceRelayWindow::BuildGrid() {
  grid_ = TwoColumnGrid(side_, model_.Kind() == DistanceKind::Mho ? "MhoGrid" : "PolyGrid", model_.Grid().RowCount());
  grid_->setColumnWidth(0, kCaptionWidth);
  grid_->setColumnWidth(1, kValueWidth);
  // Never scrolled sideways: both columns, the zone marks beside them and the scroll bar show.
  grid_->setMinimumWidth(2 * grid_->frameWidth() + kCaptionWidth + kValueWidth + 2 * kMarkGap + kZoneMarkWidth +
                         grid_->verticalScrollBar()->sizeHint().width());
  GridCellEditing::Hooks cells =
      TypingCells([this](int row, const QString& text) { GridCellTyped(row, FromQString(text)); });
  cells.paint = [kind = model_.Kind()](QPainter& painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    return PaintDistanceCell(kind, painter, option, index);
  };
  GridCellEditing::Attach(*grid_, std::move(cells), 1);
  side_->layout()->addWidget(grid_);
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_ || item->column() != 1) return;
    // The separators never reach a cell.
    const std::string text = WithoutSeparators(FromQString(item->text()));
    model_.Grid().SetText(item->row(), text);
    if (ToQString(text) != item->text()) SetCell(item->row(), text);
    GridCellEdited(item->row());
  });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int current, int, int, int) { RowEntered(current); });
  // A picker opens only for a row clicked, not for one the keys move to.
  connect(grid_, &QTableWidget::cellPressed, this, [this](int row, int) {
    pickers_.SelectCell(row, diagram_.Calculation().frequency, true);
    ShowRowPickers();
  });
}

void DistanceRelayWindow::BuildRowPickers() {
  colorImage_ = new CanvasPicker("ColorImage", kColorImageSize, DrawColorImage, true, centralWidget());
  colorImage_->picked = [this](int x, int y) {
    const int row = pickers_.Row();
    pickers_.ColorImageMouseUp(x, y);
    SetCell(row, model_.Grid().Text(row));
    ShowRowPickers();
  };
  thicknessImage_ = new CanvasPicker(
      "ThicknessImage", ThicknessImageSize(),
      [this](Canvas& canvas) { DrawThicknessImage(canvas, model_.GetAndDecodeThickness(nullptr)); }, true,
      centralWidget());
  thicknessImage_->picked = [this](int x, int y) {
    pickers_.ThicknessImageMouseUp(x, y);
    // The code goes into the thickness row of the plane drawn.
    const DistanceSlots& slots = SlotsOf(model_.Kind());
    for (const int slot : {slots.phaseThickness, slots.groundThickness})
      SetCell(RowOfSlot(slot), model_.Grid().Text(RowOfSlot(slot)));
    ShowRowPickers();
  };
  for (CanvasPicker* picker : {colorImage_, thicknessImage_}) {
    picker->closed = [this] {
      pickers_.Hide();
      ShowRowPickers();
    };
    picker->hide();
  }
  kept_.push_back(pickers_.forgot.Subscribe([this] { ShowRowPickers(); }));
}

void DistanceRelayWindow::RowEntered(int row) {
  if (row < 0) return;
  const CellSelection selection = pickers_.SelectCell(row, diagram_.Calculation().frequency, false);
  if (QTableWidgetItem* item = grid_->item(row, 1)) {
    filling_ = true;
    const bool editable = selection.editable && !RowCovered(row);
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    filling_ = false;
  }
  ShowRowPickers();
  PlaceMarkImage();
  GridCellSelected(row, selection);
}

void DistanceRelayWindow::EnterGridRow(int row) {
  grid_->setFocus();
  grid_->setCurrentCell(row, 1);
}

// The picker over the caption column, from the row it belongs to down.
void DistanceRelayWindow::ShowRowPickers() {
  const RowHelp shown = pickers_.Shown();
  for (auto [picker, help] :
       {std::pair{colorImage_, RowHelp::ColourPanel}, {thicknessImage_, RowHelp::ThicknessPanel}}) {
    picker->setVisible(shown == help);
    if (shown != help) continue;
    const QPoint row = grid_->viewport()->mapTo(centralWidget(), QPoint(0, grid_->rowViewportPosition(pickers_.Row())));
    picker->move(std::max(0, row.x() + grid_->columnWidth(0) - picker->width()), row.y());
    picker->setToolTip(ToQString(pickers_.Hint()));
    picker->raise();
    picker->update();
  }
}

void DistanceRelayWindow::SetCell(int row, const std::string& text) {
  if (QTableWidgetItem* item = grid_->item(row, 1)) {
    filling_ = true;
    item->setText(ToQString(text));
    filling_ = false;
  }
}

QToolButton* DistanceRelayWindow::AddButton(const char* name, const char* text, const char* hint, bool checkable) {
  QToolButton* button = NamedButton(buttonRow_, name, text, hint, checkable);
  buttonRow_->layout()->addWidget(button);
  return button;
}

QToolButton* DistanceRelayWindow::AddImageButton(const char* name, const char* text, const char* hint, bool checkable) {
  QToolButton* button = NamedButton(view_, name, text, hint, checkable);
  button->setFixedSize(kImageButtonSide, kImageButtonSide);
  imageButtons_.push_back(button);
  PlaceImageButtons();
  return button;
}

void DistanceRelayWindow::PlaceImageButtons() {
  const QAction* showButtons =
      items_.contains(DistanceItem::ShowButtons) ? items_.at(DistanceItem::ShowButtons) : nullptr;
  const bool shown = showButtons == nullptr || showButtons->isChecked();
  const bool linesShown = shown && width() > GridColumnWidth() + 32;
  // Row by row: "+", "-", "0"; lines, "C", "pr"; relays, "P" and the polygon window's "Z".
  static constexpr std::array<const char*, 9> kOrder{"IncBut", "DecBut",      "ResetBut", "CompBut", "ClearCompBut",
                                                     "RevBut", "MultiRelBut", "ParamBut", "ZBut"};
  for (QToolButton* button : imageButtons_) {
    const auto place = std::find(kOrder.begin(), kOrder.end(), button->objectName().toStdString());
    const int k = static_cast<int>(place - kOrder.begin());
    button->move(kImageButtonsAt.x + (k % kImageButtonColumns) * kImageButtonSide,
                 kImageButtonsAt.y + (k / kImageButtonColumns) * kImageButtonSide);
    const bool lineButton = button->objectName() == "CompBut" || button->objectName() == "ClearCompBut";
    button->setVisible(lineButton ? linesShown : shown);
    button->raise();
  }
}

// The help note of the active relay's type.
void DistanceRelayWindow::HintButClick() {
  TComp* relay = model_.GetActRel();
  if (relay != nullptr && relay->GetipSet() != nullptr)
    ShowTypeHelpNote(*relay->GetipSet(), relay, HintNoteBounds(model_.Kind()));
}

void DistanceRelayWindow::BuildButtons() {
  buttonRow_ = new QWidget(side_);
  buttonRow_->setLayout(new QHBoxLayout);
  side_->layout()->addWidget(buttonRow_);
  connect(AddButton("OKBut", "OK", "OK", false), &QToolButton::clicked, this, [this] { OKButClick(); });
  connect(AddButton("CancelBut", "Cancel", "Cancel", false), &QToolButton::clicked, this, [this] { CancelButClick(); });
  connect(AddButton("ApplyBut", "Apply", "Apply", false), &QToolButton::clicked, this, [this] { ApplyButClick(); });
  connect(AddButton("HintBut", "Hint", TextsOf(model_.Kind()).hintHint, false), &QToolButton::clicked, this,
          [this] { HintButClick(); });
  connect(AddImageButton("IncBut", "+", "Increase scale", false), &QToolButton::clicked, this,
          [this] { IncButClick(); });
  connect(AddImageButton("DecBut", "-", "Decrease scale", false), &QToolButton::clicked, this,
          [this] { DecButClick(); });
  connect(AddImageButton("ResetBut", "0", "Reset scale", false), &QToolButton::clicked, this,
          [this] { ResetButClick(); });
  compBut_ = AddImageButton("CompBut", "", TextsOf(model_.Kind()).compHint, true);
  connect(compBut_, &QToolButton::toggled, this, [this](bool down) { rx_.SetCollecting(down); });
  connect(AddImageButton("ClearCompBut", "C", "clear impedance lines", false), &QToolButton::clicked, this,
          [this] { ClearCompButClick(true); });
  multiRelBut_ = AddImageButton("MultiRelBut", "", "Show zones of all clicked distance relays", true);
  // Collecting several relays closes the test panel; releasing the button keeps the first.
  connect(multiRelBut_, &QToolButton::toggled, this, [this](bool down) {
    CommitGridEdit();
    controller_.MultiRelButClick(down);
    if (down) ShowTestPanel(false);
    Redraw("MultiRelButClick");
  });
  revBut_ = AddImageButton("RevBut", "pr", "polarized in reverse direction", true);
  connect(revBut_, &QToolButton::clicked, this, [this](bool down) {
    CommitGridEdit();
    model_.PolarizedButtonClick(down);
    ApplyButClick();
  });
  paramBut_ = AddImageButton("ParamBut", "P", "show which relay displays parameters", true);
  connect(paramBut_, &QToolButton::toggled, this, [this] { PlaceParamImage(); });
  for (auto [button, paint] : {std::pair{compBut_, &DrawImpedanceLinesIcon}, {multiRelBut_, &DrawMultiRelayIcon}}) {
    QPixmap icon(kButtonIconSize.width, kButtonIconSize.height);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    QPainterCanvas canvas(painter);
    paint(canvas, {});
    painter.end();
    button->setIcon(QIcon(icon));
  }
}

void DistanceRelayWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  const WindowTexts& texts = TextsOf(model_.Kind());
  const auto add = [this](auto* menu, DistanceItem item, const char* name, const char* text, bool checkable) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setCheckable(checkable);
    items_[item] = action;
    return action;
  };
  QMenu* file = bar->addMenu("&File");
  connect(add(file, DistanceItem::Export, "ExportItem", "&Export relay diagram", false), &QAction::triggered, this,
          [this] {
            const std::optional<ChosenPictureFile> chosen =
                chooseFile_ ? chooseFile_() : ChoosePictureFile(this, ExportFilters(), exportFolder_, ExportTitle());
            if (!chosen) return;
            ExportPicture(chosen->name, chosen->format);
            exportFolder_ = chosen->name.parent_path();
          });
  connect(add(file, DistanceItem::CopyToClipboard, "CopyItem", texts.copyItem, false), &QAction::triggered, this,
          [this] { CopyPictureToClipboard(Picture(false)); });
  connect(add(file, DistanceItem::Exit, "ExitItem", "E&xit", false), &QAction::triggered, this, [this] { hide(); });
  QMenu* options = bar->addMenu("&Options");
  options->setToolTipsVisible(true);
  QAction* buttons = add(options, DistanceItem::ShowButtons, "ShowButtonsItem", texts.showButtons, true);
  buttons->setChecked(true);
  connect(buttons, &QAction::toggled, this, [this] {
    PlaceImageButtons();
    ShowReadout();
  });
  // Unchecked, a value cell opens for typing as soon as it is clicked.
  add(options, DistanceItem::Highlight, "HighlightItem", "&Highlight selected cell", true);
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    QTableWidgetItem* item = grid_->item(row, column);
    if (column == 1 && item != nullptr && (item->flags() & Qt::ItemIsEditable) &&
        !items_.at(DistanceItem::Highlight)->isChecked())
      grid_->editItem(item);
  });
  connect(add(options, DistanceItem::ColorOfGrid, "GridColorItem", "&Color of Grid", false), &QAction::triggered, this,
          [this] {
            gridColour_->move(0, 64);
            gridColour_->show();
            gridColour_->raise();
          });
  QAction* hideParameters = add(options, DistanceItem::HideParameters, "HideParamItem", "Hide &Parameters", true);
  hideParameters->setToolTip(texts.hideParametersHint);
  connect(hideParameters, &QAction::toggled, this, [this](bool hidden) {
    grid_->setVisible(!hidden);
    for (const char* name : {"OKBut", "CancelBut", "ApplyBut", "HintBut"})
      if (auto* button = findChild<QToolButton*>(name)) button->setVisible(!hidden);
    PlaceImageButtons();
  });
  connect(add(options, DistanceItem::HideTitle, "HideTitleItem", "Hide &Title", true), &QAction::toggled, this,
          [this](bool hidden) { titleEdit_->setVisible(!hidden); });
  QMenu* view = bar->addMenu("&View");
  connect(add(view, DistanceItem::Notes, "NotesItem", "&Notes", true), &QAction::toggled, this,
          [this] { PlaceNotes(NotesReason::Toggle); });
  BuildDiagramMenus(*file, *options, *view);
  connect(add(view, DistanceItem::Activation, "ActivationItem", texts.activation, true), &QAction::toggled, this,
          [this](bool shown) {
            ShowTestPanel(shown);
            test_.SetRelayCaption("Test");
            relayLabel_->setText("Test");
          });
  QAction* autoMan = add(bar, DistanceItem::AutoMan, "AutoManMenu", "M", false);
  autoMan->setProperty(kHintProperty, texts.autoManHint);
  connect(autoMan, &QAction::triggered, this, [this] {
    // Switched to automatic, the relay's conditions load a group: what was typed is in it.
    CommitGridEdit();
    model_.KeepTypedSettings();
    model_.AutoManMenuClick();
    ShowGrid();
  });
  QAction* previous = add(bar, DistanceItem::PreviousGroup, "DecItem", "  <", false);
  previous->setProperty(kHintProperty, texts.previousHint);
  connect(previous, &QAction::triggered, this, [this] {
    CommitGridEdit();
    AfterGroupChange(model_.ChangeParamGroup("dec"));
  });
  groupMenu_ = bar->addMenu("Group 1");
  groupMenu_->setObjectName("GroupItem");
  connect(add(groupMenu_, DistanceItem::CopyGroup, "CopyGroupItem", "Copy", false), &QAction::triggered, this, [this] {
    CommitGridEdit();
    CopyGroupWindow* copy = settings_.copyGroup;
    if (copy != nullptr && model_.GetActRel() != nullptr) copy->Open(*model_.GetActRel(), false);
  });
  AddConditionItems(*groupMenu_, settings_, true);
  connect(add(bar, DistanceItem::NextGroup, "IncItem", ">", false), &QAction::triggered, this, [this] {
    CommitGridEdit();
    AfterGroupChange(model_.ChangeParamGroup("inc"));
  });
  // The marker and R-X line windows, for the first shown relay: the menu is on the bar only
  // while fault results show.
  QMenu* marker = bar->addMenu("&Marker");
  marker->setObjectName("MarkerMenu");
  items_[DistanceItem::Marker] = marker->menuAction();
  marker->menuAction()->setVisible(false);
  for (const bool lines : {false, true}) {
    QAction* item = add(marker, lines ? DistanceItem::MarkerLine : DistanceItem::MarkerPoint,
                        lines ? "LineItem" : "PointItem", lines ? "&Line" : "&Point", false);
    connect(item, &QAction::triggered, this, [this, lines] {
      TComp* relay = model_.Kind() == DistanceKind::Mho ? model_.Relays().First() : model_.GetActRel();
      if (openMarkers && (relay != nullptr || model_.Kind() == DistanceKind::Polygon))
        openMarkers(relay, lines, model_.View().creationWidth);
    });
  }
  connect(add(bar, DistanceItem::Help, "HelpItem", "Help", false), &QAction::triggered, this, [this] { ShowHelp(); });
  ShowMenuBarHints();
}

void DistanceRelayWindow::ShowMenuBarHints() { menuBar()->installEventFilter(this); }

void DistanceRelayWindow::BuildDiagramMenus(QMenu& file, QMenu& options, QMenu& view) {
  RxDiagramOptions& o = rx_.options;
  const WindowTexts& texts = TextsOf(model_.Kind());
  const auto toggle = [this](QMenu& menu, const char* name, const char* text, bool& option, bool checked) {
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    option = checked;
    connect(action, &QAction::toggled, this, [this, &option](bool on) {
      option = on;
      Redraw("MenuItemClick");
    });
    return action;
  };
  // Before "E&xit", which closes the menu.
  auto* save = new QAction(texts.saveItem, &file);
  file.insertAction(items_.at(DistanceItem::Exit), save);
  save->setObjectName("SaveItem");
  items_[DistanceItem::SaveRecall] = save;
  connect(save, &QAction::triggered, this, [this] { saveForm_->Open(); });
  // The diagram's items of Options: the zones, names, symbol and impedances before "Hide
  // &Parameters" and "Hide &Title", the line markers after them.
  QAction* hideParameters = items_.at(DistanceItem::HideParameters);
  for (QAction* item : {toggle(options, "LoadZoneItem", texts.hideLoadZones, o.hideLoadZones, false),
                        toggle(options, "LoadNameItem", "Hide Load Zone &NAMES", o.hideLoadZoneNames, false),
                        toggle(options, "OosZoneItem", texts.hideOutOfStepZones, o.hideOutOfStepZones, false),
                        toggle(options, "OosNameItem", "Hide Out of &Step NAMES", o.hideOutOfStepNames, false),
                        toggle(options, "SymbolItem", "Hide S&ymbol", o.hideSymbol, false),
                        toggle(options, "ImpedancesItem", "Hide &Impedances", o.hideImpedances, false)}) {
    options.removeAction(item);
    options.insertAction(hideParameters, item);
  }
  toggle(options, "LineMarkersItem", texts.lineMarkers, o.lineMarkers, false);
  for (std::size_t k = 0; k < o.zoneShown.size(); ++k) {
    const std::string text = "Zone &" + std::to_string(k + 1);
    const std::string name = "Zone" + std::to_string(k + 1) + "Item";
    toggle(view, name.c_str(), text.c_str(), o.zoneShown[k], true);
  }
  toggle(view, "ZLineItem", "Z of &Line", o.lineImpedance, false);
  view.setToolTipsVisible(true);
  toggle(view, "AxisUnitsItem", "Show Axis &Units", o.axisUnits, false)->setToolTip(texts.axisUnitsHint);
  toggle(view, "KeepScaleItem", "Keep scale", o.keepScale, false);
}

void DistanceRelayWindow::BuildDiagram(QWidget* central) {
  view_ = new RxDiagramView(controller_, central);
  view_->setObjectName(model_.Kind() == DistanceKind::Mho ? "DistChar" : "PolyChar");
  view_->hide();
  rx_.SetImageWidth(kDiagramSide);
  rx_.AttachViews(
      views_, model_.Kind() == DistanceKind::Mho ? diagram_.FileLists().mhoViews : diagram_.FileLists().polygonViews);
  impedEdit_ = new QLineEdit(view_);
  impedEdit_->setObjectName("ImpedEdit");
  impedEdit_->setToolTip("cursor position");
  impedEdit_->setReadOnly(true);
  impedEdit_->resize(kDiagramSide, kReadoutHeight);
  view_->SetReadout(impedEdit_);
  view_->installEventFilter(this);
  view_->setMinimumSize(kDiagramSide, kDiagramSide + view_->ReadoutSpace());
  connect(view_, &RxDiagramView::ImpedanceText, impedEdit_, &QLineEdit::setText);
  connect(view_, &RxDiagramView::DeleteKeyPressed, this, [this] {
    if (deleteKey) deleteKey();
  });
  connect(view_, &RxDiagramView::Changed, this, [this] {
    SyncMultiRelay();
    PlaceParamImage();
    ShowDrawnState();
  });
  // A relay placed on a green square shows in the grid when it is of this window's kind.
  connect(view_, &RxDiagramView::RelayJoined, this, [this](TComp* relay) {
    if (WindowKindOf(*relay) == model_.Kind()) {
      ShowGrid();
      ShowTitle(ShownTitle(relay->GetDescrG()[0]));
      ShowNotes(SplitMemoText(relay->GetDescrG()[1]).lines);
    }
    Redraw("AddNextToRelayList");
  });
  saveForm_ = new SavedViewsForm(rx_, views_, view_);
  saveForm_->diagramTitle = [this] { return FromQString(titleEdit_->text()); };
  connect(saveForm_, &SavedViewsForm::Recalled, this, [this](TComp* first) {
    SyncMultiRelay();
    procedures_.ShowAgain(*first);
  });
}

void DistanceRelayWindow::BuildTestPanel() {
  testPanel_ = new QWidget(view_);
  testPanel_->setObjectName("TestPanel");
  testPanel_->setAutoFillBackground(true);
  // Small, so that it covers little of the diagram: the relay and the buttons on top, the
  // two grids side by side, the results under them.
  auto* layout = new QGridLayout(testPanel_);
  layout->setContentsMargins(kTestPanelMargin, kTestPanelMargin, kTestPanelMargin, kTestPanelMargin);
  layout->setSpacing(kTestPanelSpacing);
  relayLabel_ = new QLabel("test", testPanel_);
  relayLabel_->setObjectName("RelayLabel");
  layout->addWidget(relayLabel_, 0, 0);
  rectGrid_ = TwoColumnGrid(testPanel_, "RectGrid", ActivationTest::kRows);
  polarGrid_ = TwoColumnGrid(testPanel_, "PolarGrid", ActivationTest::kRows);
  const std::array<const char*, 2> rectTitles{"R", "X"};
  const std::array<const char*, 2> polarTitles{"| Z |", "\xC3\x98"};
  for (int r = 0; r < ActivationTest::kRows; ++r) {
    rectGrid_->item(r, 0)->setText(rectTitles[static_cast<std::size_t>(r)]);
    polarGrid_->item(r, 0)->setText(QString::fromUtf8(polarTitles[static_cast<std::size_t>(r)]));
  }
  int column = 0;
  for (QTableWidget* grid : {rectGrid_, polarGrid_}) {
    FitTestGrid(*grid);
    layout->addWidget(grid, 1, column++);
    const bool rect = grid == rectGrid_;
    connect(grid, &QTableWidget::itemChanged, this, [this, rect](QTableWidgetItem* item) {
      if (!filling_ && item->column() == 1) TestGridEdited(rect, item->row(), FromQString(item->text()), false);
    });
    // The other grid and the results follow every key, not only the committed cell.
    GridCellEditing::Attach(*grid, TypingCells([this, rect](int row, const QString& text) {
      TestGridEdited(rect, row, FromQString(text), true);
    }),
                            1);
  }
  column = 0;
  for (auto [label, edit, caption, labelName, editName] :
       {std::tuple{&phaseLabel_, &phaseEdit_, "phase", "PhaseLabel", "PhaseEdit"},
        {&groundLabel_, &groundEdit_, "ground", "GroundLabel", "GroundEdit"}}) {
    auto* result = new QWidget(testPanel_);
    auto* row = new QHBoxLayout(result);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kTestPanelSpacing);
    *label = new QLabel(caption, result);
    (*label)->setObjectName(labelName);
    *edit = new QLineEdit(result);
    (*edit)->setObjectName(editName);
    (*edit)->setReadOnly(true);
    (*edit)->setFixedWidth((*edit)->fontMetrics().horizontalAdvance(ToQString(kWidestTestResult)) + 12);
    row->addWidget(*label);
    row->addWidget(*edit, 1);
    layout->addWidget(result, 2, column++);
  }
  auto* buttons = new QWidget(testPanel_);
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(kTestPanelSpacing);
  buttonRow->addStretch(1);
  const auto button = [&](const char* name, const char* text, const char* hint) {
    QToolButton* b = NamedButton(buttons, name, text, hint, false);
    buttonRow->addWidget(b);
    return b;
  };
  connect(button("TestBut", "t", "Activation test"), &QToolButton::clicked, this, [this] { TestButClick(); });
  connect(button("ResetTestBut", "R", "Rreset"), &QToolButton::clicked, this, [this] {
    test_.Reset();
    filling_ = true;
    for (int r = 0; r < ActivationTest::kRows; ++r) {
      rectGrid_->item(r, 1)->setText("");
      polarGrid_->item(r, 1)->setText("");
    }
    filling_ = false;
    ShowTestResults();
  });
  connect(button("CloseBut", "x", ""), &QToolButton::clicked, this, [this] { ShowTestPanel(false); });
  layout->addWidget(buttons, 0, 1);
  testPanel_->adjustSize();
  testPanel_->hide();
  testPanel_->installEventFilter(this);
}

void DistanceRelayWindow::PlaceTestPanel() {
  const Point at = testPlace_.At({testPanel_->width(), testPanel_->height()}, {view_->width(), view_->height()});
  testPanel_->move(at.x, at.y);
}

bool DistanceRelayWindow::DragTestPanel(const QEvent& event) {
  if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseMove) return false;
  const auto& mouse = static_cast<const QMouseEvent&>(event);
  const QPoint at = testPanel_->mapFromGlobal(mouse.globalPosition().toPoint());
  if (event.type() == QEvent::MouseButtonPress) {
    if (mouse.button() != Qt::LeftButton) return false;
    testPlace_.Press(at.x(), at.y());
    return true;
  }
  const std::optional<Point> moved =
      testPlace_.Move(at.x(), at.y(), mouse.buttons().testFlag(Qt::LeftButton), {testPanel_->x(), testPanel_->y()},
                      {testPanel_->width(), testPanel_->height()}, {view_->width(), view_->height()});
  if (moved) testPanel_->move(moved->x, moved->y);
  return moved.has_value();
}

void DistanceRelayWindow::BuildNotes(QWidget* mainWindow) {
  copyMemo_ = new DistanceNotesMemo(model_, "CopyMemo", centralWidget());
  copyMemo_->setFixedSize(kNotesMemoSize.width, kNotesMemoSize.height);
  copyMemo_->hide();
  copyMemo_->DragInsideParent();
  mainMemo_ = new DistanceNotesMemo(model_, model_.Kind() == DistanceKind::Mho ? "MatMemo" : "PolyMemo",
                                    mainWindow != nullptr ? mainWindow : this);
  // The main window lets the user size it.
  mainMemo_->resize(kNotesMemoSize.width, kNotesMemoSize.height);
  mainMemo_->hide();
  mainMemo_->Pair(*copyMemo_);
  for (DistanceNotesMemo* memo : {copyMemo_, mainMemo_})
    connect(memo, &DistanceNotesMemo::Message, this,
            [this](const QString& text) { dialogs_.Inform(FromQString(text)); });
}

QPlainTextEdit& DistanceRelayWindow::MainNotesMemo() { return *mainMemo_; }

void DistanceRelayWindow::PlaceNotes(NotesReason reason) {
  // The main window's memo lies on the main window, `CopyMemo` on this one: the scene is
  // seen in the main window's coordinates.
  QWidget* owner = mainMemo_->parentWidget();
  const QPoint topLeft = owner == this ? QPoint(0, 0) : owner->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
  NotesScene scene;
  scene.notesChecked = items_.at(DistanceItem::Notes)->isChecked();
  scene.window = {topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height()};
  // Alone, the window keeps its notes inside.
  scene.mainWidth = owner == this ? 0 : owner->width();
  scene.screenWidth = owner->width();
  if (const auto* main = qobject_cast<const QMainWindow*>(owner); main != nullptr && main != this)
    scene.clientTop = main->centralWidget() != nullptr ? main->centralWidget()->y() : 0;
  const QPoint copyAt = copyMemo_->mapTo(this, QPoint(0, 0));  // in this window's coordinates
  scene.memos.mainVisible = !mainMemo_->isHidden();
  scene.memos.copyVisible = !copyMemo_->isHidden();
  scene.memos.mainAt = {mainMemo_->x(), mainMemo_->y()};
  scene.memos.copyAt = {copyAt.x(), copyAt.y()};
  const NotesMemos memos = ShowNotesIf(reason, scene);
  mainMemo_->move(memos.mainAt.x, memos.mainAt.y);
  copyMemo_->move(centralWidget()->mapFrom(this, QPoint(memos.copyAt.x, memos.copyAt.y)));
  copyMemo_->setVisible(memos.copyVisible);
  if (memos.copyVisible) copyMemo_->raise();
  mainMemo_->setVisible(memos.mainVisible);
  if (memos.mainToFront) mainMemo_->raise();
}

bool DistanceRelayWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuBar() && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QAction* item = menuBar()->actionAt(help->pos());
    const QString hint = item != nullptr ? item->property(kHintProperty).toString() : QString();
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint, menuBar());
    return true;
  }
  if (watched == testPanel_ && DragTestPanel(*event)) return true;
  if (watched == view_ && event->type() == QEvent::Resize) PlaceTestPanel();
  if (watched == view_ && event->type() == QEvent::Resize && fitDiagram_) {
    // The diagram has its height: the window takes the width that makes it square.
    fitDiagram_ = false;
    QMetaObject::invokeMethod(
        this, [this] { FitDiagramWidth(); }, Qt::QueuedConnection);
  }
  if (event->type() == QEvent::MouseButtonPress && watched == warnEdit_) {
    model_.HideWarning();
    RefreshWarning();
  }
  if (event->type() == QEvent::MouseButtonPress && (watched == titleEdit_ || watched == impedEdit_)) ClickNonData();
  return QMainWindow::eventFilter(watched, event);
}

// --- buttons ---------------------------------------------------------------------------------

void DistanceRelayWindow::IncButClick() {
  rx_.IncreaseScale();
  Redraw("IncButClick");
}

void DistanceRelayWindow::DecButClick() {
  rx_.DecreaseScale();
  Redraw("DecButClick");
}

void DistanceRelayWindow::ResetButClick() {
  rx_.ResetScale();
  Redraw("ResetButClick");
}

DeactivateState DistanceRelayWindow::LeavingState() const {
  DeactivateState state;
  state.rowVisible = [this](int row) { return RowVisible(row); };
  // The window the focus goes to is already the active one.
  const QWidget* to = QApplication::activeWindow();
  state.toConditionWindow = qobject_cast<const TConditionForm*>(to) != nullptr;
  // Its help shows beside it (a window kept above it leaves it active).
  state.toOwnedWindow = to != nullptr && to == help_;
  // A press on the relay type's note (to drag or close it) leaves the window as it is.
  state.cursorInHelpMemo = TypeHelpNoteShown(model_.GetActRel()) && PointerOverHelpNote(*this);
  return state;
}

void DistanceRelayWindow::CommitGridEdit() {
  // A reach typed as Z goes into its reactance row first.
  CommitOwnGridEdits();
  CommitOpenEditor(*grid_);
}

void DistanceRelayWindow::CommitOpenEditor(QTableWidget& grid) {
  // The open editor of a cell is the widget the view keeps for it. Closed, it commits
  // nothing more into whatever the cell shows next.
  const QModelIndex cell = grid.currentIndex();
  QWidget* editor = grid.indexWidget(cell);
  if (editor == nullptr) return;
  QAbstractItemDelegate* delegate = grid.itemDelegateForIndex(cell);
  Q_EMIT delegate->commitData(editor);
  Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool DistanceRelayWindow::StoreGrid(DistanceControl control) {
  CommitGridEdit();
  model_.RecordButton(control);
  const DeactivateOutcome outcome = controller_.LeaveWindow({control, true}, LeavingState());
  AfterStore(outcome);
  return outcome.closeWindow;
}

void DistanceRelayWindow::AfterStore(const DeactivateOutcome& outcome) {
  if (!outcome.acted) return;
  if (outcome.hideOhmImages) {
    view_->Redraw(view_->Inputs());
    ShowDrawnState();
  }
  if (outcome.groupRestored || outcome.restored) ShowGrid();
  if (const TComp* relay = model_.GridRelay(); outcome.restored && relay != nullptr) {
    // Cancel gave the relay its title and notes back as well.
    ShowTitle(ShownTitle(relay->GetDescrG()[0]));
    ShowNotes(SplitMemoText(relay->GetDescrG()[1]).lines);
  }
  // The current row parks on a heading row without scrolling the grid.
  if (outcome.currentRow) {
    grid_->setAutoScroll(false);
    grid_->setCurrentCell(*outcome.currentRow, 1);
    grid_->setAutoScroll(true);
  }
  RefreshWarning();
}

void DistanceRelayWindow::LeaveWindow(const GridSender& sender) {
  // With the notes shown, leaving the window stores nothing.
  if (items_.at(DistanceItem::Notes)->isChecked()) return;
  // The window is left before its open cell editor loses the focus.
  CommitGridEdit();
  AfterStore(controller_.LeaveWindow(sender, LeavingState()));
}

void DistanceRelayWindow::CloseAfterStore() {
  // The copy-group window, open over this one, keeps it open.
  if (CopyGroupWindow* copy = settings_.copyGroup; copy != nullptr && copy->Visible()) return;
  hide();
}

// OK, Cancel and Apply also leave the other distance window (the mho window's OK does not).
void DistanceRelayWindow::OKButClick() {
  const bool close = StoreGrid(DistanceControl::Ok);
  HideParamPanel();
  if (model_.Kind() == DistanceKind::Polygon && other_ != nullptr) other_->LeaveWindow({DistanceControl::Ok, false});
  if (!testPanel_->isHidden()) TestButClick();
  if (close) CloseAfterStore();
}

void DistanceRelayWindow::CancelButClick() {
  const bool close = StoreGrid(DistanceControl::Cancel);
  HideParamPanel();
  if (other_ != nullptr) other_->LeaveWindow({DistanceControl::Cancel, false});
  ShowGrid();
  if (close) CloseAfterStore();
}

void DistanceRelayWindow::ApplyButClick() {
  StoreGrid(DistanceControl::Apply);
  if (other_ != nullptr) other_->LeaveWindow({DistanceControl::Apply, false});
  if (!testPanel_->isHidden()) TestButClick();
}

void DistanceRelayWindow::Redraw(std::string_view tag) {
  if (!faultShown_) return;
  lastRedraw_ = tag;
  // Another relay shown over old impedance lines: keep them or not.
  if (procedures_.ChangedShownRelay(model_.Kind())) {
    if (model_.Lines().NumberOfImpedances() > 0 &&
        dialogs_.Warn("Draw old impedance lines?", DialogButtons::YesNo) != DialogAnswer::Yes)
      rx_.ClearCompButClick();
    procedures_.ClearChangedShownRelay(model_.Kind());
  }
  RxDrawInputs inputs;
  inputs.resultTime = diagram_.Calculation().displayTime;
  if (testPanel_ != nullptr && !testPanel_->isHidden() && !test_.RectYellow() && !test_.PolarYellow() &&
      !test_.RectText(0).empty())
    inputs.testPoint = test_.Impedance();
  view_->Redraw(inputs);
  ShowDrawnState();
  PlaceMarkImage();
  PlaceParamImage();
}

void DistanceRelayWindow::AfterCalculation() {
  ShowDiagram(IsRelayFaultOperation(diagram_.Calculation().applOp), true, "RedrawDistanceRelay");
  TestButClick();
}

void DistanceRelayWindow::BranchClicked(TComp& branch, int windingPair) {
  if (!rx_.Collecting()) return;
  if (windingPair == 0 && rx_.NeedsWindingPair(branch)) return;
  rx_.BranchClicked(branch, windingPair);
  view_->Redraw(view_->Inputs());
}

void DistanceRelayWindow::ClearCompButClick(bool asked) {
  if (asked && dialogs_.Warn("Really clear impedance lines?", DialogButtons::YesCancel) != DialogAnswer::Yes) return;
  rx_.ClearCompButClick();
  view_->Redraw(view_->Inputs());
}

void DistanceRelayWindow::AfterGroupChange(bool changed) {
  ShowGrid();
  Redraw("ChangeParamGroup");
  // After the drawing, which takes the polygonal window's warning away.
  if (changed) model_.SetWarning();
  RefreshWarning();
}

void DistanceRelayWindow::ShowDrawnState() {
  ShowCaption();
  RefreshWarning();
}

void DistanceRelayWindow::SetPlainTitle(const char* title) {
  plainTitle_ = title;
  ShowCaption();
}

// The drawing names its relay; with no diagram on show the window may be filled for a relay
// drawn by no one, and a caption left by an earlier drawing would name another relay.
void DistanceRelayWindow::ShowCaption() {
  const std::string caption = faultShown_ ? rx_.Caption() : std::string();
  setWindowTitle(caption.empty() ? plainTitle_ : ToQString(caption));
}

void DistanceRelayWindow::RefreshWarning() {
  warnEdit_->setText(ToQString(kGroupWarning));
  warnEdit_->setVisible(model_.WarningShown());
}

// --- the activation test ---------------------------------------------------------------------

void DistanceRelayWindow::ShowTestPanel(bool shown) {
  if (shown) PlaceTestPanel();
  testPanel_->setVisible(shown);
  if (shown) testPanel_->raise();
  items_.at(DistanceItem::Activation)->setChecked(shown);
}

void DistanceRelayWindow::TestGridEdited(bool rect, int row, const std::string& text, bool typing) {
  if (rect) {
    test_.SetRectText(row, text);
    test_.PutRectRow(row);
    test_.RectGridKeyUp();
  } else {
    test_.SetPolarText(row, text);
    test_.PutPolaRow(row);
    test_.PolarGridKeyUp();
  }
  // The grid typed into keeps its open editor as it is: its cell takes the text on commit.
  filling_ = true;
  for (int r = 0; r < ActivationTest::kRows; ++r) {
    if (!typing || !rect) rectGrid_->item(r, 1)->setText(ToQString(test_.RectText(r)));
    if (!typing || rect) polarGrid_->item(r, 1)->setText(ToQString(test_.PolarText(r)));
  }
  filling_ = false;
  PaintGrid(*rectGrid_, CellColour(test_.RectYellow()));
  PaintGrid(*polarGrid_, CellColour(test_.PolarYellow()));
  TestButClick();
}

void DistanceRelayWindow::TestButClick() {
  if (!test_.Run(model_.Relays(), !testPanel_->isHidden())) return;
  ShowTestResults();
  Redraw("TestButClick");
}

void DistanceRelayWindow::ShowTestResults() {
  const ActivationResults& results = test_.Results();
  relayLabel_->setText(ToQString(test_.RelayCaption()));
  // A long relay label widens the panel, which stays inside the diagram.
  testPanel_->adjustSize();
  PlaceTestPanel();
  ShowResult(*phaseEdit_, *phaseLabel_, results.phase, results.emphasis == TestLoop::Phase);
  ShowResult(*groundEdit_, *groundLabel_, results.ground, results.emphasis == TestLoop::Ground);
}

// --- what the procedures ask -----------------------------------------------------------------

bool DistanceRelayWindow::MultiRelayDown() const { return rx_.options.multiRelay; }

bool DistanceRelayWindow::RelayButtonsHidden() const {
  return !rx_.RelayButtons()[0].visible && !rx_.RelayButtons()[1].visible;
}

void DistanceRelayWindow::SetShown(bool shown) {
  if (shown) {
    // Shown for a relay clicked on the diagram, the window takes neither the activation nor
    // the focus: the diagram keeps them, and a window offering places for the relay is not
    // left (nor its offer answered) by the window manager activating this one.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    raise();  // a relay clicked again brings its window in front
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    return;
  }
  storeHides_ = true;
  hide();
  storeHides_ = false;
}

void DistanceRelayWindow::ShowTitle(std::string_view title) { titleEdit_->ShowTitle(title); }

void DistanceRelayWindow::ShowNotes(const std::vector<std::string>& lines) {
  ShowMemoLines(*copyMemo_, lines);
  ShowMemoLines(*mainMemo_, lines);
}

void DistanceRelayWindow::HideNotes() {
  copyMemo_->clear();
  mainMemo_->clear();
  mainMemo_->hide();
}

void DistanceRelayWindow::ShowGrid() {
  filling_ = true;
  const DistanceGrid& grid = model_.Grid();
  for (int row = 0; row < grid.RowCount(); ++row) {
    grid_->item(row, 0)->setText(ToQString(grid.Title(row)));
    grid_->item(row, 1)->setText(ToQString(grid.Text(row)));
  }
  filling_ = false;
  groupMenu_->setTitle(ToQString(model_.GroupCaption()));
  items_.at(DistanceItem::AutoMan)->setText(ToQString(model_.AutoManCaption()));
  revBut_->setChecked(model_.ReverseDown());
  RefreshExtras();
  RefreshWarning();  // gone when the grid shows another relay
  PlaceMarkImage();
}

void DistanceRelayWindow::ShowDiagram(bool faultShown, bool redraw, std::string_view tag) {
  faultShown_ = faultShown;
  // The impedance read under the pointer belongs to the picture drawn before: the picture
  // shown or drawn anew (another relay, other results) reads nothing until the pointer moves.
  impedEdit_->clear();
  // With fault results the window takes its width with the diagram; without them it is as
  // wide as the grid.
  const bool changes = faultShown == view_->isHidden();
  // Showing the diagram may first widen the window to its least size.
  const int remembered = diagramWidth_;
  view_->setVisible(faultShown);
  // The menu bar's width counts towards the window's least width.
  items_.at(DistanceItem::Marker)->setVisible(faultShown);
  if (changes && !isMaximized()) {
    if (!faultShown) {
      // The window's least size drops at once, so that it may narrow now: the layouts'
      // and the one the caption's fit holds, which otherwise follows only later and would
      // keep the width the diagram needed.
      centralWidget()->layout()->activate();
      layout()->activate();
      RefitCaption(*this);
      resize(GridColumnWidth(), height());
    } else if (remembered > 0) {
      resize(remembered, height());
    } else {
      fitDiagram_ = true;
    }
  }
  ShowReadout();
  if (faultShown && redraw) Redraw(tag);
  ShowCaption();
}

void DistanceRelayWindow::ShowReadout() {
  impedEdit_->setVisible(
      ReadoutShown(items_.at(DistanceItem::ShowButtons)->isChecked(), diagram_.Calculation().applOp));
}

void DistanceRelayWindow::AddClickedRelay(TComp& relay) {
  rx_.RelayClicked(relay);
  SyncMultiRelay();
  view_->Redraw(view_->Inputs());
}

void DistanceRelayWindow::ComeInFront() {
  if (!isVisible()) return;
  raise();
  activateWindow();
}

void DistanceRelayWindow::SyncMultiRelay() {
  const QSignalBlocker blocker(multiRelBut_);
  multiRelBut_->setChecked(rx_.options.multiRelay);
}

// --- window events ---------------------------------------------------------------------------

void DistanceRelayWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isVisible()) return;
  if (isActiveWindow()) {
    // Coming back shows the notes again on the main window.
    if (items_.at(DistanceItem::Notes)->isChecked() && copyMemo_->isHidden()) {
      mainMemo_->show();
      mainMemo_->raise();
    }
    return;
  }
  LeaveWindow({});
}

void DistanceRelayWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  PlaceMarkImage();
}

void DistanceRelayWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!view_->isHidden() && !isMaximized()) diagramWidth_ = width();
  PlaceImageButtons();
  // A hidden window shows no notes.
  if (isVisible()) PlaceNotes(NotesReason::Resize);
}

int DistanceRelayWindow::GridColumnWidth() const {
  const QLayout& row = *centralWidget()->layout();
  const QMargins margins = row.contentsMargins();
  return margins.left() + (side_->isHidden() ? 0 : side_->sizeHint().width()) + margins.right();
}

void DistanceRelayWindow::FitDiagramWidth() {
  if (view_->isHidden() || isMaximized()) return;
  const int excess = view_->width() - (view_->height() - view_->ReadoutSpace());
  int wanted = width() - excess;
  if (const QScreen* shown = screen()) wanted = std::min(wanted, shown->availableGeometry().right() + 1 - x());
  resize(wanted, height());
}

void DistanceRelayWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (diagram_.Editing().closing) return;
  if (model_.GetActRel() != nullptr) HideParamPanel();
  mainMemo_->clear();
  mainMemo_->hide();
  // The impedance under the cursor belongs to this showing: the next one starts without it.
  impedEdit_->clear();
  // Closed by the user, not hidden by leaving it: Cancel no longer reaches the relays taken.
  if (!storeHides_ && !event->spontaneous()) model_.WindowClosed();
  if (CopyGroupWindow* copy = settings_.copyGroup; copy != nullptr && copy->Visible()) copy->Hide();
  compBut_->setChecked(false);
  // Hidden by the program or the user (not minimised), the window offers no place any more.
  if (!event->spontaneous()) rx_.HideOhmImages();
  // The button goes up without its click: the view keeps its first relay, the grid its relay.
  if (model_.Kind() == DistanceKind::Mho) {
    const QSignalBlocker quiet(multiRelBut_);
    multiRelBut_->setChecked(false);
    controller_.WindowHidden();
  }
}

void DistanceRelayWindow::keyPressEvent(QKeyEvent* event) {
  // The window previews no key of its controls: a Delete that a control leaves (a grid's)
  // is not the diagram's; only with no control holding the focus does it go there.
  if (event->key() == Qt::Key_Delete) {
    const QWidget* focused = focusWidget();
    if (deleteKey && (focused == nullptr || focused == this)) deleteKey();
    return;
  }
  // Escape puts away the picker or panel open over the window and nothing more (a cell
  // being edited takes its own Escape first): the window stays, with what was typed.
  if (event->key() == Qt::Key_Escape) {
    ClosePickerOrPanel();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void DistanceRelayWindow::ClosePickerOrPanel() {
  if (pickers_.Shown() != RowHelp::None) {
    pickers_.Hide();
    ShowRowPickers();
  } else if (!gridColour_->isHidden()) {
    gridColour_->hide();
  } else if (rx_.ColourPicker().visible || rx_.PenPicker().visible) {
    rx_.HidePickers();
    view_->Redraw(view_->Inputs());
  } else if (!saveForm_->isHidden()) {
    if (auto* cancel = saveForm_->findChild<QPushButton*>("CancelBut")) cancel->click();
  }
}

// --- pictures --------------------------------------------------------------------------------

std::span<const PictureFilter> DistanceRelayWindow::ExportFilters() const {
  if (model_.Kind() == DistanceKind::Mho) return kMhoExportFilters;
  return kPolygonExportFilters;
}

const char* DistanceRelayWindow::ExportTitle() const { return TextsOf(model_.Kind()).exportTitle; }

PictureToExport DistanceRelayWindow::Picture(bool wholeWindow) {
  PictureToExport picture;
  // The diagram is the square R-X image, not the view around it, which a narrowed window
  // makes taller than wide.
  const QImage& image = view_->Picture();
  picture.bitmap = wholeWindow ? grab().toImage() : image;
  picture.vectorSize = image.size();
  picture.paintVector = [this](QPainter& painter) { view_->PaintDiagram(painter); };
  return picture;
}

FileWriteResult DistanceRelayWindow::ExportPicture(const std::filesystem::path& file, PictureFileFormat format) {
  return WritePictureFile(file, format, Picture(true));
}

// --- the two windows -------------------------------------------------------------------------

TDistrel::TDistrel(TCompSet& diagram, TDist& model, DistanceRelayProcedures& procedures, UserDialogs& dialogs,
                   SettingsWindows& settings, QWidget* mainWindow)
    : DistanceRelayWindow(diagram, model, procedures, dialogs, settings, mainWindow) {
  setObjectName("TDistrel");
  SetPlainTitle("Distance Relay");
  connect(AddButton("TestIDBut", "t", "", false), &QToolButton::clicked, this, [this] { TestIDButClick(); });
}

}  // namespace netprot
