/*
 * Shows the current transformer's settings on two tabs and passes what the user does to window_,
 * which decides what is accepted. Typed cells, the mode box and clicks on the connection picture
 * each end in a call on window_. Refresh is the way back: it rewrites the title, both grids and
 * the mode box from window_ and asks for a repaint of the picture. While it runs, refreshing_
 * keeps the mode box's own signal from being taken as a choice by the user.
 */
#include "settings/qt/ct_form.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "model/diagram/diagram.h"
#include "model/text/number_text.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "platform/qt/delete_key.h"
#include "platform/qt/keyboard_on_show.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "settings/qt/settings_form_parts.h"

namespace netprot {

namespace {

constexpr int kLabelWidth = 130;
constexpr int kValueWidth = 110;

// A value column typed into: the keys a cell takes (the decimal separator as it is when the
// grid is made), and its text, of accepted characters only, handed to `edit`.
void EditCTValues(QTableWidget& grid, std::function<void(int row, const std::string& text)> edit) {
  EditByKey(
      grid,
      [edit = std::move(edit)](int row, int col, const QString& text) {
        const std::string typed = FromQString(text);
        // Column 0 holds the row labels, so only column 1 takes text. Refused text returns false
        // and edit is not called.
        if (col != 1 || !CTWindow::TextAccepted(typed)) return false;
        edit(row, typed);
        return true;
      },
      [separator = GetDecimalSeparator()](char typed) { return CTWindow::TypedKey(typed, separator); });
}

}  // namespace

CTConnectionImage::CTConnectionImage(CTWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  setObjectName("ConnImage");
  setAutoFillBackground(true);
}

void CTConnectionImage::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  // Arial 8; the Symbol face draws the "D" as the delta.
  QPainterCanvas canvas(painter);
  canvas.brush.style = BrushStyle::Clear;
  // Picture gets the current width and gives each word its x; mousePressEvent passes the same
  // width, so drawing and clicking rest on one measure.
  for (const ConnectionWord& word : window_.Picture(width())) {
    canvas.font = Font{.name = word.symbolFont ? "Symbol" : "Arial",
                       .size = 8,
                       .style = word.chosen ? fsBold : 0u,
                       .color = word.chosen ? clBlue : clGray};
    // Centres the word vertically: in a height of 24 a text 14 high starts at y 5. The font is set
    // before this line because the text height depends on it.
    canvas.TextOut(word.x, (height() - canvas.TextHeight(word.text)) / 2, word.text);
  }
}

void CTConnectionImage::mousePressEvent(QMouseEvent* event) {
  window_.ConnectionClick(static_cast<int>(event->position().x()), width());
}

TCTForm::TCTForm(TCompSet& diagram, SettingsWindows& windows, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      window_(diagram, windows) {
  setObjectName("TCTForm");
  window_.SetView(this);
  OnDeleteKey(*this, [this, &diagram] { PassDeleteKeyToDiagram(diagram, window_.Editor()); });
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("ParamPages");
  // The pages are built as children of pages_, so that has to exist first. The nameplate must stay
  // the first tab, as ShowNameplatePage selects index 0.
  pages_->addTab(BuildNameplate(), "Nameplate");
  pages_->addTab(BuildSpare(), "Spare");
  layout->addWidget(pages_);

  auto* buttons = new QHBoxLayout;
  QPushButton* ok = Button(this, "OKBut", "OK");
  QPushButton* apply = Button(this, "ApplyBut", "Apply");
  QPushButton* cancel = Button(this, "CancelBut", "Cancel");
  QPushButton* hint = Button(this, "HintBut", "Hint");
  for (QPushButton* b : {ok, apply, cancel, hint}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { window_.Ok(); });
  connect(apply, &QPushButton::clicked, this, [this] { window_.Apply(); });
  connect(cancel, &QPushButton::clicked, this, [this] { window_.Cancel(); });
  connect(hint, &QPushButton::clicked, this, [this] { window_.Hint(); });
  hide();
  // Needs both pages built: it uses the grids, the mode box and the picture without a null check.
  Refresh();
}

// Clears the view before window_ and the widgets are destroyed, so that window_ holds no pointer
// to a form that is going away.
TCTForm::~TCTForm() { window_.SetView(nullptr); }

QWidget* TCTForm::BuildNameplate() {
  auto* page = new QWidget(pages_);
  page->setObjectName("ParamTab");
  auto* layout = new QVBoxLayout(page);
  paramGrid_ = MakeGrid(page, "ParamGrid", CTWindow::kParamRows, 2);
  paramGrid_->setColumnWidth(0, kLabelWidth);
  paramGrid_->setColumnWidth(1, kValueWidth);
  EditCTValues(*paramGrid_, [this](int row, const std::string& text) { window_.EditParam(row, text); });
  // The picture and the mode box are laid over their cells in column 1; the table takes ownership
  // of a cell widget.
  connImage_ = new CTConnectionImage(window_, paramGrid_);
  paramGrid_->setCellWidget(CTWindow::kConnectionRow, 1, connImage_);
  modeBox_ = new QComboBox(paramGrid_);
  modeBox_->setObjectName("ModeBox");
  modeBox_->setToolTip(ToQString(CTWindow::kModeHint));
  // The names go in before the signal is connected: the first item added becomes the current one,
  // which would otherwise count as a change. Their order has to match ModeIndex(), which Refresh
  // uses as the box's index.
  for (std::string_view name : CTWindow::ModeNames()) modeBox_->addItem(ToQString(name));
  paramGrid_->setCellWidget(CTWindow::kModeRow, 1, modeBox_);
  connect(modeBox_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // setCurrentIndex in Refresh also emits this signal when the index changes; only a change made
    // outside Refresh is passed on.
    if (!refreshing_) window_.ModeBoxChange(FromQString(text));
  });
  FitGrid(*paramGrid_);
  layout->addWidget(paramGrid_);
  auto* remark = new QPlainTextEdit(page);
  remark->setObjectName("RemarkMemo");
  remark->setReadOnly(true);
  remark->setPlainText(ToQString(CTWindow::kRemark[0]) + "\n" + ToQString(CTWindow::kRemark[1]));
  remark->setMaximumHeight(40);
  layout->addWidget(remark);
  return page;
}

// Builds the second tab like the first, but without cell widgets: each row is typed text that goes
// to EditSpare.
QWidget* TCTForm::BuildSpare() {
  auto* page = new QWidget(pages_);
  page->setObjectName("SpareTab");
  auto* layout = new QVBoxLayout(page);
  saturGrid_ = MakeGrid(page, "SaturGrid", CTWindow::kSpareRows, 2);
  saturGrid_->setColumnWidth(0, kLabelWidth);
  saturGrid_->setColumnWidth(1, kValueWidth);
  EditCTValues(*saturGrid_, [this](int row, const std::string& text) { window_.EditSpare(row, text); });
  FitGrid(*saturGrid_);
  layout->addWidget(saturGrid_);
  return page;
}

// Hiding a visible form also runs hideEvent, which calls window_.Hide().
void TCTForm::SetShown(bool shown) {
  if (!shown) {
    hide();
    return;
  }
  ShowWithKeyboardNowhere(*this);
}

void TCTForm::Changed() { Refresh(); }

bool TCTForm::PointerInHelpNote() const { return PointerOverHelpNote(*this); }

// The window manager keeps the windows shown with this one above it (they are transient for
// it); the focus may be taken by one of them already.
bool TCTForm::FocusInOwnedWindow() const {
  const QWidget* active = QApplication::activeWindow();
  // Both handles are checked because a window without a transient parent yields null, which would
  // equal this form's own handle if that did not exist yet.
  return active != nullptr && active != this && active->windowHandle() != nullptr && windowHandle() != nullptr &&
         active->windowHandle()->transientParent() == windowHandle();
}

void TCTForm::ShowNameplatePage() { pages_->setCurrentIndex(0); }

void TCTForm::Refresh() {
  refreshing_ = true;
  // An empty caption falls back to the general title.
  setWindowTitle(window_.Caption().empty() ? QStringLiteral("Current Transformer") : ToQString(window_.Caption()));
  for (int row = 0; row < CTWindow::kParamRows; ++row) {
    PutCell(*paramGrid_, row, 0, CTWindow::RowLabel(row), false);
    // The label cell is read-only, while RowEditable decides for each row whether its value can be
    // typed.
    PutCell(*paramGrid_, row, 1, window_.ParamText(row), CTWindow::RowEditable(row));
  }
  for (int row = 0; row < CTWindow::kSpareRows; ++row) {
    PutCell(*saturGrid_, row, 0, std::string_view(), false);
    PutCell(*saturGrid_, row, 1, window_.SpareText(row), true);
  }
  modeBox_->setCurrentIndex(window_.ModeIndex());
  // Only schedules the repaint; paintEvent asks window_ for the picture when it runs.
  connImage_->update();
  refreshing_ = false;
}

bool TCTForm::event(QEvent* event) {
  // The visibility test leaves out a deactivation that arrives when the form is already hidden.
  // The event goes on to QWidget in either case.
  if (event->type() == QEvent::WindowDeactivate && isVisible()) window_.Deactivate();
  return QWidget::event(event);
}

void TCTForm::hideEvent(QHideEvent* event) {
  // Hidden with the minimised program, it comes back: only a close or the program hides it.
  if (!event->spontaneous()) window_.Hide();
  QWidget::hideEvent(event);
}

}  // namespace netprot
