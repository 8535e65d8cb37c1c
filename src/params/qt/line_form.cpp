/*
 * Shows a transmission line's parameters and damage curve on two tab pages, on top of window_,
 * which holds the values and the rules. The form registers itself as the view: edits and clicks
 * call window_, and window_ comes back through Changed, which runs Refresh, or through SetShown.
 * Refresh rewrites title, cells, colours and visibility from window_, so the widgets are not the
 * source of any value. The pages are built in setVisible on the first show; until then pages_ is
 * null and Refresh sets just the title. Closing the form and losing activation both go through
 * window_.Deactivate.
 */
#include "params/qt/line_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "editor/edit_panel_buttons.h"
#include "model/diagram/diagram.h"
#include "model/text/grid_helpers.h"
#include "model/text/number_text.h"
#include "params/param_grid.h"
#include "params/qt/base_edits_panel.h"
#include "params/qt/colour_grid.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "params/window_kind.h"
#include "platform/qt/delete_key.h"
#include "platform/qt/keyboard_on_show.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kLabelWidth = 48;
constexpr int kValueWidth = 80;
constexpr int kCurveLabelWidth = 104;
constexpr int kAmpWidth = 56;

constexpr const char* kCurveHint =
    "Damage curve of the conductor: a straight line in the time-current plane through the damage "
    "current and the damage time, drawn from Min. time to Max. time.\n"
    "name, color, line thickness: how the chart draws it.\n"
    "Voltage: the line's nominal voltage, not edited here.\n"
    "In Use: yes while the relay chart draws this line's curve. \"Send damage curve to graph\" "
    "puts it on the chart or takes it off; one line at a time has its curve there.";

// The read-only rows of the curve page: Arial 8 on the button face.
void SmallFaceCell(QTableWidget& grid, int row) {
  // The value cell must have its item by now, as the pointer is used unchecked. RefreshCurve
  // therefore calls this after its PutCell calls.
  QTableWidgetItem* item = grid.item(row, 1);
  QFont font("Arial");
  font.setPointSize(8);
  item->setFont(font);
}

// An edit that hands every typed text to the rules.
QLineEdit* TypedEdit(QWidget* parent, const char* name, const char* hint,
                     std::function<void(const std::string&)> typed) {
  QLineEdit* edit = NamedEdit(parent, name, hint);
  // textEdited comes from the user's own edits and not from setText, so a refresh that writes the
  // field does not feed the text back into the rules.
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [typed = std::move(typed)](const QString& text) { typed(FromQString(text)); });
  return edit;
}

// Column 0 holds the labels and column 1 the values; the edit callbacks of these grids test for
// column 1 and depend on this layout.
QTableWidget* TwoColumnGrid(QWidget* parent, const char* name, int rows, int labelWidth) {
  QTableWidget* grid = MakeGrid(parent, name, rows, 2);
  grid->setColumnWidth(0, labelWidth);
  grid->setColumnWidth(1, kValueWidth);
  FitGrid(*grid);
  return grid;
}

}  // namespace

TTrLineForm::TTrLineForm(TCompSet& diagram, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(diagram),
      diagram_(diagram) {
  setObjectName("TTrLineForm");
  // From here on window_ may call Changed or SetShown. Both work before the pages exist: Refresh
  // stops after the title, and showing the form builds them.
  window_.SetView(this);
  OnDeleteKey(*this, [this] { window_.DeleteKey(); });
  hide();
  Refresh();
}

// window_ is a member and is destroyed after this body, so the view is cleared first; otherwise
// window_ could still call a form that is being taken apart.
TTrLineForm::~TTrLineForm() { window_.SetView(nullptr); }

void TTrLineForm::BuildContent() {
  auto* layout = new QVBoxLayout(this);
  // Holds the form at its size hint, so that it grows and shrinks as panels are shown and hidden
  // and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("ParamPages");
  // Made before the parameters page, because BuildParametersPage puts it into the per-unit panel's
  // layout, which also makes it a child of that panel.
  bases_ = new BaseEditsPanel(window_.Bases(), BaseEditsPanel::ActionsOf(window_), "Ohm,  /km values", this);
  pages_->addTab(BuildParametersPage(), "Parameters");
  pages_->addTab(BuildCurvePage(), "Damage curve");
  layout->addWidget(pages_);
  sendCurve_ = Button(this, "DamageCurveBut", "Send damage curve to graph");
  sendCurve_->setCheckable(true);
  layout->addWidget(sendCurve_);
  connect(sendCurve_, &QPushButton::clicked, this, [this] { window_.SendDamageCurve(); });
  // Connected after the tabs are added, since adding the first tab already emits currentChanged.
  // Later, when Refresh sets the index, this hands back the page that window_ already has.
  connect(pages_, &QTabWidget::currentChanged, this,
          [this](int index) { window_.SetPage(index == 0 ? LinePage::Parameters : LinePage::DamageCurve); });
}

void TTrLineForm::BuildForm(LineForm form, const char* panel, const char* rect, const char* polar, QWidget* parent) {
  // The form's value is its index in forms_, and RefreshParameters casts the index back to a
  // LineForm, so the two must stay in step.
  FormGrids& grids = forms_[static_cast<std::size_t>(form)];
  grids.panel = new QWidget(parent);
  grids.panel->setObjectName(panel);
  auto* layout = new QHBoxLayout(grids.panel);
  layout->setContentsMargins(0, 0, 0, 0);
  grids.rect = TwoColumnGrid(grids.panel, rect, kLineRectRows, kLabelWidth);
  grids.polar = TwoColumnGrid(grids.panel, polar, kLinePolarRows, kLabelWidth);
  for (QTableWidget* grid : {grids.rect, grids.polar}) ClearCellWhenLeft(*grid);
  // A text outside the value column is dropped, yet the answer stays true: these grids never
  // refuse a text, and a bad entry is shown by a yellow grid in RefreshParameters.
  EditByKey(*grids.rect, [this, form](int row, int col, const QString& text) {
    if (col == 1) window_.EditRect(form, row, FromQString(text));
    return true;
  });
  EditByKey(*grids.polar, [this, form](int row, int col, const QString& text) {
    if (col == 1) window_.EditPolar(form, row, FromQString(text));
    return true;
  });
  // A press on any cell, label cells included, makes this grid the active one; the flag tells
  // polar from rectangular. RefreshParameters then paints it white.
  connect(grids.rect, &QTableWidget::cellPressed, this, [this, form] { window_.Activate(form, false); });
  connect(grids.polar, &QTableWidget::cellPressed, this, [this, form] { window_.Activate(form, true); });
  layout->addWidget(grids.rect, 0, Qt::AlignTop);
  layout->addWidget(grids.polar, 0, Qt::AlignTop);
}

QWidget* TTrLineForm::BuildParametersPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("ParametersPage");
  auto* layout = new QVBoxLayout(page);

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel("display:", page));
  panelButtons_ = {BarButton(page, "KmBut", "/km", "Display parameters in Ohm/km", true),
                   BarButton(page, "OhmBut", "W", "Display parameters in Ohm", true),
                   BarButton(page, "PuBut", "pu", "Display pu parameters", true),
                   BarButton(page, "AmpBut", "Amp", "Display ampacity limits", true)};
  // Replaces the "W" given above with the Greek capital omega, built from its code point so that
  // the source file needs no non-ASCII character.
  panelButtons_[1]->setText(QString(QChar(0x03A9)));
  // The position of a button in panelButtons_ is the panel number that window_ uses, both here and
  // when RefreshParameters sets the checked state. A new order of the buttons would switch the
  // wrong panels.
  for (int k = 0; k < 4; ++k) {
    bar->addWidget(panelButtons_[static_cast<std::size_t>(k)]);
    connect(panelButtons_[static_cast<std::size_t>(k)], &QToolButton::clicked, this,
            [this, k](bool down) { window_.SetPanelShown(k, down); });
  }
  bar->addStretch();
  layout->addLayout(bar);

  auto* edits = new QHBoxLayout;
  length_ = TypedEdit(page, "LengthEdit", "", [this](const std::string& text) { window_.EditLength(text); });
  split_ = TypedEdit(page, "SplitEdit", "", [this](const std::string& text) { window_.EditSplit(text); });
  parallel_ = TypedEdit(page, "ParalEdit", "", [this](const std::string& text) { window_.EditParallel(text); });
  for (auto [label, edit] : {std::pair{"Length", length_}, {"s1", split_}, {"parall", parallel_}}) {
    edits->addWidget(new QLabel(label, page));
    edit->setFixedWidth(kValueWidth);
    edits->addWidget(edit);
  }
  edits->addStretch();
  layout->addLayout(edits);

  BuildForm(LineForm::PerKm, "KmPanel", "KmRectGrid", "KmPolarGrid", page);
  BuildForm(LineForm::Ohms, "OhmPanel", "OhmRectGrid", "OhmPolarGrid", page);
  BuildForm(LineForm::PerUnit, "PuPanel", "PuRectGrid", "PuPolarGrid", page);
  // The extra labels and the bases go into panels that BuildForm makes, so they must follow all
  // three calls; before them the panel pointers are not set.
  k0Polar_ = NamedLabel(forms_[0].panel, "k0PolLabel");
  k0Polar_->setToolTip("(Z0 - Z1) / 3 Z1 in polar coord.");
  forms_[0].panel->layout()->addWidget(k0Polar_);
  k0_ = NamedLabel(forms_[1].panel, "k0Label");
  k0_->setToolTip("(Z0 - Z1) / 3 Z1 ");
  forms_[1].panel->layout()->addWidget(k0_);
  forms_[2].panel->layout()->addWidget(bases_);
  for (const FormGrids& grids : forms_) layout->addWidget(grids.panel);

  ampPanel_ = new QWidget(page);
  ampPanel_->setObjectName("AmpPanel");
  auto* ampLayout = new QVBoxLayout(ampPanel_);
  ampLayout->setContentsMargins(0, 0, 0, 0);
  ampLayout->addWidget(new QLabel("Ampacity limits [ A ]", ampPanel_));
  ampGrid_ = MakeGrid(ampPanel_, "AmpGrid", 2, kAmpacityLimits);
  // Row 0 holds fixed headings, "  A1" for column 0 and so on, written once here. Row 1 holds the
  // values, which is why the edit callback and RefreshParameters deal with that row alone.
  for (int col = 0; col < kAmpacityLimits; ++col) {
    ampGrid_->setColumnWidth(col, kAmpWidth);
    PutCell(*ampGrid_, 0, col, QStringLiteral("  A%1").arg(col + 1), false);
  }
  EditByKey(*ampGrid_, [this](int row, int col, const QString& text) {
    if (row == 1) window_.EditAmpacity(col, FromQString(text));
    return true;
  });
  FitGrid(*ampGrid_);
  ampLayout->addWidget(ampGrid_);
  layout->addWidget(ampPanel_);

  layout->addWidget(ButtonRow(page, false));
  return page;
}

// Makes the button row of either page. The two sets have different object names and call different
// methods of window_: OK on the curve page runs CurveOk, on the parameters page Ok. The call with
// curve true also sets curveHintBut_, which RefreshCurve uses unchecked, so the curve page has to
// be built before the first full refresh.
QWidget* TTrLineForm::ButtonRow(QWidget* parent, bool curve) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  QPushButton* ok = Button(row, curve ? "CurveOKBut" : "OKBut", "OK");
  QPushButton* cancel = Button(row, curve ? "CurveCancelBut" : "CancelBut", "Cancel");
  layout->addWidget(ok);
  layout->addWidget(cancel);
  if (curve) {
    QPushButton* apply = Button(row, "CurveApplyBut", "Apply");
    curveHintBut_ = Button(row, "CurveHelpBut", "Hint");
    curveHintBut_->setCheckable(true);
    layout->addWidget(apply);
    layout->addWidget(curveHintBut_);
    connect(ok, &QPushButton::clicked, this, [this] { window_.CurveOk(); });
    connect(cancel, &QPushButton::clicked, this, [this] { window_.CurveCancel(); });
    connect(apply, &QPushButton::clicked, this, [this] { window_.CurveApply(); });
    connect(curveHintBut_, &QPushButton::clicked, this, [this](bool down) { window_.SetCurveHintShown(down); });
  } else {
    QPushButton* hint = Button(row, "HelpBut", "Hint");
    QPushButton* puCalc = Button(row, "puCalcBut", "pu calc");
    layout->addWidget(hint);
    layout->addWidget(puCalc);
    connect(ok, &QPushButton::clicked, this, [this] { window_.Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { window_.Cancel(); });
    connect(hint, &QPushButton::clicked, this, [this] { window_.Hint(); });
    // The per-unit calculator is asked for through the diagram, not through window_.
    connect(puCalc, &QPushButton::clicked, this, [this] { RequestPerUnitCalculator(diagram_); });
  }
  return row;
}

QWidget* TTrLineForm::BuildCurvePage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("DamageCurvePage");
  auto* layout = new QGridLayout(page);
  curveGrid_ = TwoColumnGrid(page, "CurveGrid", kLineCurveRows, kCurveLabelWidth);
  EditByKey(*curveGrid_, [this](int row, int col, const QString& text) {
    // Unlike the other grids of this form, this one can refuse: when EditCurve answers false, or
    // outside the value column, the editor goes back to the cell's text.
    return col == 1 && window_.EditCurve(row, FromQString(text));
  });
  // Shown again, the page has no row the last use left chosen for the next key.
  ClearCellWhenLeft(*curveGrid_);
  layout->addWidget(curveGrid_, 0, 0);
  colours_ = new ColourGrid(page);
  colours_->hide();
  colours_->picked = [this](int x, int y) {
    // One step is a colour cell plus its gap, and integer division turns the pixel into a cell
    // number. With a cell of 16 and a gap of 4, say, x = 45 gives column 2. A click in a gap
    // counts for the cell before it.
    const int step = ColorGridSize().cell + ColorGridSize().gap;
    colours_->hide();
    window_.ChooseCurveColour(x / step, y / step);
  };
  ColoursOnRow(*curveGrid_, line_curve_row::Color, [this](bool shown) { ShowColours(shown); });
  layout->addWidget(ButtonRow(page, true), 1, 0, 1, 2);
  // The note on the rows opens 8 pixels below the buttons.
  layout->setRowMinimumHeight(2, 8);
  curveMemo_ = new QPlainTextEdit(QString::fromLatin1(kCurveHint), page);
  curveMemo_->setObjectName("CurveMemo");
  curveMemo_->setReadOnly(true);
  curveMemo_->setFixedHeight(curveMemo_->fontMetrics().lineSpacing() * 12);
  curveMemo_->hide();
  layout->addWidget(curveMemo_, 3, 0, 1, 2);
  return page;
}

// Over the value column, its bottom on the top of the colour row, so that the row and the
// colour chosen stay in view.
void TTrLineForm::ShowColours(bool shown) {
  if (shown) {
    // Cell positions are relative to the grid's viewport while move() works in the coordinates of
    // the colour grid's parent, hence the mapping.
    const QPoint corner = curveGrid_->viewport()->mapTo(
        colours_->parentWidget(),
        QPoint(curveGrid_->columnViewportPosition(1), curveGrid_->rowViewportPosition(line_curve_row::Color)));
    // The clamp keeps the top edge on the page when there is too little room above the row: with
    // the row at 60 and a height of 100 the result is 0, not -40. The colours then cover part of
    // the row.
    colours_->move(corner.x(), std::max(0, corner.y() - colours_->height()));
    colours_->raise();
  }
  colours_->setVisible(shown);
}

void TTrLineForm::SetShown(bool shown) {
  if (!shown) {
    hide();
    return;
  }
  ShowWithKeyboardNowhere(*this);
}

void TTrLineForm::Changed() { Refresh(); }

void TTrLineForm::Refresh() {
  // Set before the early return, so that the caption is right even while the pages do not exist.
  setWindowTitle(window_.Caption().empty() ? QStringLiteral("Transmission line") : ToQString(window_.Caption()));
  if (pages_ == nullptr) return;  // made on first show
  const int page = window_.Page() == LinePage::Parameters ? 0 : 1;
  if (pages_->currentIndex() != page) pages_->setCurrentIndex(page);
  RefreshParameters();
  RefreshCurve();
  sendCurve_->setVisible(window_.Page() == LinePage::DamageCurve);
  sendCurve_->setChecked(window_.Curve().InUse());
}

void TTrLineForm::RefreshParameters() {
  // With no component bound the value cells are still filled but take no typing.
  const bool bound = window_.Component() != nullptr;
  for (int k = 0; k < kLineForms; ++k) {
    const auto form = static_cast<LineForm>(k);
    FormGrids& grids = forms_[static_cast<std::size_t>(k)];
    for (int row = 0; row < kLineRectRows; ++row) {
      PutCell(*grids.rect, row, 0, LineWindow::RectLabel(form, row), false);
      PutCell(*grids.rect, row, 1, window_.RectText(form, row), bound);
    }
    for (int row = 0; row < kLinePolarRows; ++row) {
      PutCell(*grids.polar, row, 0, LineWindow::PolarLabel(form, row), false);
      PutCell(*grids.polar, row, 1, window_.PolarText(form, row), bound);
    }
    // The grid last clicked is white, the others light grey, unless they hold a bad entry.
    for (const bool polar : {false, true}) {
      QTableWidget& grid = polar ? *grids.polar : *grids.rect;
      const bool yellow = polar ? window_.PolarYellow(form) : window_.RectYellow(form);
      const bool active = window_.ActiveForm() == form && window_.ActivePolar() == polar;
      QPalette palette = grid.palette();
      palette.setColor(QPalette::Base, yellow   ? QColor(Qt::yellow)
                                       : active ? QColor(Qt::white)
                                                : QColor(232, 232, 232));
      grid.setPalette(palette);
    }
    grids.panel->setVisible(window_.PanelShown(k));
  }
  // Set from window_ each time, as a panel's state may change without a click on its button.
  // setChecked does not emit clicked, so this does not call SetPanelShown.
  for (int k = 0; k < 4; ++k) panelButtons_[static_cast<std::size_t>(k)]->setChecked(window_.PanelShown(k));
  ampPanel_->setVisible(window_.PanelShown(LineWindow::kAmpacityPanel));
  for (int col = 0; col < kAmpacityLimits; ++col) PutCell(*ampGrid_, 1, col, window_.AmpacityText(col), bound);
  SetYellow(*ampGrid_, window_.AmpacityYellow());
  PutEditText(*length_, window_.LengthText());
  PutEditText(*split_, window_.SplitText());
  PutEditText(*parallel_, window_.ParallelText());
  // The order is the numbering that EditYellow expects: 0 for the length, 1 for the split, 2 for
  // the parallel field.
  const std::array<QLineEdit*, 3> edits = {length_, split_, parallel_};
  for (std::size_t k = 0; k < edits.size(); ++k) SetEditYellow(*edits[k], window_.EditYellow(static_cast<int>(k)));
  k0_->setText(ToQString(window_.K0Text()));
  k0Polar_->setText(ToQString(window_.K0PolarText()));
  bases_->Refresh();
}

void TTrLineForm::RefreshCurve() {
  const LineCurvePage& curve = window_.Curve();
  for (int row = 0; row < kLineCurveRows; ++row) {
    PutCell(*curveGrid_, row, 0, LineCurvePage::Label(row), false);
    // The "In Use" row is left out here because its text comes from InUse(), not from Cell(), and
    // is written further down.
    if (row != line_curve_row::InUse) PutCell(*curveGrid_, row, 1, curve.Cell(row), LineCurvePage::Editable(row));
  }
  // The colour cell holds a table number as text: "7" paints the cell with table colour 7, and a
  // text that yields no number falls back to colour 1. A fraction is cut off by the cast.
  const Color colour = TableColor(static_cast<int>(ReadCellNumber(curve.Cell(line_curve_row::Color)).value_or(1.0f)));
  curveGrid_->item(line_curve_row::Color, 1)->setBackground(QColor(colour.Red(), colour.Green(), colour.Blue()));
  // "In Use" reads yes (red) or no (black).
  PutCell(*curveGrid_, line_curve_row::InUse, 1, std::string_view(curve.InUse() ? "yes" : "no"), false);
  curveGrid_->item(line_curve_row::InUse, 1)->setForeground(curve.InUse() ? QColor(Qt::red) : QColor(Qt::black));
  SmallFaceCell(*curveGrid_, line_curve_row::Voltage);
  SmallFaceCell(*curveGrid_, line_curve_row::InUse);
  curveHintBut_->setChecked(window_.CurveHintShown());
  curveMemo_->setVisible(window_.CurveHintShown());
}

void TTrLineForm::setVisible(bool visible) {
  // The pages and grids are made just before the window is first shown, so that the program
  // starts sooner.
  if (visible && pages_ == nullptr) {
    // Runs before the base class shows the widget, so the form appears with its content and final
    // size. The Refresh is needed because earlier ones stopped at the null pages_ and left nothing
    // in the cells. hide() in the constructor also passes through here, with visible false, and
    // builds nothing.
    BuildContent();
    Refresh();
  }
  QWidget::setVisible(visible);
}

// Only keys typed while none of the window's controls has the keyboard come here.
void TTrLineForm::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Only a single ASCII character may be exchanged; keys without text, such as the arrows, and
  // other characters go on to the base class unchanged.
  if (text.size() == 1 && text[0].unicode() < 0x80) {
    const char typed = static_cast<char>(text[0].unicode());
    const char key = LineWindowKey(typed, GetDecimalSeparator());
    if (key != typed) {
      // An event's key cannot be swapped in place, so a second one is sent instead: if
      // LineWindowKey answers ',' for a typed '.', it carries Key_Comma and the text ",". Its
      // accepted state is copied back, since Qt reads it from the original event to decide whether
      // the parent gets the key.
      QKeyEvent changed(event->type(), key == ',' ? Qt::Key_Comma : Qt::Key_Period, event->modifiers(),
                        QString(QChar(key)));
      QWidget::keyPressEvent(&changed);
      event->setAccepted(changed.isAccepted());
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

// Closed from its title bar, the window is left as for the diagram: what it holds is stored
// (or it stays with its message), so that no edit waits in a hidden window for a later click.
// One that stays as it is (its per-unit calculator or a copy in use) stays on the screen too.
void TTrLineForm::closeEvent(QCloseEvent* event) {
  // The second Visible() reads the state that Deactivate has left. The close goes ahead if window_
  // was not visible to begin with, or if Deactivate answers true and window_ is no longer visible;
  // otherwise the event is ignored and the form stays.
  if (window_.Visible() && (!window_.Deactivate() || window_.Visible())) {
    event->ignore();
    return;
  }
  event->accept();
}

bool TTrLineForm::event(QEvent* event) {
  // The isVisible test leaves out a deactivation that arrives when the form is already hidden. The
  // answer of Deactivate is not needed here, and the event still goes to the base class.
  if (event->type() == QEvent::WindowDeactivate && isVisible()) window_.Deactivate();
  return QWidget::event(event);
}

}  // namespace netprot
