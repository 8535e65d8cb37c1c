/*
 * Checks the main window's menus and tool bars from three sides: their full text form, their
 * enabled states and the handlers their buttons run. The first test walks the live window, turns
 * each menu, pop-up and tool bar into indented text and compares that text with a golden file. The
 * second drives the window into different states and compares each table row's widget with the
 * rule the row names. The last builds the menus on a bare window, without the program, and counts
 * the handler runs per click.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/bar_button_table.h"
#include "app/calculation_commands.h"
#include "app/qt/main_window_menus.h"
#include "app/menu_table.h"
#include "golden_files.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

// The menus and tool bars as the user meets them: captions, keys, hints, states and order.
// Recorded once from the program; any change to a caption, a key or the order shows here.
class MainWindowMenusTest : public testing::ProgramWindowTest {
 protected:
  // Each state adds a word with its own leading space, so a plain enabled item adds nothing. The
  // order is fixed because the golden file holds it: a disabled, visible, unchecked item with the
  // key F5 gives " disabled unchecked key=F5".
  static std::string Flags(const QAction& action) {
    std::string flags;
    if (!action.isEnabled()) flags += " disabled";
    if (!action.isVisible()) flags += " hidden";
    if (action.isCheckable()) flags += action.isChecked() ? " checked" : " unchecked";
    if (!action.shortcut().isEmpty()) flags += " key=" + action.shortcut().toString().toStdString();
    return flags;
  }

  // Goes depth first: a submenu's entries follow their parent's line, two spaces deeper, before
  // the next sibling. The text is appended to out, so one string collects the whole walk.
  static void DumpMenu(const QMenu& menu, const std::string& indent, std::string& out) {
    for (const QAction* action : menu.actions()) {
      if (action->isSeparator()) {
        out += indent + "----\n";
        continue;
      }
      out += indent + FromQString(action->text()) + " [" + action->objectName().toStdString() + "]" + Flags(*action) +
             "\n";
      if (action->menu() != nullptr) DumpMenu(*action->menu(), indent + "  ", out);
    }
  }

  std::string Dump() const {
    std::string out = "menu bar\n";
    for (const QAction* action : window->menuBar()->actions()) {
      const QMenu* menu = action->menu();
      out += "  " + FromQString(action->text()) + " [" +
             (menu != nullptr ? menu->objectName() : action->objectName()).toStdString() + "]" + Flags(*action) + "\n";
      if (menu != nullptr) DumpMenu(*menu, "    ", out);
    }
    // The pop-up menus the window opens from its items and buttons, by name.
    QList<QMenu*> popups;
    // Only direct children of the window count, so a submenu owned by another menu is not listed
    // as a pop-up. Menus of the menu bar are dropped here because they are already in the text.
    for (QMenu* menu : window->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
      if (!window->menuBar()->actions().contains(menu->menuAction())) popups.push_back(menu);
    // Sorting by name keeps the order in which the window creates its pop-ups out of the golden
    // text.
    std::sort(popups.begin(), popups.end(),
              [](const QMenu* a, const QMenu* b) { return a->objectName() < b->objectName(); });
    for (const QMenu* menu : popups) {
      out += "pop-up [" + menu->objectName().toStdString() + "]\n";
      DumpMenu(*menu, "  ", out);
    }
    for (const QToolBar* bar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
      out += "tool bar " + bar->objectName().toStdString() + "\n";
      for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
          out += "  ----\n";
          continue;
        }
        // The widgets of a place that keeps its room (the option bar) in their order.
        QWidget* held = bar->widgetForAction(action);
        // An action without a widget leaves one null here, which is later printed as "widget []"
        // instead of being passed over.
        std::vector<QWidget*> widgets{held};
        if (held != nullptr && held->objectName() == "BarPlace") {
          widgets.clear();
          for (int i = 0; i < held->layout()->count(); ++i) widgets.push_back(held->layout()->itemAt(i)->widget());
        }
        for (const QWidget* widget : widgets) {
          // A hidden action hides everything in its place. Inside a place each widget is also
          // asked itself, with isHidden and not isVisible, because isVisible is false as well
          // while a parent is not shown.
          const bool hidden = !action->isVisible() || (widget != nullptr && widget != held && widget->isHidden());
          const auto* button = qobject_cast<const QToolButton*>(widget);
          // The cast also gives null for a null widget, so this branch handles both missing
          // widgets and those that are not tool buttons.
          if (button == nullptr) {
            out += "  widget [" + (widget != nullptr ? widget->objectName().toStdString() : std::string()) + "]" +
                   (hidden ? " hidden" : "") + "\n";
            continue;
          }
          std::string line = "  " + FromQString(button->text()) + " [" + button->objectName().toStdString() + "] \"" +
                             FromQString(button->toolTip()) + "\"";
          if (!button->isEnabled()) line += " disabled";
          if (hidden) line += " hidden";
          if (button->isCheckable()) line += button->isChecked() ? " down" : " up";
          if (button->menu() != nullptr) {
            out += line + " menu\n";
            DumpMenu(*button->menu(), "    ", out);
            continue;
          }
          out += line + "\n";
        }
      }
    }
    return out;
  }
};

TEST_F(MainWindowMenusTest, MenusAndToolBarsKeepTheirCaptionsKeysAndOrder) {
  const std::filesystem::path golden = std::filesystem::path(NETPROT_TEST_DATA) / "golden" / "main_window_menus.txt";
  const std::string got = Dump();
  // In update mode the file is written before it is read, so the comparison below then runs
  // against the text just dumped.
  if (testing::UpdatingGoldenFiles()) testing::WriteBytes(golden, got);
  const std::string want = testing::ReadBytes(golden);
  EXPECT_EQ(got, want) << testing::FirstDifference(got, want);
}

// The entries and buttons of a rule follow the state it reads; the others stay as they are.
TEST_F(MainWindowMenusTest, EachCommandFollowsItsEnabledRule) {
  // A tool button is looked up before an action, so it wins if both bear the name. An unknown name
  // fails the expectation here, even where the caller expects "disabled".
  const auto enabled = [this](std::string_view name) {
    const QString objectName = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (auto* button = window->findChild<QToolButton*>(objectName)) return button->isEnabled();
    auto* item = window->findChild<QAction*>(objectName);
    EXPECT_NE(item, nullptr) << name;
    return item != nullptr && item->isEnabled();
  };
  // Checks the rows of both tables that carry the rule; a rule that no row carries passes without
  // a check.
  const auto expectRule = [&](EnabledRule rule, bool on) {
    for (const MenuEntry& entry : MainMenuTable()) {
      if (entry.enabled != rule) continue;
      EXPECT_EQ(enabled(entry.objectName), on) << entry.objectName;
    }
    for (const CalculationCommandRow& row : CalculationCommandTable()) {
      if (row.enabled != rule) continue;
      EXPECT_EQ(enabled(row.button), on) << row.button;
    }
  };
  window->UnsymmEditChange(2);
  expectRule(EnabledRule::WithoutUnsymmetricalLoads, false);
  expectRule(EnabledRule::Always, true);
  window->UnsymmEditChange(0);
  expectRule(EnabledRule::WithoutUnsymmetricalLoads, true);

  // The click toggles the IEC button and the second click undoes it, so each of the two opposed
  // rules is seen both on and off.
  Child<QToolButton>("IECBut")->click();
  expectRule(EnabledRule::IecMethod, true);
  expectRule(EnabledRule::SuperpositionMethod, false);
  Child<QToolButton>("IECBut")->click();
  expectRule(EnabledRule::IecMethod, false);
  expectRule(EnabledRule::SuperpositionMethod, true);
  // No calculation has run in this test, so the entries that wait for its result must still be
  // off.
  expectRule(EnabledRule::SequenceImpedancesCalculated, false);
}

// A button that shares a menu item's command runs the item's handler, once per click; the
// other buttons run none.
TEST(MainWindowMenusButtons, ASharedButtonRunsItsMenuItemsHandler) {
  QMainWindow window;
  MainWindowMenus menus;
  menus.Build(window);
  QToolBar* bar = window.addToolBar("Bar");
  std::map<MenuCommand, int> runs;
  // Each handler keeps its own copy of the command, because entry changes with every turn of the
  // loop, while all of them count into the one shared map.
  for (const MenuEntry& entry : MainMenuTable())
    if (entry.command != MenuCommand::None)
      menus.Bind(entry.command, &window, [&runs, command = entry.command](bool) { ++runs[command]; });
  for (const BarButtonEntry& entry : BarButtonTable()) {
    SCOPED_TRACE(std::string(entry.objectName));
    // Emptied for each button, so the counts below belong to this button's click alone.
    runs.clear();
    QToolButton* button = menus.AddButton(*bar, entry.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName().toStdString(), entry.objectName);
    EXPECT_EQ(button->isCheckable(), entry.checkable);
    button->click();
    if (entry.shares == MenuCommand::None) {
      EXPECT_TRUE(runs.empty());
    } else {
      // Comparing the whole map catches a second run of the right handler, a count of 2, as well
      // as a run of any other command's handler.
      EXPECT_EQ(runs, (std::map<MenuCommand, int>{{entry.shares, 1}}));
    }
  }
}

}  // namespace
}  // namespace netprot
