/*
 * Puts the recloser's settings window around a rules object: the widgets report to `window_`, and
 * Refresh copies its state back into the grids, memo, menu items, pickers and column marker. The
 * constructor registers the view, builds the parts and refreshes at the end, so whatever Refresh
 * touches has to be built by then. The information memo and the curve-code panel float over the
 * grid, where the user can drag them, and a refresh keeps an open one where it was left. A small
 * link object passes calls on to a second window, which may be absent.
 */
#include "settings/qt/recloser_form.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/text/grid_helpers.h"
#include "params/qt/colour_grid.h"
#include "params/qt/grid_widgets.h"
#include "platform/qt/memo_first_line.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "settings/qt/char_form.h"
#include "settings/qt/panel_drag_filter.h"
#include "platform/qt/save_file_dialog.h"
#include "settings/qt/pgq_pickers.h"
#include "settings/qt/red_marker.h"
#include "settings/recloser_codes.h"
#include "settings/settings_display.h"

namespace netprot {

namespace {

// The layout's 154 and 44 pixels, widened so that the longest caption ("  Factor (n) OR
// start time (if > 3)"), curve code (" 165-KG") and test name ("def.time") fit with the
// grid's cell padding.
constexpr int kRecloserCaptionWidth = 163;
constexpr int kRecloserValueWidth = 50;
constexpr int kRecloserPanelGap = 8;
constexpr int kInfoMemoHeight = 50;

// The picture of the 42 curve codes; a click picks the code under the mouse.
class CurveCodeImage final : public QWidget {
 public:
  // The picture keeps a reference to the rules, not a copy, so each paint reads the framed code as
  // it is at that moment.
  CurveCodeImage(QWidget* parent, const RecloserWindow& window) : QWidget(parent), window_(window) {
    setObjectName("CurveImage");
    setFixedSize(kCodeImageWidth, kCodeImageHeight);
  }
  std::function<void(int x, int y)> picked;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    QPainterCanvas canvas(painter);
    DrawRecloserCurveCodes(canvas, window_.FramedCode());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The choice waits for the release, because only then is it known whether the press became a
    // drag.
    if (event->button() == Qt::LeftButton && picked)
      picked(event->position().toPoint().x(), event->position().toPoint().y());
  }

 private:
  const RecloserWindow& window_;
};

}  // namespace

// Without a bound form the link counts as not visible, and its other calls do nothing.
bool CharFormLink::Visible() const { return form_ != nullptr && form_->isVisible(); }

void CharFormLink::OpenForColumn(TComp& relay, int c, std::string_view columnCaption) {
  if (form_ != nullptr) form_->OpenForColumn(relay, c, columnCaption);
}

void CharFormLink::Ok() {
  if (form_ != nullptr) form_->Rules().Ok();
}

void CharFormLink::HideAll() {
  if (form_ == nullptr) return;
  form_->HideFuseGroupPanel();
  form_->HideCurveBrowser();
  form_->hide();
}

void CharFormLink::InfoTextChanged(std::string_view text) {
  if (form_ != nullptr) form_->ShowInfoText(text);
}

TRecloserForm::TRecloserForm(TCompSet& diagram, SettingsWindows& windows, RelayChartWindow& chart,
                             QWidget* mainWindow)
    : SettingsForm(mainWindow), window_(diagram, windows, chart) {
  setObjectName("TRecloserForm");
  setWindowTitle("Recloser");
  window_.SetView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  BuildMenu();
  // The layout has no menu bar until BuildMenu has set one, so this must come after it.
  const QWidget* bar = layout->menuBar();

  parts_.AddValueGrid(*layout, window_, *this, kRecloserCaptionWidth, kRecloserValueWidth);
  grid_ = parts_.grid;
  BuildTextsGrid();

  // The information memo lies over the grid's top, where the left button drags it.
  infoMemo_ = new QPlainTextEdit(this);
  infoMemo_->setObjectName("InfoMemo");
  // Before the window has been laid out the bar's real height is not settled, so its size hint
  // gives the memo's first place; showEvent corrects it with the real height.
  infoMemo_->setGeometry(0, bar->sizeHint().height(), grid_->width(), kInfoMemoHeight);
  infoMemo_->hide();
  // A text edit gets its mouse events on its viewport, so the filter watches that, while the memo
  // as a whole is moved.
  new PanelDragFilter(*infoMemo_->viewport(), *infoMemo_);
  colMarker_ = new RedMarker(this, "ColMarker", Qt::DownArrow);
  // This fires on every change of the text, also one made by code; Refresh therefore blocks the
  // memo's signals while it writes.
  connect(infoMemo_, &QPlainTextEdit::textChanged, this,
          [this] { window_.EditInfo(FromQString(infoMemo_->toPlainText())); });

  BuildCodePanel();
  showPanel_ = new PickerList(this, "ShowPanel");
  showPanel_->chosen = [this](int line) { window_.ChoosePickerLine(line); };
  colourPanel_ = new ColourGrid(this);
  colourPanel_->hide();
  colourPanel_->picked = [this](int x, int y) {
    const int number = ColorGridPick(x, y);
    if (number > 0) window_.ChoosePickerLine(number - 1);
  };

  parts_.AddCTFields(*layout, window_, *this);
  parts_.AddMomentBox(*layout, window_, *this);
  parts_.AddButtons(*layout, window_, *this);
  hide();
  Refresh();
}

// Three links are cut while the members still live: the rules' pointer to this view, their pointer
// to `charLink_`, and the other form's pointer to `window_`. Left in place, the last would dangle
// if that form lives longer.
TRecloserForm::~TRecloserForm() {
  window_.SetView(nullptr);
  window_.SetCharacteristicsWindow(nullptr);
  if (TCharForm* form = charLink_.Form()) form->SetHost(nullptr);
}

void TRecloserForm::SetCharacteristicsWindow(TCharForm* form) {
  // The link gets its form before the rules get the link, so they never call through an unbound
  // one. A null form takes the link away from the rules.
  charLink_.Bind(form);
  window_.SetCharacteristicsWindow(form != nullptr ? &charLink_ : nullptr);
  if (form != nullptr) form->SetHost(&window_);
}

void TRecloserForm::BuildMenu() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("RCmenu");
  layout()->setMenuBar(bar);
  // The grid is looked up when the callback runs, as neither grid has been made yet while the menu
  // is built.
  const MenuStart start = AddMenuStart(*bar, parts_, [this] { SaveAsClick(); }, [this]() -> const QWidget& {
    return window_.TextsShown() ? static_cast<QWidget&>(*labelGrid_) : *grid_;
  });
  saveAsItem_ = start.saveAs;
  textsItem_ = start.texts;
  infoItem_ = start.view->addAction("&Info");
  infoItem_->setObjectName("InfoItem");
  infoItem_->setCheckable(true);
  // `triggered` comes only from the user's action, not from setChecked, so Refresh can set the
  // check mark without calling the rules again.
  connect(infoItem_, &QAction::triggered, this, [this](bool on) { window_.SetInfoShown(on); });
  parts_.AddOptionItems(*bar, window_, *this, "Highlight selected cell");
  parts_.AddGroupItems(*bar, window_, *this, true);
}

// The texts grid (a fourth text per element besides P, G and Q's three) in place of the
// settings grid, and the notes over it.
void TRecloserForm::BuildTextsGrid() {
  const SettingsTexts& texts = window_.Texts();
  labelGrid_ = MakeGrid(this, "LabelGrid", texts.RowCount(), 3);
  labelGrid_->setColumnWidth(0, 40);
  labelGrid_->setColumnWidth(1, kTextsIdColumnWidth);
  labelGrid_->setColumnWidth(2, 330);
  const char* const names[] = {"P", "G", "Q"};
  for (int r = 0; r < texts.RowCount(); ++r) {
    // Four rows per element, two for each of "C1" and "C2". Row 6 is element 1, "G"; 6 % 4 = 2
    // gives "C2 -" and 6 % 2 + 1 = 1 gives "ID G(1)". `names` has three entries, so there may be
    // at most twelve rows.
    const int element = r / 4;
    PutCell(*labelGrid_, r, 0, QStringLiteral("C%1 -").arg(r % 4 < 2 ? 1 : 2), false);
    PutCell(*labelGrid_, r, 1, QStringLiteral("ID %1(%2)").arg(names[element]).arg(r % 2 + 1), false);
    for (int c : {0, 1}) MarkTextsIdCell(*labelGrid_->item(r, c), element + 1);
  }
  parts_.AddTextsGrid(*labelGrid_, window_, *this, 2);
}

// The curve-code picture with "A" (close after a choice), "M" (close by hand) and "close".
void TRecloserForm::BuildCodePanel() {
  // The panel stands outside the form's layout. It has to be sized here by adjustSize, because its
  // width is needed to place it when it first opens.
  codePanel_ = new QWidget(this);
  codePanel_->setObjectName("CurvePanel");
  codePanel_->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(codePanel_);
  column->setContentsMargins(4, 2, 4, 4);
  auto* row = new QHBoxLayout;
  autoBut_ = BarButton(codePanel_, "AutoBut", "A", "Close menu after selection", true);
  QToolButton* manBut = BarButton(codePanel_, "ManBut", "M", "Close manually", true);
  row->addWidget(autoBut_);
  row->addWidget(manBut);
  row->addStretch();
  QToolButton* close = BarButton(codePanel_, "CloseLabel", "close", "", false);
  row->addWidget(close);
  column->addLayout(row);
  auto* image = new CurveCodeImage(codePanel_, window_);
  // The left button drags the panel by its edge or its picture; a release that ends a drag
  // chooses no code.
  new PanelDragFilter(*codePanel_, *codePanel_);
  auto* imageDrag = new PanelDragFilter(*image, *codePanel_);
  // The filter belongs to the picture, which also holds this callback, so the captured pointer is
  // valid whenever the callback runs.
  image->picked = [this, imageDrag](int x, int y) {
    if (!imageDrag->Dragged()) window_.ChooseCurveCodeAt(x, y);
  };
  codeImage_ = image;
  column->addWidget(image);
  connect(autoBut_, &QToolButton::clicked, this, [this] { window_.SetCloseCodesAfterChoice(true); });
  connect(manBut, &QToolButton::clicked, this, [this] { window_.SetCloseCodesAfterChoice(false); });
  connect(close, &QToolButton::clicked, this, [this] { window_.ClosePicker(); });
  codePanel_->adjustSize();
  codePanel_->hide();
}

// --- the view -----------------------------------------------------------------------------------

void TRecloserForm::Refresh() {
  setWindowTitle(window_.Relay() != nullptr ? ToQString(window_.Caption()) : QStringLiteral("Recloser"));
  saveAsItem_->setVisible(window_.SaveAsAvailable());
  textsItem_->setText(window_.TextsShown() ? QStringLiteral("Param.") : QStringLiteral("Texts"));
  if (window_.TextsShown())
    SettingsFormParts::ShowInstead(*labelGrid_, *grid_);
  else
    SettingsFormParts::ShowInstead(*grid_, *labelGrid_);
  parts_.RefreshValueGrid(window_);
  // Runs after the value grid is refilled, so that its white ground and small type are put on the
  // fresh cells.
  PaintCatalogueCurveCells();
  const SettingsTexts& texts = window_.Texts();
  for (int r = 0; r < texts.RowCount(); ++r) PutCell(*labelGrid_, r, 2, ToQString(texts.Text(r)), true);
  infoItem_->setChecked(window_.InfoShown());
  // Read before the memo's visibility is changed below. Only a memo that is just opening is raised
  // and scrolled to its first line; later refreshes leave the user's scroll position alone.
  const bool infoOpens = window_.InfoShown() && !infoMemo_->isVisible();
  if (infoOpens) infoMemo_->raise();
  const QString info = ToQString(window_.InfoText());
  // A memo with the focus is not rewritten, as setPlainText would throw the cursor back to the
  // start while the user types. The blocker keeps the new text from going back to the rules as an
  // edit.
  if (infoMemo_->toPlainText() != info && !infoMemo_->hasFocus()) {
    const QSignalBlocker blocker(infoMemo_);
    infoMemo_->setPlainText(info);
  }
  if (infoOpens) ToFirstLine(*infoMemo_);
  infoMemo_->setVisible(window_.InfoShown());
  autoBut_->setChecked(window_.CloseCodesAfterChoice());
  findChild<QToolButton*>("ManBut")->setChecked(!window_.CloseCodesAfterChoice());
  parts_.Refresh(window_);
  RefreshPickers();
  PlaceColumnMarker();
}

// Over the column of the cell last selected, at the right of its "C1" / "C2" cell.
void TRecloserForm::PlaceColumnMarker() {
  const int column = window_.MarkedColumn();
  // Column 0 holds the captions, so a marked column below 1 means no marker. It is also hidden
  // while the texts grid stands in place of this one.
  if (column < 1 || !grid_->isVisible()) {
    colMarker_->hide();
    return;
  }
  // Viewport positions follow the grid's scrolling. A column at 163 that is 50 wide ends at 213,
  // so a marker 12 wide starts at 213 - 12 - 2 = 199.
  const int right = grid_->columnViewportPosition(column) + grid_->columnWidth(column);
  const QPoint at =
      grid_->viewport()->mapTo(this, QPoint(right - colMarker_->width() - 2, grid_->rowViewportPosition(1)));
  colMarker_->move(at.x(), at.y() + 3);
  colMarker_->raise();
  colMarker_->show();
}

void TRecloserForm::showEvent(QShowEvent* event) {
  // The information memo stays between the menu and the buttons.
  const QWidget* ok = findChild<QWidget*>("OKBut");
  const int top = layout()->menuBar()->height();
  // The memo may reach down to the top of the OK button, or to the window's lower edge if no such
  // button is found.
  const int bottom = ok != nullptr ? ok->y() : height();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With top 22, bottom 60 and a memo 50 high, 60 - 50 = 10 is raised to 22 and the memo
  // goes to 22.
  infoMemo_->move(infoMemo_->x(), std::clamp(infoMemo_->y(), top, std::max(top, bottom - infoMemo_->height())));
  SettingsForm::showEvent(event);
}

void TRecloserForm::RefreshPickers() {
  const SettingsPicker picker = window_.OpenPicker();
  QTableWidgetItem* cell = grid_->item(window_.SelectedRow(), window_.PickerColumn());
  const QRect rect = cell != nullptr ? grid_->visualItemRect(cell) : QRect();
  const QPoint below = grid_->viewport()->mapTo(this, rect.bottomLeft() + QPoint(0, kRecloserPanelGap));
  if (picker == SettingsPicker::Show) {
    QStringList lines;
    for (std::string_view line : kShowPickerLines) lines << ToQString(std::string(line));
    // Open sizes the list to its lines, so the final move has to follow it: it reads that size.
    showPanel_->Open(lines, below, Qt::black, [this](int line) { return window_.PickerLineRefused(line); });
    // At its column with its bottom on the show row.
    showPanel_->move(PickerPlaceOnRow(*grid_, *this, SettingsRow(SettingsWindowKind::Recloser, SettingsRole::Show),
                                      window_.PickerColumn(), showPanel_->size(), false));
  } else {
    showPanel_->hide();
  }
  const std::pair<QWidget*, SettingsPicker> panels[] = {{colourPanel_, SettingsPicker::Colour},
                                                        {codePanel_, SettingsPicker::Curve}};
  // The colour and code pictures open with their right edge on the column's right edge, so
  // that the last columns' pictures stay inside the window: the code picture under the cell,
  // the colour picture with its bottom on the colour row.
  const int right = grid_->viewport()->mapTo(this, rect.topRight()).x() + 1;
  // `picker` has one value, so at most one of the two panels is shown and the other is hidden.
  for (const auto& [panel, kind] : panels) {
    if (kind == picker) {
      // Placed when it opens at a column; where the user dragged it, it stays.
      if (!panel->isVisible() || panel->property("column").toInt() != window_.PickerColumn()) {
        // The code picture keeps to the window's left edge when it is wider than the room: with
        // the column's right edge at 263 and a panel 300 wide, max(0, -37) gives 0.
        if (kind == SettingsPicker::Colour)
          panel->move(PickerPlaceOnRow(*grid_, *this, SettingsRow(SettingsWindowKind::Recloser, SettingsRole::Colour),
                                       window_.PickerColumn(), panel->size(), true));
        else
          panel->move(std::max(0, right - panel->width()), below.y());
        // Remembers the column the panel was placed for. A refresh at the same column then leaves
        // an open panel alone, while another column or a new opening places it again.
        panel->setProperty("column", window_.PickerColumn());
      }
      panel->raise();
      panel->show();
    } else {
      panel->hide();
    }
  }
  // The framed code may have changed, and the picture reads it only while painting, so a repaint
  // is asked for.
  codeImage_->update();
}

// A user-defined column's catalogue curve: its name small on white.
void TRecloserForm::PaintCatalogueCurveCells() {
  const int row = SettingsRow(SettingsWindowKind::Recloser, SettingsRole::Curve);
  for (int c = 1; c < window_.ColumnCount(); ++c) {
    QTableWidgetItem* item = grid_->item(row, c);
    if (item == nullptr) continue;
    const bool catalogue = window_.CatalogueCurveCell(c, row);
    if (catalogue) item->setBackground(QBrush(Qt::white));
    QFont font = item->font();
    // Other cells go back to the grid's own size, so a column that no longer shows a catalogue
    // curve loses the small type. The font is written only when the size differs.
    const int size = catalogue ? 7 : grid_->font().pointSize();
    if (font.pointSize() != size) {
      font.setPointSize(size);
      item->setFont(font);
    }
  }
}

// --- Save As --------------------------------------------------------------------------------------

void TRecloserForm::Inform(const std::string& text) {
  // A handler that has been set gets the text in place of the message box.
  if (inform_)
    inform_(text);
  else
    QMessageBox::information(this, windowTitle(), ToQString(text));
}

void TRecloserForm::SaveAsClick() {
  // `modal_` covers both the file dialog and any message after it, and is cleared at the single
  // way out.
  modal_ = true;
  std::optional<std::filesystem::path> file;
  if (chooseFile_) {
    file = chooseFile_();
  } else {
    const QString name =
        AskSaveFileName(this, QString(), QString(), QStringLiteral("text file (*.txt);;all files (*.*)"));
    if (!name.isEmpty()) file = std::filesystem::path(name.toStdU16String());
  }
  // `file` stays empty when the dialog is cancelled, and nothing is written. A write that fails is
  // told to the user with the rules' own error text.
  if (file) {
    const FileWriteResult written = window_.SaveChartPoints(*file);
    if (!written.ok) Inform(written.error);
  }
  modal_ = false;
}

}  // namespace netprot
