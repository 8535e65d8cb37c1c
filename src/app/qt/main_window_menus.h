#pragma once

#include <array>
#include <functional>

#include "app/bar_button_table.h"
#include "app/menu_table.h"

class QAction;
class QMainWindow;
class QMenu;
class QObject;
class QToolBar;
class QToolButton;

namespace netprot {

// The main window's menus made from the command table: the bar's menus and items in the
// table's order, the pop-up menus, and the handlers bound to the entries by command.
class MainWindowMenus {
 public:
  void Build(QMainWindow& window);
  QAction* Action(MenuCommand command) const { return actions_[static_cast<std::size_t>(command)]; }
  QMenu* Menu(MenuPlace place) const { return menus_[static_cast<std::size_t>(place)]; }
  // The handler runs as the entry's reaction says, with the entry's check mark; the binding
  // ends with `context`.
  void Bind(MenuCommand command, QObject* context, std::function<void(bool checked)> handler);
  // A tool bar's command button from its entry; a button sharing a menu item's command runs
  // that item's handler.
  QToolButton* AddButton(QToolBar& bar, BarButton button);
  // The entries and buttons with a rule enabled as the state says.
  void ShowStates(const CommandState& state);

 private:
  std::array<QAction*, kMenuCommandCount> actions_{};
  std::array<QToolButton*, kBarButtonCount> buttons_{};
  std::array<QMenu*, kMenuPlaceCount> menus_{};
};

}  // namespace netprot
