#include "protection/distance/qt/distance_relay_window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "model/calculation_codes.h"
#include "model/component.h"
#include "model/diagram.h"
#include "model/kind_windows.h"
#include "platform/qt/qt_text.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_notes.h"
#include "protection/distance/distance_text.h"
#include "settings/condition_window.h"
#include "settings/copy_group_window.h"
#include "settings/qt/condition_form.h"

namespace netprot {

namespace {

constexpr int kCaptionWidth = 90;
constexpr int kValueWidth = 90;
constexpr int kTestValueWidth = 61;
constexpr std::array<PictureFilter, 3> kDistanceExportFilters = {{{PictureFileFormat::Svg, "Windows metafile"},
                                                                  {PictureFileFormat::Bitmap, "bitmap file"},
                                                                  {PictureFileFormat::Jpeg, "jpeg file"}}};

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

void PaintGrid(QTableWidget& grid, const QColor& colour) {
  QPalette palette = grid.palette();
  palette.setColor(QPalette::Base, colour);
  grid.setPalette(palette);
  grid.setProperty("colour", colour.name());
}

std::vector<std::string> MemoLinesOf(const QPlainTextEdit& memo) {
  std::vector<std::string> lines;
  const QString text = memo.toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(FromQString(line));
  return lines;
}

void ShowMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << ToQString(line);
  memo.setPlainText(texts.join('\n'));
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
                                         const RxPaneFactory& pane, QWidget* mainWindow)
    : QMainWindow(mainWindow, Qt::Window), diagram_(diagram), model_(model), procedures_(procedures) {
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  side_ = new QWidget(central);
  auto* column = new QVBoxLayout(side_);
  titleEdit_ = new QLineEdit("--title--", side_);
  titleEdit_->setObjectName("TitleEdit");
  column->addWidget(titleEdit_);
  warnEdit_ = new QLineEdit(side_);
  warnEdit_->setObjectName("Warnedit");
  warnEdit_->setReadOnly(true);
  warnEdit_->hide();
  warnEdit_->installEventFilter(this);
  column->addWidget(warnEdit_);
  row->addWidget(side_);
  pane_ = (pane ? pane : RxPaneFactory(PlainRxPane))(model_, central);
  row->addWidget(&pane_->Widget());
  setCentralWidget(central);
  BuildGrid();
  BuildButtons();
  BuildMenus();
  BuildTestPanel();
  BuildNotes(mainWindow);
  ShowGrid();
  procedures_.SetWindow(model_.Kind(), this);
}

DistanceRelayWindow::~DistanceRelayWindow() { procedures_.SetWindow(model_.Kind(), nullptr); }

void DistanceRelayWindow::BuildGrid() {
  grid_ = TwoColumnGrid(side_, model_.Kind() == DistanceKind::Mho ? "MhoGrid" : "PolyGrid", model_.Grid().RowCount());
  grid_->setColumnWidth(0, kCaptionWidth);
  grid_->setColumnWidth(1, kValueWidth);
  side_->layout()->addWidget(grid_);
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_ || item->column() != 1) return;
    // The separators never reach a cell.
    const std::string text = WithoutSeparators(FromQString(item->text()));
    model_.Grid().SetText(item->row(), text);
    if (ToQString(text) != item->text()) SetCell(item->row(), text);
    GridCellEdited(item->row());
  });
  connect(grid_, &QTableWidget::currentCellChanged, this,
          [this](int current, int, int, int) { GridCellSelected(current); });
}

void DistanceRelayWindow::SetCell(int row, const std::string& text) {
  if (QTableWidgetItem* item = grid_->item(row, 1)) {
    filling_ = true;
    item->setText(ToQString(text));
    filling_ = false;
  }
}

QToolButton* DistanceRelayWindow::AddButton(const char* name, const char* text, const char* hint, bool checkable) {
  auto* button = new QToolButton(buttonRow_);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setCheckable(checkable);
  buttonRow_->layout()->addWidget(button);
  return button;
}

void DistanceRelayWindow::BuildButtons() {
  auto* storeRow = new QWidget(side_);
  storeRow->setLayout(new QHBoxLayout);
  side_->layout()->addWidget(storeRow);
  buttonRow_ = storeRow;
  connect(AddButton("OKBut", "OK", "OK", false), &QToolButton::clicked, this, [this] { OKButClick(); });
  connect(AddButton("CancelBut", "Cancel", "Cancel", false), &QToolButton::clicked, this, [this] { CancelButClick(); });
  connect(AddButton("ApplyBut", "Apply", "Apply", false), &QToolButton::clicked, this, [this] { ApplyButClick(); });
  AddButton("HintBut", "Hint", "Hint", false);
  buttonRow_ = new QWidget(side_);
  buttonRow_->setLayout(new QHBoxLayout);
  side_->layout()->addWidget(buttonRow_);
  connect(AddButton("IncBut", "+", "Increase scale", false), &QToolButton::clicked, this, [this] { IncButClick(); });
  connect(AddButton("DecBut", "-", "Decrease scale", false), &QToolButton::clicked, this, [this] { DecButClick(); });
  connect(AddButton("ResetBut", "0", "Reset scale", false), &QToolButton::clicked, this, [this] { ResetButClick(); });
  compBut_ = AddButton("CompBut", "", "Click tr.lines or trafos to draw impedance", true);
  AddButton("ClearCompBut", "C", "clear impedance lines", false);
  multiRelBut_ = AddButton("MultiRelBut", "", "Show zones of all clicked distance relays", true);
  // Collecting several relays closes the test panel.
  connect(multiRelBut_, &QToolButton::toggled, this, [this](bool down) {
    if (down) ShowTestPanel(false);
  });
  revBut_ = AddButton("RevBut", "pr", "polarized in reverse direction", true);
  connect(revBut_, &QToolButton::clicked, this, [this](bool down) {
    model_.PolarizedButtonClick(down);
    ApplyButClick();
  });
  AddButton("ParamBut", "P", "show which relay displays parameters", false);
}

void DistanceRelayWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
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
                chooseFile_ ? chooseFile_() : ChoosePictureFile(this, ExportFilters(), exportFolder_);
            if (!chosen) return;
            ExportPicture(chosen->name, chosen->format);
            exportFolder_ = chosen->name.parent_path();
          });
  connect(add(file, DistanceItem::CopyToClipboard, "CopyItem", "&Copy to clipboard", false), &QAction::triggered, this,
          [this] { CopyPictureToClipboard(Picture()); });
  connect(add(file, DistanceItem::Exit, "ExitItem", "E&xit", false), &QAction::triggered, this, [this] { hide(); });
  QMenu* options = bar->addMenu("&Options");
  QAction* buttons = add(options, DistanceItem::ShowButtons, "ShowButtonsItem", "Show &Buttons etc.", true);
  buttons->setChecked(true);
  connect(buttons, &QAction::toggled, buttonRow_, &QWidget::setVisible);
  connect(add(options, DistanceItem::HideParameters, "HideParamItem", "Hide &Parameters", true), &QAction::toggled,
          this, [this](bool hidden) {
            grid_->setVisible(!hidden);
            for (const char* name : {"OKBut", "CancelBut", "ApplyBut", "HintBut"})
              if (auto* button = findChild<QToolButton*>(name)) button->setVisible(!hidden);
          });
  connect(add(options, DistanceItem::HideTitle, "HideTitleItem", "Hide &Title", true), &QAction::toggled, this,
          [this](bool hidden) { titleEdit_->setVisible(!hidden); });
  QMenu* view = bar->addMenu("&View");
  connect(add(view, DistanceItem::Notes, "NotesItem", "&Notes", true), &QAction::toggled, this, [this](bool shown) {
    copyMemo_->setVisible(shown && width() >= parentWidget()->width() - 128);
    mainMemo_->setVisible(shown && !copyMemo_->isVisible());
  });
  connect(add(view, DistanceItem::Activation, "ActivationItem", "&Activation test", true), &QAction::toggled, this,
          [this](bool shown) {
            ShowTestPanel(shown);
            test_.SetRelayCaption("Test");
            relayLabel_->setText("Test");
          });
  connect(add(bar, DistanceItem::AutoMan, "AutoManMenu", "M", false), &QAction::triggered, this, [this] {
    model_.AutoManMenuClick();
    ShowGrid();
  });
  connect(add(bar, DistanceItem::PreviousGroup, "DecItem", "  <", false), &QAction::triggered, this, [this] {
    if (model_.ChangeParamGroup("dec")) model_.SetWarning();
    AfterGroupChange();
  });
  groupMenu_ = bar->addMenu("Group 1");
  groupMenu_->setObjectName("GroupItem");
  connect(add(groupMenu_, DistanceItem::CopyGroup, "CopyGroupItem", "Copy", false), &QAction::triggered, this, [this] {
    CopyGroupWindow* copy = diagram_.FamilyWindows().copyGroup;
    if (copy != nullptr && model_.GetActRel() != nullptr) copy->Open(*model_.GetActRel(), false);
  });
  AddConditionItems(*groupMenu_, diagram_, true);
  connect(add(bar, DistanceItem::NextGroup, "IncItem", ">", false), &QAction::triggered, this, [this] {
    if (model_.ChangeParamGroup("inc")) model_.SetWarning();
    AfterGroupChange();
  });
}

void DistanceRelayWindow::BuildTestPanel() {
  testPanel_ = new QWidget(&pane_->Widget());
  testPanel_->setObjectName("TestPanel");
  testPanel_->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(testPanel_);
  relayLabel_ = new QLabel("test", testPanel_);
  relayLabel_->setObjectName("RelayLabel");
  layout->addWidget(relayLabel_);
  rectGrid_ = TwoColumnGrid(testPanel_, "RectGrid", ActivationTest::kRows);
  polarGrid_ = TwoColumnGrid(testPanel_, "PolarGrid", ActivationTest::kRows);
  const std::array<const char*, 2> rectTitles{"R", "X"};
  const std::array<const char*, 2> polarTitles{"| Z |", "\xC3\x98"};
  for (int r = 0; r < ActivationTest::kRows; ++r) {
    rectGrid_->item(r, 0)->setText(rectTitles[static_cast<std::size_t>(r)]);
    polarGrid_->item(r, 0)->setText(QString::fromUtf8(polarTitles[static_cast<std::size_t>(r)]));
  }
  for (QTableWidget* grid : {rectGrid_, polarGrid_}) {
    grid->setColumnWidth(1, kTestValueWidth);
    layout->addWidget(grid);
    const bool rect = grid == rectGrid_;
    connect(grid, &QTableWidget::itemChanged, this, [this, rect](QTableWidgetItem* item) {
      if (!filling_ && item->column() == 1) TestGridEdited(rect, item->row());
    });
  }
  auto* results = new QWidget(testPanel_);
  auto* resultRow = new QHBoxLayout(results);
  phaseLabel_ = new QLabel("phase", results);
  phaseLabel_->setObjectName("PhaseLabel");
  phaseEdit_ = new QLineEdit(results);
  phaseEdit_->setObjectName("PhaseEdit");
  groundLabel_ = new QLabel("ground", results);
  groundLabel_->setObjectName("GroundLabel");
  groundEdit_ = new QLineEdit(results);
  groundEdit_->setObjectName("GroundEdit");
  for (QWidget* w : std::initializer_list<QWidget*>{phaseLabel_, phaseEdit_, groundLabel_, groundEdit_})
    resultRow->addWidget(w);
  layout->addWidget(results);
  auto* buttons = new QWidget(testPanel_);
  auto* buttonRow = new QHBoxLayout(buttons);
  const auto button = [&](const char* name, const char* text, const char* hint) {
    auto* b = new QToolButton(buttons);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    buttonRow->addWidget(b);
    return b;
  };
  connect(button("TestBut", "t", "Activation test"), &QToolButton::clicked, this, [this] { TestButClick(); });
  connect(button("CloseBut", "x", ""), &QToolButton::clicked, this, [this] { ShowTestPanel(false); });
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
  layout->addWidget(buttons);
  testPanel_->adjustSize();
  testPanel_->hide();
}

void DistanceRelayWindow::BuildNotes(QWidget* mainWindow) {
  copyMemo_ = new QPlainTextEdit(centralWidget());
  copyMemo_->setObjectName("CopyMemo");
  copyMemo_->setFixedSize(kNotesMemoSize.width, kNotesMemoSize.height);
  copyMemo_->hide();
  copyMemo_->installEventFilter(this);
  mainMemo_ = new QPlainTextEdit(mainWindow != nullptr ? mainWindow : this);
  mainMemo_->setObjectName(model_.Kind() == DistanceKind::Mho ? "MatMemo" : "PolyMemo");
  mainMemo_->setFixedSize(kNotesMemoSize.width, kNotesMemoSize.height);
  mainMemo_->hide();
  mainMemo_->installEventFilter(this);
}

bool DistanceRelayWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease && watched == mainMemo_)
    MemoKeyUp(*mainMemo_, model_.Kind() == DistanceKind::Mho ? "MatMemo" : "PolyMemo");
  else if (event->type() == QEvent::KeyRelease && watched == copyMemo_)
    MemoKeyUp(*copyMemo_, "CopyMemo");
  else if (event->type() == QEvent::MouseButtonPress && watched == warnEdit_)
    warnEdit_->hide();
  return QMainWindow::eventFilter(watched, event);
}

void DistanceRelayWindow::MemoKeyUp(QPlainTextEdit& memo, std::string_view name) {
  const NotesKeyUp result =
      NotesMemoKeyUp(model_.Kind(), model_.GetActRel(), name, MemoLinesOf(memo), diagram_.Editing().closing);
  if (!result.stored) return;
  QPlainTextEdit& other = &memo == copyMemo_ ? *mainMemo_ : *copyMemo_;
  ShowMemoLines(other, SplitMemoText(result.text).lines);
}

// --- buttons ---------------------------------------------------------------------------------

void DistanceRelayWindow::IncButClick() {
  scale_.Increase();
  pane_->Redraw("IncButClick", scale_.Step());
}

void DistanceRelayWindow::DecButClick() {
  scale_.Decrease(smallScale_);
  pane_->Redraw("DecButClick", scale_.Step());
}

void DistanceRelayWindow::ResetButClick() {
  scale_.Reset();
  pane_->Redraw("ResetButClick", scale_.Step());
}

void DistanceRelayWindow::StoreGrid(DistanceControl control) {
  model_.RecordButton(control);
  const DeactivateOutcome outcome = model_.FormDeactivate({control, true}, {});
  if (outcome.groupRestored) ShowGrid();
  RefreshWarning();
}

void DistanceRelayWindow::OKButClick() {
  StoreGrid(DistanceControl::Ok);
  if (testPanel_->isVisible()) TestButClick();
}

void DistanceRelayWindow::CancelButClick() {
  StoreGrid(DistanceControl::Cancel);
  ShowGrid();
}

void DistanceRelayWindow::ApplyButClick() {
  StoreGrid(DistanceControl::Apply);
  if (testPanel_->isVisible()) TestButClick();
}

void DistanceRelayWindow::AfterGroupChange() {
  ShowGrid();
  RefreshWarning();
  if (TComp* relay = model_.GetActRel(); relay != nullptr && model_.Relays().First() == relay && faultShown_)
    pane_->Redraw("ChangeParamGroup", scale_.Step());
}

void DistanceRelayWindow::RefreshWarning() {
  warnEdit_->setText(ToQString(kGroupWarning));
  warnEdit_->setVisible(model_.WarningShown());
}

// --- the activation test ---------------------------------------------------------------------

void DistanceRelayWindow::ShowTestPanel(bool shown) {
  testPanel_->setVisible(shown);
  if (shown) testPanel_->raise();
  items_.at(DistanceItem::Activation)->setChecked(shown);
}

void DistanceRelayWindow::TestGridEdited(bool rect, int row) {
  if (rect) {
    test_.SetRectText(row, FromQString(rectGrid_->item(row, 1)->text()));
    test_.PutRectRow(row);
    test_.RectGridKeyUp();
  } else {
    test_.SetPolarText(row, FromQString(polarGrid_->item(row, 1)->text()));
    test_.PutPolaRow(row);
    test_.PolarGridKeyUp();
  }
  filling_ = true;
  for (int r = 0; r < ActivationTest::kRows; ++r) {
    rectGrid_->item(r, 1)->setText(ToQString(test_.RectText(r)));
    polarGrid_->item(r, 1)->setText(ToQString(test_.PolarText(r)));
  }
  filling_ = false;
  PaintGrid(*rectGrid_, CellColour(test_.RectYellow()));
  PaintGrid(*polarGrid_, CellColour(test_.PolarYellow()));
  TestButClick();
}

void DistanceRelayWindow::TestButClick() {
  if (!test_.Run(model_.Relays(), testPanel_->isVisible())) return;
  ShowTestResults();
  if (faultShown_) pane_->Redraw("TestButClick", scale_.Step());
}

void DistanceRelayWindow::ShowTestResults() {
  const ActivationResults& results = test_.Results();
  relayLabel_->setText(ToQString(test_.RelayCaption()));
  ShowResult(*phaseEdit_, *phaseLabel_, results.phase, results.emphasis == TestLoop::Phase);
  ShowResult(*groundEdit_, *groundLabel_, results.ground, results.emphasis == TestLoop::Ground);
}

// --- what the procedures ask -----------------------------------------------------------------

bool DistanceRelayWindow::MultiRelayDown() const { return multiRelBut_->isChecked(); }

void DistanceRelayWindow::SetShown(bool shown) {
  if (shown) {
    show();
    return;
  }
  hide();
}

void DistanceRelayWindow::ShowTitle(std::string_view title) { titleEdit_->setText(ToQString(title)); }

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
}

void DistanceRelayWindow::ShowDiagram(bool faultShown, bool redraw, std::string_view tag) {
  faultShown_ = faultShown;
  if (!faultShown) {
    pane_->Clear();
    return;
  }
  if (redraw) pane_->Redraw(tag, scale_.Step());
}

void DistanceRelayWindow::AddClickedRelay(TComp& relay) {
  if (!model_.Relays().RelayInList(relay)) model_.Relays().AddNext(relay, -1);
}

// --- window events ---------------------------------------------------------------------------

void DistanceRelayWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || isActiveWindow() || !isVisible()) return;
  // Leaving the window stores the grid, unless the notes are shown.
  if (items_.at(DistanceItem::Notes)->isChecked()) return;
  DeactivateState state;
  state.rowVisible = [](int) { return false; };
  model_.FormDeactivate({}, state);
  RefreshWarning();
}

void DistanceRelayWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (diagram_.Editing().closing) return;
  mainMemo_->clear();
  mainMemo_->hide();
  if (CopyGroupWindow* copy = diagram_.FamilyWindows().copyGroup; copy != nullptr && copy->Visible()) copy->Hide();
  compBut_->setChecked(false);
  if (model_.Kind() == DistanceKind::Mho) multiRelBut_->setChecked(false);
}

// --- pictures --------------------------------------------------------------------------------

std::span<const PictureFilter> DistanceRelayWindow::ExportFilters() { return kDistanceExportFilters; }

PictureToExport DistanceRelayWindow::Picture() {
  PictureToExport picture;
  picture.bitmap = grab().toImage();
  picture.vectorSize = pane_->Widget().size();
  picture.paintVector = [this](QPainter& painter) { pane_->Paint(painter); };
  return picture;
}

FileWriteResult DistanceRelayWindow::ExportPicture(const std::filesystem::path& file, PictureFileFormat format) {
  return WritePictureFile(file, format, Picture());
}

// --- the two windows -------------------------------------------------------------------------

TDistrel::TDistrel(TCompSet& diagram, TDist& model, DistanceRelayProcedures& procedures, const RxPaneFactory& pane,
                   QWidget* mainWindow)
    : DistanceRelayWindow(diagram, model, procedures, pane, mainWindow) {
  setObjectName("TDistrel");
  setWindowTitle("Distance Relay");
}

}  // namespace netprot
