/*
 * A phasor window is shown as two halves, phase and sequence, each with a title, a circle picture,
 * scale buttons, a table and a read-out line. Clicks and menu choices go to the PhasorWindowCore,
 * which holds the state; it answers through its redraw, filled and visibilityChanged callbacks,
 * and Reload then rebuilds titles, tables and pictures from it. Index 0 is the phase half and 1
 * the sequence half in all the paired arrays. The three concrete forms add their look, their
 * option menus and their extra buttons to this common form.
 */
#include "reports/qt/phasor_forms.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "params/qt/colour_grid.h"
#include "platform/cp1252.h"
#include "platform/home_folder.h"
#include "platform/qt/grid_cell_editing.h"
#include "platform/qt/keyboard_on_show.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

// Side of the square drag marker in pixels; half of it is subtracted to centre the marker on the
// pointer.
constexpr int kMarkerSize = 12;

// The colour cell of a phasor row: filled with its colour inside the grid lines, over its
// number and whether selected or not.
bool PaintColourCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
  // False reports that nothing was painted here; only column 0 holds colours.
  if (index.column() != 0) return false;
  const QVariant fill = index.data(Qt::BackgroundRole);
  // FillTable sets a background only on cells whose look is filled, so the others have no brush to
  // paint with.
  if (!fill.canConvert<QBrush>() || fill.value<QBrush>().style() == Qt::NoBrush) return false;
  painter.fillRect(option.rect, fill.value<QBrush>());
  return true;
}

}  // namespace

// One circle diagram: painted from its grid, with the read-out under the mouse and the
// labels dragged to another place.
class PhasorPicture : public QWidget {
 public:
  // The grid, the marker and the read-out are borrowed. Both pictures of a window get the same
  // marker, a child of the form, so that it can lie over either of them.
  PhasorPicture(TPhasorGrid& grid, QWidget* marker, QLineEdit* readout, QWidget* parent)
      : QWidget(parent), grid_(grid), marker_(marker), readout_(readout) {
    setMinimumSize(225, 225);
    setMouseTracking(true);
  }
  // The diagram is square and takes the shorter side: a picture of 400 by 300 draws into 300 by
  // 300. Drawing, read-out and label moves all use this value, so that pointer positions match
  // what is drawn.
  int Side() const { return std::min(width(), height()); }
  // Used for the screen and, with another painter, for the vector export.
  void Paint(QPainter& painter) {
    QPainterCanvas canvas(painter);
    grid_.DrawPhasors(canvas, Side(), Side());
  }
  // A control kept in the bottom left corner.
  void SetCorner(QWidget* control) {
    corner_ = control;
    // Reparenting makes positions relative to the picture, and the control is hidden and shown
    // along with it.
    control->setParent(this);
    PlaceCorner();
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
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    PlaceCorner();
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (!anyButtonDrags && event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // The grid decides whether a label lies under the pointer; a hit also gives the place where
    // the marker starts.
    const TPhasorGrid::LabelHit hit = grid_.StartIdentifierIf(at.x(), at.y());
    if (!hit.hit) return;
    // The marker is placed in its parent's coordinates, so picture positions are mapped up to the
    // form.
    marker_->move(mapTo(marker_->parentWidget(), QPoint(hit.x, hit.y)));
    marker_->show();
    marker_->raise();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    const TPhasorGrid::Readout readout = grid_.CursorCurrent(at.x(), at.y(), Side(), Side());
    setCursor(readout.inside ? Qt::CrossCursor : Qt::ArrowCursor);
    // For the phase picture this call also tells the core that the pointer has passed, which
    // changes the hint it gives later, so it is made on every move.
    const std::string hint = emptyHint ? emptyHint() : std::string();
    readout_->setText(ToQString(hint.empty() ? readout.text : hint));
    // The marker's visibility doubles as the sign that a label is being dragged: a press on a
    // label shows it and the release hides it.
    if (marker_->isVisible())
      marker_->move(mapTo(marker_->parentWidget(), at) - QPoint(kMarkerSize / 2, kMarkerSize / 2));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release without a drag has to leave the labels where they are.
    if (!marker_->isVisible()) return;
    const QPoint at = event->position().toPoint();
    grid_.MoveIdentifier(at.x(), at.y(), Side(), Side());
    marker_->hide();
  }

 private:
  void PlaceCorner() {
    if (corner_ == nullptr) return;
    corner_->adjustSize();
    // Measured from the bottom of the square diagram, not of the widget: with a side of 300 and a
    // control 20 high, its top is at 280.
    corner_->move(0, Side() - corner_->height());
  }

  TPhasorGrid& grid_;
  QWidget* marker_;
  QLineEdit* readout_;
  QWidget* corner_ = nullptr;
};

// The core is held by reference and has to outlive the form, whose destructor still writes to it.
TPhasorForm::TPhasorForm(PhasorWindowCore& core, const PhasorFormLook& look, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), core_(core) {
  setWindowTitle(look.caption);
  auto* layout = new QVBoxLayout(this);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  BuildFileMenu();
  BuildViewMenu(look);
  BuildClipMenu();
  auto* marker = new QLabel(this);
  marker->setObjectName("MarkerImage");
  marker->setFixedSize(kMarkerSize, kMarkerSize);
  marker->setStyleSheet("border: 1px solid black; background: transparent");
  marker->hide();
  TPhasorGrid* grids[] = {&core.phase, &core.sequence};
  for (int i = 0; i < 2; ++i) {
    const auto n = static_cast<std::size_t>(i);
    halves_[i] = new QWidget(this);
    // The title over the picture; the picture, its scale buttons and the table in a row; the
    // read-out line below them.
    auto* half = new QVBoxLayout(halves_[i]);
    const PhasorFormLook::Title& title = look.titles[n];
    titles_[i] = new QLabel(halves_[i]);
    titles_[i]->setObjectName(title.name);
    QFont font = titles_[i]->font();
    // Without a face the title keeps the widget's own font family.
    if (title.face != nullptr) font.setFamily(ToQFont(Font{.name = title.face}).family());
    font.setBold(title.bold);
    titles_[i]->setFont(font);
    QPalette palette = titles_[i]->palette();
    palette.setColor(QPalette::WindowText, title.colour);
    titles_[i]->setPalette(palette);
    titleRows_[i] = new QHBoxLayout;
    titleRows_[i]->addWidget(titles_[i]);
    titleRows_[i]->addStretch();
    auto* row = new QHBoxLayout;
    readouts_[i] = new QLineEdit(halves_[i]);
    readouts_[i]->setObjectName(look.readouts[n]);
    readouts_[i]->setReadOnly(true);
    pictures_[i] = new PhasorPicture(*grids[i], marker, readouts_[i], halves_[i]);
    auto* buttons = new QVBoxLayout;
    const struct {
      PhasorScaleButton button;
      const char* text;
      const char* hint;
    } scales[] = {{PhasorScaleButton::Reset, "R", look.resetHints[n]},
                  {PhasorScaleButton::Decrease, "<", "Decrease scale"},
                  {PhasorScaleButton::Increase, ">", "Increase scale"}};
    for (const auto& scale : scales) {
      // A missing hint means that this picture does not have the button; its entry in
      // scaleButtons_ is left unset, and ShowButtons tests for null.
      if (scale.hint == nullptr) continue;
      auto* b = new QToolButton(halves_[i]);
      b->setText(scale.text);
      b->setToolTip(scale.hint);
      b->setFixedSize(16, 16);
      // The button kind is copied into the lambda, because the scales array is gone when the loop
      // body ends.
      connect(b, &QToolButton::clicked, this, [this, i, which = scale.button] { core_.PressScaleButton(i, which); });
      buttons->addWidget(b);
      // The enumerator is the array index: Reset 0, Decrease 1, Increase 2.
      scaleButtons_[i][static_cast<std::size_t>(scale.button)] = b;
    }
    buttons->addStretch();
    tables_[i] = new QTableWidget(TPhasorGrid::kRows, 4, halves_[i]);
    tables_[i]->horizontalHeader()->hide();
    tables_[i]->verticalHeader()->hide();
    tables_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Has to come before the widths: the header raises a smaller width to its minimum section
    // size, which could widen the 16 and 24 pixel columns.
    tables_[i]->horizontalHeader()->setMinimumSectionSize(1);
    tables_[i]->setColumnWidth(0, 16);
    // The cells take no typing: a key never selects a cell by its first letters.
    GridCellEditing::Hooks cells;
    cells.paint = PaintColourCell;
    GridCellEditing::Attach(*tables_[i], std::move(cells));
    tables_[i]->setColumnWidth(1, 24);
    // The layout's 32 pixels, widened so that the bold sequence names ("1-(3I2)") fit.
    tables_[i]->setColumnWidth(2, 40);
    tables_[i]->setColumnWidth(3, 128);
    tables_[i]->setFont(ToQFont(Font{.name = "Times New Roman", .size = 8}));
    // A cell made current by the keyboard brings up its control as a click does, so that the
    // Show box, the "Delete" button and the swatches always act on the cell on show as current.
    connect(tables_[i], &QTableWidget::cellClicked, this, [this, i](int r, int c) { CellClicked(i, r, c); });
    connect(tables_[i], &QTableWidget::currentCellChanged, this, [this, i](int r, int c) {
      // Row and column are -1 when hideEvent clears the current cell. Without the focus the change
      // did not come from the user working in this table, and no control should pop up.
      if (r >= 0 && c >= 0 && tables_[i]->hasFocus()) CellClicked(i, r, c);
    });
    row->addWidget(pictures_[i], 1);
    row->addLayout(buttons);
    row->addWidget(tables_[i]);
    half->addLayout(titleRows_[i]);
    half->addLayout(row, 1);
    half->addWidget(readouts_[i]);
    layout->addWidget(halves_[i]);
  }
  // Only the phase picture gets a hint; the sequence read-out shows the values under the pointer
  // at all times.
  pictures_[0]->emptyHint = [this] { return core_.PointerOverPhasePicture(); };
  BuildCellControls();
  // Comes after the loop because it ends in Reload, which uses the titles, tables, pictures and
  // read-outs of both halves. Mode 0 agrees with the view item checked at first.
  ShowView(0);
  core_.redraw = [this] { Reload(); };
  // Filled for another component, the keyboard leaves the button or read-out last used.
  core_.filled = [this] { KeyboardToFirstField(*this); };
  // A hide can start on either side: the core hides the window through this callback, while
  // closing the window reaches the core through hideEvent. The isVisible test ends the round trip
  // when the window is already hidden.
  core_.visibilityChanged = [this](bool shown) {
    if (shown) {
      show();
      raise();
    } else if (isVisible()) {
      hide();
    }
  };
}

// The callbacks capture this form, so they are cleared to keep the core from calling into a
// destroyed window.
TPhasorForm::~TPhasorForm() {
  core_.redraw = nullptr;
  core_.filled = nullptr;
  core_.visibilityChanged = nullptr;
}

QMenu* TPhasorForm::AddMenu(const QString& title) { return menuBar_->addMenu(title); }

// Any number other than 0 selects the sequence half, here and in the accessors below.
QWidget* TPhasorForm::Picture(int which) const { return pictures_[which == 0 ? 0 : 1]; }

QLineEdit* TPhasorForm::Readout(int which) const { return readouts_[which == 0 ? 0 : 1]; }

void TPhasorForm::DragWithAnyButton(int which) { pictures_[which == 0 ? 0 : 1]->anyButtonDrags = true; }

void TPhasorForm::PlaceInPictureCorner(int which, QWidget* control) {
  pictures_[which == 0 ? 0 : 1]->SetCorner(control);
}

QToolButton* TPhasorForm::ScaleButton(int which, PhasorScaleButton button) const {
  return scaleButtons_[which == 0 ? 0 : 1][static_cast<std::size_t>(button)];
}

void TPhasorForm::BuildFileMenu() {
  QMenu* file = menuBar_->addMenu("&File");
  QAction* exportItem = file->addAction("&Export diagram...", this, [this] { Export(); });
  exportItem->setObjectName("BitmapItem");
  // clipMenu_ is read when the item is chosen, so the file menu can be built before the clipboard
  // menu exists.
  QAction* copy =
      file->addAction("&Copy to clipboard...", this, [this] { clipMenu_->popup(mapToGlobal(QPoint(0, 0))); });
  copy->setObjectName("CopyItem");
  // Goes through the core, so that its visible state and the main window's button follow the
  // window.
  file->addAction("E&xit", this, [this] { core_.Hide(); })->setObjectName("ExitItem");
}

void TPhasorForm::BuildViewMenu(const PhasorFormLook& look) {
  viewMenu_ = menuBar_->addMenu("&View");
  QAction* buttons = viewMenu_->addAction(look.buttonsItem);
  buttons->setObjectName("ButItem");
  buttons->setCheckable(true);
  buttons->setChecked(true);
  // Connected after setChecked, because ShowButtons uses the read-outs and the constructor has not
  // made them yet.
  connect(buttons, &QAction::toggled, this, &TPhasorForm::ShowButtons);
  // An action group is exclusive by default: choosing one view clears the check mark of the other
  // two.
  auto* group = new QActionGroup(this);
  const char* names[] = {"PhaseItem", "SequenceItem", "BothItem"};
  for (int mode = 0; mode < 3; ++mode) {
    QAction* item =
        viewMenu_->addAction(look.views[static_cast<std::size_t>(mode)], this, [this, mode] { SetView(mode); });
    item->setObjectName(names[mode]);
    item->setCheckable(true);
    item->setChecked(mode == 0);
    group->addAction(item);
  }
}

// The client area's image on the clipboard: as a bitmap, or drawn into a vector picture of
// the client area's size (put there beside the bitmap).
void TPhasorForm::BuildClipMenu() {
  clipMenu_ = new QMenu(this);
  clipMenu_->setObjectName("ClipPopMenu");
  clipMenu_->setToolTipsVisible(true);
  QAction* bitmap =
      clipMenu_->addAction("Copy as bitmap", this, [this] { QApplication::clipboard()->setImage(ClientImage()); });
  bitmap->setObjectName("BmpItem");
  bitmap->setToolTip("Copy phasors as a bitmap image");
  bitmap->setStatusTip(bitmap->toolTip());
  QAction* vector = clipMenu_->addAction("Copy as windows metafile", this, [this] {
    PictureToExport picture;
    picture.bitmap = ClientImage();
    picture.vectorSize = picture.bitmap.size();
    // The lambda holds its own copy of the image, so it does not depend on the local picture
    // object.
    picture.paintVector = [image = picture.bitmap](QPainter& painter) { painter.drawImage(0, 0, image); };
    CopyPictureToClipboard(picture);
  });
  vector->setObjectName("WmfItem");
  // Needs no handler, since choosing any item closes the menu.
  clipMenu_->addAction("Cancel")->setObjectName("CancelItem");
}

void TPhasorForm::ShowButtons(bool shown) {
  for (int i = 0; i < 2; ++i) {
    readouts_[i]->setVisible(shown);
    // Entries without a button are null, as for a picture without "R".
    for (QToolButton* b : scaleButtons_[i])
      if (b != nullptr) b->setVisible(shown);
  }
}

// The Show box, the "Delete" button and the swatches, brought up beside the cell clicked.
void TPhasorForm::BuildCellControls() {
  // The three controls are children of the form outside its layout, so CellClicked can place them
  // over the tables.
  showPanel_ = new QWidget(this);
  showPanel_->setObjectName("ShowPanel");
  showPanel_->setAutoFillBackground(true);
  showBox_ = new QCheckBox("Show", showPanel_);
  showBox_->setObjectName("ShowBox");
  showPanel_->resize(showBox_->sizeHint());
  // Connected to clicked, not toggled: CellClicked sets the check mark to match the phasor, and
  // toggled would then flip the phasor just by bringing up the box.
  connect(showBox_, &QCheckBox::clicked, this, [this] {
    core_.ToggleShown();
    showPanel_->hide();
    BackToActiveTable();
  });
  deleteButton_ = new QPushButton("Delete", this);
  deleteButton_->setObjectName("DeleteButton");
  connect(deleteButton_, &QPushButton::clicked, this, [this] {
    HideCellControls();
    core_.DeleteSelected();
    BackToActiveTable();
  });
  auto* swatches = new ColourGrid(this);
  // The place picked in the swatch grid is turned into a colour number, which the core gives to
  // the phasor selected last.
  swatches->picked = [this](int x, int y) {
    colourPanel_->hide();
    core_.ChooseColour(ColorGridPick(x, y));
    BackToActiveTable();
  };
  colourPanel_ = swatches;
  // Child widgets would otherwise appear together with the form, before a cell was chosen.
  HideCellControls();
}

// The keyboard goes back to the table the control acted on, not to the next control of the
// window.
void TPhasorForm::BackToActiveTable() {
  // The active grid is recognised by its address; anything but the sequence grid means table 0.
  tables_[&core_.ActiveGrid() == &core_.sequence ? 1 : 0]->setFocus(Qt::OtherFocusReason);
}

void TPhasorForm::HideCellControls() {
  showPanel_->hide();
  deleteButton_->hide();
  colourPanel_->hide();
}

void TPhasorForm::CellClicked(int which, int row, int col) {
  // At most one of the three controls is on show, so the last one goes before the new cell
  // decides.
  HideCellControls();
  TPhasorGrid& grid = which == 0 ? core_.phase : core_.sequence;
  // The core takes column before row, the reverse of Qt's order. The call also records which grid
  // and row the controls will act on.
  const PhasorCellSelection selection = core_.SelectCell(grid, col, row);
  QTableWidget* table = tables_[which];
  const QRect cell = table->visualRect(table->model()->index(row, col));
  const QPoint corner = table->viewport()->mapTo(this, cell.bottomRight());
  // QRect's bottom is the last row inside the cell, so one more is the first pixel under it: a
  // cell at 28 with height 14 has its bottom at 41, and the swatches start at 42.
  const QPoint below = table->viewport()->mapTo(this, QPoint(cell.left(), cell.bottom() + 1));
  switch (selection.control) {
    case PhasorCellControl::ShowBox:
      showBox_->setChecked(selection.shown);
      showPanel_->move(corner);
      showPanel_->show();
      showPanel_->raise();
      break;
    case PhasorCellControl::DeleteButton:
      // The button covers the cell itself, whereas the Show box starts at its lower right corner.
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
  // The window stays on top of others, so an open control would otherwise remain on show while the
  // user works elsewhere.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) HideCellControls();
}

// All heights are measured before ShowView hides or shows a half, because the core works out the
// new height from the old layout.
void TPhasorForm::SetView(int mode) {
  PhasorWindowHeights now;
  now.window = frameGeometry().height();
  for (int i = 0; i < 2; ++i) {
    now.pictures[static_cast<std::size_t>(i)] = pictures_[i]->height();
    now.readouts[static_cast<std::size_t>(i)] = readouts_[i]->height();
  }
  if (const QScreen* shownOn = screen()) now.screen = shownOn->geometry().height();
  // Without a function for the main window's height, the screen's height less 32 stands in: 1048
  // for a screen of 1080.
  now.mainWindow = mainWindowHeight_ ? mainWindowHeight_() : now.screen - 32;
  const int outer = core_.ChooseView(static_cast<std::uint8_t>(mode), now);
  ShowView(mode);
  // The heights are the window's with its frame; the layout, told of the half hidden or
  // shown, keeps the pictures' least size.
  layout()->activate();
  // resize takes the height without the frame, so the frame's share is taken off: with an outer
  // height of 370 and a frame adding 30, the window is resized to 340. The result is held to at
  // least 1.
  resize(width(), std::max(1, outer - (frameGeometry().height() - height())));
}

// Sets the mode on both grids itself, because the constructor comes here without passing through
// ChooseView. Mode 0 hides the sequence half, 1 the phase half, and 2 neither.
void TPhasorForm::ShowView(int mode) {
  core_.phase.viewMode = core_.sequence.viewMode = static_cast<std::uint8_t>(mode);
  halves_[0]->setVisible(mode != 1);
  halves_[1]->setVisible(mode != 0);
  Reload();
}

// The client area below the menu bar: what the window shows of its pictures and tables.
QImage TPhasorForm::ClientImage() {
  // The bottom of a QRect is its last row, so a menu bar 22 high ends at 21 and the image starts
  // at 22.
  const int top = menuBar_->geometry().bottom() + 1;
  return grab(QRect(0, top, width(), height() - top)).toImage();
}

// The client area's image for the bitmap and JPEG files; the one picture on show for the
// vector file.
PictureToExport TPhasorForm::PictureOfView() {
  PictureToExport picture;
  picture.bitmap = ClientImage();
  // Mode 2 falls to the phase picture as well, but the export offers a vector file only while one
  // picture is on show.
  PhasorPicture* shown = pictures_[core_.phase.viewMode == 1 ? 1 : 0];
  picture.vectorSize = QSize(shown->Side(), shown->Side());
  // The picture is painted anew when the file is written, through a plain pointer, so the form has
  // to be alive then.
  picture.paintVector = [shown](QPainter& painter) { shown->Paint(painter); };
  return picture;
}

FileWriteResult TPhasorForm::ExportPicture(const std::filesystem::path& file, PictureFileFormat format) {
  return WritePictureFile(file, format, PictureOfView());
}

void TPhasorForm::Export() {
  // A chooser function, when set, replaces the file dialog; either gives no value when nothing was
  // chosen.
  const std::optional<ChosenPictureFile> chosen =
      chooseFile_
          ? chooseFile_()
          : ChoosePictureFile(this, PhasorExportFilters(core_.phase.viewMode), DialogStartFolder(exportFolder_));
  if (!chosen) return;
  const FileWriteResult result = ExportPicture(chosen->name, chosen->format);
  if (!result.ok && showMessage_) showMessage_(result.error);
  // The next export starts in this folder, whether or not the write succeeded.
  exportFolder_ = chosen->name.parent_path();
}

void TPhasorForm::FillTable(QTableWidget* table, const TPhasorGrid& grid) {
  for (int r = 0; r < TPhasorGrid::kRows; ++r) {
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(ToQString(grid.Cell(c, r)));
      const TPhasorGrid::CellLook look = grid.Look(c, r);
      if (look.filled) item->setBackground(QColor(look.fill.Red(), look.fill.Green(), look.fill.Blue()));
      item->setFont(ToQFont(look.font));
      item->setForeground(QColor(look.font.color.Red(), look.font.color.Green(), look.font.color.Blue()));
      // The table takes ownership of the item and deletes the one it replaces, so each refill
      // starts from fresh items.
      table->setItem(r, c, item);
    }
    table->setRowHeight(r, 14);
    // The table keeps all its rows; those past the grid's count are hidden, and come back when
    // slots are added.
    table->setRowHidden(r, r >= grid.RowCount());
  }
}

// Copies the core's present state to the screen and keeps none of its own, so it can be called
// after any change.
void TPhasorForm::Reload() {
  titles_[0]->setText(ToQString(core_.PhaseTitle()));
  titles_[1]->setText(ToQString(core_.SequenceTitle()));
  FillTable(tables_[0], core_.phase);
  FillTable(tables_[1], core_.sequence);
  // The empty table says how components get in; the first one clears that.
  readouts_[0]->setText(ToQString(core_.EmptyTableHint()));
  pictures_[0]->update();
  pictures_[1]->update();
}

void TPhasorForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A minimised window is still in use: its cell and read-outs stay, and the core is not told that
  // it was hidden.
  if (isMinimized()) return;
  // The values under the pointer, the cell chosen and its control belong to this showing;
  // the phase read-out gets the table's hint back when the window is drawn again.
  for (QLineEdit* readout : readouts_) readout->clear();
  // Clearing the current cell lets the same cell count as a change the next time. The handler
  // ignores the -1 this sends.
  for (QTableWidget* table : tables_) table->setCurrentCell(-1, -1);
  HideCellControls();
  core_.Hide();
}

namespace {

// The check mark is set before any caller connects, and callers listen to triggered, which
// setChecked does not emit, so building a menu changes no option.
QAction* RadioItem(QMenu* menu, QActionGroup* group, const QString& text, bool checked) {
  QAction* item = menu->addAction(text);
  item->setCheckable(true);
  item->setChecked(checked);
  group->addAction(item);
  return item;
}

}  // namespace

namespace {

const PhasorFormLook kCurrentLook{
    "             Current Phasors",
    {"PointEdit", "SeqEdit"},
    {{{"CurrentLabel", QColor(0, 0, 255), "Courier New", true}, {"SeqLabel", QColor(255, 0, 0)}}},
    {"&Phase Components", "&Sequence Components", "Phase and Sequence"},
    "Buttons (etc)",
    {"Reset scale", "Reset Scale"}};

// The null reset hint leaves the phase picture without an "R" button; its "<" and ">" remain.
const PhasorFormLook kComponentLook{
    "Component phasors",
    {"CurrEdit", "CurrSeqEdit"},
    {{{"CurrentLabel", QColor(0, 128, 0), "Arial", true}, {"CurrSeqLabel", QColor(255, 0, 255)}}},
    {"Phase components", "Sequence components", "Phase and sequence"},
    "&Buttons etc.",
    {nullptr, "Reset scale"}};

const PhasorFormLook kVoltageLook{"Voltage phasors",
                                  {"VoltEdit", "VoltSeqEdit"},
                                  {{{"VoltageLabel", QColor(0, 128, 0)}, {"VoltSeqLabel", QColor(255, 0, 255)}}},
                                  {"Phase components", "Sequence components", "Phase and sequence"},
                                  "&Buttons etc.",
                                  {nullptr, "Reset scale"}};

QToolButton* SpeedButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setToolTip(hint);
  b->setCheckable(true);
  return b;
}

}  // namespace

TCurrPhasorForm::TCurrPhasorForm(CurrentPhasorWindow& window, QWidget* parent)
    : TPhasorForm(window, kCurrentLook, parent) {
  // On the sequence picture any mouse button drags a label; on the phase picture only the left one
  // does.
  DragWithAnyButton(1);
  QMenu* options = AddMenu("&Options");
  options->setObjectName("OptionsMenu");
  auto* mult = new QActionGroup(this);
  // The items checked at first are fixed here, not read from the window, and have to agree with
  // its starting values: noMult_ true and secondary_ false.
  QAction* noMult = RadioItem(options, mult, "Ineg, Izero", true);
  noMult->setObjectName("NoMultItem");
  connect(noMult, &QAction::triggered, this, [&window] { window.SetNoMult(true); });
  QAction* multItem = RadioItem(options, mult, "3*Ineg, 3*Izero", false);
  multItem->setObjectName("MultItem");
  connect(multItem, &QAction::triggered, this, [&window] { window.SetNoMult(false); });
  options->addSeparator();
  auto* side = new QActionGroup(this);
  QAction* primary = RadioItem(options, side, "Currents in Amp-pri", true);
  primary->setObjectName("PrimaryItem");
  connect(primary, &QAction::triggered, this, [&window] { window.SetSecondary(false); });
  QAction* secondary = RadioItem(options, side, "Currents in Amp-sec", false);
  secondary->setObjectName("SecondaryItem");
  connect(secondary, &QAction::triggered, this, [&window] { window.SetSecondary(true); });
}

// The options call the window object directly, so it has to outlive the form, as the core does.
TCompPhasorForm::TCompPhasorForm(ComponentPhasorWindow& window, QWidget* parent)
    : TPhasorForm(window, kComponentLook, parent) {
  QMenu* options = AddMenu("&Options");
  options->setObjectName("OptionItem");
  auto* mult = new QActionGroup(this);
  QAction* noMult = RadioItem(options, mult, "I2, I0", true);
  noMult->setObjectName("NoMultItem");
  connect(noMult, &QAction::triggered, this, [&window] { window.SetNoMult(true); });
  QAction* multItem = RadioItem(options, mult, "3*I2, 3*I0", false);
  multItem->setObjectName("MultItem");
  connect(multItem, &QAction::triggered, this, [&window] { window.SetNoMult(false); });
  ViewMenu()->addSeparator();
  QAction* labels = ViewMenu()->addAction("phasor labels");
  labels->setObjectName("LabelItem");
  labels->setCheckable(true);
  labels->setChecked(true);
  connect(labels, &QAction::toggled, this, [&window](bool shown) { window.SetShowLabels(shown); });

  // "winding currents" beside the phase title; "normalized" in the corner of each picture,
  // the two kept alike.
  QToolButton* winding = SpeedButton(this, "WindingBut", "winding currents", "Show winding currents");
  // The title row holds the title at 0 and a stretch at 1. The spacing goes in at 1 and the button
  // at 2, which pushes the stretch to 3 and keeps both at the left.
  TitleRow(0)->insertSpacing(1, 48);
  TitleRow(0)->insertWidget(2, winding);
  connect(winding, &QToolButton::toggled, this, [&window](bool down) { window.SetWindingCurrents(down); });
  std::array<QToolButton*, 2> norm{SpeedButton(this, "NormBut", "normalized", "currents seen from primary side"),
                                   SpeedButton(this, "NormSeqBut", "normalized", "currents seen from primary side")};
  for (int i = 0; i < 2; ++i) {
    QToolButton* other = norm[static_cast<std::size_t>(1 - i)];
    PlaceInPictureCorner(i, norm[static_cast<std::size_t>(i)]);
    connect(norm[static_cast<std::size_t>(i)], &QToolButton::toggled, this, [&window, other](bool down) {
      // Without the blocker, setting the other button would run its own handler and call
      // SetNormalised a second time for one press.
      const QSignalBlocker quiet(other);
      other->setChecked(down);
      window.SetNormalised(down);
    });
  }
}

TVoltPhasorForm::TVoltPhasorForm(VoltagePhasorWindow& window, QWidget* parent)
    : TPhasorForm(window, kVoltageLook, parent) {
  QMenu* options = AddMenu("&Options");
  options->setObjectName("OptionItem");
  auto* kind = new QActionGroup(this);
  QAction* phaseGround = RadioItem(options, kind, "Phase-ground voltages", true);
  phaseGround->setObjectName("PNitem");
  // Both items set the same flag, and the group leaves one of them checked, so the menu shows the
  // choice made last.
  connect(phaseGround, &QAction::triggered, this, [&window] { window.SetPhasePhase(false); });
  QAction* phasePhase = RadioItem(options, kind, "Phase-Phase voltages", false);
  phasePhase->setObjectName("PPItem");
  connect(phasePhase, &QAction::triggered, this, [&window] { window.SetPhasePhase(true); });
}

}  // namespace netprot
