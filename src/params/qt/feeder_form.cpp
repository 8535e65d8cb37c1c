/*
 * Shows a feeder's parameters on three tabbed pages, each with two grids in an ohm panel and two
 * in a per-unit panel, and leaves the rules to a `FeederWindow`. The controls call that object,
 * and it answers through `SetShown` and `Changed`, the latter rewriting the form from it.
 * `setVisible` builds the pages just before the first showing; until then `pages_` is null and
 * `Refresh` stops after the title. One warning panel serves the three pages and moves to the
 * current one, while each page has its own help memo; `eventFilter` handles the mouse for both.
 */
#include "params/qt/feeder_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/edit_panel_buttons.h"
#include "model/diagram/diagram.h"
#include "params/qt/base_edits_panel.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "params/qt/panel_drag.h"
#include "platform/qt/delete_key.h"
#include "platform/qt/keyboard_on_show.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kLabelWidth = 48;
constexpr int kValueWidth = 80;
// The warning panel: at (0, 20) of its page, 6 pixels narrower than the Ohms page, its memo
// 3 pixels in from each edge; a release within 24 pixels of the memo's corner closes it.
constexpr int kWarningTop = 20;
constexpr int kWarningInset = 6;
constexpr int kWarningHeight = 60;
constexpr int kWarningCorner = 24;

// clang-format off
constexpr std::array<const char*, kFeederGrids> kGridNames = {
    "OhmRectGrid", "OhmPolarGrid", "PuRectGrid", "PuPolarGrid", "CurrentGrid", "PowerGrid", "PUCurrentGrid",
    "PUPowerGrid", "RatioGrid", "RatioPowGrid", "PURatioGrid", "PURatioPowGrid"};
constexpr std::array<const char*, kFeederPages> kHelpFirstLines = {
    "( X )  Help of the OHMS-sheet", "( X )  Help of the POWER-sheet", "( X )   Help of the RATIOS-sheet"};
// Where a digit follows \xD8 the literal is broken in two, because a hex escape takes in all the
// hex digits after it: \xD83 would be read as a single code.
constexpr std::array<const char*, kFeederPages> kHelpTexts = {
    "Vpp: phase-to-phase voltage (V); \xD8: angle of phase a (degrees)\n"
    "R1, X1: positive-sequence impedance; R0, X0: zero sequence; R2, X2: negative sequence\n"
    "Rg, Xg: earthing impedance of the neutral point (ohms)",
    "I3ph, \xD8" "3ph: three-phase fault current; I1ph, \xD8" "1ph: line-earth fault current\n"
    "S3ph = sqrt(3) * Vpp * I3ph\nS1ph = sqrt(3) * Vpp * I1ph\n"
    "In this mode R2 = R1 and X2 = X1",
    "I3ph: three-phase fault current; X1/R1, Z2/Z1, X0/X1, R0/X0: ratios of the impedances\n"
    "In this mode X2/R2 = X1/R1"};
// clang-format on

std::string PageSuffix(FeederPage page) {
  // Put in front of the names of a page's controls: OKBut on the Ohms page, PowerOKBut and
  // RatioOKBut on the other two.
  return page == FeederPage::Ohms ? "" : page == FeederPage::Power ? "Power" : "Ratio";
}

}  // namespace

// `Qt::CustomizeWindowHint` with the title hint alone asks for a title bar without its default
// buttons.
TFeederForm::TFeederForm(TCompSet& diagram, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(diagram),
      diagram_(diagram) {
  setObjectName("TFeederForm");
  window_.SetView(this);
  OnDeleteKey(*this, [this] { window_.DeleteKey(); });
  // `pages_` is still null, so hiding builds nothing and the `Refresh` after it sets just the
  // title.
  hide();
  Refresh();
}

// `window_` is destroyed after this body, so its view is cleared first and it cannot call a form
// that is partly gone.
TFeederForm::~TFeederForm() { window_.SetView(nullptr); }

void TFeederForm::BuildContent() {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("ParamPages");
  // Made before the pages, because `BuildPage` puts it into the per-unit panel of the Ohms page,
  // which then becomes its parent.
  bases_ = new BaseEditsPanel(window_.Bases(), BaseEditsPanel::ActionsOf(window_), "A, V, Ohm values", this);
  pages_->addTab(BuildPage(FeederPage::Ohms, "Ohms"), "Ohms");
  pages_->addTab(BuildPage(FeederPage::Power, "Power"), "Power");
  pages_->addTab(BuildPage(FeederPage::Ratios, "Ratios"), "Ratios");
  layout->addWidget(pages_);
  // Connected after the tabs are in, since adding the first one already emits `currentChanged`.
  // The index is taken as a `FeederPage`, so the tabs must be added in the order of that enum.
  connect(pages_, &QTabWidget::currentChanged, this,
          [this](int index) { window_.SetPage(static_cast<FeederPage>(index)); });

  // The warning's explanation lies over the page it was asked on; its memo's "(X)" corner
  // puts it away, the left button drags it.
  warningPanel_ = new QFrame(this);
  warningPanel_->setObjectName("WarningPanel");
  warningPanel_->setFrameShape(QFrame::Box);
  warningPanel_->setAutoFillBackground(true);
  warningMemo_ = new QPlainTextEdit(warningPanel_);
  warningMemo_->setObjectName("WarningMemo");
  warningMemo_->setReadOnly(true);
  warningMemo_->setFocusPolicy(Qt::NoFocus);
  warningMemo_->setTextInteractionFlags(Qt::NoTextInteraction);
  warningMemo_->viewport()->setMouseTracking(true);
  warningMemo_->viewport()->installEventFilter(this);
  warningPanel_->hide();
}

void TFeederForm::ShowWarningPanel() {
  QWidget* page = pages_->currentWidget();
  // Moving to a different parent hides a widget, so the panel has to be shown again below even if
  // it was open on another page.
  warningPanel_->setParent(page);
  // The width is taken from the Ohms page whichever page is current. If that is 400 wide, the
  // panel is 394 by 60 and the memo, 3 in from each edge, 388 by 54.
  const int width = pages_->widget(static_cast<int>(FeederPage::Ohms))->width() - kWarningInset;
  warningPanel_->setGeometry(0, kWarningTop, width, kWarningHeight);
  warningMemo_->setGeometry(kWarningInset / 2, kWarningInset / 2, width - kWarningInset,
                            kWarningHeight - kWarningInset);
  warningPanel_->show();
  warningPanel_->raise();
}

// Gives true just when a left release in a help memo's close corner has put the help away. On
// false the event goes on, so other releases still reach the memo.
bool TFeederForm::HelpMemoEvent(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  for (const Page& page : page_) {
    if (page.help == nullptr || watched != page.help->viewport()) continue;
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    // Counted from the memo's own corner, its frame included.
    const QPoint at = page.help->viewport()->mapTo(page.help, mouse.position().toPoint());
    if (mouse.button() != Qt::LeftButton || !FeederWindow::InHelpCloseCorner(at.x(), at.y())) return false;
    window_.CloseHelp();
    return true;
  }
  return false;
}

bool TFeederForm::eventFilter(QObject* watched, QEvent* event) {
  if (HelpMemoEvent(watched, event)) return true;
  // The help memos get this filter while the pages are being built, when there is no warning memo
  // yet, hence the test for null.
  if (warningMemo_ == nullptr || watched != warningMemo_->viewport()) return QWidget::eventFilter(watched, event);
  const QEvent::Type kind = event->type();
  if (kind != QEvent::MouseButtonPress && kind != QEvent::MouseButtonRelease && kind != QEvent::MouseMove)
    return QWidget::eventFilter(watched, event);
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  // Counted from the memo's own corner, its frame included.
  const QPoint at = warningMemo_->viewport()->mapTo(warningMemo_, mouse.position().toPoint());
  if (kind == QEvent::MouseButtonRelease) {
    // The corner is measured on the memo and so travels with the panel: a release at (10, 10)
    // closes it, one at (30, 10) does not, as 30 is beyond 24.
    if (mouse.button() == Qt::LeftButton && at.x() < kWarningCorner && at.y() < kWarningCorner) warningPanel_->hide();
  } else if (kind == QEvent::MouseButtonPress) {
    if (mouse.button() == Qt::LeftButton) warningDrag_.Press(at.x(), at.y());
  } else {
    // The events come from the memo, but it is the panel that moves, taking the memo along as its
    // child. Its parent is the page that `ShowWarningPanel` last gave it.
    DragInsideParent(*warningPanel_, warningDrag_, at, mouse.buttons().testFlag(Qt::LeftButton));
  }
  // Presses, releases and moves end here, so the memo does not see them.
  return true;
}

// Column 0 holds the labels and column 1 the values, so only an edit in column 1 is passed on. The
// table is stored in `grids_` under its enum value; `Refresh` follows those pointers without a
// test, so the twelve grids must all be built before it gets that far.
QTableWidget* TFeederForm::BuildGrid(FeederGrid grid, const char* name, QWidget* parent) {
  QTableWidget* table = MakeGrid(parent, name, window_.Rows(grid), 2);
  table->setColumnWidth(0, kLabelWidth);
  table->setColumnWidth(1, kValueWidth);
  EditByKey(*table, [this, grid](int row, int col, const QString& text) {
    if (col == 1) window_.EditCell(grid, row, FromQString(text));
    return true;
  });
  FitGrid(*table);
  grids_[static_cast<std::size_t>(grid)] = table;
  return table;
}

QWidget* TFeederForm::BuildPage(FeederPage which, const char* caption) {
  auto* widget = new QWidget(pages_);
  widget->setObjectName(QString::fromLatin1(caption) + "Page");
  // Keeps the controls that `Refresh` updates later; the other widgets are left to their Qt
  // parents.
  Page& page = page_[static_cast<std::size_t>(which)];
  const std::string suffix = PageSuffix(which);
  auto* layout = new QVBoxLayout(widget);

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel("display:", widget));
  page.ohmBut = BarButton(widget, (suffix + "OhmBut").c_str(), "\xD8", "Display parameters in Ohm", true);
  // The omega, U+03A9, is not in Latin-1, so it is set as a `QChar` once the button exists.
  page.ohmBut->setText(QString(QChar(0x03A9)));
  page.puBut = BarButton(widget, (suffix + "PuBut").c_str(), "pu", "Display pu parameters", true);
  bar->addWidget(page.ohmBut);
  bar->addWidget(page.puBut);
  page.edited = new QCheckBox("Edit and use these parameters", widget);
  // The Ohms page has an empty suffix, and its box is named OhmCheckBox here where the common
  // pattern would give just CheckBox.
  page.edited->setObjectName(QString::fromStdString(suffix.empty() ? "OhmCheckBox" : suffix + "CheckBox"));
  bar->addWidget(page.edited);
  layout->addLayout(bar);
  // The pages share one setting for each of the two displays, so a click on one page shows or
  // hides that panel on the others too.
  connect(page.ohmBut, &QToolButton::clicked, this, [this](bool down) { window_.SetOhmShown(down); });
  connect(page.puBut, &QToolButton::clicked, this, [this](bool down) { window_.SetPerUnitShown(down); });
  // `clicked`, unlike `toggled`, is not sent by `setChecked`, so `Refresh` can set the box without
  // this being called.
  connect(page.edited, &QCheckBox::clicked, this, [this] { window_.CheckEditBox(); });

  // Each page takes four grids in the order of `FeederGrid`, which `kGridNames` must follow. Power
  // is page 1, so it has grids 4 to 7: CurrentGrid and PowerGrid go into the ohm panel,
  // PUCurrentGrid and PUPowerGrid into the per-unit one.
  const int first = 4 * static_cast<int>(which);
  page.ohmPanel = new QWidget(widget);
  auto* ohmLayout = new QHBoxLayout(page.ohmPanel);
  ohmLayout->setContentsMargins(0, 0, 0, 0);
  page.puPanel = new QWidget(widget);
  auto* puLayout = new QHBoxLayout(page.puPanel);
  puLayout->setContentsMargins(0, 0, 0, 0);
  for (int k = 0; k < 4; ++k) {
    const auto grid = static_cast<FeederGrid>(first + k);
    QWidget* panel = k < 2 ? page.ohmPanel : page.puPanel;
    (k < 2 ? ohmLayout : puLayout)
        ->addWidget(BuildGrid(grid, kGridNames[static_cast<std::size_t>(grid)], panel), 0, Qt::AlignTop);
  }
  if (which == FeederPage::Ohms) {
    puLayout->addWidget(bases_, 0, Qt::AlignTop);
  } else {
    // The Power and Ratios pages show the base impedance read-only. On the Ohms page `zbase` stays
    // null, which `Refresh` tests for.
    auto* zLayout = new QVBoxLayout;
    zLayout->addWidget(new QLabel("Z base =", page.puPanel));
    page.zbase = NamedEdit(page.puPanel, which == FeederPage::Power ? "PowerZEdit" : "RatioZEdit");
    page.zbase->setReadOnly(true);
    zLayout->addWidget(page.zbase);
    zLayout->addStretch();
    puLayout->addLayout(zLayout);
  }
  layout->addWidget(page.ohmPanel);
  layout->addWidget(page.puPanel);
  if (which == FeederPage::Power)
    layout->addWidget(new QLabel(" Note: In this mode,  R2 = R1, X2 = X1 ", widget));
  else if (which == FeederPage::Ratios)
    layout->addWidget(new QLabel("Note: In this mode,  X2 / R2 = X1 / R1", widget));

  auto* warningRow = new QHBoxLayout;
  QLabel* warning = NamedLabel(widget, (suffix + "WarningLabel").c_str(), " Warning");
  warning->setToolTip("unreasonable parameter values!");
  QPushButton* why = Button(widget, (suffix + "WarningBut").c_str(), "?");
  // Kept together so that `Refresh` can show or hide the whole row by one loop.
  page.warning = {warning, new QLabel("Parameters", widget), new QLabel(" can not be saved", widget), why};
  for (QWidget* w : page.warning) warningRow->addWidget(w);
  warningRow->addStretch();
  layout->addLayout(warningRow);
  connect(why, &QPushButton::clicked, this, [this] { ShowWarningPanel(); });

  auto* buttons = new QHBoxLayout;
  QPushButton* ok = Button(widget, (suffix + "OKBut").c_str(), "OK");
  QPushButton* cancel = Button(widget, (suffix + "CancelBut").c_str(), "Cancel");
  QPushButton* hint = Button(widget, (suffix + "HintBut").c_str(), "Hint");
  QPushButton* puCalc = Button(widget, (suffix + "PuCalcBut").c_str(), "pu calc");
  for (QPushButton* b : {ok, cancel, hint, puCalc}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { window_.Ok(); });
  connect(cancel, &QPushButton::clicked, this, [this] { window_.Cancel(); });
  connect(puCalc, &QPushButton::clicked, this, [this] { RequestPerUnitCalculator(diagram_); });
  page.help = new QPlainTextEdit(ToQString(std::string(kHelpFirstLines[static_cast<std::size_t>(which)]) + "\n" +
                                           kHelpTexts[static_cast<std::size_t>(which)]),
                                 widget);
  page.help->setObjectName(QString::fromStdString(suffix + "HelpMemo"));
  page.help->setReadOnly(true);
  page.help->setFocusPolicy(Qt::NoFocus);
  page.help->viewport()->installEventFilter(this);
  // A hidden widget takes no room in its layout, so the page needs space for the memo only while
  // the help shows.
  page.help->hide();
  layout->addWidget(page.help);
  connect(hint, &QPushButton::clicked, this, [this, which] { window_.Hint(which); });
  return widget;
}

void TFeederForm::SetShown(bool shown) {
  if (!shown) {
    hide();
    return;
  }
  ShowWithKeyboardNowhere(*this);
}

void TFeederForm::Changed() { Refresh(); }

void TFeederForm::Refresh() {
  setWindowTitle(window_.Caption().empty() ? QStringLiteral("Feeder parameters") : ToQString(window_.Caption()));
  if (pages_ == nullptr) return;  // made on first show
  // A change of tab made here comes back through `currentChanged` as `SetPage` with the page the
  // window already holds.
  if (pages_->currentIndex() != static_cast<int>(window_.Page()))
    pages_->setCurrentIndex(static_cast<int>(window_.Page()));
  for (int g = 0; g < kFeederGrids; ++g) {
    const auto grid = static_cast<FeederGrid>(g);
    QTableWidget& table = *grids_[static_cast<std::size_t>(g)];
    const bool enabled = window_.GridEnabled(grid);
    // `BuildGrid` made the table with this same row count, so `Rows` must not change for a grid
    // afterwards.
    for (int row = 0; row < window_.Rows(grid); ++row) {
      PutCell(table, row, 0, window_.Label(grid, row), false);
      PutCell(table, row, 1, window_.Value(grid, row), enabled);
    }
    table.setEnabled(enabled);
    SetYellow(table, window_.Yellow(grid));
  }
  bases_->Refresh();
  for (std::size_t k = 0; k < page_.size(); ++k) {
    Page& page = page_[k];
    // The edited page is compared with each page in turn, so at most one of the three boxes is
    // checked: with Power edited, that of k = 1, and not those of 0 and 2.
    page.edited->setChecked(window_.EditedPage() == static_cast<FeederPage>(k));
    page.ohmBut->setChecked(window_.OhmShown());
    page.puBut->setChecked(window_.PerUnitShown());
    page.ohmPanel->setVisible(window_.OhmShown());
    page.puPanel->setVisible(window_.PerUnitShown());
    // As the Ohms page's edit: the base impedance with its ohm sign.
    if (page.zbase != nullptr)
      page.zbase->setText(ToQString(window_.Bases().ImpedanceText()) + QStringLiteral(" ") + QChar(0x03A9));
    for (QWidget* w : page.warning) w->setVisible(window_.WarningShown());
    page.help->setVisible(window_.HelpShown() == static_cast<FeederPage>(k));
  }
  warningMemo_->setPlainText(ToQString(window_.WarningLine()));
  // The panel is opened by a page's "?" button, not here; a refresh just takes it away once the
  // warning is over.
  if (!window_.WarningShown()) warningPanel_->hide();
}

void TFeederForm::setVisible(bool visible) {
  // The pages and grids are made just before the window is first shown, so that the program
  // starts sooner.
  if (visible && pages_ == nullptr) {
    BuildContent();
    // `pages_` is set now, so this call gets past its early return and the window opens with its
    // grids filled.
    Refresh();
  }
  QWidget::setVisible(visible);
}

// Shown again, for this feeder or another, the grids have no cell the last use left chosen.
void TFeederForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The slots are null if the window is hidden before its pages were built.
  for (QTableWidget* grid : grids_)
    if (grid != nullptr) ForgetCurrentCell(*grid);
}

// Closed from its title bar, the window is left as for the diagram: what it holds is stored
// (or it stays with its message), so that no edit waits in a hidden window for a later click.
// One that stays as it is (its per-unit calculator or a copy in use) stays on the screen too.
void TFeederForm::closeEvent(QCloseEvent* event) {
  // `Visible()` is asked again because `Deactivate` may have changed it. If `Deactivate` gives
  // false, or gives true but leaves the window visible, the close is refused. If it gives true and
  // the window is no longer visible, or was not at the start, the close is accepted.
  if (window_.Visible() && (!window_.Deactivate() || window_.Visible())) {
    event->ignore();
    return;
  }
  event->accept();
}

bool TFeederForm::event(QEvent* event) {
  // Deactivation that comes from hiding the window is left out by `isVisible()`. The result is not
  // used, since nothing is being closed here that it could hold back.
  if (event->type() == QEvent::WindowDeactivate && isVisible()) window_.Deactivate();
  return QWidget::event(event);
}

}  // namespace netprot
