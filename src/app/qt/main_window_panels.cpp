// The floating panels and memos of the main window: the component menu around the palette,
// the "show param. windows" box, the node search panel, the memos that are dragged, resized
// and closed with the mouse, and the "&Buttons" item. Their rules are `ComponentMenu`,
// `ParamBox` and the memo drags of floating_memos.h.

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <vector>

#include "app/calculation_commands.h"
#include "app/qt/bar_items.h"
#include "app/qt/locate_forms.h"
#include "app/qt/main_window.h"
#include "app/qt/main_window_controls.h"
#include "app/window_places.h"
#include "platform/qt/qt_rect.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kParamBoxLeft = 156;
constexpr int kWarnCloseWidth = 32;
constexpr int kWarnCloseHeight = 16;
constexpr const char* kButtonsItemButtons[] = {"NodeBut",       "ZeroVoltBut", "CloseBut",
                                               "ParamGroupBut", "mOhmBut",     "IdealTrBut"};

LocateWindowsBinding* LocateBinding(const QObject& mainWindow) {
  return mainWindow.findChild<LocateWindowsBinding*>("LocateWindowsBinding", Qt::FindDirectChildrenOnly);
}

// A tool-bar widget is shown and hidden through its action.
void SetBarWidgetVisible(QWidget& widget, bool visible) {
  auto* bar = qobject_cast<QToolBar*>(widget.parentWidget());
  if (bar == nullptr) {
    widget.setVisible(visible);
    return;
  }
  for (QAction* action : bar->actions())
    if (bar->widgetForAction(action) == &widget) action->setVisible(visible);
}

MemoBox BoxOf(const QWidget& widget) { return {widget.x(), widget.y(), widget.width(), widget.height()}; }

Qt::CursorShape QtCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::SizeWE:
      return Qt::SizeHorCursor;
    case CursorShape::SizeNS:
      return Qt::SizeVerCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// What the component menu asks of the main window.
class MainWindowMenuPort final : public ComponentMenuPort {
 public:
  MainWindowMenuPort(Tpelmoo& mainWindow, QToolButton* hideBut) : main_(mainWindow), hideBut_(hideBut) {}

  void PressHideButton() override {
    if (hideBut_ != nullptr) hideBut_->setChecked(true);
  }
  void ReleaseBreakerButton(bool enabled) override {
    if (auto* breakerBut = main_.findChild<QToolButton*>("BreakerBut")) {
      breakerBut->setChecked(false);
      breakerBut->setEnabled(enabled);
    }
  }
  void ShowLocateModeWindows(const LocateModeWindows& windows) override {
    if (LocateWindowsBinding* binding = LocateBinding(main_)) binding->ShowModeWindows(windows);
  }
  void StopMoveTimer() override { main_.View().SetMoveTimer(false); }
  void RepaintMenu() override { main_.View().update(); }

 private:
  Tpelmoo& main_;
  QToolButton* hideBut_;
};

}  // namespace

void Tpelmoo::BuildPanels() {
  BuildComponentMenu();
  BuildButtonsItem();
  // Last on the option bar: a narrow window tucks them away first, and the menu's items
  // choose the frequency as well.
  if (auto* optionBar = findChild<QToolBar*>("OptionBar")) BuildFrequencyButtons(*optionBar);
  BuildParamBox();
  BuildNodePanel();
  for (auto* panel : {static_cast<QWidget*>(aboutPanel_), static_cast<QWidget*>(paramBoxPanel_),
                      findChild<QWidget*>("NodePanel", Qt::FindDirectChildrenOnly)})
    KeysToDiagramOnHide(*panel);
  WireMemos();
  menus_.Bind(MenuCommand::PgqEquations, this, [this](bool) {
    if (QWidget* window = ProgramWindow("TEquationForm")) window->setVisible(!window->isVisible());
  });
}

void Tpelmoo::KeysToDiagramOnHide(QWidget& panel) {
  // Put away while one of its controls has the keyboard, the panel would hand it on to the
  // next control of the window, a tool button that Return or Space would then press: it goes
  // to the diagram instead, where no control has it. Told before the keyboard moves on.
  // Also hidden as the window goes, when only the widgets are left.
  const QPointer<QWidget> diagram = view_;
  panel.installEventFilter(new EventHook(&panel, [diagram, &panel](QObject* watched, QEvent* event) {
    if (watched != &panel || event->type() != QEvent::Hide || diagram == nullptr) return false;
    if (const QWidget* focused = panel.window()->focusWidget(); focused != nullptr && panel.isAncestorOf(focused))
      diagram->setFocus(Qt::OtherFocusReason);
    return false;
  }));
}

void Tpelmoo::BuildComponentMenu() {
  componentMenuPort_ = std::make_unique<MainWindowMenuPort>(*this, hideBut_);
  componentMenu_ = std::make_unique<ComponentMenu>(diagram_, *componentMenuPort_, editor_->Services());
  componentMenu_->CreateBackground();
  view_->AttachComponentMenu(componentMenu_.get());
}

void Tpelmoo::HideButClick() {
  componentMenu_->ShowComponentMenu(!hideBut_->isChecked());
  view_->update();
}

// "N" numbers the nodes; "&Buttons" shows it with the other buttons few need.
void Tpelmoo::BuildButtonsItem() {
  if (auto* optionBar = findChild<QToolBar*>("OptionBar")) {
    QToolButton* nodeBut = menus_.AddButton(*optionBar, BarButton::NumberNodes);
    connect(nodeBut, &QToolButton::clicked, this, [this] {
      NodeButClick(diagram_, editor_->Services(), buttonMessages_);
      view_->update();
    });
  }
  const auto showButtons = [this](bool shown) {
    for (const char* name : kButtonsItemButtons)
      if (auto* button = findChild<QToolButton*>(name)) SetBarWidgetVisible(*button, shown);
  };
  menus_.Bind(MenuCommand::Buttons, this, showButtons);
  // Hidden until the item is checked.
  showButtons(menus_.Action(MenuCommand::Buttons)->isChecked());
}

// --- the "show param. windows" box -------------------------------------------------------------

void Tpelmoo::BuildParamBox() {
  paramBoxPanel_ = new QFrame(this);
  paramBoxPanel_->setObjectName("ParamBox");
  paramBoxPanel_->setFrameShape(QFrame::Panel);
  paramBoxPanel_->setFrameShadow(QFrame::Raised);
  paramBoxPanel_->setAutoFillBackground(true);
  paramBoxPanel_->setToolTip("Show the parameter windows when clicking components");
  auto* layout = new QGridLayout(paramBoxPanel_);
  layout->addWidget(new QLabel("show param. windows", paramBoxPanel_), 0, 0, 1, 2);
  for (int i = 0; i < ParamBox::kBoxes; ++i) {
    const ParamBox::BoxName& name = ParamBox::kBoxNames[static_cast<std::size_t>(i)];
    const QString caption = QString::fromLatin1(name.caption.data(), static_cast<qsizetype>(name.caption.size()));
    auto* state = new QAction(caption, paramBoxPanel_);
    state->setObjectName(QString::fromLatin1(name.objectName.data(), static_cast<qsizetype>(name.objectName.size())));
    state->setCheckable(true);
    auto* box = new QCheckBox(caption, paramBoxPanel_);
    connect(box, &QCheckBox::toggled, state, &QAction::setChecked);
    connect(state, &QAction::toggled, box, &QCheckBox::setChecked);
    connect(state, &QAction::toggled, this, [this, i](bool checked) {
      paramBox_.SetChecked(i, checked);
      StoreParamWindowGroups();
    });
    filterBoxes_[static_cast<std::size_t>(i)] = state;
    layout->addWidget(box, 1 + i / 2, i % 2);
  }
  const auto button = [this, layout](const char* name, const char* caption, int row, int column) {
    auto* b = new QPushButton(caption, paramBoxPanel_);
    b->setObjectName(name);
    layout->addWidget(b, row, column);
    return b;
  };
  const int row = 1 + ParamBox::kBoxes / 2;
  connect(button("SetParamBut", "Set all", row, 0), &QPushButton::clicked, this, [this] {
    paramBox_.SetAll();
    ShowParamBoxes();
  });
  connect(button("ClearParamBut", "Clear all", row, 1), &QPushButton::clicked, this, [this] {
    paramBox_.ClearAll();
    ShowParamBoxes();
  });
  connect(button("OKparamBut", "OK", row + 1, 0), &QPushButton::clicked, paramBoxPanel_, &QWidget::hide);
  connect(button("CancelParamBut", "Cancel", row + 1, 1), &QPushButton::clicked, this, [this] {
    paramBox_.Cancel();
    ShowParamBoxes();
    paramBoxPanel_->hide();
  });
  paramBoxPanel_->adjustSize();
  paramBoxPanel_->hide();

  menus_.Bind(MenuCommand::ParameterWindows, this, [this](bool) {
    // Under the tool bars, beside the palette, where no window shown above the diagram hides it.
    paramBoxPanel_->move(DiagramPlaceClearOf(*paramBoxPanel_, QPoint(kParamBoxLeft, view_->y())));
    paramBoxPanel_->show();
    paramBoxPanel_->raise();
    paramBox_.Open();
  });
}

void Tpelmoo::ShowParamBoxes() {
  for (int i = 0; i < ParamBox::kBoxes; ++i)
    if (QAction* box = filterBoxes_[static_cast<std::size_t>(i)]) box->setChecked(paramBox_.Checked(i));
  StoreParamWindowGroups();
}

// --- the node search panel ---------------------------------------------------------------------

void Tpelmoo::BuildNodePanel() {
  auto* panel = new QFrame(this);
  panel->setObjectName("NodePanel");
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setAutoFillBackground(true);
  auto* layout = new QGridLayout(panel);
  auto* caption = new QLineEdit("Find node", panel);
  caption->setObjectName("NodeCaptionEdit");
  caption->setReadOnly(true);
  caption->setMouseTracking(true);
  auto* edit = new QLineEdit(panel);
  edit->setObjectName("NodeEdit");
  auto* find = new QPushButton("Find (next)", panel);
  find->setObjectName("FindNodeBut");
  find->setProperty("tag", 0);  // 0: a new search, 1: the search goes on
  auto* exit = new QPushButton("X", panel);
  exit->setObjectName("NodeExitBut");
  layout->addWidget(caption, 0, 0, 1, 2);
  layout->addWidget(edit, 1, 0, 1, 2);
  layout->addWidget(find, 2, 0);
  layout->addWidget(exit, 2, 1);
  panel->adjustSize();
  panel->hide();

  connect(find, &QPushButton::clicked, this, [this, edit, find] {
    LocateWindowsBinding* binding = LocateBinding(*this);
    diagram_.FindNode(FromQString(edit->text()), find->property("tag").toInt() == 1,
                      binding != nullptr ? static_cast<LocateWindows&>(*binding) : NoLocateWindows());
    find->setProperty("tag", 1);
    view_->update();
  });
  connect(edit, &QLineEdit::textChanged, find, [find] { find->setProperty("tag", 0); });
  connect(exit, &QPushButton::clicked, this, [this, panel] {
    panel->hide();
    if (LocateWindowsBinding* binding = LocateBinding(*this)) binding->HideMarkers();
  });
  caption->installEventFilter(new EventHook(caption, [this, panel](QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseMove) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const Point shift = nodePanelDrag_.Move(at.x(), at.y(), mouse->buttons().testFlag(Qt::LeftButton));
    panel->move(panel->pos() + QPoint(shift.x, shift.y));
    return false;
  }));

  menus_.Bind(MenuCommand::FindNode, this, [this, panel](bool) {
    panel->move(width() / 2, height() / 2);
    panel->show();
    panel->raise();
  });
}

// --- memos ---------------------------------------------------------------------------------------

void Tpelmoo::ShowIntMatrix(std::span<const std::int32_t> matrix, int rows, int columns) {
  const std::optional<IntMatrixMemo> memo = netprot::ShowIntMatrix(matrix, rows, columns);
  if (!memo) return;
  outMemo_->clear();
  for (const std::string& line : memo->lines) outMemo_->appendPlainText(ToQString(line));
  outMemo_->resize(memo->width, memo->height);
  outMemo_->show();
  outMemo_->raise();
}

QPoint Tpelmoo::DiagramPlaceOf(const QWidget& panel, QPoint wanted, std::span<const Rect> windows,
                               bool overPalette) const {
  const QRect diagram = view_->geometry();
  Rect palette;
  if (const Rect menu = ComponentMenuBounds(); menu.Width() > 0 && !overPalette)
    palette = {menu.left + diagram.x(), menu.top + diagram.y(), menu.right + diagram.x(), menu.bottom + diagram.y()};
  const Point at = PlaceOnDiagramClearOf({wanted.x(), wanted.y()}, {panel.width(), panel.height()},
                                         {diagram.left(), diagram.top(), diagram.right() + 1, diagram.bottom() + 1},
                                         palette, windows);
  return {at.x, at.y};
}

QPoint Tpelmoo::DiagramPlaceClearOf(const QWidget& panel, QPoint wanted, bool overPalette) const {
  // The program's other windows shown over the diagram (not menus, nor tip windows such as the
  // one-line message, which goes with its OK), in this window's coordinates.
  std::vector<Rect> windows;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    // The panel as a window of its own, and its notes, do not count.
    if (w == this || w == &panel || w->parentWidget() == &panel || !w->isVisible() || w->isMinimized()) continue;
    if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
    windows.push_back(ToRect(QRect(mapFromGlobal(w->frameGeometry().topLeft()), w->frameGeometry().size())));
  }
  return DiagramPlaceOf(panel, wanted, windows, overPalette);
}

void Tpelmoo::WireFloatingMemo(QPlainTextEdit& memo, bool closeCorner, std::function<void()> hidden) {
  memo.viewport()->setMouseTracking(true);
  // The right button hides the memo; it opens no menu.
  memo.setContextMenuPolicy(Qt::PreventContextMenu);
  auto drag = std::make_shared<MemoDragState>();
  memo.viewport()->installEventFilter(new EventHook(&memo, [&memo, closeCorner, hidden = std::move(hidden), drag](
                                                               QObject*, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
      return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = memo.mapFromGlobal(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseButtonRelease) {
      MemoDragEnd(*drag);
      return false;
    }
    if (type == QEvent::MouseButtonPress) {
      const bool right = mouse->button() == Qt::RightButton;
      if (!MemoDragStart(*drag, BoxOf(memo), right, closeCorner, at.x(), at.y())) return false;
      memo.hide();
      if (hidden) hidden();
      return true;
    }
    const MemoMove move = MemoDragMove(*drag, BoxOf(memo), mouse->buttons().testFlag(Qt::LeftButton), at.x(), at.y());
    memo.viewport()->setCursor(QtCursor(move.cursor));
    memo.setGeometry(move.box.left, move.box.top, move.box.width, move.box.height);
    return false;
  }));
}

void Tpelmoo::WireNotesMemo(QPlainTextEdit& memo) {
  memo.setToolTip("Right click to hide");
  WireFloatingMemo(memo, false, {});
}

void Tpelmoo::WireMemos() {
  // The sequence-impedance memo: dragged, resized, closed by a right click or its corner.
  WireFloatingMemo(*outMemo_, true, [this] { seqImpedItem_->setChecked(false); });
  // Whatever shows it, it opens on the diagram, clear of the bars and the palette.
  outMemo_->installEventFilter(new EventHook(outMemo_, [this](QObject*, QEvent* event) {
    if (event->type() == QEvent::Show) {
      outMemo_->move(DiagramPlaceClearOf(*outMemo_, outMemo_->pos()));
    }
    return false;
  }));

  // The warning memo: its top-left corner closes it, elsewhere it is dragged.
  warnMemo_->viewport()->setMouseTracking(true);
  warnMemo_->viewport()->installEventFilter(new EventHook(warnMemo_, [this](QObject*, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = warnMemo_->mapFromGlobal(mouse->globalPosition().toPoint());
    if (at.x() < kWarnCloseWidth && at.y() < kWarnCloseHeight) {
      if (type == QEvent::MouseButtonPress) warnMemo_->hide();
      return type == QEvent::MouseButtonPress;
    }
    const Point shift = warnMemoDrag_.Move(at.x(), at.y(), mouse->buttons().testFlag(Qt::LeftButton));
    warnMemo_->move(warnMemo_->pos() + QPoint(shift.x, shift.y));
    return false;
  }));

  // A press on "Load diagram from file" puts the About panel away.
  if (auto* openBut = findChild<QToolButton*>("OpenBut")) {
    openBut->installEventFilter(new EventHook(openBut, [this](QObject*, QEvent* event) {
      if (event->type() == QEvent::MouseButtonPress) aboutPanel_->hide();
      return false;
    }));
  }
}

}  // namespace netprot
