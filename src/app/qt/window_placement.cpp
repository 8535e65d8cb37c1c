#include "app/qt/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/qt/scrolled_window.h"
#include "app/window_places.h"
#include "platform/qt/caption_room.h"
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

}  // namespace

WindowPlacement::WindowPlacement(QWidget& mainWindow, WindowClassOf windowClass, PaletteOnScreen palette,
                                 OpenerOf opener, TargetsOnScreen targets)
    : QObject(&mainWindow),
      mainWindow_(mainWindow),
      windowClass_(std::move(windowClass)),
      palette_(std::move(palette)),
      opener_(std::move(opener)),
      targets_(std::move(targets)) {
  setObjectName("WindowPlacement");
  qApp->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto& widget = static_cast<QWidget&>(*watched);
  // Shows by the program only: a window restored by the user keeps its place.
  if (event->type() == QEvent::Show && !event->spontaneous() && IsPlacedWindow(widget)) {
    // As wide as its title bar needs to show its caption, before it is placed by that size.
    FitCaption(widget);
    OpenInPlace(widget);
    KeepOnScreen(widget, true);
    KeepClearOfTargets(widget);
    if (widget.isModal()) {
      // In front of every window, those kept on top too; it takes the keyboard itself.
      widget.raise();
      ModalShown(widget);
    } else {
      InFront(widget);
    }
  }
  // A window the program raises once shown (a parameter window showing the next component
  // clicked) comes in front the same way; the program lowers no window.
  if (event->type() == QEvent::ZOrderChange && !raising_ && widget.isWindow() && widget.isVisible() &&
      !widget.isModal() && IsPlacedWindow(widget))
    InFront(widget);
  if (event->type() == QEvent::Hide && !event->spontaneous() && widget.isWindow() && widget.isModal()) ModalHidden();
  // A shown window that sizes itself (as it shows, or later) stays inside the area too; the
  // main window is sized to the screen at start and then by the user, and the window
  // manager's sizes are its own.
  if (event->type() == QEvent::Resize && !event->spontaneous() && &widget != &mainWindow_ && widget.isVisible() &&
      IsPlacedWindow(widget))
    KeepOnScreenLater(widget);
  return false;
}

void WindowPlacement::InFront(QWidget& window) {
  raising_ = true;
  window.raise();
  raising_ = false;
  if (&window == &mainWindow_) return;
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

void WindowPlacement::KeepOnScreenLater(QWidget& window) {
  if (std::find(toKeep_.begin(), toKeep_.end(), &window) != toKeep_.end()) return;
  toKeep_.emplace_back(&window);
  if (toKeep_.size() > 1) return;
  QTimer::singleShot(0, this, [this] {
    const std::vector<QPointer<QWidget>> windows = std::exchange(toKeep_, {});
    for (const QPointer<QWidget>& window : windows)
      if (window != nullptr && window->isVisible()) KeepOnScreen(*window, true);
  });
}

void WindowPlacement::OpenInPlace(QWidget& window) {
  if (&window == &mainWindow_) return;
  const std::string windowClass = windowClass_(window);
  if (windowClass.empty()) {
    // A message box or a file dialog, centred over its owner, which may be the palette.
    if (window.windowType() == Qt::Dialog) KeepOffPalette(window);
    // A note stands off the palette and beside the window that asked for it, so that the
    // window's values and buttons stay in reach.
    if (IsNote(window)) {
      KeepOffPalette(window);
      BesideOwner(window);
    }
    return;
  }
  // A window the program put somewhere before showing it the first time stays there.
  if (opened_.insert(windowClass).second && !window.testAttribute(Qt::WA_Moved)) {
    PlaceNow(window);
    if (OpensInCascade(windowClass)) ++cascade_;
  }
  // Each time it shows: a window opened from another one does not cover it.
  BesideOwner(window);
}

void WindowPlacement::BesideOwner(QWidget& window) {
  const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  if ((owner == nullptr || owner == &mainWindow_) && opener_) owner = opener_(window);
  if (owner == nullptr || owner == &mainWindow_ || !owner->isVisible()) return;
  const QScreen* screen = owner->screen();
  if (screen == nullptr) return;
  const QMargins frame = FrameOf(window, mainWindow_);
  const QRect outer = window.geometry().marginsAdded(frame);
  const std::optional<Point> at = BesideItsOwner(ToRect(owner->frameGeometry()), ToRect(outer),
                                                 ToRect(screen->availableGeometry()), palette_(true));
  if (at) window.setGeometry(QRect(QPoint(at->x, at->y), outer.size()).marginsRemoved(frame));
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
}

void WindowPlacement::ModalHidden() {
  // Once the dialog has gone (and no other modal dialog is left) the windows come back.
  QTimer::singleShot(0, this, [this] {
    if (ModalOpen()) return;
    const std::vector<QPointer<QWidget>> windows = std::exchange(held_, {});
    for (const QPointer<QWidget>& window : windows) {
      if (window == nullptr) continue;
      window->show();
      window->raise();
    }
  });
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

void WindowPlacement::KeepClearOfTargets(QWidget& window) {
  if (!targets_ || &window == &mainWindow_) return;
  const ClickTargets kind = ClickTargetsOf(windowClass_(window));
  if (kind == ClickTargets::None) return;
  const std::vector<Rect> targets = targets_(kind);
  const std::optional<PlacementScene> scene = Scene();
  const QScreen* screen = mainWindow_.screen();
  if (targets.empty() || !scene || screen == nullptr) return;
  const QMargins frame = FrameOf(window, mainWindow_);
  const QRect outer = window.geometry().marginsAdded(frame);
  const Point at = ClearOfTargets(ToRect(outer), targets, *scene, ToRect(screen->availableGeometry()));
  if (at.x != outer.left() || at.y != outer.top())
    window.setGeometry(QRect(QPoint(at.x, at.y), outer.size()).marginsRemoved(frame));
}

void WindowPlacement::KeepOnScreen(QWidget& window, bool offPalette) const {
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
    return OffThePaletteInArea(asked, kept, palette_(false), area, leastWidth);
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
