/*
 * Lays out and paints the summing transformer's window and leaves the decisions to the
 * SummingCTWindow it holds. What the user does in the cells, the mode box and the buttons goes
 * straight into window_, which knows the form as its view; Changed then fills the controls again
 * from window_ through Refresh. The picture beside the grid reads the same window_ when it paints,
 * so Refresh has only to ask for its repaint. While Refresh writes, refreshing_ is set, so that
 * the mode box's signal is not taken for a user's choice.
 */
#include "settings/qt/summing_ct_form.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/diagram/diagram.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "platform/qt/delete_key.h"
#include "platform/qt/keyboard_on_show.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kGridRows = SummingCTGrid::kRows + 1;  // heading and eleven rows
constexpr int kColumns = 7;
constexpr int kMagnitudeCol = 2, kAngleCol = 3, kTimesCol = 4, kLabelCol = 5, kDeleteCol = 6;
constexpr int kRowHeight = 16;
constexpr int kImageWidth = 120;

}  // namespace

SummingConnectionImage::SummingConnectionImage(SummingCTWindow& window, QWidget* parent)
    : QWidget(parent), window_(window) {
  setObjectName("ConnImg");
  // One pixel is added to each row for its grid line, so the twelve rows make 12 * 17 = 204 pixels
  // and the picture's rows keep that pitch throughout.
  setFixedSize(kImageWidth, kGridRows * (kRowHeight + 1));
}

void SummingConnectionImage::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  painter.setFont(font);
  painter.drawText(QPoint(2, kRowHeight - 3), ToQString(SummingCTWindow::kConnectionHeading));
  const int middle = width() / 2;
  int row = 1;
  for (const SummingConnectionRow& c : window_.Connections()) {
    // The text's baseline lies 4 pixels above the line that closes the row: row 1 gives 2 * 17 - 4
    // = 30, with its line at 34. Counting starts at 1 because row 0 is the heading.
    const int base = (row + 1) * (kRowHeight + 1) - 4;
    painter.setPen(Qt::black);
    // A row marked symbolFont shows a Greek capital delta in place of its connection text.
    painter.drawText(QPoint(4, base), c.symbolFont ? QString(QChar(0x0394)) : ToQString(c.connection));
    painter.drawText(QPoint(16, base), ToQString(c.pair));
    painter.drawText(QPoint(middle + 4, base), ToQString(c.ratio));
    ++row;
  }
  painter.setPen(QColor(192, 192, 192));
  for (int r = 1; r <= kGridRows; ++r) painter.drawLine(0, r * (kRowHeight + 1), width(), r * (kRowHeight + 1));
  // The divider starts below the heading, which may run across both halves.
  painter.drawLine(middle, kRowHeight + 1, middle, height());
}

TSummingForm::TSummingForm(TCompSet& diagram, SettingsWindows& windows, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      window_(diagram, windows) {
  setObjectName("TSummingForm");
  setWindowTitle(ToQString(SummingCTWindow::kCaption));
  window_.SetView(this);
  OnDeleteKey(*this, [this, &diagram] { PassDeleteKeyToDiagram(diagram, window_.Editor()); });
  auto* layout = new QVBoxLayout(this);
  // The window keeps the size its layout asks for, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* top = new QHBoxLayout;
  grid_ = MakeGrid(this, "CTgrid", kGridRows, kColumns);
  const int widths[kColumns] = {2, 2, 60, 60, 14, 90, 34};
  for (int c = 0; c < kColumns; ++c) grid_->setColumnWidth(c, widths[c]);
  // The rules take magnitude and angle as a pair, so the part that was not typed is handed back as
  // the row holds it. The result is true for these two columns and false for the others.
  EditByKey(*grid_, [this](int row, int col, const QString& text) {
    const SummingCTGrid::Row& r = window_.Grid().At(row);
    if (col == kMagnitudeCol) window_.EditWeight(row, FromQString(text), r.angle);
    if (col == kAngleCol) window_.EditWeight(row, r.magnitude, FromQString(text));
    return col == kMagnitudeCol || col == kAngleCol;
  });
  connect(grid_, &QTableWidget::cellPressed, this, [this](int row, int col) { GridClicked(row, col); });
  FitGrid(*grid_);
  top->addWidget(grid_);
  connections_ = new SummingConnectionImage(window_, this);
  top->addWidget(connections_);
  layout->addLayout(top);

  // Outside the layout: they stand on the row offered for deletion.
  delBut_ = Button(this, "DelBut", "Delete");
  rowCancelBut_ = Button(this, "RowCancelBut", "Cancel");
  // deleteRow_ is the row of the last press in the "del" column; GridClicked sets it before it
  // shows this button. The buttons go first, as the rows may differ after the deletion.
  connect(delBut_, &QPushButton::clicked, this, [this] {
    HideRowButtons();
    window_.Delete(deleteRow_);
  });
  connect(rowCancelBut_, &QPushButton::clicked, this, [this] { HideRowButtons(); });

  auto* mode = new QHBoxLayout;
  mode->addWidget(new QLabel("Summing mode", this));
  modeBox_ = new QComboBox(this);
  modeBox_->setObjectName("SumModeBox");
  for (std::string_view name : SummingCTWindow::kModeNames) modeBox_->addItem(ToQString(name));
  // Connected after the names are added, because the first addItem already changes the current
  // text. Later changes made by Refresh also raise this signal and are held back by refreshing_.
  connect(modeBox_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!refreshing_) window_.SumModeBoxChange(FromQString(text));
  });
  mode->addWidget(modeBox_);
  layout->addLayout(mode);

  auto* buttons = new QHBoxLayout;
  QPushButton* ok = Button(this, "OKbut", "OK");
  QPushButton* apply = Button(this, "ApplyBut", "Apply");
  QPushButton* cancel = Button(this, "CancelDataBut", "Cancel");
  QPushButton* close = Button(this, "CloseBut", "Close");
  QPushButton* hint = Button(this, "HintBut", "Hint");
  for (QPushButton* b : {ok, apply, cancel, close, hint}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { window_.Ok(); });
  connect(apply, &QPushButton::clicked, this, [this] { window_.Apply(); });
  connect(cancel, &QPushButton::clicked, this, [this] { window_.CancelData(); });
  connect(close, &QPushButton::clicked, this, [this] { window_.Close(); });
  connect(hint, &QPushButton::clicked, this, [this] { window_.Hint(); });
  // Child widgets that were not hidden explicitly would appear together with the form, and these
  // two must wait for a press in the "del" column.
  HideRowButtons();
  hide();
  Refresh();
}

// Members are destroyed after this body, so window_ still lives here; without the view it cannot
// call a form that is partly gone.
TSummingForm::~TSummingForm() { window_.SetView(nullptr); }

void TSummingForm::HideRowButtons() {
  delBut_->hide();
  rowCancelBut_->hide();
}

// A press in the "del" column of a member row offers its deletion; any other hides it.
void TSummingForm::GridClicked(int row, int col) {
  // Row 0 is the heading and row 1 is not offered for deletion; Refresh likewise puts its "(X)"
  // from row 2 on.
  if (col == kDeleteCol && row > 1 && row <= SummingCTGrid::kRows) {
    deleteRow_ = row;
    PlaceRowButtons(row);
    delBut_->show();
    rowCancelBut_->show();
  } else {
    HideRowButtons();
  }
}

// "Cancel" ends at the grid's right edge, "Delete" before it, both centred on the row.
void TSummingForm::PlaceRowButtons(int row) {
  const QRect cell = grid_->visualRect(grid_->model()->index(row, kDeleteCol));
  // visualRect answers in the viewport's coordinates, while the buttons are placed in the form's.
  // QRect::right() is the last pixel inside the cell, hence the + 1.
  const QPoint rowRight = grid_->viewport()->mapTo(this, QPoint(cell.right() + 1, cell.center().y()));
  const QSize cancel = rowCancelBut_->sizeHint();
  const QSize del = delBut_->sizeHint();
  // The tallest of the three sets the height, so the buttons cover the row fully and keep room for
  // their captions. With the row's centre at 100 and a height of 24 they start at 88.
  const int height = std::max({cancel.height(), del.height(), cell.height()});
  const int top = rowRight.y() - height / 2;
  rowCancelBut_->setGeometry(rowRight.x() - cancel.width(), top, cancel.width(), height);
  delBut_->setGeometry(rowCancelBut_->x() - del.width(), top, del.width(), height);
  // Widgets created later, such as the mode box, stand above these two unless they are raised.
  delBut_->raise();
  rowCancelBut_->raise();
}

void TSummingForm::SetShown(bool shown) {
  if (!shown) {
    HideRowButtons();
    // Hiding a visible form also runs hideEvent, which calls window_.Close(), so Close can be
    // entered from inside this call.
    hide();
    return;
  }
  // Filled from a transformer's click, with no control holding the keyboard.
  ShowWithKeyboardNowhere(*this);
}

void TSummingForm::Changed() { Refresh(); }

void TSummingForm::Refresh() {
  refreshing_ = true;
  // The heading holds the degree sign as two UTF-8 bytes, which is why the texts are read with
  // fromUtf8.
  const char* headings[kColumns] = {"", "", "magnit.", "angle (\xC2\xB0)", "", "Label", "del"};
  for (int c = 0; c < kColumns; ++c) PutCell(*grid_, 0, c, QString::fromUtf8(headings[c]), false);
  for (int r = 1; r <= SummingCTGrid::kRows; ++r) {
    const SummingCTGrid::Row& row = window_.Grid().At(r);
    PutCell(*grid_, r, 0, std::string_view(), false);
    PutCell(*grid_, r, 1, row.id, false);
    PutCell(*grid_, r, kMagnitudeCol, row.magnitude, true);
    PutCell(*grid_, r, kAngleCol, row.angle, true);
    PutCell(*grid_, r, kTimesCol, std::string_view("x"), false);
    grid_->item(r, kTimesCol)->setForeground(QColor(Qt::blue));
    PutCell(*grid_, r, kLabelCol, window_.Label(r), false);
    PutCell(*grid_, r, kDeleteCol, std::string_view(r > 1 ? "(X)" : ""), false);
  }
  SetYellow(*grid_, window_.Pending());
  // In a box that cannot be edited this selects the item with that text and changes nothing if no
  // item has it.
  modeBox_->setCurrentText(ToQString(window_.ModeText()));
  connections_->update();
  refreshing_ = false;
}

bool TSummingForm::event(QEvent* event) {
  // An offer to delete a row ends when the window stops being the active one; the event still goes
  // on to QWidget.
  if (event->type() == QEvent::WindowDeactivate) HideRowButtons();
  return QWidget::event(event);
}

void TSummingForm::hideEvent(QHideEvent* event) {
  // Hidden with the minimised program, it comes back: only a close or the program hides it.
  if (!event->spontaneous()) window_.Close();
  QWidget::hideEvent(event);
}

}  // namespace netprot
