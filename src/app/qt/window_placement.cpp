#include "app/qt/window_placement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QMargins>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/qt/scrolled_window.h"
#include "app/window_owners.h"
#include "app/window_places.h"
#include "platform/qt/caption_room.h"
#include "platform/qt/file_list_columns.h"
#include "platform/qt/front_note.h"
#include "platform/qt/qt_rect.h"
#include "platform/window_area.h"

namespace netprot {

namespace {

// The frame a window manager draws around the window: known once the window has been
// framed; until then the main window's, which the same window manager framed.
QMargins FrameOf(const QWidget& window, const QWidget& mainWindow) {
  const auto margins = [](const QWidget& w) {
    const QRect frame = w.frameGeometry();
    const QRect inner = w.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
  };
  const QMargins own = margins(window);
  if (!own.isNull() || (window.windowFlags() & Qt::FramelessWindowHint)) return own;
  return margins(mainWindow);
}

bool IsPlacedWindow(const QWidget& widget) {
  if (!widget.isWindow()) return false;
  switch (widget.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
      break;
    default:
      return false;  // pop-up menus and tool tips place themselves
  }
  return !(widget.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The main window's title, menu and tool bars, in screen coordinates: from its frame's top
// down to its diagram. None while it is not shown.
Rect BarsOf(const QWidget& mainWindow) {
  const auto* main = qobject_cast<const QMainWindow*>(&mainWindow);
  if (main == nullptr || !main->isVisible() || main->centralWidget() == nullptr) return {};
  const QRect frame = main->frameGeometry();
  const int diagramTop = main->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
  return {frame.left(), frame.top(), frame.left() + frame.width(), diagramTop};
}

// The least width the window's content needs: what its layout asks for; the whole width of
// one whose content has no layout, which the window sizes and draws for the width it has (the
// time-current chart).
int ContentWidth(const QWidget& window) {
  const auto* main = qobject_cast<const QMainWindow*>(&window);
  const QWidget* content = main != nullptr && main->centralWidget() != nullptr ? main->centralWidget() : &window;
  if (content->layout() == nullptr) return window.width();
  return std::max(window.minimumWidth(), window.minimumSizeHint().width());
}

// The window is kept above all windows that are not, by its own flags or the program's.
bool KeptOnTop(const QWidget& window) {
  if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
  const QWindow* handle = window.windowHandle();
  return handle != nullptr && handle->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// Kept above all windows that are not from now on: the flag goes to the window manager as the
// window is mapped, or at once on a window on the screen.
void KeepOnTop(QWidget& window) {
  if (QWindow* handle = window.windowHandle(); handle != nullptr && !(handle->flags() & Qt::WindowStaysOnTopHint))
    handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
}

// A window the user works in takes the keyboard as it comes in front; a note does not.
bool TakesKeyboard(const QWidget& window) {
  return !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
         !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// A window's "Hint" note: a frameless window of its own that never takes the keyboard.
bool IsNote(const QWidget& window) { return window.windowFlags().testFlags(kFrontNoteFlags); }

std::vector<Rect> BoxesOf(const std::vector<ClickTarget>& targets) {
  std::vector<Rect> boxes;
  for (const ClickTarget& t : targets) boxes.push_back(t.box);
  return boxes;
}

// A widget that only holds others: what the user works in lies in its children.
bool HoldsOnly(const QWidget& widget) {
  const QMetaObject* meta = widget.metaObject();
  return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
         qobject_cast<const QGroupBox*>(&widget) != nullptr || qobject_cast<const QTabWidget*>(&widget) != nullptr ||
         qobject_cast<const QStackedWidget*>(&widget) != nullptr || qobject_cast<const QSplitter*>(&widget) != nullptr ||
         qobject_cast<const QScrollArea*>(&widget) != nullptr;
}

// What the user types in or presses: edits, grids, lists, memos, boxes, buttons, menu and
// tool bars; anything else that is not a label (a picture, a diagram) the user reads.
bool TakesInput(const QWidget& widget) {
  return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
         qobject_cast<const QLineEdit*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
         qobject_cast<const QComboBox*>(&widget) != nullptr ||
         qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
         qobject_cast<const QTextEdit*>(&widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&widget) != nullptr ||
         qobject_cast<const QMenuBar*>(&widget) != nullptr || qobject_cast<const QToolBar*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSlider*>(&widget) != nullptr || qobject_cast<const QTabBar*>(&widget) != nullptr;
}

// The screen boxes of what the user works in inside a window: its fields (what takes input)
// and its pictures; not its labels nor its bare panels.
struct WindowFields {
  std::vector<Rect> fields;
  std::vector<Rect> pictures;
  std::vector<Rect> All() const {
    std::vector<Rect> all = fields;
    all.insert(all.end(), pictures.begin(), pictures.end());
    return all;
  }
};

// Only the part inside the window shows.
void CollectFields(const QWidget& widget, WindowFields& found) {
  for (const QObject* object : widget.children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (child == nullptr || child->isWindow() || !child->isVisible() || qobject_cast<const QLabel*>(child) != nullptr)
      continue;
    if (const auto* scroll = qobject_cast<const QScrollArea*>(child); scroll != nullptr && scroll->widget() != nullptr) {
      CollectFields(*scroll->widget(), found);
    } else if (HoldsOnly(*child)) {
      CollectFields(*child, found);
    } else if (child->width() > 0 && child->height() > 0) {
      const QRect inside = QRect(child->mapToGlobal(QPoint(0, 0)), child->size()) &
                           QRect(child->window()->mapToGlobal(QPoint(0, 0)), child->window()->size());
      if (!inside.isEmpty()) (TakesInput(*child) ? found.fields : found.pictures).push_back(ToRect(inside));
    }
  }
}

WindowFields FieldsOf(const QWidget& window) {
  WindowFields found;
  CollectFields(window, found);
  return found;
}

// The window manager keeps the window above `over` (its owner), or above the window of its
// parent without one; told before the window is mapped, or at once on one shown.
void StackAbove(QWidget& window, const QWidget* over) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr) return;
  if (over == nullptr && window.parentWidget() != nullptr) over = window.parentWidget()->window();
  QWindow* above = over != nullptr ? over->windowHandle() : nullptr;
  if (handle->transientParent() != above) handle->setTransientParent(above);
}

// The window the window manager keeps the window above (its owner); none.
QWidget* KeptAbove(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  const QWindow* above = handle != nullptr ? handle->transientParent() : nullptr;
  if (above == nullptr) return nullptr;
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto owner =
      std::find_if(windows.begin(), windows.end(), [above](const QWidget* w) { return w->windowHandle() == above; });
  return owner != windows.end() ? *owner : nullptr;
}

}  // namespace

WindowPlacement::WindowPlacement(QWidget& mainWindow, WindowClassOf windowClass, PaletteOnScreen palette,
                                 ProgramWindowOf programWindow, TargetsOnScreen targets)
    : QObject(&mainWindow),
      mainWindow_(mainWindow),
      windowClass_(std::move(windowClass)),
      palette_(std::move(palette)),
      programWindow_(std::move(programWindow)),
      targets_(std::move(targets)) {
  setObjectName("WindowPlacement");
  qApp->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (stopped_ || !watched->isWidgetType()) return false;
  auto& widget = static_cast<QWidget&>(*watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
      ++pressCount_;
      [[fallthrough]];
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
      NoteInput(widget);
      // The user works on: a question asked now comes from where the input goes.
      if (!widget.window()->isModal()) answered_ = nullptr;
      break;
    default:
      break;
  }
  // A window clicked comes in front (the window manager raises it, also one already active):
  // the windows it owns come back above it.
  if (QWidget* clicked = widget.window();
      event->type() == QEvent::MouseButtonPress && IsPlacedWindow(*clicked) && !ModalOpen()) {
    NoteFront(*clicked);
    RaiseOwned(*clicked);
  }
  // Shows by the program only: a window restored by the user keeps its place.
  if (event->type() == QEvent::Show && !event->spontaneous() && IsPlacedWindow(widget)) {
    if (!widget.isModal()) ++shownCount_;
    // As wide as its title bar needs to show its caption, before it is placed by that size; a
    // file dialog's list shows its texts whole.
    FitCaption(widget);
    if (auto* files = qobject_cast<QFileDialog*>(&widget)) FitFileColumns(*files);
    OpenInPlace(widget);
    KeepOnScreen(widget, true);
    KeepClearOfTargets(widget);
    // The windows it owns that showed before it stand above it and clear of it.
    TakeOwned(widget);
    AwaitFrame(widget);
    // The windows it owns that stayed open come back in front of it once it is on the screen,
    // the keyboard staying with it.
    QTimer::singleShot(0, &widget, [this, &widget] { RaiseOwned(widget); });
    if (widget.isModal()) {
      // In front of every window, those kept on top too; it takes the keyboard itself.
      widget.raise();
      ModalShown(widget);
    } else {
      InFront(widget);
      // The message bar kept above it goes where it leaves it in view.
      KeepAboveAllClearOf(widget);
    }
    // Nothing it should leave in view is hidden where the room had a place for it.
    CheckClear(widget);
  }
  // A window the program raises once shown (a parameter window showing the next component
  // clicked) comes in front the same way; the program lowers no window.
  if (event->type() == QEvent::ZOrderChange && widget.isWindow() && widget.isVisible() && IsPlacedWindow(widget)) {
    NoteFront(widget);
    if (!raising_ && !widget.isModal()) {
      KeepClearOfTargets(widget);
      InFront(widget);
    }
  }
  if (event->type() == QEvent::WindowActivate && widget.isWindow()) lastActive_ = &widget;
  // The window manager's own choice as a window with the keyboard went: the keyboard goes back
  // as soon as it is made, unless it was a press of the user's on the main window.
  if (event->type() == QEvent::WindowActivate && &widget == &mainWindow_ && handingBack_.window != nullptr)
    QTimer::singleShot(kPressFollowsActivation, this, [this] { GiveBackKeyboard(); });
  // The user brought the window in front (the window manager raises a window clicked): the
  // windows it owns come back above it.
  if (event->type() == QEvent::WindowActivate && widget.isWindow() && IsPlacedWindow(widget)) {
    NoteFront(widget);
    // Under a question they are not raised over it; the window manager keeps them above it all
    // the same.
    RaiseOwned(widget, 0, !ModalOpen());
  }
  if (event->type() == QEvent::Hide && !event->spontaneous() && widget.isWindow() && widget.isModal())
    ModalHidden(widget);
  if (event->type() == QEvent::Move && widget.isWindow()) FrameReported(widget, event->spontaneous());
  if (event->type() == QEvent::Hide && widget.isWindow()) {
    std::erase_if(unframed_, [&widget](const Unframed& u) { return u.window == nullptr || u.window == &widget; });
    PlaceAgainWithout(widget);
  }
  // A window the user closes from its title bar while working in it gives the keyboard back to
  // the window it was opened from, known before it goes: the window manager, which took the
  // activation at the press, would hand it to the main window as the window goes.
  if (event->type() == QEvent::Close && event->spontaneous() && widget.isWindow() && !widget.isModal() &&
      IsPlacedWindow(widget) && HadKeyboard(widget))
    if (QWidget* owner = OwnerOf(widget); owner != nullptr && owner != &mainWindow_ && owner->isVisible())
      HandBack(*owner);
  // A window the program hides while the user works in it gives the keyboard back to the window
  // it was opened from (the window manager would give it to the main window), unless the
  // program showed a window since.
  if (event->type() == QEvent::Hide && !event->spontaneous() && widget.isWindow() && !widget.isModal() &&
      IsPlacedWindow(widget) && HadKeyboard(widget))
    if (QWidget* owner = OwnerOf(widget); owner != nullptr && owner != &mainWindow_ && owner->isVisible())
      HandBack(*owner);
  // A shown window that sizes itself (as it shows, or later) stays inside the area too; the
  // main window is sized to the screen at start and then by the user, and the window
  // manager's sizes are its own.
  // One the program grew over the palette is judged by where it stood before: only a place
  // the user chose over the palette is kept.
  if (event->type() == QEvent::Resize && !event->spontaneous() && &widget != &mainWindow_ && widget.isVisible() &&
      IsPlacedWindow(widget)) {
    const QSize before = static_cast<const QResizeEvent&>(*event).oldSize();
    const QSize after = widget.size();
    std::optional<Rect> grownFrom;
    if (before.isValid() && (after.width() > before.width() || after.height() > before.height()))
      grownFrom = ToRect(QRect(MovedFrom(widget), before).marginsAdded(FrameOf(widget, mainWindow_)));
    KeepOnScreenLater(widget, grownFrom);
  }
  if (event->type() == QEvent::Move && !event->spontaneous() && widget.isWindow() && widget.isVisible())
    NoteMovedFrom(widget, static_cast<const QMoveEvent&>(*event).oldPos());
  return false;
}

void WindowPlacement::InFront(QWidget& window) {
  raising_ = true;
  window.raise();
  raising_ = false;
  if (&window == &mainWindow_) return;
  RaiseOwned(window);
  // The window manager keeps a window kept on top above every window that is not, whichever
  // came last: a window opened while one shows is kept on top too, so that it comes in front.
  if (!KeptOnTop(window)) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.begin(), windows.end(), [&](const QWidget* other) {
          return other != &window && other != &mainWindow_ && other->isVisible() && IsPlacedWindow(*other) &&
                 KeptOnTop(*other);
        }))
      KeepOnTop(window);
  }
  if (TakesKeyboard(window)) window.activateWindow();
}

void WindowPlacement::HandBack(QWidget& window) {
  // Asked at once, the window could take the keyboard before the window manager's own choice
  // and lose it again: a window that takes leaving it as the user's leaving would close.
  handingBack_ = {&window, pressCount_, shownCount_};
  const int handing = ++handBackCount_;
  QTimer::singleShot(kWindowManagerChooses, this, [this, handing] {
    if (handing != handBackCount_) return;
    GiveBackKeyboard();
    handingBack_ = {};
  });
}

void WindowPlacement::GiveBackKeyboard() {
  QWidget* window = handingBack_.window;
  const QWidget* active = QApplication::activeWindow();
  if (window == nullptr || (active != nullptr && active != &mainWindow_) || pressCount_ != handingBack_.presses ||
      shownCount_ != handingBack_.shown || !window->isVisible() || ModalOpen() || !TakesKeyboard(*window))
    return;
  window->activateWindow();
}

bool WindowPlacement::HadKeyboard(const QWidget& window) const {
  // A press on its title bar has taken the activation from it already: it was the last one
  // active, and no other is yet.
  const QWidget* active = QApplication::activeWindow();
  return active == &window || (active == nullptr && lastActive_ == &window);
}

void WindowPlacement::KeepOnScreenLater(QWidget& window, const std::optional<Rect>& grownFrom) {
  if (std::any_of(toKeep_.begin(), toKeep_.end(), [&window](const ToKeep& k) { return k.window == &window; })) return;
  toKeep_.push_back({&window, grownFrom});
  if (toKeep_.size() > 1) return;
  QTimer::singleShot(0, this, [this] {
    const std::vector<ToKeep> windows = std::exchange(toKeep_, {});
    for (const auto& [window, from] : windows) {
      if (window == nullptr || !window->isVisible()) continue;
      KeepOnScreen(*window, true, from);
      // Grown over what it leaves in view, it goes where it leaves it in view again; the
      // windows it owns that it grew over go beside it again.
      KeepClearOnceResized(*window);
      // Placed again, it leaves what the user is asked to click in view as when it shows.
      if (from) ClearOfTargetsOnceGrown(*window);
      OwnedBesideGrown(*window);
      KeepAboveAllClearOf(*window);
      CheckOffPalette(*window, from);
    }
  });
}

void WindowPlacement::KeepAboveAllClearOf(const QWidget& window) {
  if (&window == &mainWindow_) return;
  const QRect frame = window.geometry().marginsAdded(FrameOf(window, mainWindow_));
  for (const QPointer<QWidget>& above : std::vector<QPointer<QWidget>>(asideForModal_))
    if (above != nullptr && above != &window && above->isVisible() && above->frameGeometry().intersects(frame))
      KeepClearOfFields(*above, &window);
}

void WindowPlacement::NoteInput(const QWidget& widget) {
  QWidget* window = widget.window();
  // A menu or list popping up over a window: the input is the window's.
  if (window->windowType() == Qt::Popup) window = QApplication::activeWindow();
  if (window == nullptr) return;
  input_ = window;
  const int count = ++inputCount_;
  // Handled once the program waits for input again.
  QTimer::singleShot(0, this, [this, count] {
    if (count == inputCount_) input_ = nullptr;
  });
}

void WindowPlacement::OpenInPlace(QWidget& window) {
  if (&window == &mainWindow_) return;
  const std::string windowClass = windowClass_(window);
  if (windowClass.empty()) {
    // A question, a message box or a file dialog.
    if (window.isModal()) {
      PlaceModal(window);
      return;
    }
    // A dialog centred over its owner, which may be the palette.
    if (window.windowType() == Qt::Dialog) KeepOffPalette(window);
    // A dialog opened from a program window opens beside it, a question about its content
    // too (the damage-curve editor's "Really clear the data?").
    if (window.windowType() == Qt::Dialog && OpenedFromProgramWindow(window)) BesideOwner(window);
    // A message box asks about what the user works in: it leaves the windows' fields in view.
    if (qobject_cast<const QMessageBox*>(&window) != nullptr) KeepClearOfFields(window);
    // A note stands off the palette and clear of the fields of the window that asked for it,
    // so that the window's values and buttons stay in reach.
    if (IsNote(window)) {
      KeepOffPalette(window);
      // Judged where the screen keeps it: a note pushed back from the screen's edge over the
      // window's fields goes beside it.
      KeepOnScreen(window, true);
      BesideOwner(window);
    }
    return;
  }
  CheckOwned(window, windowClass);
  // A window the program put somewhere before showing it the first time stays there.
  if (opened_.insert(windowClass).second && !window.testAttribute(Qt::WA_Moved)) {
    PlaceNow(window);
    if (OpensInCascade(windowClass)) ++cascade_;
  }
  // Each time it shows: a window opened from another one stands beside it, one that no window
  // in view owns clear of the others.
  BesideOwner(window);
  // A window shown again where the palette now stands (moved there since) opens beside it.
  KeepOffPalette(window);
}

QWidget* WindowPlacement::OwnerOf(const QWidget& window) const {
  const std::string windowClass = windowClass_(window);
  if (!windowClass.empty() && HasListedOwner(windowClass)) {
    // The window it is opened from this time: the one the user works in, else the active one,
    // else the first listed one on show.
    for (QWidget* from : {input_.data(), QApplication::activeWindow()})
      if (from != nullptr && from != &window && from->isVisible() && ListedOwner(windowClass, windowClass_(*from)))
        return from;
    if (!programWindow_) return nullptr;
    for (const WindowOwner& listed : ProgramWindowOwners()) {
      if (listed.window != windowClass) continue;
      QWidget* owner = programWindow_(listed.owner);
      if (owner != nullptr && owner != &window && owner->isVisible()) return owner;
    }
    return nullptr;
  }
  QWidget* parent = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  return parent != &mainWindow_ && parent != &window ? parent : nullptr;
}

bool WindowPlacement::OpenedFromProgramWindow(const QWidget& window) const {
  const QWidget* owner = OwnerOf(window);
  return owner != nullptr && owner->isVisible() && !windowClass_(*owner).empty();
}

void WindowPlacement::CheckOwned(const QWidget& window, const std::string& windowClass) {
  const QWidget* from = input_.data();
  if (from == nullptr || from == &window || from == &mainWindow_) return;
  const std::string fromClass = windowClass_(*from);
  if (fromClass.empty() || ListedOwner(windowClass, fromClass) || WindowPlaceOf(windowClass).rule != PlaceRule::BesidePalette)
    return;
  misplaced_.push_back(windowClass + " from " + fromClass);
  qWarning("%s opened from %s has neither an owner nor a place", windowClass.c_str(), fromClass.c_str());
}

void WindowPlacement::BesideOwner(QWidget& window) {
  QWidget* owner = OwnerOf(window);
  if (owner == nullptr || !owner->isVisible()) {
    StackAbove(window, nullptr);
    if (!windowClass_(window).empty()) ClearOfOthers(window);
    return;
  }
  StackAbove(window, owner);
  PlaceBeside(window, *owner);
  if (windowClass_(window).empty() && !IsNote(window)) return;
  std::erase_if(placedBeside_, [this, &window](const PlacedBeside& p) {
    return p.window == nullptr || p.window == &window || p.presses != pressCount_;
  });
  PlacedBeside placed{&window, owner, {}, window.geometry(), pressCount_};
  for (const QWidget* other : OtherWidgets(window, owner)) placed.others.emplace_back(other);
  placedBeside_.push_back(std::move(placed));
}

void WindowPlacement::PlaceAgainWithout(const QWidget& gone) {
  std::erase_if(placedBeside_, [this](const PlacedBeside& p) { return p.window == nullptr || p.presses != pressCount_; });
  for (PlacedBeside& placed : placedBeside_) {
    // Moved since (by the user through the window manager's frame), it stays where it is.
    if (placed.window == &gone || !placed.window->isVisible() || placed.owner == nullptr ||
        !placed.owner->isVisible() || placed.window->geometry() != placed.at ||
        std::find(placed.others.begin(), placed.others.end(), &gone) == placed.others.end())
      continue;
    PlaceBeside(*placed.window, *placed.owner);
    placed.at = placed.window->geometry();
    CheckClear(*placed.window);
  }
}

void WindowPlacement::PlaceBeside(QWidget& window, const QWidget& owner) {
  const std::optional<Rect> room = Room();
  if (!room) return;
  const QMargins frame = FrameOf(window, mainWindow_);
  const QRect outer = window.geometry().marginsAdded(frame);
  WindowFields fields = FieldsOf(owner);
  AroundOwner around{ToRect(owner.frameGeometry()), std::move(fields.fields), std::move(fields.pictures), {}, {}};
  // A program window or a note leaves the program's other windows in view too, its siblings
  // among them.
  if (!windowClass_(window).empty() || IsNote(window))
    for (const QWidget* other : OtherWidgets(window, &owner)) {
      around.others.push_back(ToRect(other->frameGeometry()));
      const std::vector<Rect> otherFields = FieldsOf(*other).fields;
      around.otherFields.insert(around.otherFields.end(), otherFields.begin(), otherFields.end());
    }
  // A note keeps the place it is given while that leaves the window's fields and the other
  // windows free.
  const Rect given = ToRect(outer);
  if (IsNote(window) && !CoversAny(given, around.fields) && !CoversAny(given, around.pictures) &&
      !CoversAny(given, around.others))
    return;
  const Point at = BesideItsOwner({outer.width(), outer.height()}, around, *room, palette_(true));
  window.setGeometry(QRect(QPoint(at.x, at.y), outer.size()).marginsRemoved(frame));
}

void WindowPlacement::OwnedBesideGrown(const QWidget& owner) {
  const QWindow* handle = owner.windowHandle();
  if (handle == nullptr) return;
  const QRect grown = owner.frameGeometry();
  for (QWidget* owned : QApplication::topLevelWidgets())
    if (owned != &owner && owned->isVisible() && IsPlacedWindow(*owned) && !owned->isModal() &&
        owned->windowHandle() != nullptr && owned->windowHandle()->transientParent() == handle &&
        owned->frameGeometry().intersects(grown)) {
      // Its notes too: a note left where the owner grew would hide the fields that came under it.
      PlaceBeside(*owned, owner);
      CheckClear(*owned);
    }
}

void WindowPlacement::TakeOwned(QWidget& owner) {
  const std::string ownerClass = windowClass_(owner);
  if (ownerClass.empty() || &owner == &mainWindow_) return;
  const QRect ownerFrame = owner.geometry().marginsAdded(FrameOf(owner, mainWindow_));
  for (QWidget* owned : QApplication::topLevelWidgets()) {
    if (owned == &owner || !owned->isVisible() || !IsPlacedWindow(*owned) || owned->isModal()) continue;
    const std::string ownedClass = windowClass_(*owned);
    if (ownedClass.empty() || !ListedOwner(ownedClass, ownerClass)) continue;
    // One opened from another of its owners that shows stays with that one.
    if (const QWidget* now = KeptAbove(*owned);
        now != nullptr && now != &owner && now->isVisible() && ListedOwner(ownedClass, windowClass_(*now)))
      continue;
    StackAbove(*owned, &owner);
    if (!owned->frameGeometry().intersects(ownerFrame)) continue;
    PlaceBeside(*owned, owner);
    KeepClearOfTargets(*owned);
    CheckClear(*owned);
  }
}

void WindowPlacement::ClearOfOthers(QWidget& window) {
  if (WindowPlaceOf(windowClass_(window)).rule == PlaceRule::Own) return;  // it places itself
  MoveClearOf(window, OthersOf(window, nullptr));
}

void WindowPlacement::MoveClearOf(QWidget& window, const std::vector<Rect>& boxes) {
  const std::optional<Rect> room = Room();
  if (boxes.empty() || !room) return;
  if (QLayout* layout = window.layout()) layout->activate();
  const QMargins frame = FrameOf(window, mainWindow_);
  const QRect outer = window.geometry().marginsAdded(frame);
  const Point at = ClearOfWindows(ToRect(outer), boxes, *room, palette_(true));
  if (at.x != outer.left() || at.y != outer.top())
    window.setGeometry(QRect(QPoint(at.x, at.y), outer.size()).marginsRemoved(frame));
}

std::vector<Rect> WindowPlacement::OthersOf(const QWidget& window, const QWidget* owner) const {
  std::vector<Rect> frames;
  for (const Named& other : OtherWindows(window, owner)) frames.push_back(other.box);
  return frames;
}

std::vector<const QWidget*> WindowPlacement::OtherWidgets(const QWidget& window, const QWidget* owner) const {
  std::vector<const QWidget*> others;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || other == owner || other == &mainWindow_ || !other->isVisible() || !IsPlacedWindow(*other))
      continue;
    // Program windows and notes only; the windows it owns (its notes among them) go with it.
    if ((windowClass_(*other).empty() && !IsNote(*other)) || OwnerOf(*other) == &window) continue;
    others.push_back(other);
  }
  return others;
}

std::vector<WindowPlacement::Named> WindowPlacement::OtherWindows(const QWidget& window, const QWidget* owner) const {
  std::vector<Named> others;
  for (const QWidget* other : OtherWidgets(window, owner))
    others.push_back({ToRect(other->frameGeometry()), NameOf(*other)});
  return others;
}

std::optional<Rect> WindowPlacement::Room() const {
  const QScreen* screen = mainWindow_.screen();
  if (screen == nullptr) return std::nullopt;
  Rect room = ToRect(screen->availableGeometry());
  room.top = std::max(room.top, BarsOf(mainWindow_).bottom);
  return room;
}

std::string WindowPlacement::NameOf(const QWidget& window) const {
  const std::string windowClass = windowClass_(window);
  if (!windowClass.empty()) return windowClass;
  const QString title = window.windowTitle();
  std::string name = (title.isEmpty() ? window.objectName() : title).toStdString();
  // Most notes have no name of their own.
  if (IsNote(window)) return name.empty() ? "a note" : "the note " + name;
  return name;
}

std::vector<WindowPlacement::Named> WindowPlacement::LeftInView(const QWidget& window) const {
  std::vector<Named> boxes;
  if (&window == &mainWindow_) return boxes;
  const std::string windowClass = windowClass_(window);
  // A message box, and any modal dialog of no program class (a question, a file dialog).
  const bool message = qobject_cast<const QMessageBox*>(&window) != nullptr || (windowClass.empty() && window.isModal());
  if (windowClass.empty() && !message && window.windowType() != Qt::Dialog && !IsNote(window)) return boxes;
  if (!windowClass.empty() && WindowPlaceOf(windowClass).rule == PlaceRule::Own) return boxes;
  const auto addFields = [this, &boxes](const QWidget& of) {
    const std::string name = "the fields of " + NameOf(of);
    for (const Rect& field : FieldsOf(of).All()) boxes.push_back({field, name});
  };
  if (message) {
    for (const QWidget* other : QApplication::topLevelWidgets())
      if (other != &window && other != &mainWindow_ && other->isVisible() && IsPlacedWindow(*other) && !IsNote(*other))
        addFields(*other);
    return boxes;
  }
  const QWidget* owner = OwnerOf(window);
  if (owner != nullptr && !owner->isVisible()) owner = nullptr;
  // A dialog or a note leaves in view the fields of the program window it was opened from.
  if (windowClass.empty() && !OpenedFromProgramWindow(window)) return boxes;
  if (owner != nullptr) addFields(*owner);
  if (!windowClass.empty() || IsNote(window)) {
    const std::vector<Named> others = OtherWindows(window, owner);
    boxes.insert(boxes.end(), others.begin(), others.end());
  }
  return boxes;
}

const WindowPlacement::Named* WindowPlacement::Hidden(const QWidget& window, const std::vector<Named>& boxes) const {
  const Rect outer = ToRect(window.geometry().marginsAdded(FrameOf(window, mainWindow_)));
  const auto covered =
      std::find_if(boxes.begin(), boxes.end(), [&outer](const Named& box) { return Overlap(outer, box.box); });
  return covered != boxes.end() ? &*covered : nullptr;
}

void WindowPlacement::CheckClear(const QWidget& window) {
  if (!window.isVisible()) return;
  const std::vector<Named> boxes = LeftInView(window);
  const Named* covered = Hidden(window, boxes);
  const std::optional<Rect> room = Room();
  if (covered == nullptr || !room) return;
  std::vector<Rect> all;
  for (const Named& box : boxes) all.push_back(box.box);
  // Only where the room had a place that hides none of them; one that stands clear of what the
  // user is asked to click goes clear of that first, so only where the place was clear of it too.
  if (StandsClearOfTargets(window)) {
    const std::vector<Rect> targets = BoxesOf(targets_());
    all.insert(all.end(), targets.begin(), targets.end());
  }
  const QRect outer = window.geometry().marginsAdded(FrameOf(window, mainWindow_));
  if (!FreePlaceExists({outer.width(), outer.height()}, all, *room, palette_(true))) return;
  const std::string fault = NameOf(window) + " over " + covered->name;
  misplaced_.push_back(fault);
  qWarning("%s", fault.c_str());
}

void WindowPlacement::NoteMovedFrom(QWidget& window, QPoint oldPos) {
  // The event gives the frame's corner; the place is the client area's.
  const QPoint from = oldPos + (window.geometry().topLeft() - window.pos());
  const bool queued = !movedFrom_.empty();
  std::erase_if(movedFrom_, [&window](const MovedFromPlace& m) { return m.window == nullptr || m.window == &window; });
  movedFrom_.push_back({&window, from});
  if (queued) return;
  QTimer::singleShot(0, this, [this] { movedFrom_.clear(); });
}

QPoint WindowPlacement::MovedFrom(const QWidget& window) const {
  const auto moved = std::find_if(movedFrom_.begin(), movedFrom_.end(),
                                  [&window](const MovedFromPlace& m) { return m.window == &window; });
  return moved != movedFrom_.end() ? moved->from : window.geometry().topLeft();
}

void WindowPlacement::CheckOffPalette(const QWidget& window, const std::optional<Rect>& grownFrom) {
  const Rect palette = palette_(false);
  const std::optional<Rect> room = Room();
  if (!grownFrom || !room || palette.Width() <= 0 || palette.Height() <= 0 || !window.isVisible()) return;
  const Rect outer = ToRect(window.geometry().marginsAdded(FrameOf(window, mainWindow_)));
  // Put over it by the user before it grew, or with no room off it: where it has to be.
  if (!Overlap(outer, palette) || Overlap(*grownFrom, palette)) return;
  if (!FreePlaceExists({outer.Width(), outer.Height()}, {}, *room, palette)) return;
  Note(NameOf(window) + " grown over the palette");
}

void WindowPlacement::KeepClearOnceResized(QWidget& window) {
  if (&window == &mainWindow_ || window.isModal()) return;
  if (Hidden(window, LeftInView(window)) != nullptr) BesideOwner(window);
  CheckClear(window);
}

bool WindowPlacement::ModalOpen() { return QApplication::activeModalWidget() != nullptr; }

void WindowPlacement::StepAsideForModal(QWidget& window) {
  if (std::find(asideForModal_.begin(), asideForModal_.end(), &window) == asideForModal_.end())
    asideForModal_.emplace_back(&window);
}

void WindowPlacement::HoldForModal(QWidget& window) {
  if (!Held(window)) held_.emplace_back(&window);
  window.hide();
}

bool WindowPlacement::Held(const QWidget& window) const {
  return std::find(held_.begin(), held_.end(), &window) != held_.end();
}

void WindowPlacement::Release(const QWidget& window) {
  std::erase_if(held_, [&window](const QPointer<QWidget>& w) { return w == nullptr || w == &window; });
}

void WindowPlacement::ModalShown(QWidget& dialog) {
  // Above the windows kept on top: the window manager keeps a dialog only above the window
  // it belongs to, which may lie below them. Told before the dialog is on the screen.
  KeepOnTop(dialog);
  // A window kept above all others is above the dialog too: it waits hidden.
  for (const QPointer<QWidget>& window : asideForModal_)
    if (window != nullptr && window != &dialog && !window->isHidden()) HoldForModal(*window);
  // Once on the screen, in front again: the window manager may have stacked it with the window
  // it belongs to, under a window kept on top shown since.
  QTimer::singleShot(0, &dialog, [&dialog] {
    if (dialog.isVisible()) dialog.raise();
  });
  CheckModalAbove(dialog);
}

void WindowPlacement::ModalHidden(const QWidget& dialog) {
  // Once the dialog has gone (and no other modal dialog is left) the windows come back, clear
  // of the fields of the window the dialog was asked from, which the user works in again.
  answered_ = AskedFrom(dialog);
  QTimer::singleShot(0, this, [this, origin = QPointer<QWidget>(AskedFrom(dialog)), shown = shownCount_] {
    // A question answered as the main window goes (its save question) brings nothing back.
    if (stopped_ || ModalOpen()) return;
    // The keyboard goes back to the window the dialog was asked from: the window manager,
    // which keeps the dialog above all the program's windows, would give it to the main
    // window. A window the program showed since takes it itself.
    if (origin != nullptr && origin->isVisible() && shownCount_ == shown && TakesKeyboard(*origin))
      HandBack(*origin);
    const std::vector<QPointer<QWidget>> windows = std::exchange(held_, {});
    for (const QPointer<QWidget>& window : windows) {
      if (window == nullptr) continue;
      KeepClearOfFields(*window, origin != nullptr && origin->isVisible() ? origin.data() : nullptr);
      window->show();
      window->raise();
    }
  });
}

QWidget* WindowPlacement::AskedFrom(const QWidget& dialog) const {
  const auto asked =
      std::find_if(asked_.begin(), asked_.end(), [&dialog](const Asked& a) { return a.dialog == &dialog; });
  return asked != asked_.end() ? asked->origin.data() : nullptr;
}

QWidget* WindowPlacement::OriginOf(const QWidget& dialog) const {
  // The window the user works in: the program window it belongs to, else the one the input
  // came from; a question asked as soon as another is answered, the window that one was asked
  // from; else the active one. Its Qt parent may be the main window while it asks about
  // another window's content.
  QWidget* parent = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  for (QWidget* from : {parent != &mainWindow_ ? parent : nullptr, input_.data(), answered_.data(),
                        QApplication::activeWindow()})
    if (from != nullptr && from != &dialog && from->isVisible() && IsPlacedWindow(*from) && !IsNote(*from))
      return from;
  return parent;
}

void WindowPlacement::PlaceModal(QWidget& dialog) {
  QWidget* origin = OriginOf(dialog);
  std::erase_if(asked_, [&dialog](const Asked& a) { return a.dialog == nullptr || a.dialog == &dialog; });
  asked_.push_back({&dialog, origin});
  // The window manager keeps it above every window of the program, not only above the one it
  // belongs to, which may lie under a window kept on top: it belongs to them all.
  if (QWindow* handle = dialog.windowHandle()) handle->setTransientParent(nullptr);
  // Centred over its parent, which may be the palette; narrowed beside it where the screen
  // asks, before its place is judged by that size.
  KeepOffPalette(dialog);
  KeepOnScreen(dialog, true);
  std::vector<Rect> others = FieldsOfOthers(dialog, origin);
  const std::optional<Rect> room = Room();
  if (origin == nullptr || origin == &mainWindow_ || !origin->isVisible() || !room) {
    // Over the main window it asks about, clear of the other windows' fields.
    MoveClearOf(dialog, others);
    return;
  }
  if (QLayout* layout = dialog.layout()) layout->activate();
  const QMargins frame = FrameOf(dialog, mainWindow_);
  const QRect outer = dialog.geometry().marginsAdded(frame);
  WindowFields fields = FieldsOf(*origin);
  // A side is free where it covers none of the other windows' fields; their frames may be
  // covered, since the dialog stands above every window while it is open.
  AroundOwner around{ToRect(origin->frameGeometry()), std::move(fields.fields), std::move(fields.pictures), others,
                     std::move(others)};
  const Point at = BesideItsOwner({outer.width(), outer.height()}, around, *room, palette_(true));
  dialog.setGeometry(QRect(QPoint(at.x, at.y), outer.size()).marginsRemoved(frame));
}

std::vector<Rect> WindowPlacement::FieldsOfOthers(const QWidget& window, const QWidget* origin) const {
  std::vector<Rect> fields;
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other != origin && other != &mainWindow_ && other->isVisible() &&
        IsPlacedWindow(*other) && !IsNote(*other)) {
      const std::vector<Rect> own = FieldsOf(*other).All();
      fields.insert(fields.end(), own.begin(), own.end());
    }
  return fields;
}

void WindowPlacement::CheckModalAbove(const QWidget& dialog) {
  const QWindow* handle = dialog.windowHandle();
  if (handle == nullptr) return;
  // Kept on top, and above every window of the program: a window manager keeps a dialog that
  // belongs to one window only above that one, under any window kept on top shown since.
  if (!KeptOnTop(dialog))
    Note(NameOf(dialog) + " under the windows kept on top");
  else if (handle->transientParent() != nullptr)
    Note(NameOf(dialog) + " kept above " + handle->transientParent()->title().toStdString() + " only");
}

void WindowPlacement::RaiseOwned(const QWidget& owner, int depth, bool raise) {
  const QWindow* handle = owner.windowHandle();
  // The main window's own windows the window manager keeps above it.
  constexpr int kDeepest = 4;
  if (&owner == &mainWindow_) {
    RaiseOrphaned();
    return;
  }
  if (handle == nullptr || !owner.isVisible() || depth > kDeepest) return;
  std::vector<QWidget*> owned;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != &owner && window->isVisible() && IsPlacedWindow(*window) && !window->isModal() && !IsNote(*window) &&
        window->windowHandle() != nullptr && window->windowHandle()->transientParent() == handle)
      owned.push_back(window);
  std::stable_sort(owned.begin(), owned.end(),
                   [this](const QWidget* a, const QWidget* b) { return FrontRank(*a) < FrontRank(*b); });
  for (QWidget* window : owned) {
    if (!raise) {
      NoteFront(*window);
      RaiseOwned(*window, depth + 1, false);
      continue;
    }
    // Kept on top as its owner is, else the window manager keeps it under it.
    if (KeptOnTop(owner)) KeepOnTop(*window);
    raising_ = true;
    window->raise();
    raising_ = false;
    RaiseOwned(*window, depth + 1);
  }
  CheckOwnedAboveLater();
}

void WindowPlacement::RaiseOrphaned() {
  // The window manager keeps a window above the window it was opened from only: once that
  // one is closed, a click on the diagram would bury what it left open (the per-unit
  // calculator of a line window closed).
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const QWindow* handle = window->windowHandle();
    if (window == &mainWindow_ || !window->isVisible() || !IsPlacedWindow(*window) || window->isModal() ||
        handle == nullptr || handle->transientParent() == nullptr || handle->transientParent()->isVisible())
      continue;
    raising_ = true;
    window->raise();
    raising_ = false;
  }
}

void WindowPlacement::NoteFront(QWidget& window) {
  std::erase_if(front_, [&window](const QPointer<QWidget>& w) { return w == nullptr || w == &window; });
  front_.emplace_back(&window);
  CheckOwnedAboveLater();
}

int WindowPlacement::FrontRank(const QWidget& window) const {
  const auto at = std::find(front_.begin(), front_.end(), &window);
  return at != front_.end() ? static_cast<int>(at - front_.begin()) : -1;
}

void WindowPlacement::CheckOwnedAboveLater() {
  if (std::exchange(frontCheckQueued_, true)) return;
  QTimer::singleShot(0, this, [this] {
    frontCheckQueued_ = false;
    CheckOwnedAbove();
  });
}

void WindowPlacement::CheckOwnedAbove() {
  std::set<std::string> under;
  for (const QWidget* owned : QApplication::topLevelWidgets()) {
    if (!owned->isVisible() || !IsPlacedWindow(*owned) || owned->isModal() || IsNote(*owned)) continue;
    const QWidget* owner = KeptAbove(*owned);
    if (owner == nullptr || owner == &mainWindow_ || !owner->isVisible()) continue;
    if (FrontRank(*owned) < FrontRank(*owner)) under.insert(NameOf(*owned) + " under " + NameOf(*owner));
  }
  // Each time one goes under.
  for (const std::string& fault : under)
    if (!under_.contains(fault)) Note(fault);
  under_ = std::move(under);
}

void WindowPlacement::Note(const std::string& fault) {
  misplaced_.push_back(fault);
  qWarning("%s", fault.c_str());
}

std::optional<PlacementScene> WindowPlacement::Scene() const {
  const QScreen* screen = mainWindow_.screen();
  if (screen == nullptr) return std::nullopt;
  PlacementScene scene;
  scene.screen = ToRect(screen->geometry());
  scene.mainWindow = ToRect(mainWindow_.frameGeometry());
  scene.bars = BarsOf(mainWindow_);
  if (scene.bars.Height() <= 0)
    scene.bars = {scene.mainWindow.left, scene.mainWindow.top, scene.mainWindow.right, scene.mainWindow.top};
  // A window opened while the palette is put away does not cover it once it is back.
  scene.palette = palette_(true);
  return scene;
}

void WindowPlacement::PlaceNow(QWidget& window) {
  const std::string windowClass = windowClass_(window);
  if (QLayout* layout = window.layout()) layout->activate();
  const QMargins frame = FrameOf(window, mainWindow_);
  const QRect outer = window.geometry().marginsAdded(frame);
  const std::optional<PlacementScene> scene = Scene();
  if (!scene) return;
  const std::optional<Point> at = OpeningPlace(windowClass, {outer.width(), outer.height()}, *scene, cascade_);
  if (!at) return;
  window.setGeometry(QRect(QPoint(at->x, at->y), outer.size()).marginsRemoved(frame));
}

void WindowPlacement::KeepOffPalette(QWidget& window) {
  if (QLayout* layout = window.layout()) layout->activate();
  const QMargins frame = FrameOf(window, mainWindow_);
  const QRect outer = window.geometry().marginsAdded(frame);
  const std::optional<PlacementScene> scene = Scene();
  if (!scene) return;
  const Point at = OffThePaletteAt({outer.left(), outer.top()}, {outer.width(), outer.height()}, *scene);
  if (at.x != outer.left() || at.y != outer.top())
    window.setGeometry(QRect(QPoint(at.x, at.y), outer.size()).marginsRemoved(frame));
}

void WindowPlacement::KeepClearOfFields(QWidget& window, const QWidget* working) {
  std::vector<Rect> boxes = FieldsOfOthers(window, nullptr);
  MoveClearOf(window, boxes);
  if (working == nullptr) working = input_ != nullptr ? input_.data() : QApplication::activeWindow();
  if (working == nullptr || working == &window || working == &mainWindow_ || !working->isVisible()) return;
  const auto at = [this, &window] { return ToRect(window.geometry().marginsAdded(FrameOf(window, mainWindow_))); };
  // Off the window the user works in altogether where the room has a place: what it draws
  // itself (the equation window's formula) is none of its fields. Its title bar too, before
  // the window manager has framed it.
  const Rect workingFrame = ToRect(working->geometry().marginsAdded(FrameOf(*working, mainWindow_)));
  if (Overlap(at(), workingFrame)) {
    boxes.push_back(workingFrame);
    MoveClearOf(window, boxes);
  }
  // No place leaves them all in view: the fields of the window the user works in first.
  const std::vector<Rect> own = FieldsOf(*working).All();
  if (CoversAny(at(), own)) MoveClearOf(window, own);
}

void WindowPlacement::AwaitFrame(QWidget& window) {
  // Known already: the window manager framed it before.
  if (window.frameGeometry() != window.geometry() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  std::erase_if(unframed_, [&window](const Unframed& u) { return u.window == nullptr || u.window == &window; });
  unframed_.push_back({&window, window.geometry().topLeft()});
}

void WindowPlacement::FrameReported(QWidget& window, bool fromWindowManager) {
  const auto waiting = std::find_if(unframed_.begin(), unframed_.end(), [&window](const Unframed& u) { return u.window == &window; });
  if (waiting == unframed_.end()) return;
  // Moved by the program before it was framed: that is the place asked.
  if (!fromWindowManager) {
    waiting->asked = window.geometry().topLeft();
    return;
  }
  if (window.frameGeometry() == window.geometry()) return;  // not framed yet
  const QPoint asked = waiting->asked;
  unframed_.erase(waiting);
  // A window manager that put the frame where the client area was asked (its gravity taken
  // from a position that counted the unknown frame): the window goes where it was asked,
  // now that its frame is known.
  if (window.frameGeometry().topLeft() == asked && window.geometry().topLeft() != asked)
    window.setGeometry(QRect(asked, window.size()));
}

bool WindowPlacement::StandsClearOfTargets(const QWidget& window) const {
  if (!targets_ || &window == &mainWindow_) return false;
  const std::string windowClass = windowClass_(window);
  return !windowClass.empty() && WindowPlaceOf(windowClass).rule != PlaceRule::Own;
}

void WindowPlacement::KeepClearOfTargets(QWidget& window) {
  if (!window.isVisible() || !StandsClearOfTargets(window)) return;
  const std::string windowClass = windowClass_(window);
  NoteShownThisTurn(window);
  const std::vector<Rect> targets = BoxesOf(targets_());
  if (targets.empty()) return;
  if (ClickTargetsOf(windowClass) != ClickTargets::None) {
    // The click that shows the asking window showed others before it (the transformer window
    // beside the summing window): they leave its targets in view too, and it stays beside its
    // owner among them.
    const QWidget* owner = OwnerOf(window);
    bool ownerMoved = false;
    for (const QPointer<QWidget>& shown : std::vector<QPointer<QWidget>>(shownThisTurn_))
      if (shown != nullptr && shown != &window && shown->isVisible() && MoveClearOfTargets(*shown, targets))
        ownerMoved = ownerMoved || shown == owner;
    if (ownerMoved) BesideOwner(window);
  }
  MoveClearOfTargets(window, targets);
}

void WindowPlacement::ClearOfTargetsOnceGrown(QWidget& window) {
  if (!StandsClearOfTargets(window)) return;
  if (const std::vector<Rect> targets = BoxesOf(targets_()); !targets.empty()) MoveClearOfTargets(window, targets);
}

bool WindowPlacement::MoveClearOfTargets(QWidget& window, const std::vector<Rect>& targets) {
  const std::optional<PlacementScene> scene = Scene();
  const QScreen* screen = mainWindow_.screen();
  if (!scene || screen == nullptr) return false;
  std::vector<Rect> leave;
  for (const Named& box : LeftInView(window)) leave.push_back(box.box);
  const QMargins frame = FrameOf(window, mainWindow_);
  const QRect outer = window.geometry().marginsAdded(frame);
  const Point at = ClearOfTargets(ToRect(outer), targets, *scene, ToRect(screen->availableGeometry()), leave);
  if (at.x == outer.left() && at.y == outer.top()) return false;
  window.setGeometry(QRect(QPoint(at.x, at.y), outer.size()).marginsRemoved(frame));
  return true;
}

void WindowPlacement::NoteShownThisTurn(QWidget& window) {
  if (std::find(shownThisTurn_.begin(), shownThisTurn_.end(), &window) != shownThisTurn_.end()) return;
  shownThisTurn_.emplace_back(&window);
  if (shownThisTurn_.size() > 1) return;
  // Once the input is handled: every window it showed has its place.
  QTimer::singleShot(0, this, [this] {
    const std::vector<QPointer<QWidget>> windows = std::exchange(shownThisTurn_, {});
    for (const QPointer<QWidget>& window : windows)
      if (window != nullptr) CheckClearOfTargets(*window);
  });
}

void WindowPlacement::CheckClearOfTargets(const QWidget& window) {
  if (!window.isVisible() || !targets_) return;
  const std::vector<ClickTarget> targets = targets_();
  const Rect outer = ToRect(window.geometry().marginsAdded(FrameOf(window, mainWindow_)));
  const auto covered =
      std::find_if(targets.begin(), targets.end(), [&outer](const ClickTarget& t) { return Overlap(outer, t.box); });
  const std::optional<Rect> room = Room();
  if (covered == targets.end() || !room) return;
  // Only where the room had a place clear of them all.
  if (!FreePlaceExists({outer.Width(), outer.Height()}, BoxesOf(targets), *room, palette_(true))) return;
  const std::string fault = NameOf(window) + " over " + covered->label;
  misplaced_.push_back(fault);
  qWarning("%s", fault.c_str());
}

void WindowPlacement::KeepOnScreen(QWidget& window, bool offPalette, const std::optional<Rect>& grownFrom) const {
  // The window's least size as its layout will make it, before it is placed.
  if (QLayout* layout = window.layout()) layout->activate();
  // A size below the least one is none the window has (the window manager's first word on a
  // window just mapped): nothing to keep.
  if (window.width() < window.minimumWidth() || window.height() < window.minimumHeight()) return;
  // The least size the window asks for; one it sets itself once its content scrolls is its
  // content's, and the room on the screen decides again whether it scrolls.
  const QSize least = window.minimumSize();
  ContentTakesLeastSize(window);
  const QMargins frame = FrameOf(window, mainWindow_);
  const QRect outer = window.geometry().marginsAdded(frame);
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) return;
  const Rect wanted = ToRect(outer);
  const Rect area = ToRect(screen->availableGeometry());
  const auto keep = [&](const Rect& asked) {
    if (&window == &mainWindow_) return KeepInArea(asked, area);
    // Other windows leave the main window's menu and tool bars free, and a window the
    // program shows opens beside the palette, not over it.
    const Rect kept = KeepOffBars(asked, BarsOf(mainWindow_), area);
    if (!offPalette) return kept;
    const int leastWidth = ContentWidth(window) + frame.left() + frame.right();
    // Narrowed only beside a palette that shows: the room of one put away is free.
    return OffThePaletteInArea(asked, kept, palette_(false), area, leastWidth, grownFrom);
  };
  Rect kept = keep(wanted);
  if (kept == wanted) return;
  QRect inner = QRect(kept.left, kept.top, kept.Width(), kept.Height()).marginsRemoved(frame);
  // Content that needs more room than that scrolls; the scroll bar of a window too tall
  // for the room takes its width beside the content, where the area has it.
  if (inner.width() < least.width() || inner.height() < least.height()) {
    const bool onlyTooTall = inner.width() >= least.width();
    ScrollContent(window);
    if (onlyTooTall) {
      const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
      kept = keep({kept.left, kept.top, kept.right + bar, kept.bottom});
      inner = QRect(kept.left, kept.top, kept.Width(), kept.Height()).marginsRemoved(frame);
      window.setMaximumWidth(std::max(window.maximumWidth(), inner.width()));
    }
  }
  window.setGeometry(inner);
}

}  // namespace netprot
