// The small controls of the main window: the network title, "Select all", the
// current-transformer box mode, the component-menu and result-box switches, the menu items
// of the option windows, and what the open and clear commands do to the windows that
// refer to components.

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "app/program_diagram.h"
#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "app/qt/main_window_controls.h"
#include "app/qt/option_windows.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kTitleMargin = 32;
constexpr int kEmptyTitleHeight = 16;
const QColor kEmptyTitleGround(240, 240, 240);
constexpr int kTitleGap = 16;  // between the edit tool bar and the title's companions at start
// Left of the title: the badge, the distance-relay mode, and the warning icon a little higher.
constexpr int kBadgeGap = 4;
constexpr int kModeGap = 3;
constexpr int kWarningRise = 4;
constexpr int kCtButtonWidth = 36;
constexpr int kExitingTitlePoints = 40;

void ShowWindow(QWidget* window) {
  if (window == nullptr) return;
  window->show();
  window->raise();
  window->activateWindow();
}

void ShowCtButton(QToolButton& button, const CtBoxButton& state) {
  button.setText(ToQString(state.caption));
  QPalette palette = button.palette();
  palette.setColor(QPalette::ButtonText, QColor(state.colour.Red(), state.colour.Green(), state.colour.Blue()));
  button.setPalette(palette);
  button.setChecked(state.down);
}

}  // namespace

void LayoutNetTitle(QLineEdit& edit) {
  const QFontMetrics metrics(edit.font());
  const bool empty = edit.text().isEmpty();
  const QString shown = empty ? edit.placeholderText() : edit.text();
  const int width = std::max(metrics.horizontalAdvance(shown) + kTitleMargin, kTitleMargin);
  edit.resize(width, empty ? kEmptyTitleHeight : metrics.height());
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Base, empty ? kEmptyTitleGround : QColor(Qt::white));
  edit.setPalette(palette);
}

// --- building -------------------------------------------------------------------------------

void Tpelmoo::BuildControls() {
  QMenuBar& bar = *menuBar();
  QAction* noteItem = menus_.Action(MenuCommand::NoteBlock);
  // The click has toggled the check already: it is the visibility asked for.
  menus_.Bind(MenuCommand::NoteBlock, this, [this, noteItem](bool show) {
    QWidget* notes = ProgramWindow("TNoteForm");
    if (notes != nullptr) {
      if (show)
        ShowWindow(notes);
      else
        notes->hide();
    }
    noteItem->setChecked(notes != nullptr && !notes->isHidden());
  });
  menus_.Bind(MenuCommand::Units, this, [this](bool) { ShowWindow(ProgramWindow("TUnitsForm")); });
  menus_.Bind(MenuCommand::ShowLabels, this, [this](bool) { ShowWindow(ProgramWindow("TLabelForm")); });

  auto* editBar = findChild<QToolBar*>("EditBar");
  if (editBar != nullptr) {
    panBut_ = menus_.AddButton(*editBar, BarButton::SelectAll);
    connect(panBut_, &QToolButton::clicked, this, [this] { PanButClick(); });
  }
  if (auto* optionBar = findChild<QToolBar*>("OptionBar")) {
    showCurrBut_ = menus_.AddButton(*optionBar, BarButton::ShownQuantity);
    showCurrBut_->setFixedWidth(kCtButtonWidth);
    ShowCtBoxMode();
    connect(showCurrBut_, &QToolButton::clicked, this, [this] { ShowCurrButClick(); });
    hideBut_ = menus_.AddButton(*optionBar, BarButton::ComponentMenu);
    connect(hideBut_, &QToolButton::clicked, this, [this] { HideButClick(); });
  }
  // Also when the settings file puts the button down at start.
  connect(resBut_, &QToolButton::toggled, this, [this] { ResButClick(); });

  // The title floats over the window, at first beside the edit tool bar; it can be
  // dragged anywhere on the window, the diagram included.
  netTitle_->setFrame(false);
  netTitle_->setTextMargins(0, 0, 0, 0);
  netTitle_->setMouseTracking(true);
  // The right button brings back the memos (on its release); the edit opens no menu of its own.
  netTitle_->setContextMenuPolicy(Qt::PreventContextMenu);
  SetNetTitleColour(Qt::blue);
  LayoutNetTitle(*netTitle_);
  if (editBar != nullptr) {
    const QSize barSize = editBar->sizeHint();
    const int companions = warnIco_->width() + drMode_->width() + kModeGap + solvedProb_->width() + kBadgeGap;
    netTitle_->move(barSize.width() + kTitleGap + companions,
                    bar.sizeHint().height() + std::max(0, (barSize.height() - netTitle_->height()) / 2));
  }
  netTitle_->show();
  netTitle_->raise();
  PlaceTitleCompanions();
  connect(netTitle_, &QLineEdit::textChanged, this, [this] { LayoutNetTitle(*netTitle_); });
  netTitle_->installEventFilter(new EventHook(this, [this](QObject*, QEvent* event) {
    switch (event->type()) {
      case QEvent::KeyRelease:
        NetTitleKeyUp();
        return false;
      case QEvent::MouseButtonPress:
        titleGrip_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        return false;
      case QEvent::MouseButtonRelease:
        NetTitleMouseUp(static_cast<QMouseEvent*>(event)->button() == Qt::RightButton);
        return false;
      case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return NetTitleMouseMove(mouse->position().toPoint(), mouse->buttons().testFlag(Qt::LeftButton));
      }
      default:
        return false;
    }
  }));

  view_->installEventFilter(new EventHook(this, [this](QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseMove) DiagramMouseMoved();
    return false;
  }));

  // The badge and the distance-relay mode: a press on the small "x" at the top left clears
  // the picture.
  auto* corner = new EventHook(this, [](QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (auto* picture = qobject_cast<QLabel*>(watched); picture != nullptr && ClearsPicture(at.x(), at.y()))
      picture->setPixmap(QPixmap());
    return false;
  });
  solvedProb_->installEventFilter(corner);
  drMode_->installEventFilter(corner);
}

// --- the network title --------------------------------------------------------------------------

void Tpelmoo::SetNetTitleColour(Qt::GlobalColor colour) {
  QPalette palette = netTitle_->palette();
  palette.setColor(QPalette::Text, colour);
  netTitle_->setPalette(palette);
}

void Tpelmoo::ShowNetTitleBusy(const QString& text) {
  SetNetTitleColour(Qt::red);
  netTitle_->setText(text);
  netTitle_->repaint();
}

void Tpelmoo::ShowExitingTitle() {
  QFont font = netTitle_->font();
  font.setPointSize(kExitingTitlePoints);
  netTitle_->setFont(font);
  ShowNetTitleBusy("Exit...");
}

void Tpelmoo::ShowPhaseButtonColour() {
  const Color colour =
      PhaseCaptionColour(DisplaySetOfCaption(FromQString(phaseBut_->text())), diagram_.Calculation().sequenceFactor);
  QPalette palette = phaseBut_->palette();
  palette.setColor(QPalette::ButtonText, QColor(colour.Red(), colour.Green(), colour.Blue()));
  phaseBut_->setPalette(palette);
}

void Tpelmoo::NetTitleMouseUp(bool rightButton) {
  if (!rightButton) {
    SetNetTitleColour(Qt::blue);
    return;
  }
  // The sequence-impedance memo and the mho window's notes come back, each on the diagram
  // clear of the bars, the palette and the windows over it; one with nothing to show stays away.
  for (QPlainTextEdit* memo : {outMemo_, findChild<QPlainTextEdit*>("MatMemo")}) {
    if (memo == nullptr || memo->toPlainText().trimmed().isEmpty()) continue;
    memo->move(DiagramPlaceClearOf(*memo, memo->pos()));
    memo->show();
    memo->raise();
  }
}

void Tpelmoo::NetTitleKeyUp() {
  LayoutNetTitle(*netTitle_);
  edits_->TitleTyped(FromQString(netTitle_->text()));
  edits_->PointerOverCopyCut(false);
}

bool Tpelmoo::NetTitleMouseMove(QPoint at, bool leftHeld) {
  edits_->PointerOverCopyCut(false);
  if (!leftHeld) {
    titleGrip_ = at;
    return false;
  }
  // The point held stays under the pointer; the title stays on the window so that it can
  // always be taken again.
  QPoint place = netTitle_->pos() + at - titleGrip_;
  place.setX(std::clamp(place.x(), 0, std::max(0, width() - kTitleMargin)));
  place.setY(std::clamp(place.y(), 0, std::max(0, height() - kEmptyTitleHeight)));
  netTitle_->move(place);
  PlaceTitleCompanions();
  return true;
}

void Tpelmoo::PlaceTitleCompanions() {
  const QPoint title = netTitle_->pos();
  solvedProb_->move(title.x() - kBadgeGap - solvedProb_->width(), title.y());
  drMode_->move(solvedProb_->x() - kModeGap - drMode_->width(), title.y());
  warnIco_->move(drMode_->x() - warnIco_->width(), title.y() - kWarningRise);
  for (QWidget* companion :
       {static_cast<QWidget*>(solvedProb_), static_cast<QWidget*>(drMode_), static_cast<QWidget*>(warnIco_)})
    companion->raise();
}

// --- the diagram area ------------------------------------------------------------------------------

void Tpelmoo::DiagramMouseMoved() {
  const bool calculating = std::any_of(timers_.begin(), timers_.end(),
                                       [](const QTimer* timer) { return timer != nullptr && timer->isActive(); });
  // An hourglass left over from a calculation that ended without restoring it.
  if (!calculating && testAttribute(Qt::WA_SetCursor) && cursor().shape() == Qt::WaitCursor) unsetCursor();
  edits_->PointerOverCopyCut(false);
  // The notes memo is the editor's: it hides it over the free area and keeps it while the
  // pointer stays on the component whose notes it shows.
  if (!undoEdit_->isHidden()) undoEdit_->hide();
}

// --- the tool-bar controls ---------------------------------------------------------------------------

void Tpelmoo::PanButClick() {
  edits_->SelectAll();
  view_->update();
}

void Tpelmoo::ShowCurrButClick() {
  const CalculationState& calculation = diagram_.Calculation();
  if (const std::optional<CtBoxMode> next = NextCtBoxMode(ctBoxMode_, calculation.faultMethod, calculation.applOp)) {
    ctBoxMode_ = *next;
    results_.SetCtBoxMode(ctBoxMode_);
    results_.UpdateCTBoxes();
  }
  // The click toggled the button by itself; the mode decides.
  ShowCtBoxMode();
  view_->update();
}

void Tpelmoo::ShowCtBoxMode() {
  const CtBoxButton state = CtBoxButtonOf(ctBoxMode_);
  // Current transformers write their texts beside the symbol while the button names a quantity.
  painterDisplay_.currentCaptionShown = !state.caption.empty();
  if (showCurrBut_ != nullptr) ShowCtButton(*showCurrBut_, state);
}

void Tpelmoo::FollowCtBoxMode() {
  ctBoxMode_ = results_.GetCtBoxMode();
  ShowCtBoxMode();
}

void Tpelmoo::ReleaseCtBoxes() {
  ctBoxMode_ = CtBoxMode::None;
  results_.SetCtBoxMode(ctBoxMode_);
  results_.UpdateCTBoxes();
  ShowCtBoxMode();
}

void Tpelmoo::ResButClick() {
  diagram_.Settings().showResultBoxes = !resBut_->isChecked();
  view_->update();
}

// --- the windows that refer to components -------------------------------------------------------------

void Tpelmoo::HideWindows(std::initializer_list<std::string_view> windowClasses) {
  for (std::string_view name : windowClasses)
    if (QWidget* window = ProgramWindow(name)) window->hide();
}

void Tpelmoo::EndClearCommand() {
  SetNetTitleColour(Qt::blue);
  for (std::string_view name : {"TDistrel", "TPolyRel", "TPQForm"}) {
    if (QWidget* window = ProgramWindow(name)) {
      window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
      window->hide();
    }
  }
  for (const char* box : {"ImpedBox", "Z0Box"})
    if (auto* widget = findChild<QWidget*>(box)) widget->hide();
}

}  // namespace netprot
