#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/calculation_commands.h"
#include "app/command_state.h"

namespace netprot {

// The menus of the main window: the bar's menus and the pop-up menus its items open.
enum class MenuPlace {
  Bar,
  File,
  Edit,
  Calculation,
  Options,
  View,
  Advanced,
  Help,
  RelayParameterGroups,  // pop-up of "Relay parameter groups..."
  ComponentNotes,        // pop-up of "Show component notes..."
  Filter,                // pop-up of "&Filter..."
};
inline constexpr int kMenuPlaceCount = 11;

// The commands of the menus, one per item: the id its handler is bound to.
enum class MenuCommand {
  None,  // menus and separators
  // File
  OpenFile,
  SaveFileAs,
  ClearDiagram,
  ExportDiagram,
  RemoveFile,
  SaveCurrentsWithTime,
  SaveImpedancesWithTime,
  Print,
  PrinterScalingFactor,
  OpenBreakers,
  Exit,
  // Edit
  Undo,
  Redo,
  Copy,
  Cut,
  Paste,
  Delete,
  Undelete,
  UndoPaste,
  Reselect,
  FindNode,
  // Calculation
  Frequency50,
  Frequency60,
  ThreeTimesSequences,
  SequenceImpedances,
  IecImpedanceCorrection,
  TapsInPercent,
  ClearResults,
  FindOverlapping,
  FaultAtAllBuses,
  // Options
  UnselectAutomatically,
  CopyWithLabels,
  NegativeSequenceOnce,
  AmpacityChecked,
  ThreeWindingChecked,
  ShowLabels,
  ShowComponentNotes,
  Buttons,
  // the bar's own items
  Report,
  Units,
  // View
  NoteBlock,
  ParameterWindows,
  PerUnitCalculator,
  ZoomedDiagram,
  ParameterReport,
  // Advanced
  RelayParameterGroups,
  ResetRelayCurves,
  Filter,
  ProtectionCalculator,
  K0Calculator,
  PgqEquations,
  ImpedanceSum,
  ShuntCapacitorCalculator,
  LoadScenario,
  RelayCoordination,
  // Help
  HelpTopics,
  About,
  // Relay parameter groups
  AutomaticParameterChange,
  ClearAllConditions,
  ManualModeForAllRelays,
  AutoModeFile,
  // Component notes
  NotesHidden,
  NotesShown,
  NotesFiltered,
  // Filter
  ResetFilter,
  ShowFilter,
  RestoreFilter,
};
inline constexpr int kMenuCommandCount = static_cast<int>(MenuCommand::RestoreFilter) + 1;

enum class EntryKind {
  Menu,       // opens the menu `opens`
  Item,       // runs its handler when chosen
  Check,      // carries a check mark
  Choice,     // a check mark, one of the entries of its menu with this kind
  Separator,
};

// When the handler runs: when the user chooses the entry, or whenever its check mark
// changes, by the user or by the program (the entries that show and hide a window).
enum class Reaction { Chosen, CheckChanged };

// One entry of the table: where it stands, its object name (the window's code and its
// tests find it by that name), caption with its '&' key, shortcut, enabled rule, check mark
// at start and the handler's id.
struct MenuEntry {
  MenuPlace place;
  EntryKind kind;
  MenuCommand command = MenuCommand::None;
  std::string_view objectName = {};
  std::string_view caption = {};
  EnabledRule enabled = EnabledRule::Always;
  bool checked = false;
  Reaction reaction = Reaction::Chosen;
  MenuPlace opens = MenuPlace::Bar;  // of a menu
  std::string_view hint = {};        // shown over the entry
  std::string_view shortcut = {};    // none of today's entries has one
};

// Every entry, menus before their entries, each menu's entries in their order.
std::span<const MenuEntry> MainMenuTable();
const MenuEntry& MenuEntryOf(MenuCommand command);
// The object name of a menu itself.
std::string_view MenuObjectName(MenuPlace place);
// The calculation the entry runs, for the entries that are calculation commands.
std::optional<CalculationCommand> CalculationOf(MenuCommand command);

}  // namespace netprot
