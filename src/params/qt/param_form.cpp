/*
 * Shows the parameters of a network component in a tool window and passes the user's input to
 * `window_`, the rules object that decides what is shown, editable or marked yellow. The widgets
 * are built once, by the first `setVisible(true)`; until then `Refresh` sets only the title. After
 * that a change in the rules comes back through `Changed`, and `Refresh` copies the whole state
 * into the sheet, grids, panels and buttons. Table rows count from 0 while the rules count
 * parameters from 1, so rows are shifted by one wherever the two meet. Leaving or closing the
 * window asks the rules first.
 */
#include "params/qt/param_form.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "params/qt/curve_page.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "params/qt/kind_panels.h"
#include "params/qt/panel_drag.h"
#include "params/qt/three_winding_page.h"
#include "params/qt/two_winding_page.h"
#include "params/qt/word_choice.h"
#include "params/trafo3w_tables.h"
#include "platform/qt/delete_key.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kNameWidth = 72;
constexpr int kValueWidth = 80;
constexpr int kRowsWithoutScrollBar = 20;

// The window takes the size of the page on show, not of its largest page.
void ShowPage(QStackedWidget& pages, int index) {
  // A stacked widget takes its size hint from the pages whose policy is not `Ignored`. With page 1
  // on show, pages 0 and 2 are ignored and the window shrinks or grows to page 1.
  for (int k = 0; k < pages.count(); ++k) {
    const QSizePolicy::Policy policy = k == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    pages.widget(k)->setSizePolicy(policy, policy);
  }
  pages.setCurrentIndex(index);
}

}  // namespace

TGridForm::TGridForm(TCompSet& diagram, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), window_(diagram) {
  setObjectName("TGridForm");
  window_.SetView(this);
  OnDeleteKey(*this, [this] { window_.DeleteKey(); });
  // This reaches `setVisible(false)`, which does not build the content, and the `Refresh` after it
  // stops at the title.
  hide();
  Refresh();
}

// `window_` is still alive here, and must not keep a view whose widgets are about to go.
TGridForm::~TGridForm() { window_.SetView(nullptr); }

// The layout is set on the window first because `BuildAmpacity` and `BuildButtons` add to
// `layout()`. The sheets must be added in the order main, impedances, damage curves, since
// `Refresh` uses the number of the `ParamSheet` value as the page index.
void TGridForm::BuildContent() {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* bar = new QHBoxLayout;
  avoBut_ = BarButton(this, "AVOBut", "AnW", "display physical units", true);
  puBut_ = BarButton(this, "PUBut", "PU", "display per-unit values", true);
  avopuBut_ = BarButton(this, "AvopuBut", "AnW PU", "", false);
  zPercentBut_ = BarButton(this, "ZperCentBut", "Z(%)", "Show impedances in trafo base", true);
  curveBut_ = BarButton(this, "CurveBut", "curve", "", true);
  genBaseBut_ = BarButton(this, "GenBaseBut", "Z(\xB0/1)", "Use generator base", true);
  for (QToolButton* button : {avoBut_, puBut_, genBaseBut_, avopuBut_, zPercentBut_, curveBut_}) bar->addWidget(button);
  bar->addStretch();
  layout->addLayout(bar);
  connect(avoBut_, &QToolButton::clicked, this, [this](bool down) { window_.SetPhysicalShown(down); });
  connect(puBut_, &QToolButton::clicked, this, [this](bool down) { window_.SetPerUnitShown(down); });
  // The three sheet buttons ignore their own check state and ask for a sheet; `Refresh` then sets
  // the checks of "Z(%)" and "curve" from the sheet the rules report. The value and base buttons
  // do pass their state on.
  connect(avopuBut_, &QToolButton::clicked, this, [this] { window_.SetSheet(ParamSheet::Main); });
  connect(zPercentBut_, &QToolButton::clicked, this, [this] { window_.SetSheet(ParamSheet::Impedances); });
  connect(curveBut_, &QToolButton::clicked, this, [this] { window_.SetSheet(ParamSheet::DamageCurves); });
  connect(genBaseBut_, &QToolButton::clicked, this, [this](bool down) { window_.SetMachineBaseShown(down); });

  sheets_ = new QStackedWidget(this);
  layout->addWidget(sheets_);
  BuildMainSheet();
  impedancePages_ = new QStackedWidget(sheets_);
  twoWinding_ = new TwoWindingPage(window_, impedancePages_);
  threeWinding_ = new ThreeWindingPage(window_, impedancePages_);
  impedancePages_->addWidget(twoWinding_);
  impedancePages_->addWidget(threeWinding_);
  sheets_->addWidget(impedancePages_);
  curves_ = new CurvePage(window_, sheets_);
  sheets_->addWidget(curves_);
  BuildAmpacity();
  BuildButtons();
}

void TGridForm::BuildMainSheet() {
  auto* page = new QWidget(sheets_);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  paramGrid_ = MakeGrid(page, "ParamGrid", 0, kParamGridCols);
  paramGrid_->horizontalHeader()->show();
  paramGrid_->setColumnWidth(kNameCol, kNameWidth);
  paramGrid_->setColumnWidth(kPhysicalCol, kValueWidth);
  paramGrid_->setColumnWidth(kPerUnitCol, kValueWidth);
  // The rules take the column first and count rows from 1, row 0 being the headings. An edit in
  // the table's row 0 and column `kPhysicalCol` becomes `EditCell(kPhysicalCol, 1, ...)`, and its
  // result goes back to the key editor.
  EditByKey(*paramGrid_, [this](int row, int col, const QString& text) {
    return window_.EditCell(col, row + 1, FromQString(text));
  });
  // Keys arrive at the table but mouse moves at its viewport, so both need the filter. Without
  // tracking, moves would arrive only while a button is held.
  paramGrid_->installEventFilter(this);
  paramGrid_->viewport()->setMouseTracking(true);
  paramGrid_->viewport()->installEventFilter(this);
  paramGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(paramGrid_, &QTableWidget::customContextMenuRequested, this, [this] { ShowRowListing(); });
  auto* grids = new QHBoxLayout;
  grids->addWidget(paramGrid_);
  machineBase_ = new MachineBaseGrid(window_, page);
  grids->addWidget(machineBase_, 0, Qt::AlignTop);
  grids->addStretch();
  layout->addLayout(grids);
  // The machine base's own panel goes below the grids, apart from its grid, so `RefreshKindPanels`
  // has to show and hide the two separately.
  layout->addWidget(machineBase_->BasePanel());
  loads_ = new LoadControls(window_, page);
  layout->addWidget(loads_);
  capacitor_ = new CapacitorLabels(window_, page);
  layout->addWidget(capacitor_);
  x23Note_ = new QLabel("* Vs is base of X23 !", page);
  x23Note_->setObjectName("X23NoteLabel");
  layout->addWidget(x23Note_);

  basePanel_ = new QFrame(page);
  basePanel_->setObjectName("BasePanel");
  auto* baseLayout = new QHBoxLayout(basePanel_);
  baseLayout->setContentsMargins(0, 0, 0, 0);
  baseGrid_ = MakeGrid(basePanel_, "BaseGrid", 2, 2);
  baseGrid_->setColumnWidth(0, kNameWidth);
  baseGrid_->setColumnWidth(1, kValueWidth);
  PutCell(*baseGrid_, 0, 0, std::string_view("base MVA"), false);
  PutCell(*baseGrid_, 1, 0, std::string_view("base kV"), false);
  FitGrid(*baseGrid_);
  // The filter tells the rules when the keyboard enters this grid, through `EnterBaseGrid`.
  baseGrid_->installEventFilter(this);
  // The row alone picks the base: 0 is MVA and 1 is kV, the same numbers `BaseText` is read with.
  EditByKey(*baseGrid_, [this](int row, int, const QString& text) {
    window_.EditBase(row, FromQString(text));
    return true;
  });
  baseOhm_ = new QLabel(basePanel_);
  baseOhm_->setObjectName("BaseOhmLabel");
  baseLayout->addWidget(baseGrid_);
  baseLayout->addWidget(baseOhm_);
  layout->addWidget(basePanel_);

  // The update panel lies over the window's other controls, where the user drags it.
  updatePanel_ = new QFrame(this);
  // The panel is a child of the window itself and belongs to no layout, so a layout pass does not
  // undo the place it was dragged to.
  updatePanel_->setObjectName("UpdatePanel");
  updatePanel_->setFrameShape(QFrame::Box);
  updatePanel_->setAutoFillBackground(true);
  updatePanel_->installEventFilter(this);
  updatePanel_->setMouseTracking(true);
  auto* updateLayout = new QGridLayout(updatePanel_);
  int line = 0;
  for (const char* text : {"A base value.. ", ".. has changed !", "Update...", "..after editing"}) {
    auto* label = new QLabel(text, updatePanel_);
    // The labels need the filter and tracking too, because a press on a label goes to the label
    // first and the panel has to follow from there.
    label->installEventFilter(this);
    label->setMouseTracking(true);
    updateLayout->addWidget(label, line++, 0);
  }
  updateButtons_ = {Button(updatePanel_, "AVOhmBut", "A, V, Ohm values"),
                    Button(updatePanel_, "PerUnitBut", "per unit values"),
                    Button(updatePanel_, "CancelUpdateBut", "Cancel")};
  for (std::size_t k = 0; k < updateButtons_.size(); ++k)
    updateLayout->addWidget(updateButtons_[k], static_cast<int>(k), 1);
  // The captions name the values to be updated and the calls name those kept: "A, V, Ohm values"
  // keeps the per-unit values, and "per unit values" keeps the physical ones.
  connect(updateButtons_[0], &QPushButton::clicked, this, [this] { window_.KeepPerUnitValues(); });
  connect(updateButtons_[1], &QPushButton::clicked, this, [this] { window_.KeepPhysicalValues(); });
  connect(updateButtons_[2], &QPushButton::clicked, this, [this] { window_.CancelBaseChange(); });
  // No layout sizes the panel, and `ShowUpdatePanel` needs its height before it is shown.
  updatePanel_->adjustSize();
  updatePanel_->hide();
  sheets_->addWidget(page);
}

void TGridForm::BuildAmpacity() {
  auto* row = new QHBoxLayout;
  ampBut_ = BarButton(this, "AmpBut", "Ampacity", "Display ampacity limits", true);
  ampLabel_ = new QLabel("primary Ampacity limits [A]", this);
  ampLabel_->setObjectName("AmpLabel");
  row->addWidget(ampBut_);
  row->addWidget(ampLabel_);
  row->addStretch();
  layout()->addItem(row);
  ampGrid_ = MakeGrid(this, "AmpGrid", 2, kAmpacityLimits);
  for (int c = 0; c < kAmpacityLimits; ++c) {
    ampGrid_->setColumnWidth(c, kValueWidth);
    // Row 0 holds the headings, "  A1" for column 0 and so on; row 1 holds the values that
    // `Refresh` fills in. The edit handler therefore needs only the column.
    PutCell(*ampGrid_, 0, c, QStringLiteral("  A%1").arg(c + 1), false);
  }
  FitGrid(*ampGrid_);
  EditByKey(*ampGrid_, [this](int, int col, const QString& text) {
    window_.EditAmpacity(col, FromQString(text));
    return true;
  });
  layout()->addWidget(ampGrid_);
  connect(ampBut_, &QToolButton::clicked, this, [this](bool down) { window_.SetAmpacityShown(down); });
}

void TGridForm::BuildButtons() {
  auto* row = new QHBoxLayout;
  okBut_ = Button(this, "OKBut", "OK");
  cancelBut_ = Button(this, "CancelBut", "Cancel");
  hintBut_ = Button(this, "HintBut", "Hint");
  applyBut_ = Button(this, "ApplyBut", "Apply");
  for (QPushButton* button : {okBut_, cancelBut_, hintBut_, applyBut_}) row->addWidget(button);
  layout()->addItem(row);
  connect(okBut_, &QPushButton::clicked, this, [this] { window_.Ok(); });
  connect(cancelBut_, &QPushButton::clicked, this, [this] { window_.Cancel(); });
  connect(hintBut_, &QPushButton::clicked, this, [this] { window_.Hint(); });
  connect(applyBut_, &QPushButton::clicked, this, [this] { window_.Apply(); });
}

// --- what the rules say -------------------------------------------------------------------------

void TGridForm::SetShown(bool shown) {
  if (!shown) {
    // The content may not exist yet when the rules hide the window, hence the null checks here and
    // for the grid below.
    if (threeWinding_ != nullptr) threeWinding_->HideNotes();
    hide();
    if (paramGrid_ != nullptr) {
      // No `Refresh` follows on this path, so the selectors are brought up to date here.
      RefreshSelectors();
      ForgetSmallGridCells();
    }
    return;
  }
  // `show` goes through `setVisible`, which builds the content if needed, so `TakeKeysOnShow` can
  // rely on `paramGrid_`.
  show();
  raise();
  TakeKeysOnShow();
}

// The bases and the limits keep no cell chosen from the last use: shown again, the window
// shows the parameter grid's first value as the one cell chosen.
void TGridForm::ForgetSmallGridCells() {
  for (QTableWidget* grid : {baseGrid_, ampGrid_}) ForgetCurrentCell(*grid);
}

// A key typed right after the window shows goes into the parameter grid's cell shown chosen,
// never into a grid the last use left the keyboard in. The three-winding transformer's
// window, and a transformer's other sheets, show with no control taking keys.
void TGridForm::TakeKeysOnShow() {
  if (window_.Sheet() == ParamSheet::Main && window_.Kind() != ParamWindowKind::ThreeWindingTransformer)
    paramGrid_->setFocus(Qt::OtherFocusReason);
  else
    setFocus(Qt::OtherFocusReason);
}

void TGridForm::Changed() { Refresh(); }

bool TGridForm::PointerInHelpNote() const {
  // The note "Hint" shows floats over the main window's diagram: a press on it (to drag or
  // close it) takes the activation away from this window, which then stays as it is.
  if (parentWidget() == nullptr) return false;
  // The pointer is read in screen coordinates and mapped into each note, since the notes may sit
  // at different depths below the main window. They are found by object name, which must stay
  // "HelpNoteMemo" for this to work.
  const QPoint pointer = QCursor::pos();
  for (const QWidget* note : parentWidget()->findChildren<QWidget*>(QStringLiteral("HelpNoteMemo")))
    if (note->isVisible() && note->rect().contains(note->mapFromGlobal(pointer))) return true;
  return false;
}

// The cell is only remembered, with x as the column and y as the rules' row. `Refresh` chooses it
// once the grid has that row, because the rows may not be there yet.
void TGridForm::SelectCell(int col, int row) { pendingCell_ = QPoint(col, row); }

void TGridForm::Refresh() {
  const ParamSheet sheet = window_.Sheet();
  const ParamWindowKind kind = window_.Kind();
  setWindowTitle(ToQString(window_.Caption()));
  if (sheets_ == nullptr) return;  // made on first show
  // The sheet's number is the page index, which ties the enum to the order in which the sheets
  // were added.
  ShowPage(*sheets_, static_cast<int>(sheet));
  avoBut_->setVisible(sheet == ParamSheet::Main);
  puBut_->setVisible(sheet == ParamSheet::Main);
  avopuBut_->setVisible(sheet != ParamSheet::Main);
  avoBut_->setChecked(window_.PhysicalShown());
  puBut_->setChecked(window_.PerUnitShown());
  zPercentBut_->setVisible(window_.SheetAvailable(ParamSheet::Impedances));
  zPercentBut_->setChecked(sheet == ParamSheet::Impedances);
  curveBut_->setVisible(window_.SheetAvailable(ParamSheet::DamageCurves));
  curveBut_->setChecked(sheet == ParamSheet::DamageCurves);

  RefreshParamGrid();
  // This must follow `RefreshParamGrid`, which sets the row count. A pending (1, 3) chooses table
  // row 2, column 1. With only two rows it stays pending for a later `Refresh`, and so does row 0,
  // the heading.
  if (pendingCell_ && pendingCell_->y() >= 1 && pendingCell_->y() <= paramGrid_->rowCount()) {
    paramGrid_->setCurrentCell(pendingCell_->y() - 1, pendingCell_->x());
    pendingCell_.reset();
  }
  RefreshSelectors();
  RefreshKindPanels();
  x23Note_->setVisible(kind == ParamWindowKind::ThreeWindingTransformer && window_.PerUnitShown());
  basePanel_->setVisible(window_.BasePanelShown());
  PutCell(*baseGrid_, 0, 1, window_.BaseText(0), true);
  PutCell(*baseGrid_, 1, 1, window_.BaseText(1), true);
  SetYellow(*baseGrid_, window_.Yellow(InputSheet::Bases));
  baseOhm_->setText(ToQString(window_.BaseImpedanceText()) + QStringLiteral(" ") + QChar(0x03A9));
  ShowUpdatePanel(window_.UpdatePending());
  // Both choices are greyed together, while the panel's Cancel stays enabled so that the base
  // change can still be dropped.
  updateButtons_[0]->setEnabled(window_.UpdateChoiceEnabled());
  updateButtons_[1]->setEnabled(window_.UpdateChoiceEnabled());

  // Only the page on show is refreshed, so a hidden one may hold old values until its sheet is
  // chosen and `Refresh` runs again. The two transformer kinds share the impedance sheet and
  // differ in the page shown inside it.
  if (kind == ParamWindowKind::ThreeWindingTransformer) {
    ShowPage(*impedancePages_, impedancePages_->indexOf(threeWinding_));
    if (sheet == ParamSheet::Impedances) threeWinding_->Refresh();
  } else if (kind == ParamWindowKind::TwoWindingTransformer) {
    ShowPage(*impedancePages_, impedancePages_->indexOf(twoWinding_));
    if (sheet == ParamSheet::Impedances) twoWinding_->Refresh();
    if (sheet == ParamSheet::DamageCurves) curves_->Refresh();
  }

  const bool limits = window_.HasAmpacity();
  ampBut_->setVisible(limits);
  ampBut_->setChecked(window_.AmpacityShown());
  ampLabel_->setVisible(limits && window_.AmpacityShown());
  ampGrid_->setVisible(limits && window_.AmpacityShown());
  // The cells are written even for a kind without limits, but then they are not editable and the
  // grid is hidden.
  for (int c = 0; c < kAmpacityLimits; ++c) PutCell(*ampGrid_, 1, c, window_.AmpacityCell(c), limits);
  SetYellow(*ampGrid_, window_.Yellow(InputSheet::Ampacity));

  okBut_->setEnabled(window_.OkEnabled());
  // Cancel follows the same condition as OK, so the two are greyed together.
  cancelBut_->setEnabled(window_.OkEnabled());
  applyBut_->setVisible(sheet == ParamSheet::DamageCurves);
}

void TGridForm::RefreshParamGrid() {
  const ParamGrid& grid = window_.Grid();
  const int n = window_.ParameterCount();
  // The table has one row fewer than the rules' grid, whose row 0 goes into the horizontal header.
  if (paramGrid_->rowCount() != n) paramGrid_->setRowCount(n);
  paramGrid_->setHorizontalHeaderLabels(
      {QString(), ToQString(grid.Cell(kPhysicalCol, 0)), ToQString(grid.Cell(kPerUnitCol, 0))});
  for (int row = 1; row <= n; ++row) {
    PutCell(*paramGrid_, row - 1, kNameCol, grid.Cell(kNameCol, row), false);
    for (int col : {kPhysicalCol, kPerUnitCol})
      PutCell(*paramGrid_, row - 1, col, grid.Cell(col, row), window_.Editable(col, row));
    // Rows are hidden, not removed, so that table row k stays the rules' row k + 1 for edits, keys
    // and the selectors.
    paramGrid_->setRowHidden(row - 1, !window_.RowShown(row));
  }
  paramGrid_->setColumnHidden(kPhysicalCol, !window_.PhysicalShown());
  paramGrid_->setColumnHidden(kPerUnitCol, !window_.PerUnitShown());
  paramGrid_->setVerticalScrollBarPolicy(window_.VerticalScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  FitGrid(*paramGrid_, kRowsWithoutScrollBar);
  SetYellow(*paramGrid_, window_.Yellow(InputSheet::Parameters));
}

// The connection and phase-shift selectors of the three-winding transformer lie over their
// value cells, across both value columns while both show. They go as soon as the window shows
// another kind or hides: left in place they would cover that kind's rows 13 and 14.
void TGridForm::RefreshSelectors() {
  const bool shown = window_.SelectorsShown();
  const ParameterWindow::SelectorCells cells = window_.SelectorPlace();
  const int col = cells.col;
  // Brings one selector into line in three steps: remove it if it is not wanted or sits in the
  // wrong column, set the cell's span, then create it if it is wanted and missing. The row check
  // matters because a kind with fewer parameters has no such row.
  const auto place = [&](QPointer<WordChoice>& selector, int row, const char* name, const char* first,
                         const char* second, std::function<void(bool)> choice) {
    const bool here = shown && paramGrid_->rowCount() >= row;
    // When the physical column is hidden, `col` can move to the per-unit column. The old selector
    // is then not the widget found at `col`, so it is removed and made anew in the right cell.
    if (selector != nullptr && (!here || paramGrid_->cellWidget(row - 1, col) != selector)) {
      for (int c : {kPhysicalCol, kPerUnitCol})
        if (paramGrid_->cellWidget(row - 1, c) == selector) paramGrid_->removeCellWidget(row - 1, c);
      // The table deletes a removed cell widget later, from the event loop, so the `QPointer`
      // would still be set here. It is cleared by hand, or the test below would take the old
      // selector for a live one. If the table drops the row itself, the pointer clears on its own
      // when the widget is deleted.
      selector = nullptr;
    }
    // A span starts at the physical column only: both value columns shown.
    const bool spanned = here && cells.span == 2;
    // The span is touched only when it differs, as Qt prints a warning when a one-cell span is set
    // where there was none.
    if (paramGrid_->rowCount() >= row && (paramGrid_->columnSpan(row - 1, kPhysicalCol) == 2) != spanned)
      paramGrid_->setSpan(row - 1, kPhysicalCol, 1, spanned ? 2 : 1);
    if (!here || selector != nullptr) return;
    selector = new WordChoice(first, second);
    selector->setObjectName(QString::fromLatin1(name));
    selector->OnChoice(std::move(choice));
    // The table takes ownership of the selector, which was made without a parent.
    paramGrid_->setCellWidget(row - 1, col, selector);
  };
  // The flag is true for the second word: "YYD" gives `ChooseConnection(true)`, and "+30" gives
  // `ChoosePhaseShift(true)`.
  place(connection_, kConnectionRow, "TrafoPanel", "YYY", "YYD", [this](bool yyd) { window_.ChooseConnection(yyd); });
  place(phaseShift_, kPhaseShiftRow, "PhasePanel", "-30", "+30", [this](bool plus) { window_.ChoosePhaseShift(plus); });
  if (connection_ != nullptr) connection_->SetChosen(window_.Yyd());
  if (phaseShift_ != nullptr) {
    phaseShift_->setEnabled(window_.PhaseShiftSelectable());
    // The shift is put on show only while it can be chosen; otherwise the disabled selector is
    // cleared.
    if (window_.PhaseShiftSelectable())
      phaseShift_->SetChosen(window_.PlusThirty());
    else
      phaseShift_->Clear();
  }
}

void TGridForm::RefreshKindPanels() {
  const bool machine = window_.MachineBaseAvailable();
  genBaseBut_->setVisible(machine && window_.Sheet() == ParamSheet::Main);
  genBaseBut_->setChecked(window_.MachineBaseShown());
  puBut_->setEnabled(window_.PerUnitSelectable());
  machineBase_->setVisible(window_.MachineBaseShown());
  // The panel lies in the sheet's layout, not inside `machineBase_`, so hiding the grid does not
  // hide it.
  machineBase_->BasePanel()->setVisible(window_.MachineBaseShown());
  if (window_.MachineBaseShown()) machineBase_->Refresh(window_.ParameterCount());
  loads_->setVisible(window_.IsLoad());
  if (window_.IsLoad()) loads_->Refresh();
  capacitor_->setVisible(window_.Kind() == ParamWindowKind::Capacitor);
  if (window_.Kind() == ParamWindowKind::Capacitor) capacitor_->Refresh();
}

void TGridForm::ShowRowListing() {
  // A message box takes the activation away from this window. The flag keeps `event` from treating
  // that as the user leaving, and it stays set until the last line's box is closed.
  modal_ = true;
  for (const std::string& line : window_.RowListing()) QMessageBox::information(this, windowTitle(), ToQString(line));
  modal_ = false;
}

// --- leaving the window ----------------------------------------------------------------------

void TGridForm::setVisible(bool visible) {
  // The sheets and grids are made just before the window is first shown, so that the program
  // starts sooner.
  if (visible && sheets_ == nullptr) {
    // Building sets `sheets_`, so this branch runs once and the `Refresh` after it fills
    // everything. Both come before the base call, so the window first appears with its content and
    // size in place.
    BuildContent();
    Refresh();
  }
  QWidget::setVisible(visible);
}

bool TGridForm::event(QEvent* event) {
  // Losing the activation counts as leaving the window, except while it is hidden or one of its
  // own message boxes is up. The result is not needed here, unlike in `closeEvent`, where a
  // refusal stops the close.
  if (event->type() == QEvent::WindowDeactivate && isVisible() && !modal_) window_.Deactivate();
  return QWidget::event(event);
}

void TGridForm::closeEvent(QCloseEvent* event) {
  // `CanClose` is asked first, so `Deactivate` does not run when closing is barred. If
  // `Deactivate` returns false, the event is ignored and the window stays open.
  if (!window_.CanClose() || (window_.Visible() && !window_.Deactivate())) {
    event->ignore();
    return;
  }
  // Left, the window stays up while its load's scenario window shows; closed, it goes, or a
  // click on a component could not show it again.
  if (window_.Visible()) window_.Dismiss();
  event->accept();
}

// A base change's panel comes up at the window's left edge, its bottom 8 pixels above the
// base grid's panel, in front of the other controls, and stays where the user drags it until
// it goes. The base grid stays in view for the next key, and the panel inside the window.
void TGridForm::ShowUpdatePanel(bool shown) {
  if (!shown) {
    updatePanel_->hide();
    return;
  }
  if (updatePanel_->isVisible()) return;
  const QPoint base = basePanel_->mapTo(this, QPoint(0, 0));
  // The outer `max` keeps the upper limit from falling below 0, which `std::clamp` does not allow.
  // In a window 400 high with a panel 90 high the limit is 310: a base panel at y 300 puts the
  // update panel at 202, and one at y 60 would give -38, so it goes to 0.
  const int lowest = std::max(0, height() - updatePanel_->height());
  updatePanel_->move(0, std::clamp(base.y() - 8 - updatePanel_->height(), 0, lowest));
  updatePanel_->show();
  updatePanel_->raise();
}

bool TGridForm::eventFilter(QObject* watched, QEvent* event) {
  // The event is only noted and goes on, so the grid still takes the focus normally.
  if (watched == baseGrid_ && event->type() == QEvent::FocusIn) window_.EnterBaseGrid();
  // Filters are installed while the content is being built, so events can arrive before the later
  // widgets exist. This check and the one on `updatePanel_` cover that time.
  if (paramGrid_ == nullptr) return QWidget::eventFilter(watched, event);
  // Returning true keeps the key from the table, so the current cell does not move. With no
  // current cell, `currentRow` is -1 and the rules get row 0.
  if (watched == paramGrid_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && window_.SwallowsDownKey(paramGrid_->currentRow() + 1))
    return true;
  if (watched == paramGrid_->viewport() && event->type() == QEvent::MouseMove) {
    // `rowAt(0)` is the row at the viewport's top edge, or -1 if there is none, which the rules
    // see as 0. When they answer with a row, that row is scrolled to the top: an answer of 5
    // brings up table row 4. The move itself is not consumed.
    if (const auto top = window_.TopRowOnMouseMove(paramGrid_->rowAt(0) + 1))
      paramGrid_->scrollTo(paramGrid_->model()->index(*top - 1, 0), QAbstractItemView::PositionAtTop);
  }
  if (updatePanel_ == nullptr) return QWidget::eventFilter(watched, event);
  // An empty result means the event does not concern the update panel, and it falls through to the
  // base class.
  if (const std::optional<bool> taken = DragPanelEvent(*updatePanel_, updatePanelDrag_, watched, event)) return *taken;
  return QWidget::eventFilter(watched, event);
}

}  // namespace netprot
