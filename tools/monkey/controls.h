#pragma once

#include <QPoint>

#include <string>
#include <vector>

class QAbstractItemView;
class QAction;
class QWidget;

namespace netprot::monkey {

// The controls of a window as a user finds them: named by class, object name and their place
// among the window's controls of that class and name ("QLineEdit#ValueEdit@0"), so that a
// name found in one run finds the same control in the next.
std::string ControlId(const QWidget& window, const QWidget& control);
QWidget* ControlOf(const QWidget& window, const std::string& id);

// A control a user can click or type into: a button, an edit, a list or grid, a box, a tab bar,
// or a widget of the program's own that takes the mouse or the keyboard.
bool IsControl(const QWidget& widget);
// A push or tool button, where the keyboard must not start.
bool IsButton(const QWidget& widget);
// The controls a key on the control may change: itself, and for a button of an exclusive group
// (radio buttons, a button group) the others of its group, which the arrows and Space choose
// among.
std::vector<QWidget*> KeyGroup(QWidget& control);
// An input field: an edit, a box, a check box or radio button, a grid or list.
bool IsField(const QWidget& widget);
// A check box or radio button: a field a Space sets, which the keyboard may start on.
bool IsChoice(const QWidget& widget);
// An edit that only shows a value.
bool ReadOnly(const QWidget& widget);
// Shown and usable: visible, enabled, with a part inside the window's visible area.
bool Usable(const QWidget& widget);

// The window's usable controls in the order it made them; those the keyboard reaches by Tab.
std::vector<QWidget*> Controls(const QWidget& window);
std::vector<QWidget*> TabStops(const QWidget& window);
// The first field the keyboard reaches in the window that takes typing (none when it has none).
QWidget* FirstField(const QWidget& window);

// The grid (item view) the widget is or edits a cell of; none for any other widget.
QAbstractItemView* GridOf(QWidget* widget);

// The items of the window's menu bar and of the menus under it, by their text path
// ("File/Save"), enabled and shown; and the action of such a path.
std::vector<std::string> MenuItems(const QWidget& window);
QAction* MenuItem(const QWidget& window, const std::string& path);

// The top-level window the widget belongs to, by its class or object name.
std::string WindowName(const QWidget& window);

// Activates the window as a click on its title bar does.
void Activate(QWidget& window);
// A click on a widget of a window that is not the active one activates that window first, as
// the window manager does: the keys after it go there.
void ClickInWindow(QWidget& widget, QPoint at);

}  // namespace netprot::monkey
