#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/bar_button_table.h"
#include "app/calculation_commands.h"
#include "app/command_state.h"
#include "app/menu_table.h"

namespace netprot {
namespace {

using E = EnabledRule;

TEST(CommandRules, EachRuleReadsItsFact) {
  struct Case {
    E rule;
    CommandState state;
    bool enabled;
  };
  const Case cases[] = {
      {E::Always, {.iecMethod = true, .sequenceImpedancesCalculated = false, .unsymmLoadCount = 3}, true},
      {E::WithoutUnsymmetricalLoads, {.unsymmLoadCount = 0}, true},
      {E::WithoutUnsymmetricalLoads, {.unsymmLoadCount = 1}, false},
      {E::WithoutUnsymmetricalLoads, {.unsymmLoadCount = -1}, true},  // not counted yet
      {E::IecMethod, {.iecMethod = false}, false},
      {E::IecMethod, {.iecMethod = true}, true},
      {E::SuperpositionMethod, {.iecMethod = false}, true},
      {E::SuperpositionMethod, {.iecMethod = true}, false},
      {E::SequenceImpedancesCalculated, {.sequenceImpedancesCalculated = false}, false},
      {E::SequenceImpedancesCalculated, {.sequenceImpedancesCalculated = true, .unsymmLoadCount = 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rule));
    EXPECT_EQ(CommandEnabled(c.rule, c.state), c.enabled);
  }
}

// The object names of the menu entries and calculation buttons a rule switches.
std::map<E, std::set<std::string>> NamesByRule() {
  std::map<E, std::set<std::string>> names;
  for (const MenuEntry& entry : MainMenuTable())
    if (entry.enabled != E::Always) names[entry.enabled].insert(std::string(entry.objectName));
  for (const CalculationCommandRow& row : CalculationCommandTable())
    if (row.enabled != E::Always) names[row.enabled].insert(std::string(row.button));
  return names;
}

TEST(CommandRules, TheCommandsThatCannotTakeAStateAreOffInIt) {
  const std::map<E, std::set<std::string>> names = NamesByRule();
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names.at(E::WithoutUnsymmetricalLoads),
            (std::set<std::string>{"GenVoltBut", "LoadFlowBut", "TapVoltBut", "TapBut", "ShortBut", "TwoShortBut",
                                   "EarthFaultBut", "LLEarthBut", "ZthBut", "AllShortItem", "OLBut", "OL2But"}));
  // IEC 60909 results have no time points.
  EXPECT_EQ(names.at(E::SuperpositionMethod), (std::set<std::string>{"SaveCurrMenu", "SaveImpedMenu"}));
  EXPECT_EQ(names.at(E::IecMethod), std::set<std::string>{"ImpedItem"});
  EXPECT_EQ(names.at(E::SequenceImpedancesCalculated), std::set<std::string>{"SeqImpedItem"});
}

TEST(MenuTable, EveryCommandHasOneEntryInAMenuThatIsMade) {
  std::set<MenuPlace> openedAnywhere;
  for (const MenuEntry& entry : MainMenuTable())
    if (entry.kind == EntryKind::Menu) {
      EXPECT_TRUE(openedAnywhere.insert(entry.opens).second) << "opened twice";
    }
  std::set<MenuPlace> opened;
  std::set<MenuPlace> made;  // the bar, the menus opened from it and the pop-ups
  std::set<MenuCommand> commands;
  std::set<std::string_view> names;
  std::set<std::string_view> shortcuts;
  std::map<MenuPlace, std::set<std::string_view>> captions;
  for (const MenuEntry& entry : MainMenuTable()) {
    SCOPED_TRACE(std::string(entry.caption));
    // A menu's entries follow the entry that opens it.
    if (openedAnywhere.contains(entry.place)) {
      EXPECT_TRUE(opened.contains(entry.place)) << "before its menu";
    }
    made.insert(entry.place);
    if (entry.kind == EntryKind::Menu) {
      opened.insert(entry.opens);
      made.insert(entry.opens);
      EXPECT_EQ(entry.command, MenuCommand::None);
      continue;
    }
    if (entry.kind == EntryKind::Separator) {
      EXPECT_EQ(entry.command, MenuCommand::None);
      continue;
    }
    EXPECT_NE(entry.command, MenuCommand::None);
    EXPECT_TRUE(commands.insert(entry.command).second) << "command twice";
    EXPECT_FALSE(entry.objectName.empty());
    EXPECT_TRUE(names.insert(entry.objectName).second) << "object name twice";
    EXPECT_TRUE(captions[entry.place].insert(entry.caption).second) << "caption twice in its menu";
    if (!entry.shortcut.empty()) {
      EXPECT_TRUE(shortcuts.insert(entry.shortcut).second) << "shortcut twice";
    }
    EXPECT_EQ(&MenuEntryOf(entry.command), &entry);
    // A check mark that follows a window's visibility is a check item.
    if (entry.reaction == Reaction::CheckChanged) {
      EXPECT_EQ(entry.kind, EntryKind::Check);
    }
  }
  EXPECT_EQ(static_cast<int>(commands.size()), kMenuCommandCount - 1);
  EXPECT_EQ(static_cast<int>(made.size()), kMenuPlaceCount);
}

// The items that show or hide a window or memo of the diagram stand under View.
TEST(MenuTable, TheViewMenuHoldsTheItemsThatShowWindows) {
  using M = MenuCommand;
  for (const M command : {M::NoteBlock, M::ParameterWindows, M::PerUnitCalculator, M::ZoomedDiagram, M::ParameterReport,
                          M::SequenceImpedances}) {
    SCOPED_TRACE(std::string(MenuEntryOf(command).caption));
    EXPECT_EQ(MenuEntryOf(command).place, MenuPlace::View);
  }
}

// The menu's calculation commands are the calculation table's: the same object and caption,
// so that the item runs what its row prepares.
TEST(MenuTable, CalculationEntriesRunTheirCalculationCommand) {
  int calculations = 0;
  for (const MenuEntry& entry : MainMenuTable()) {
    const std::optional<CalculationCommand> command = CalculationOf(entry.command);
    if (!command) continue;
    ++calculations;
    const CalculationCommandRow& row = CommandRow(*command);
    EXPECT_EQ(entry.objectName, row.button);
    EXPECT_EQ(entry.caption, row.caption);
    EXPECT_EQ(entry.enabled, row.enabled);
  }
  EXPECT_EQ(calculations, 1);
  EXPECT_EQ(CalculationOf(MenuCommand::ClearResults), CalculationCommand::ClearResults);
  // Every calculation row is either a button or a menu entry, never both.
  for (const CalculationCommandRow& row : CalculationCommandTable()) {
    const bool inMenu = row.command == CalculationCommand::ClearResults;
    EXPECT_EQ(row.button.ends_with("Item"), inMenu) << row.button;
  }
}

// A button is found by its object name, so no menu entry or other button may carry it; a
// button running a menu item's command runs it as a click, which only a plain item takes
// (a check item's mark would flip).
TEST(BarButtonTable, ButtonsHaveTheirOwnNamesAndShareOnlyPlainItems) {
  std::set<std::string_view> names;
  for (const MenuEntry& entry : MainMenuTable())
    if (!entry.objectName.empty()) names.insert(entry.objectName);
  for (const CalculationCommandRow& row : CalculationCommandTable()) names.insert(row.button);
  int shared = 0;
  for (const BarButtonEntry& entry : BarButtonTable()) {
    SCOPED_TRACE(std::string(entry.objectName));
    EXPECT_FALSE(entry.objectName.empty());
    EXPECT_TRUE(names.insert(entry.objectName).second) << "object name twice";
    EXPECT_EQ(&BarButtonOf(entry.button), &entry);
    if (entry.shares == MenuCommand::None) continue;
    ++shared;
    EXPECT_EQ(MenuEntryOf(entry.shares).command, entry.shares);
    EXPECT_EQ(MenuEntryOf(entry.shares).kind, EntryKind::Item);
    EXPECT_FALSE(entry.checkable);
  }
  EXPECT_EQ(shared, 5);  // open, save, clear, redo, paste
}

}  // namespace
}  // namespace netprot
