/*
 * Two tool windows edit a chart's markers and its lines through a rules object that holds the
 * state, while the widgets show a copy of it. The shared base builds the rows, list, buttons and
 * message, and reaches the rules through virtual methods; each derived window adds a picker image
 * and its own wiring. An action that depends on typed text first sends the rows over with
 * StoreRows, then calls the rules, then refreshes the window with ShowRules. That order matters,
 * because ShowRules writes the rules' text back over the rows.
 */
#include "protection/chart/qt/label_list_forms.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/cell_rows.h"
#include "platform/qt/list_lines.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "protection/chart/element_characteristic.h"
#include "protection/chart/qt/chart_image.h"
#include "protection/chart/qt/relay_chart_window_parts.h"

namespace netprot {

// --- both windows ---------------------------------------------------------------------------

LabelListForm::LabelListForm(const char* name, const QString& caption, std::span<const std::string_view> titles,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(name);
  setWindowTitle(caption);
  auto* grid = new QGridLayout(this);
  int r = 0;
  for (std::string_view title : titles) {
    auto* label = new QLabel(ToQString(title), this);
    auto* edit = new QLineEdit(this);
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r, 1);
    titles_.push_back(label);
    rows_.push_back(edit);
    ++r;
  }
  // The object name given by the derived class also picks the list's texts and names, so renaming
  // the marker window would turn its list into one of lines.
  const bool markers = QString(name) == "TMarkerForm";
  auto* listLabel = new QLabel(markers ? "List of markers" : "List of Lines", this);
  listLabel->setObjectName(markers ? "MarkerLabel" : "LineLabel");
  grid->addWidget(listLabel, r++, 0, 1, 2);
  list_ = new QListWidget(this);
  list_->setObjectName(markers ? "MarkerList" : "LineList");
  grid->addWidget(list_, r++, 0, 1, 2);
  for (const char* b : {"Add", "Delete", "Modify", "Close"}) {
    auto* button = new QPushButton(b, this);
    // The object name is the caption plus "But", such as "AddBut"; Button("Add") finds it by that
    // name.
    button->setObjectName(QString(b) + "But");
    grid->addWidget(button, r++, 0, 1, 2);
  }
  msgBut_ = new QPushButton(this);
  msgBut_->setObjectName("MsgBut");
  msgBut_->hide();
  // Return dismisses it as the space bar does; the keyboard goes back where it was before
  // the message took it, so the next key edits no row the user did not choose.
  msgBut_->setAutoDefault(true);
  connect(msgBut_, &QPushButton::clicked, this, [this] {
    // The QPointer turns null if the widget was destroyed meanwhile, and a hidden one is passed
    // over. Focus goes back before the button hides, since hiding a focused widget makes Qt pass
    // the focus on by itself, possibly into a row whose entry would reach the rules.
    if (focusBeforeMessage_ != nullptr && focusBeforeMessage_->isVisible())
      focusBeforeMessage_->setFocus(Qt::OtherFocusReason);
    msgBut_->hide();
  });
  connect(Button("Close"), &QPushButton::clicked, this, &QWidget::hide);
  // Entering the picker row shows its picker, every other row hides it; each edit goes to
  // the rules at once.
  cells_ = new CellRows(rows_,
                        {.key = [this](int row, char key) { return Key(row, key); },
                         .paste = [this](int, std::string_view text) { return Pasted(text); },
                         .entered =
                             [this](int row) {
                               // The rows are stored before the cell is selected, as ShowRules
                               // below rewrites them all.
                               StoreRows();
                               CellEntered(row);
                               ShowRules();
                             },
                         .edited = [this](int) { StoreRows(); }},
                        this);
}

QPushButton* LabelListForm::Button(const char* name) const { return findChild<QPushButton*>(QString(name) + "But"); }

void LabelListForm::ShowRow(int row, const std::string& text) { cells_->Show(row, ToQString(text)); }

void LabelListForm::ShowMessage(const std::string& text) {
  // The message and "  -OK-  ", placed at half the window's height and centred.
  msgBut_->setText(ToQString(text) + "  -OK-  ");
  relay_chart_window::SetTextColour(*msgBut_, clRed);
  msgBut_->adjustSize();
  msgBut_->resize(msgBut_->width() + 16, msgBut_->height() + 8);
  msgBut_->move((width() - msgBut_->width()) / 2, height() / 2);
  // A second message can arrive while the button still has the focus; the widget remembered for
  // the first one is then kept, not replaced by the button itself.
  if (QWidget* focus = QApplication::focusWidget(); focus != msgBut_) focusBeforeMessage_ = focus;
  msgBut_->show();
  msgBut_->raise();
  msgBut_->setFocus();
}

void LabelListForm::Done(const LabelListResult& result) {
  if (!result.message.empty()) ShowMessage(result.message);
  ShowRules();
  // The callback runs last, when this window already shows the new state. It is empty until
  // SetChanged is called, and calling an empty std::function would throw.
  if (result.changed && changed_) changed_();
}

void LabelListForm::WirePicker(ChartImage& picker, std::function<void(int, int)> picked) {
  connect(&picker, &ChartImage::Released, this, [this, picked = std::move(picked)](QMouseEvent* event) {
    StoreRows();
    // The position is relative to the picker, and the cast drops the fraction: 39.6 becomes pixel
    // 39 and stays in its cell.
    picked(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
    ShowRules();
  });
}

// --- "Markers" -------------------------------------------------------------------------------

TMarkerForm::TMarkerForm(ChartMarkers& markers, QWidget* parent)
    : LabelListForm("TMarkerForm", "Markers", kMarkerCellTitles, parent), rules_(markers) {
  picker_ = new ChartImage(this);
  picker_->setObjectName("TypeImage");
  using L = MarkerSymbolLayout;
  QImage symbols(L::kColumns * L::kCell, L::kRows * L::kCell, QImage::Format_RGB32);
  symbols.fill(Qt::white);
  {
    // The inner block destroys the painter, so painting has ended before the image is handed to
    // the picker.
    QPainter painter(&symbols);
    QPainterCanvas canvas(painter);
    DrawMarkerSymbolPicker(canvas);
  }
  picker_->resize(symbols.size());
  picker_->SetPicture(symbols);
  picker_->hide();
  WirePicker(*picker_, [this](int x, int y) { rules_.TypePicked(x, y); });
  rows_[static_cast<std::size_t>(MarkerCell::Type)]->setReadOnly(true);
  // Keeps a reference to rules_ in the button and list handlers, which works because both belong
  // to this window. The first ShowRules comes last, as it needs picker_ to exist.
  WireCommands(rules_);
  ShowRules();
}

// Row numbers are cast straight to MarkerCell, here and in StoreRows and ShowRules, so the row
// titles must stand in the order of that enum.
std::optional<char> TMarkerForm::Key(int row, char key) const {
  return rules_.KeyPress(static_cast<MarkerCell>(row), key);
}

void TMarkerForm::StoreRows() {
  for (std::size_t k = 0; k < rows_.size(); ++k)
    rules_.SetCell(static_cast<MarkerCell>(k), FromQString(rows_[k]->text()));
}

void TMarkerForm::ShowRules() {
  for (std::size_t k = 0; k < rows_.size(); ++k) ShowRow(static_cast<int>(k), rules_.Cell(static_cast<MarkerCell>(k)));
  // Filling the list may move its current row; the handler in WireCommands ignores a row that the
  // rules already have selected, so a refresh does not select it again.
  ShowListLines(*list_, rules_.List(), rules_.Selected());
  Button("Modify")->setEnabled(rules_.ModifyEnabled());
  // The picker stands beside the type row.
  QLineEdit* type = rows_[static_cast<std::size_t>(MarkerCell::Type)];
  // Right edges line up and the picker ends where the row begins. With the row at x 100, 150 wide,
  // and a picker 80 wide, x is 170; a row at y 30 under a picker 50 high would give -20, so y
  // becomes 0.
  picker_->move(type->x() + type->width() - picker_->width(), std::max(0, type->y() - picker_->height()));
  picker_->setVisible(rules_.PickerShown());
  if (rules_.PickerShown()) picker_->raise();
}

void TMarkerForm::ShowFor(float commonVoltage, float endCurrent) {
  rules_.Show(commonVoltage, endCurrent);
  ShowRules();
  show();
  raise();
}

void TMarkerForm::HideMarkerForm() {
  // Unlike the Close button, which just hides the window, this clears the rules too, and the rows
  // and list are refreshed before hiding.
  rules_.Clear();
  ShowRules();
  hide();
}

void TMarkerForm::ListChanged() {
  rules_.ListReplaced();
  ShowRules();
}

// --- "Current and Time Lines" ----------------------------------------------------------------

namespace {
// Sets the number of rows and their first labels; ShowRules replaces the texts with
// rules_.RowTitles().
constexpr std::array<std::string_view, kLineCells> kLineStartTitles = {"Name",      "Current (A)", "Color",
                                                                       "Start (s)", "End (s)",     "thickness"};
}  // namespace

TLineForm::TLineForm(ChartLines& lines, QWidget* parent)
    : LabelListForm("TLineForm", "Current and Time Lines", kLineStartTitles, parent), rules_(lines) {
  auto* grid = static_cast<QGridLayout*>(layout());
  currBut_ = new QRadioButton("Current", this);
  currBut_->setObjectName("CurrBut");
  timeBut_ = new QRadioButton("Time", this);
  timeBut_->setObjectName("TimeBut");
  // rowCount() grows with the first button, hence the - 1 for the second. The base fills 12 rows
  // (6 cells, label, list, 4 buttons), so the first goes into row 12, the count becomes 13, and
  // the second lands in row 12 too.
  grid->addWidget(currBut_, grid->rowCount(), 0);
  grid->addWidget(timeBut_, grid->rowCount() - 1, 1);
  // Only a button that becomes checked sets the grid: one clicked again keeps what was typed.
  connect(currBut_, &QRadioButton::toggled, this, [this](bool on) {
    // The buttons exclude each other, so one click toggles both; the one going off is ignored
    // here.
    if (!on) return;
    StoreRows();
    rules_.CurrentClicked(endCurrent_);
    ShowRules();
  });
  connect(timeBut_, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    StoreRows();
    rules_.TimeClicked();
    ShowRules();
  });
  // The colour picker: the 16 colours in 4 x 4 cells of 20 pixels, colour k in column
  // (k - 1) div 4 and row (k - 1) mod 4.
  picker_ = new ChartImage(this);
  picker_->setObjectName("ColorImage");
  QImage swatches(80, 80, QImage::Format_RGB32);
  swatches.fill(Qt::white);
  {
    QPainter painter(&swatches);
    // Each swatch leaves a margin of 2 pixels in its cell. For k = 7 the column is 6 / 4 = 1 and
    // the row 6 % 4 = 2, so it starts at (22, 42).
    for (int k = 1; k <= 16; ++k)
      painter.fillRect(((k - 1) / 4) * 20 + 2, ((k - 1) % 4) * 20 + 2, 16, 16,
                       relay_chart_window::ToQColor(ChartColorNumber(static_cast<float>(k))));
  }
  picker_->resize(swatches.size());
  picker_->SetPicture(swatches);
  picker_->hide();
  WirePicker(*picker_, [this](int x, int y) { rules_.ColorPicked(x, y); });
  rows_[static_cast<std::size_t>(LineCell::Color)]->setReadOnly(true);
  WireCommands(rules_);
  ShowRules();
}

void TLineForm::StoreRows() {
  for (std::size_t k = 0; k < rows_.size(); ++k)
    rules_.SetCell(static_cast<LineCell>(k), FromQString(rows_[k]->text()));
}

void TLineForm::ShowRules() {
  const auto titles = rules_.RowTitles();
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    ShowRow(static_cast<int>(k), rules_.Cell(static_cast<LineCell>(k)));
    titles_[k]->setText(ToQString(titles[k]));
  }
  {
    // Without the blockers setChecked would emit toggled, and its handler would store the rows,
    // tell the rules of a click nobody made and call ShowRules again. Both are blocked because
    // checking one button unchecks the other.
    const QSignalBlocker current(currBut_), time(timeBut_);
    currBut_->setChecked(rules_.CurrentLine());
    timeBut_->setChecked(!rules_.CurrentLine());
  }
  // The colour cell in its colour (1..16, non-positive as 1).
  const int index = std::clamp(std::atoi(rules_.Cell(LineCell::Color).c_str()), 1, 16);
  QLineEdit* colour = rows_[static_cast<std::size_t>(LineCell::Color)];
  QPalette palette = colour->palette();
  // An empty cell reads as 0 and shows colour 1, and 20 shows colour 16; the cell's text is left
  // as it is.
  palette.setColor(QPalette::Base, relay_chart_window::ToQColor(ChartColorNumber(static_cast<float>(index))));
  colour->setPalette(palette);
  ShowListLines(*list_, rules_.List(), rules_.Selected());
  Button("Modify")->setEnabled(rules_.ModifyEnabled());
  picker_->move(colour->x() + colour->width() - picker_->width(), colour->y());
  picker_->setVisible(rules_.PickerShown());
  // The picker starts at the colour row's top and reaches 80 pixels down over what lies below, so
  // it has to be in front.
  if (rules_.PickerShown()) picker_->raise();
}

void TLineForm::ShowFor(float endCurrent) {
  // Kept for a later click on "Current", whose handler passes it to the rules.
  endCurrent_ = endCurrent;
  rules_.Show(endCurrent);
  ShowRules();
  show();
  raise();
}

void TLineForm::HideLineForm() {
  rules_.Clear();
  ShowRules();
  hide();
}

void TLineForm::ListChanged() {
  rules_.ListReplaced();
  ShowRules();
}

}  // namespace netprot
