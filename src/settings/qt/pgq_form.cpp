/*
 * Puts a settings window around a rules object: widgets hand clicks and choices to `window_`, and
 * Refresh writes the state of `window_` back into the grids, pickers, dial spin and warning. The
 * constructor registers the form as the view first, builds the parts and ends with a Refresh, so
 * whatever Refresh touches has to be built before that. The settings grid and the texts grid take
 * turns in one place. Pickers, spin and warning float over the grid outside the layout, and are
 * placed from cell positions at a refresh. Save As runs on its own path: ask for a file, then
 * write the chart's points.
 */
#include "settings/qt/pgq_form.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "model/text/grid_helpers.h"
#include "params/qt/colour_grid.h"
#include "params/qt/grid_widgets.h"
#include "platform/qt/qt_text.h"
#include "settings/qt/pgq_pickers.h"
#include "platform/qt/save_file_dialog.h"
#include "settings/settings_layout.h"

namespace netprot {

namespace {

constexpr int kCaptionWidth = 154;
constexpr int kValueWidth = 80;
constexpr int kPanelGap = 8;
constexpr int kSpinWidth = 16;
constexpr int kSpinArrowHeight = 10;
// The time-multiplier warning stands this far below its row and past the grid's right edge.
constexpr int kWarningBelowRow = 4;
constexpr int kWarningPastGrid = 20;

}  // namespace

TPQForm::TPQForm(TCompSet& diagram, SettingsWindows& windows, RelayChartWindow& chart, QWidget* mainWindow)
    : SettingsForm(mainWindow), window_(diagram, windows, chart) {
  setObjectName("TPQForm");
  setWindowTitle("PGQ-relay");
  window_.SetView(this);
  auto* layout = new QVBoxLayout(this);
  // The window keeps exactly the size the layout asks for and follows it when parts are shown or
  // hidden; the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  BuildMenu();

  parts_.AddValueGrid(*layout, window_, *this, kCaptionWidth, kValueWidth);
  grid_ = parts_.grid;
  BuildTextsGrid();

  groupPanel_ = new PickerList(this, "GroupPanel");
  curvePanel_ = new PickerList(this, "CurvePanel");
  showPanel_ = new PickerList(this, "ShowPanel");
  for (PickerList* panel : {groupPanel_, curvePanel_, showPanel_})
    panel->chosen = [this](int line) { window_.ChoosePickerLine(line); };
  colourPanel_ = new ColourGrid(this);
  colourPanel_->hide();
  colourPanel_->picked = [this](int x, int y) {
    const int number = ColorGridPick(x, y);
    if (number > 0) window_.ChoosePickerLine(number - 1);
  };

  // The dial spin of electromechanical relays.
  timeSpin_ = new QWidget(this);
  timeSpin_->setObjectName("TimeSpinBut");
  auto* spin = new QVBoxLayout(timeSpin_);
  spin->setContentsMargins(0, 0, 0, 0);
  spin->setSpacing(0);
  for (const auto& [name, arrow, step] :
       {std::tuple{"TimeSpinUp", Qt::UpArrow, +1}, {"TimeSpinDown", Qt::DownArrow, -1}}) {
    auto* button = new QToolButton(timeSpin_);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setFixedSize(kSpinWidth, kSpinArrowHeight);
    spin->addWidget(button);
    // `step` is copied into the lambda, because the list it comes from is gone by the time a
    // button is clicked.
    connect(button, &QToolButton::clicked, this, [this, step] { window_.StepTimeDial(step); });
  }
  timeSpin_->setFixedSize(kSpinWidth, 2 * kSpinArrowHeight);
  timeSpin_->hide();

  BuildWarningPanel();
  parts_.AddCTFields(*layout, window_, *this);
  parts_.AddMomentBox(*layout, window_, *this);
  parts_.AddButtons(*layout, window_, *this);
  // Room on the right for the time-multiplier warning, which stands past the grid.
  QMargins margins = layout->contentsMargins();
  // The right margin becomes at least 20 + 8 = 28 pixels: a style's margin of 11 grows to 28, one
  // of 30 stays.
  margins.setRight(std::max(margins.right(), kWarningPastGrid + kPanelGap));
  layout->setContentsMargins(margins);
  hide();
  Refresh();
}

// `window_` is a member and so is still alive here; clearing the view leaves it no pointer to a
// form that is being destroyed.
TPQForm::~TPQForm() { window_.SetView(nullptr); }

void TPQForm::BuildMenu() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("PGQmenu");
  layout()->setMenuBar(bar);
  // The second callback looks up the grid only when it runs. BuildMenu comes before both grids are
  // made, so taking a reference here at once would go through a null pointer.
  const MenuStart start = AddMenuStart(*bar, parts_, [this] { SaveAsClick(); }, [this]() -> const QWidget& {
    return window_.TextsShown() ? static_cast<QWidget&>(*labelGrid_) : *grid_;
  });
  textsItem_ = start.texts;
  parts_.AddOptionItems(*bar, window_, *this, "&Highlight Selected Cell");
  parts_.AddGroupItems(*bar, window_, *this, false);
  QAction* help = bar->addAction("Help");
  help->setObjectName("HelpItem");
  // The help window is looked up at each click; when there is none, the click does nothing.
  connect(help, &QAction::triggered, this, [this] {
    if (QWidget* helpWindow = HelpWindow()) helpWindow->show();
  });
}

void TPQForm::BuildWarningPanel() {
  // The panel is a child of the form but not in its layout, so showing it moves nothing else. The
  // two text lines span both columns, above the two choices with their own buttons.
  warningPanel_ = new QFrame(this);
  warningPanel_->setObjectName("WarningPanel");
  warningPanel_->setFrameShape(QFrame::Box);
  auto* panel = new QGridLayout(warningPanel_);
  warningLabel_ = NamedLabel(warningPanel_, "WarningLabel", "Warning");
  valuesLabel_ = NamedLabel(warningPanel_, "ValuesLabel");
  panel->addWidget(warningLabel_, 0, 0, 1, 2);
  panel->addWidget(valuesLabel_, 1, 0, 1, 2);
  panel->addWidget(NamedLabel(warningPanel_, "CloseLabel", "Close"), 2, 0);
  panel->addWidget(NamedLabel(warningPanel_, "DoNotLabel", "Do Not Close"), 2, 1);
  QPushButton* close = Button(warningPanel_, "WarnOKBut", "OK");
  QPushButton* keep = Button(warningPanel_, "WarnCancelBut", "OK");
  panel->addWidget(close, 3, 0);
  panel->addWidget(keep, 3, 1);
  connect(close, &QPushButton::clicked, this, [this] { window_.CloseAfterWarning(); });
  connect(keep, &QPushButton::clicked, this, [this] { window_.KeepAfterWarning(); });
  // Over the grid, below the time-multiplier row.
  warningPanel_->setAutoFillBackground(true);
  warningPanel_->hide();
}

// The texts grid (three description texts per element) in place of the settings grid, and
// the notes over it.
void TPQForm::BuildTextsGrid() {
  const SettingsTexts& texts = window_.Texts();
  labelGrid_ = MakeGrid(this, "LabelGrid", texts.RowCount(), 2);
  labelGrid_->setColumnWidth(0, kTextsIdColumnWidth);
  // Both columns together take 154 + 3 * 80 = 394 pixels, the width of the caption and three value
  // columns.
  labelGrid_->setColumnWidth(1, kCaptionWidth + 3 * kValueWidth - kTextsIdColumnWidth);
  const char* const names[] = {"P", "G", "Q"};
  for (int r = 0; r < texts.RowCount(); ++r) {
    // Three rows per element: row 4 gives names[1] and 4 % 3 + 1 = 2, so "ID G(2)". `names` has
    // three entries, so the texts may have at most nine rows. The cell has to be filled before it
    // is marked, since marking dereferences its item.
    PutCell(*labelGrid_, r, 0, QStringLiteral("ID %1(%2)").arg(names[r / 3]).arg(r % 3 + 1), false);
    MarkTextsIdCell(*labelGrid_->item(r, 0), r / 3 + 1);
  }
  parts_.AddTextsGrid(*labelGrid_, window_, *this, 1);
}

// --- the view -----------------------------------------------------------------------------------

QWidget* TPQForm::HelpWindow() const {
  // Found by object name among the direct children of this form's parent. Without a parent or such
  // a child the result is null, which both callers check.
  QWidget* owner = parentWidget();
  return owner != nullptr ? owner->findChild<QWidget*>("TPQHelpForm", Qt::FindDirectChildrenOnly) : nullptr;
}

bool TPQForm::HelpWindowShown() const {
  const QWidget* help = HelpWindow();
  return help != nullptr && help->isVisible();
}

void TPQForm::Refresh() {
  setWindowTitle(window_.Relay() != nullptr ? ToQString(window_.Caption()) : QStringLiteral("PGQ-relay"));
  textsItem_->setText(window_.TextsShown() ? QStringLiteral("Param.") : QStringLiteral("Texts"));
  if (window_.TextsShown())
    SettingsFormParts::ShowInstead(*labelGrid_, *grid_);
  else
    SettingsFormParts::ShowInstead(*grid_, *labelGrid_);
  // The grid is refilled before the warning and the pickers are placed, because their positions
  // are read from its cells.
  parts_.RefreshValueGrid(window_);
  RefreshTexts();
  parts_.Refresh(window_);
  const TimeMultiplierWarning& warning = window_.Warning();
  warningLabel_->setText(ToQString(warning.first));
  valuesLabel_->setText(ToQString(warning.second));
  // Placed after both texts are set, as the panel's size is measured from them, and before it is
  // shown, so that it does not appear in its old place first.
  if (warning.raised) PlaceWarning();
  warningPanel_->setVisible(warning.raised);
  RefreshPickers();
}

// Below the time-multiplier row, its right edge past the grid's.
void TPQForm::PlaceWarning() {
  warningPanel_->adjustSize();
  const int row = SettingsRow(SettingsWindowKind::Pgq, SettingsRole::PgqTimeMultiplier);
  const QRect cell = grid_->visualRect(grid_->model()->index(row, 0));
  // A QRect's bottom is its last pixel row, so + 1 steps just below the cell: a bottom at 99 in
  // the form's coordinates puts the panel at 99 + 1 + 4 = 104.
  const int top = grid_->viewport()->mapTo(this, cell.bottomLeft()).y() + 1 + kWarningBelowRow;
  const int gridRight = grid_->mapTo(this, QPoint(grid_->width(), 0)).x();
  // With the grid's right edge at 400 and a panel 200 wide, the left edge goes to 400 + 20 - 200 =
  // 220 and the right one to 420.
  warningPanel_->move(gridRight + kWarningPastGrid - warningPanel_->width(), top);
  warningPanel_->raise();
}

void TPQForm::RefreshTexts() {
  const SettingsTexts& texts = window_.Texts();
  for (int r = 0; r < texts.RowCount(); ++r) PutCell(*labelGrid_, r, 1, ToQString(texts.Text(r)), true);
}

void TPQForm::RefreshPickers() {
  const PgqPicker picker = window_.OpenPicker();
  QStringList lines;
  for (const std::string& line : window_.PickerTexts()) lines << ToQString(line);
  // Null when the grid has no item at that row and column; the rectangle is then empty and the
  // dial spin stays hidden.
  QTableWidgetItem* cell = grid_->item(window_.SelectedRow(), window_.PickerColumn());
  const QRect rect = cell != nullptr ? grid_->visualItemRect(cell) : QRect();
  const QPoint below = grid_->viewport()->mapTo(this, rect.bottomLeft() + QPoint(0, kPanelGap));
  const QColor colour = picker == PgqPicker::Curve ? QColor(Qt::blue) : QColor(Qt::black);
  const std::pair<PickerList*, PgqPicker> lists[] = {
      {groupPanel_, PgqPicker::Group}, {curvePanel_, PgqPicker::Curve}, {showPanel_, PgqPicker::Show}};
  // A single picker value is compared with each list's kind, so at most one list is open and the
  // others are hidden.
  for (const auto& [panel, kind] : lists) {
    if (kind == picker)
      panel->Open(lines, below, colour, [this](int line) { return window_.PickerLineRefused(line); });
    else
      panel->hide();
  }
  // The show choices stand at their column with their bottom on the show row.
  if (picker == PgqPicker::Show)
    showPanel_->move(PickerPlaceOnRow(*grid_, *this, SettingsRow(SettingsWindowKind::Pgq, SettingsRole::Show),
                                      window_.PickerColumn(), showPanel_->size(), false));
  // For a cell 80 wide starting at x 154 and 24 high, the 16 by 20 spin goes to x 154 + 80 - 16 =
  // 218 and 2 pixels below the cell's top. The point is in viewport coordinates and is mapped to
  // the form before the move.
  if (window_.DialSpinShown() && cell != nullptr) {
    // Inside the dial cell's right end, centred on its row.
    const QPoint at(rect.right() + 1 - timeSpin_->width(), rect.top() + (rect.height() - timeSpin_->height()) / 2);
    timeSpin_->move(grid_->viewport()->mapTo(this, at));
    timeSpin_->raise();
    timeSpin_->show();
  } else {
    timeSpin_->hide();
  }
  if (picker == PgqPicker::Colour) {
    // Its bottom on the colour row, its right edge on the column's.
    colourPanel_->move(PickerPlaceOnRow(*grid_, *this, SettingsRow(SettingsWindowKind::Pgq, SettingsRole::Colour),
                                        window_.PickerColumn(), colourPanel_->size(), true));
    colourPanel_->raise();
    colourPanel_->show();
  } else {
    colourPanel_->hide();
  }
}

// --- Save As --------------------------------------------------------------------------------------

std::optional<std::filesystem::path> TPQForm::AskFile() {
  // A chooser that has been set replaces the dialog altogether; an empty result means that no file
  // was chosen.
  if (chooseFile_) return chooseFile_();
  const QString name =
      AskSaveFileName(this, QString(), QString(), QStringLiteral("text files (*.txt);;all files (*.*)"));
  if (name.isEmpty()) return std::nullopt;
  // Going through UTF-16 keeps characters that a narrow local encoding might not hold.
  return std::filesystem::path(name.toStdU16String());
}

void TPQForm::SaveAsClick() {
  // `modal_` stays set through the file dialog and a possible error box. Both end before it is
  // cleared, so an early return added in between would leave it set.
  modal_ = true;
  const std::optional<std::filesystem::path> file = AskFile();
  // Without a chosen file or without point lines in the chart, nothing is written and no message
  // appears.
  if (file && window_.ChartPointLines().has_value()) {
    const FileWriteResult written = window_.SaveChartPoints(*file);
    if (!written.ok) QMessageBox::warning(this, windowTitle(), ToQString(written.error));
  }
  modal_ = false;
}

}  // namespace netprot
