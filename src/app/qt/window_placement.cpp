#include "app/qt/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/window_places.h"
#include "platform/window_area.h"

namespace netprot {

namespace {

Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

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

}  // namespace

WindowPlacement::WindowPlacement(QWidget& mainWindow, WindowClassOf windowClass, PaletteOnScreen palette)
    : QObject(&mainWindow),
      mainWindow_(mainWindow),
      windowClass_(std::move(windowClass)),
      palette_(std::move(palette)) {
  setObjectName("WindowPlacement");
  qApp->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  // Shows by the program only: a window restored by the user keeps its place.
  if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
    auto& widget = static_cast<QWidget&>(*watched);
    if (IsPlacedWindow(widget)) {
      OpenInPlace(widget);
      KeepOnScreen(widget);
      // A window the program opens comes in front of the others.
      widget.raise();
    }
  }
  return false;
}

void WindowPlacement::OpenInPlace(QWidget& window) {
  if (&window == &mainWindow_) return;
  const std::string windowClass = windowClass_(window);
  if (windowClass.empty()) {
    // A message box or a file dialog, centred over its owner, which may be the palette.
    if (window.windowType() == Qt::Dialog) KeepOffPalette(window);
    return;
  }
  if (!opened_.insert(windowClass).second) return;
  // A window the program put somewhere before showing it stays there.
  if (window.testAttribute(Qt::WA_Moved)) return;
  PlaceNow(window);
  if (OpensInCascade(windowClass)) ++cascade_;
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
  scene.palette = palette_();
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

void WindowPlacement::KeepOnScreen(QWidget& window) const {
  // The window's least size as its layout will make it, before it is placed.
  if (QLayout* layout = window.layout()) layout->activate();
  const QMargins frame = FrameOf(window, mainWindow_);
  const QRect outer = window.geometry().marginsAdded(frame);
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) return;
  const Rect wanted = ToRect(outer);
  const Rect area = ToRect(screen->availableGeometry());
  // Other windows leave the main window's menu and tool bars free.
  const int minimumHeight =
      std::max(window.minimumHeight(), window.minimumSizeHint().height()) + frame.top() + frame.bottom();
  const Rect kept = &window == &mainWindow_ ? KeepInArea(wanted, area)
                                            : KeepOffBars(wanted, BarsOf(mainWindow_), area, minimumHeight);
  if (kept == wanted) return;
  const QRect inner = QRect(kept.left, kept.top, kept.Width(), kept.Height()).marginsRemoved(frame);
  window.setGeometry(inner);  // a window that cannot shrink keeps its title bar inside
}

}  // namespace netprot
