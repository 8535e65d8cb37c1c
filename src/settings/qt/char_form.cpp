/*
 * Lets the user edit a table of current and time points, and passes each action to a rules object
 * through which the table is reached. Committed cell text goes straight into that table; row
 * commands change it through GridCommand, after which Refresh copies it back to the cells. The
 * help, information and fuse panels are child widgets placed by hand over the table, outside the
 * layout. A cell edit still open has to be committed before the table is saved or replaced, so
 * OpenForColumn, OpenClick and SaveClick begin with CommitTyping.
 */
#include "settings/qt/char_form.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/text/number_text.h"
#include "overcurrent/curve_catalogue.h"
#include "params/qt/grid_widgets.h"
#include "platform/qt/grid_cell_editing.h"
#include "platform/qt/memo_first_line.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "settings/qt/fuse_form.h"
#include "settings/qt/panel_drag_filter.h"
#include "platform/qt/save_file_dialog.h"
#include "settings/qt/pgq_pickers.h"

namespace netprot {

namespace {

constexpr int kCharColumns = PointTable::kColumns;
constexpr int kCharRowHeight = 15;
// One width per column: 32 for the two number columns 0 and 3, 64 for the point columns. The six
// entries rest on PointTable having six columns; with fewer this does not compile, and with more
// the extra columns get width 0.
constexpr int kCharColumnWidths[kCharColumns] = {32, 64, 64, 32, 64, 64};
// Indexed by family number minus one, in the same order as kFamilyPanels: family 3 has the button
// "KfuseBut" here and the panel "KfusePanel" there. Reorder both together.
constexpr const char* kFamilyButtons[4][2] = {
    {"ChanceBut", "A B Chance"}, {"SlowFastBut", "SlowFast"}, {"KfuseBut", "K-fuses"}, {"StdBut", "Standard"}};
constexpr const char* kFamilyPanels[4] = {"FusePanel", "SlowFastPanel", "KfusePanel", "SfusePanel"};

// "( X )" has to stay the first line, because eventFilter closes the memo on a press in its top
// left corner, where this line is drawn.
const char* const kCharHelpLines[] = {"( X )",
                                      "Enter the curve point by point. Start ",
                                      "with the point of the smallest  ",
                                      "current and the largest time.",
                                      "",
                                      "The data can be read from file by  ",
                                      "clicking  File | Open",
                                      "",
                                      "There must be data for one point on ",
                                      "each line in the file. The value of ",
                                      "the current must be first, then the ",
                                      "value of the time, separated by one or ",
                                      "more spaces. The smallest current and ",
                                      " largest time on the first line.",
                                      "",
                                      "For example:",
                                      "",
                                      "1,1   100",
                                      "1,5   20,5",
                                      "3     2,2",
                                      "10    0,15",
                                      "...",
                                      ""};

// Each grid row holds two points, in columns 1 and 2 and in columns 4 and 5. Columns 0 and 3 show
// the point numbers and take no input.
bool IsPointColumn(int column) { return column == 1 || column == 2 || column == 4 || column == 5; }

}  // namespace

// The family counts from 1 and must be one that FusePictureOf knows, since its result is
// dereferenced unchecked.
FusePictureWidget::FusePictureWidget(int family, QWidget* parent)
    : QWidget(parent), family_(family), picture_(*FusePictureOf(family)) {
  setToolTip("select nominal current");
  const auto& fuses = BuiltInCurveCatalogue().fuses;
  // A family beyond the end of the catalogue keeps an empty label list, instead of reading past
  // the end of the fuses.
  if (static_cast<std::size_t>(family) <= fuses.size())
    labels_ = FusePictureLabels(fuses[static_cast<std::size_t>(family - 1)], picture_);
  // The widget is exactly as large as the picture, so a mouse position in the widget is also a
  // position in the picture and needs no scaling before it goes to the rules.
  setFixedSize(picture_.columns * picture_.cellWidth, picture_.rows * picture_.cellHeight);
}

void FusePictureWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QPainterCanvas canvas(painter);
  DrawFusePicture(canvas, picture_, labels_);
}

void FusePictureWidget::mousePressEvent(QMouseEvent* event) {
  // Calling an empty std::function throws, so a press before a handler has been set is ignored.
  if (pressed) pressed(family_, event->position().toPoint().x(), event->position().toPoint().y());
}

TCharForm::TCharForm(UserDialogs& dialogs, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), rules_(dialogs) {
  setObjectName("TCharForm");
  setWindowTitle(ToQString(UserCharacteristics::kCaption));
  rules_.SetView(this);
  auto* layout = new QVBoxLayout(this);
  // The window keeps the size its layout asks for and the user cannot resize it; the panels placed
  // at fixed positions count on that.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Has to follow the creation of the layout, because BuildMenu attaches the menu bar to it.
  BuildMenu();
  layout->addWidget(BuildButtons());

  grid_ = MakeGrid(this, "CharGrid", UserCharacteristics::kGridRows, kCharColumns);
  grid_->verticalHeader()->setDefaultSectionSize(kCharRowHeight);
  for (int c = 0; c < kCharColumns; ++c) grid_->setColumnWidth(c, kCharColumnWidths[c]);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Runs when a cell edit is committed. The text is stored in the table and read back, and the
  // cell then shows what the table kept, which can differ from what was typed. The grid is
  // addressed by row and column, the point table by column and row.
  EditSettingsCells(*grid_, [this](int row, int col, const QString& text) -> std::optional<QString> {
        rules_.Grid().SetAt(col, row, CharGridTypedText(FromQString(text)));
        const QString kept = ToQString(rules_.Grid().At(col, row));
        PutCell(*grid_, row, col, kept, true);
        return kept;
      });
  FitGrid(*grid_, 21);
  layout->addWidget(grid_);

  auto* buttons = new QHBoxLayout;
  QPushButton* ok = Button(this, "OKButton", "OK");
  QPushButton* apply = Button(this, "ApplyBut", "apply");
  QPushButton* cancel = Button(this, "CancelButton", "cancel");
  for (QPushButton* b : {ok, apply, cancel}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { rules_.Ok(); });
  connect(apply, &QPushButton::clicked, this, [this] { rules_.Apply(); });
  connect(cancel, &QPushButton::clicked, this, [this] { rules_.Cancel(); });

  helpMemo_ = new QPlainTextEdit(this);
  helpMemo_->setObjectName("HelpMemo");
  helpMemo_->setReadOnly(true);
  helpMemo_->setToolTip("Click ( X ) to close");
  for (const char* line : kCharHelpLines) helpMemo_->appendPlainText(line);
  helpMemo_->hide();
  // A scroll area gets its mouse events through its viewport, so the filter for the closing corner
  // sits there and not on the memo itself.
  helpMemo_->viewport()->installEventFilter(this);
  new PanelDragFilter(*helpMemo_->viewport(), *helpMemo_);

  // The information memo starts at the top left; where the user drags it, it stays.
  infoMemo_ = new QPlainTextEdit(this);
  infoMemo_->setObjectName("InfoMemo");
  // The menu bar has not been laid out yet, so its size hint stands in for its height; showEvent
  // corrects the position once the real height is known.
  infoMemo_->move(0, layout->menuBar()->sizeHint().height());
  infoMemo_->hide();
  // Key events go to the memo, which has the focus, and not to its viewport; this filter therefore
  // sits on the memo.
  infoMemo_->installEventFilter(this);
  new PanelDragFilter(*infoMemo_->viewport(), *infoMemo_);

  // Child widgets created later lie above earlier ones, so the fuse panels come after the table
  // they are to cover.
  BuildFusePanels();
  hide();
  Refresh();
}

// The members are destroyed after this body has run. Clearing the view first leaves the rules
// without a pointer to a window that is being taken down.
TCharForm::~TCharForm() { rules_.SetView(nullptr); }

void TCharForm::BuildMenu() {
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu("&File");
  connect(file->addAction("&Open"), &QAction::triggered, this, [this] { OpenClick(); });
  connect(file->addAction("Save &As"), &QAction::triggered, this, [this] { SaveClick(); });
  QMenu* view = bar->addMenu("&View");
  infoItem_ = view->addAction("&Info");
  infoItem_->setObjectName("InfoItem");
  infoItem_->setCheckable(true);
  // Runs for a click and also for the setChecked(false) in hideEvent. Ticking the item sizes the
  // memo to the window and loads the current text from the rules; unticking only hides it.
  connect(infoItem_, &QAction::toggled, this, [this](bool on) {
    infoMemo_->setVisible(on);
    if (!on) return;
    infoMemo_->resize(width() - 8, 50);
    infoMemo_->setPlainText(ToQString(rules_.InfoShown()));
    infoMemo_->raise();
  });
  // This menu gets no items. Its title serves as a caption in the menu bar, and OpenForColumn
  // fills it in.
  idMenu_ = bar->addMenu(QString());
  idMenu_->setObjectName("IDMenu");
  static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
}

QWidget* TCharForm::BuildButtons() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  struct Speed {
    const char* name;
    const char* caption;
    const char* hint;
  };
  const Speed speeds[] = {{"DownBut", "ins", "Insert row"},
                          {"UpBut", "del", "delete a row"},
                          {"SwapBut", "swap", "Swap current and time columns"},
                          {"FlipBut", "flip", "First to last. Last to first"},
                          {"ClearBut", "clear", "delete data"},
                          {"CopyBut", "copy", "Copy to LOCAL clipboard"},
                          {"PasteBut", "paste", "Paste data from LOCAL clipboard"},
                          {"HelpBut", "?", "Help"},
                          {"FuseBut", "fuses", "curves of fuses"},
                          {"MoreBut", "file..", "more curves (from files)"}};
  for (const Speed& s : speeds) row->addWidget(BarButton(bar, s.name, s.caption, s.hint, false));
  // Finds the button by its object name, so each name used below must match an entry of the table
  // above. With a name that is not there, the connection fails and the button does nothing.
  const auto on = [this, bar](const char* name, auto slot) {
    connect(bar->findChild<QToolButton*>(name), &QToolButton::clicked, this, slot);
  };
  on("DownBut", [this] { GridCommand([](PointTable& t, int c, int r) { t.InsertRow(r, c); }); });
  on("UpBut", [this] { GridCommand([](PointTable& t, int c, int r) { t.DeleteRow(c, r); }); });
  // Swapping and flipping concern the whole table, so the selected cell is ignored here and in the
  // next command.
  on("SwapBut", [this] { GridCommand([](PointTable& t, int, int) { t.SwapColumns(); }); });
  on("FlipBut", [this] { GridCommand([](PointTable& t, int, int) { t.FlipRows(); }); });
  // Clear, copy and paste go to the rules without GridCommand, so nothing is redrawn here; the
  // cells follow when the rules call Changed.
  on("ClearBut", [this] { rules_.ClearTable(); });
  on("CopyBut", [this] { rules_.Copy(); });
  on("PasteBut", [this] { rules_.Paste(); });
  on("HelpBut", [this] { ToggleHelp(); });
  on("FuseBut", [this] {
    fuseGroupPanel_->show();
    fuseGroupPanel_->raise();
  });
  on("MoreBut", [this] {
    HideFuseGroupPanel();
    // There is no browser until SetCurveBrowser has been called; until then the button just closes
    // the fuse group panel.
    if (browser_ != nullptr) browser_->Open();
  });
  return bar;
}

void TCharForm::ToggleHelp() {
  if (helpMemo_->isVisible()) {
    helpMemo_->hide();
    return;
  }
  // Over the table only, ending at its bottom at the latest: OK, apply and cancel below stay
  // in view. It opens at its first line, where "( X )" closes it.
  const int top = grid_->y() + 32;
  // The height is 300 or what is left of the table, whichever is smaller. For a table at y 50 that
  // is 250 high, top is 82 and the bottom 299, so the memo becomes 217 high.
  helpMemo_->setGeometry(grid_->x() + 32, top, grid_->width() - 32, std::min(300, grid_->geometry().bottom() - top));
  ToFirstLine(*helpMemo_);
  helpMemo_->show();
  helpMemo_->raise();
}

// Builds the panel with the family buttons and then one picture panel per family, all hidden. The
// fuse button shows the first, ShowFamily replaces it by a picture, and a press in the picture
// ends in FusePressed.
void TCharForm::BuildFusePanels() {
  fuseGroupPanel_ = new QFrame(this);
  fuseGroupPanel_->setObjectName("FuseGroupPanel");
  fuseGroupPanel_->setFrameShape(QFrame::Panel);
  fuseGroupPanel_->setAutoFillBackground(true);  // over the table, whose cells do not show through
  auto* column = new QVBoxLayout(fuseGroupPanel_);
  // The buttons 8 pixels in from the left; "Select the fuse group" needs the room on the right.
  column->setContentsMargins(8, 8, 4, 8);
  column->setSpacing(8);
  QLabel* heading = NamedLabel(fuseGroupPanel_, "FuseGroupLabel", QStringLiteral("Select the fuse group"));
  column->addWidget(heading);
  for (int f = 1; f <= 4; ++f) {
    QPushButton* b = Button(fuseGroupPanel_, kFamilyButtons[f - 1][0], kFamilyButtons[f - 1][1]);
    b->setFixedSize(70, 20);
    column->addWidget(b);
    // The family number is captured by value, as the loop variable is gone by the time the button
    // is clicked.
    connect(b, &QPushButton::clicked, this, [this, f] { ShowFamily(f); });
  }
  QPushButton* cancel = Button(fuseGroupPanel_, "CancelBut", "Cancel");
  cancel->setFixedSize(70, 20);
  column->addWidget(cancel);
  connect(cancel, &QPushButton::clicked, this, [this] { HideFuseGroupPanel(); });
  // 120 wide, or as wide as its heading needs in the window's font.
  const QSize group = fuseGroupPanel_->sizeHint();
  fuseGroupPanel_->setGeometry(150, 50, std::max(120, group.width()), group.height());
  fuseGroupPanel_->hide();

  for (int f = 1; f <= 4; ++f) {
    auto* panel = new QFrame(this);
    panel->setObjectName(kFamilyPanels[f - 1]);
    panel->setFrameShape(QFrame::Panel);
    panel->setAutoFillBackground(true);
    auto* picture = new FusePictureWidget(f, panel);
    picture->move(4, 4);
    picture->pressed = [this](int family, int x, int y) { FusePressed(family, x, y); };
    // The picture lies 4 pixels in from each edge, hence the 8 added to both sizes. Family 1
    // starts further right than the other three.
    panel->setGeometry(f == 1 ? 200 : 40, 100, picture->width() + 8, picture->height() + 8);
    panel->hide();
    familyPanels_[static_cast<std::size_t>(f - 1)] = panel;
  }
}

// Only the group panel is closed. A family panel opened earlier stays open, and raise() puts the
// new one in front of it.
void TCharForm::ShowFamily(int family) {
  QFrame* panel = familyPanels_[static_cast<std::size_t>(family - 1)];
  panel->show();
  panel->raise();
  fuseGroupPanel_->hide();
}

void TCharForm::FusePressed(int family, int x, int y) {
  // Only a pick outside the choices closes the panel. After any other result it stays open, so
  // that another rating can be tried at once.
  if (rules_.PickFuseCurve(BuiltInCurveCatalogue(), family, x, y) == UserCharacteristics::FusePick::Outside)
    familyPanels_[static_cast<std::size_t>(family - 1)]->hide();
}

void TCharForm::OpenForColumn(TComp& relay, int c, std::string_view columnCaption) {
  // What was typed belongs to the table shown so far; the new table starts with no cell
  // chosen, so that no key lands in a cell the user picked in the other one.
  CommitTyping();
  rules_.OpenForColumn(relay, c);
  // Both calls are needed: Selected() reads the current cell, which clearSelection() leaves as it
  // is. Without a current cell the row is -1 and Selected() gives (0, 0).
  grid_->setCurrentIndex(QModelIndex());
  grid_->clearSelection();
  idMenu_->setTitle(QStringLiteral("            User defined relay module  ") + ToQString(columnCaption));
  show();
  raise();
}

void TCharForm::ShowInfoText(std::string_view text) {
  // setPlainText moves the caret to the start and drops the undo history, which would disturb
  // someone writing in the memo.
  if (!infoMemo_->hasFocus()) infoMemo_->setPlainText(ToQString(text));
}

void TCharForm::HideFuseGroupPanel() { fuseGroupPanel_->hide(); }

void TCharForm::HideCurveBrowser() {
  if (browser_ != nullptr) browser_->hide();
}

// Neither branch swallows the event: the base class result is returned, so the memos still scroll,
// select and edit as usual.
bool TCharForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == helpMemo_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // The corner that closes the memo is 32 by 24 pixels: a press at (31, 23) hides it, one at
    // (32, 10) does not.
    if (at.x() < 32 && at.y() < 24) helpMemo_->hide();
  } else if (watched == infoMemo_ && event->type() == QEvent::KeyRelease) {
    // The key release is used because the typed character is already in the memo by then; at the
    // key press the text would be one character behind.
    rules_.EditCurveInfoLine(FromQString(infoMemo_->toPlainText()));
  }
  return QWidget::eventFilter(watched, event);
}

void TCharForm::showEvent(QShowEvent* event) {
  // The information memo is kept below the menu.
  const int top = layout()->menuBar()->height();
  // Only the height is corrected. With a menu 22 high, a memo at y 10 moves to 22 and one at y 80
  // stays.
  if (infoMemo_->y() < top) infoMemo_->move(infoMemo_->x(), top);
  QWidget::showEvent(event);
}

// Runs whether the rules or the window frame hid the window, so the clearing up is done here and
// not in HideWindow.
void TCharForm::hideEvent(QHideEvent* event) {
  HideCurveBrowser();
  // The fuse choice is begun anew when the window comes back.
  fuseGroupPanel_->hide();
  for (QFrame* panel : familyPanels_) panel->hide();
  // If the item was ticked, this also runs its toggled handler, so that the tick and the memo
  // agree when the window is shown again.
  infoItem_->setChecked(false);
  infoMemo_->hide();
  QWidget::hideEvent(event);
}

// The result is column first. A current cell in row 3, column 4 gives (4, 3); row 3, column 3 is a
// number cell and gives (0, 0), as do the heading row and no current cell. No point lies in column
// 0 or row 0, so the pair is unambiguous.
std::pair<int, int> TCharForm::Selected() const {
  const int row = grid_->currentRow();
  const int column = grid_->currentColumn();
  if (row < 1 || !IsPointColumn(column)) return {0, 0};
  return {column, row};
}

// The command runs even when no point cell is selected, and then gets column 0 and row 0; it must
// cope with them. It changes the table directly, so the cells are refilled afterwards.
void TCharForm::GridCommand(const std::function<void(PointTable&, int column, int row)>& command) {
  const auto [column, row] = Selected();
  command(rules_.Grid(), column, row);
  Refresh();
}

void TCharForm::CommitTyping() {
  // The cast gives null when the grid has some other delegate, and then there is nothing to
  // commit.
  if (auto* cells = qobject_cast<GridCellEditing*>(grid_->itemDelegate())) cells->CommitOpenEdit();
}

void TCharForm::OpenClick() {
  CommitTyping();
  const QString name =
      QFileDialog::getOpenFileName(this, QString(), openFolder_, QStringLiteral("Text files (*.txt);;All files (*)"));
  // An empty name means the dialog was cancelled; the table and the remembered folder stay as they
  // were.
  if (name.isEmpty()) return;
  openFolder_ = QFileInfo(name).absolutePath();
  rules_.OpenTable(name.toStdString());
}

void TCharForm::SaveClick() {
  // Without this, a value still open in the cell editor would be missing from the saved file.
  CommitTyping();
  const QString name =
      AskSaveFileName(this, QString(), saveFolder_, QStringLiteral("text files (*.txt);;all files (*)"));
  if (name.isEmpty()) return;
  // Kept apart from the folder for opening, so each dialog returns to the place it was last used
  // for.
  saveFolder_ = QFileInfo(name).absolutePath();
  rules_.SaveTable(name.toStdString());
}

void TCharForm::Changed() { Refresh(); }

void TCharForm::Refresh() {
  // A call that arrives while the cells are being filled returns at once, so the filling cannot
  // restart itself.
  if (refreshing_) return;
  refreshing_ = true;
  const PointTable& table = rules_.Grid();
  // Row 0 holds the headings and points start at row 1. The right half continues the numbering of
  // the left: with 60 point rows, row 1 is numbered 1 and 61, and row 60 is numbered 60 and 120.
  const int lastRow = UserCharacteristics::kGridRows - 1;
  for (int c : {1, 4}) PutCell(*grid_, 0, c, std::string_view("  Current"), false);
  for (int c : {2, 5}) PutCell(*grid_, 0, c, std::string_view("  Time"), false);
  for (int c : {0, 3}) PutCell(*grid_, 0, c, std::string_view(), false);
  for (int r = 1; r <= lastRow; ++r) {
    PutCell(*grid_, r, 0, "   " + std::to_string(r), false);
    PutCell(*grid_, r, 3, std::to_string(r + lastRow), false);
    for (int c : {1, 2, 4, 5}) {
      PutCell(*grid_, r, c, table.At(c, r), true);
      // Rejected cells are keyed by column and row, while item() takes the row first. It returns
      // null for a cell without an item, so the colour is set after PutCell.
      if (rules_.RejectedCells().count({c, r}) != 0) grid_->item(r, c)->setBackground(QColor(Qt::red));
    }
  }
  refreshing_ = false;
}

}  // namespace netprot
