/*
 * Finds, names and classifies the widgets of a Qt window so that the driver and the checks can
 * refer to them by text. Ids and menu paths are strings, and each lookup rebuilds or walks the
 * live widgets instead of keeping pointers. The one lasting state is a number stored on each
 * control when it is first identified; it keeps ids steady while widgets are restacked. Listing
 * narrows a window's descendants by kind, then by whether they can be used now, and the focus and
 * click helpers build on the same tests.
 */
#include "controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QTest>
#include <QVariant>
#include <QWidget>

namespace netprot::monkey {

namespace {

// Compares the class names as text, so widgets of one class and object name share a numbering in
// ControlId; unnamed ones of a class are numbered together.
bool SameKind(const QWidget& a, const QWidget& b) {
  return a.objectName() == b.objectName() && std::string_view(a.metaObject()->className()) == b.metaObject()->className();
}

// Parts of a compound control: a box's edit, a spin box's edit, a tab bar's scroll buttons,
// a grid's cell editor or header, a scroll bar.
bool PartOfAnother(const QWidget& widget) {
  // Starts at the parent, so a combo box or grid is not part of itself, and stops below the
  // window, so what holds the window does not count.
  for (const QWidget* p = widget.parentWidget(); p != nullptr && !p->isWindow(); p = p->parentWidget()) {
    if (qobject_cast<const QAbstractSpinBox*>(p) != nullptr || qobject_cast<const QComboBox*>(p) != nullptr ||
        qobject_cast<const QTabBar*>(p) != nullptr || qobject_cast<const QAbstractItemView*>(p) != nullptr)
      return true;
  }
  return qobject_cast<const QScrollBar*>(&widget) != nullptr;
}

// Gives the text without mnemonic marks and with runs of spaces folded: "&Save  As" becomes "Save
// As". Both menu walks use it, so listed paths and searched ones match.
std::string Plain(QString text) { return text.remove('&').simplified().toStdString(); }

void AddMenuItems(const QWidget& menu, const std::string& prefix, std::vector<std::string>& items) {
  for (QAction* action : menu.actions()) {
    // A disabled or hidden submenu drops out here with all its items, since the recursion is never
    // reached.
    if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
    const std::string path = prefix + Plain(action->text());
    if (action->menu() != nullptr)
      AddMenuItems(*action->menu(), path + "/", items);
    else
      items.push_back(path);
  }
}

// Unlike AddMenuItems, it also finds disabled and hidden items, so an item that was greyed after
// it was listed can still be looked up.
QAction* FindMenuItem(const QWidget& menu, const std::string& prefix, const std::string& path) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    const std::string here = prefix + Plain(action->text());
    if (action->menu() != nullptr) {
      // Goes on to the next action when this submenu lacks the item, as two submenus may have the
      // same text.
      if (path.starts_with(here + "/"))
        if (QAction* found = FindMenuItem(*action->menu(), here + "/", path)) return found;
    } else if (here == path) {
      return action;
    }
  }
  return nullptr;
}

QMenuBar* MenuBarOf(const QWidget& window) {
  // findChildren also returns the menu bars of child windows; the window() test leaves them out.
  for (QMenuBar* bar : window.findChildren<QMenuBar*>())
    if (bar->window() == &window && bar->isVisible()) return bar;
  return nullptr;
}

// The order in which the driver first saw a control, kept on the control.
qulonglong FirstSeen(QWidget& control) {
  // One counter for all windows, starting at 1. The number lives on the widget as a property, so
  // it goes away with the widget and a new one gets a higher number.
  static qulonglong next = 0;
  constexpr const char* kProperty = "driverFirstSeen";
  const QVariant seen = control.property(kProperty);
  if (seen.isValid()) return seen.toULongLong();
  control.setProperty(kProperty, ++next);
  return next;
}

}  // namespace

std::string ControlId(const QWidget& window, const QWidget& control) {
  // Counted in the order the driver first saw the window's controls: a raised widget (the page
  // a tab shows) moves to the end of its parent's children, and its id must not move with it.
  std::vector<QWidget*> kind;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w == &control || SameKind(*w, control)) kind.push_back(w);
  // Numbers the whole kind in tree order before any comparison. Otherwise the control asked for
  // first would get the lowest number: the third of three new buttons would be @0 instead of @2.
  for (QWidget* w : kind) FirstSeen(*w);
  const qulonglong mine = FirstSeen(const_cast<QWidget&>(control));
  int index = 0;
  // The index is the count of peers seen earlier: with peers numbered 4, 7 and 9, the one with 7
  // gets @1.
  for (QWidget* w : kind)
    if (w != &control && FirstSeen(*w) < mine) ++index;
  std::string id = control.metaObject()->className();
  if (!control.objectName().isEmpty()) id += "#" + control.objectName().toStdString();
  return id + "@" + std::to_string(index);
}

// Null when no widget has the id now. Ids count only widgets that still exist, so deleting an
// earlier peer lowers the index of the later ones.
QWidget* ControlOf(const QWidget& window, const std::string& id) {
  for (QWidget* w : window.findChildren<QWidget*>())
    if (ControlId(window, *w) == id) return w;
  return nullptr;
}

bool IsButton(const QWidget& widget) {
  return qobject_cast<const QPushButton*>(&widget) != nullptr || qobject_cast<const QToolButton*>(&widget) != nullptr;
}

// The control itself comes first, then the buttons an arrow key may release or check with it. A
// button group decides alone when there is one; automatic exclusivity covers only ungrouped
// siblings under the same parent.
std::vector<QWidget*> KeyGroup(QWidget& control) {
  std::vector<QWidget*> group{&control};
  auto* button = qobject_cast<QAbstractButton*>(&control);
  if (button == nullptr || !button->isCheckable()) return group;
  if (const QButtonGroup* buttons = button->group()) {
    if (buttons->exclusive())
      for (QAbstractButton* other : buttons->buttons())
        if (other != button) group.push_back(other);
    return group;
  }
  if (!button->autoExclusive() || control.parentWidget() == nullptr) return group;
  for (QAbstractButton* other : control.parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (other != button && other->autoExclusive() && other->isCheckable() && other->group() == nullptr)
      group.push_back(other);
  return group;
}

bool IsField(const QWidget& widget) {
  return qobject_cast<const QCheckBox*>(&widget) != nullptr || qobject_cast<const QRadioButton*>(&widget) != nullptr ||
         qobject_cast<const QLineEdit*>(&widget) != nullptr || qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
         qobject_cast<const QComboBox*>(&widget) != nullptr || qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&widget) != nullptr || qobject_cast<const QTextEdit*>(&widget) != nullptr;
}

bool IsControl(const QWidget& widget) {
  // Tested first, because a combo box's line edit or a header would otherwise pass as a field.
  if (widget.isWindow() || PartOfAnother(widget) || qobject_cast<const QHeaderView*>(&widget) != nullptr) return false;
  if (IsButton(widget) || IsField(widget) || qobject_cast<const QTabBar*>(&widget) != nullptr) return true;
  if (qobject_cast<const QAbstractSlider*>(&widget) != nullptr) return true;
  // The program's own widgets that take the mouse or the keyboard (a chart, an R-X diagram).
  const std::string_view cls = widget.metaObject()->className();
  return cls.starts_with("netprot::") && widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

bool Usable(const QWidget& widget) {
  // A widget can be visible and still have an empty visible region, for example when scrolled out
  // of its parent's view.
  return widget.isVisible() && widget.isEnabled() && !widget.visibleRegion().isEmpty();
}

std::vector<QWidget*> Controls(const QWidget& window) {
  std::vector<QWidget*> controls;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w->window() == &window && IsControl(*w) && Usable(*w)) controls.push_back(w);
  return controls;
}

// In the order of the widget tree, not the order Tab visits them; FirstField follows the focus
// chain instead.
std::vector<QWidget*> TabStops(const QWidget& window) {
  std::vector<QWidget*> stops;
  for (QWidget* w : Controls(window))
    if ((w->focusPolicy() & Qt::TabFocus) != 0) stops.push_back(w);
  return stops;
}

bool IsChoice(const QWidget& widget) {
  return qobject_cast<const QCheckBox*>(&widget) != nullptr || qobject_cast<const QRadioButton*>(&widget) != nullptr;
}

bool ReadOnly(const QWidget& widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) return plain->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) return text->isReadOnly();
  return false;
}

QWidget* FirstField(const QWidget& window) {
  const QWidget* start = &window;
  QWidget* w = start->nextInFocusChain();
  // The focus chain is a ring, so coming back to the window ends the walk; the guard bounds it in
  // case it never does.
  for (int guard = 0; w != nullptr && w != start && guard < 10000; ++guard, w = w->nextInFocusChain())
    if (w->window() == &window && (w->focusPolicy() & Qt::TabFocus) != 0 && Usable(*w) && IsControl(*w)) {
      if (IsField(*w) && !IsChoice(*w) && !ReadOnly(*w)) return w;
    }
  return nullptr;
}

QAbstractItemView* GridOf(QWidget* widget) {
  // A header is itself an item view, so it is passed over and the walk goes on up to the grid that
  // owns it.
  for (QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget())
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view != nullptr && qobject_cast<QHeaderView*>(w) == nullptr)
      return view;
  return nullptr;
}

std::vector<std::string> MenuItems(const QWidget& window) {
  std::vector<std::string> items;
  if (const QMenuBar* bar = MenuBarOf(window)) AddMenuItems(*bar, "", items);
  return items;
}

QAction* MenuItem(const QWidget& window, const std::string& path) {
  const QMenuBar* bar = MenuBarOf(window);
  return bar != nullptr ? FindMenuItem(*bar, "", path) : nullptr;
}

std::string WindowName(const QWidget& window) {
  return window.objectName().isEmpty() ? window.metaObject()->className() : window.objectName().toStdString();
}

void Activate(QWidget& window) {
  window.raise();
  // A palette that takes no keyboard is raised and clicked, never activated.
  if (window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) return;
  // activateWindow only asks the window system, which may answer later; setActiveWindow tells Qt
  // directly.
  window.activateWindow();
  QApplication::setActiveWindow(&window);
}

// The point is in the widget's own coordinates; QTest takes a null point, which QPoint(0, 0) is
// too, as the widget's centre.
void ClickInWindow(QWidget& widget, QPoint at) {
  if (QApplication::activeWindow() != widget.window()) Activate(*widget.window());
  QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
}

}  // namespace netprot::monkey
