/*
 * Describes the main window's menus as one constant table and answers look-ups on it by command or
 * by menu place. Small builder functions fill the fields that matter for each kind of entry and
 * leave the rest at the defaults of MenuEntry. Menus and their contents are linked by value: a
 * Menu entry names the place it opens, and the entries with that place, in table order, are its
 * contents. Nothing here changes at run time, so the current check marks and enabled states are
 * not kept in the table.
 */
#include "app/menu_table.h"

#include <algorithm>
#include <array>

#include "app/editing_commands.h"

namespace netprot {

namespace {

using P = MenuPlace;
using K = EntryKind;
using M = MenuCommand;
using E = EnabledRule;
using R = Reaction;

// The entry stands in `place` and leads to the entries whose own place is `opens`: Menu(P::Bar,
// "&File", P::File) puts "&File" in the bar, and the P::File entries fill it. The command stays
// None and the object name stays empty, because a menu's name comes from kMenuNames through
// MenuObjectName.
constexpr MenuEntry Menu(P place, std::string_view caption, P opens) {
  return {.place = place, .kind = K::Menu, .caption = caption, .opens = opens};
}
// A separator has only a place, and its position in the table is its position in the menu. Its
// command is None, as with the menus, so MenuEntryOf cannot find it.
constexpr MenuEntry Separator(P place) { return {.place = place, .kind = K::Separator}; }
// Plain items react when chosen and are enabled unless a rule is passed, as E::SuperpositionMethod
// is for "SaveCurrMenu". There is no parameter for the hint, which is why the Undelete entry is
// spelled out field by field in the table. The texts are held as views, so they must outlive the
// table, as string literals do.
constexpr MenuEntry Item(P place, M command, std::string_view name, std::string_view caption, E enabled = E::Always) {
  return {
      .place = place, .kind = K::Item, .command = command, .objectName = name, .caption = caption, .enabled = enabled};
}
// The start mark has no default, so each check entry states it. The reaction comes before the
// enabled rule, so an entry with a rule must also name its reaction: "ImpedItem" passes true,
// R::CheckChanged, E::IecMethod. With CheckChanged the handler also runs when the program sets the
// mark, which matters when changing an entry from one reaction to the other.
constexpr MenuEntry Check(P place, M command, std::string_view name, std::string_view caption, bool checked,
                          R reaction = R::Chosen, E enabled = E::Always) {
  return {.place = place,
          .kind = K::Check,
          .command = command,
          .objectName = name,
          .caption = caption,
          .enabled = enabled,
          .checked = checked,
          .reaction = reaction};
}
// Entries of this kind with the same place form one group: "Hz50Item" and "Hz60Item" in
// Calculation, and the three entries of ComponentNotes. There is no parameter for the start mark,
// so the table leaves every choice unchecked.
constexpr MenuEntry Choice(P place, M command, std::string_view name, std::string_view caption) {
  return {.place = place, .kind = K::Choice, .command = command, .objectName = name, .caption = caption};
}

// clang-format off
constexpr MenuEntry kEntries[] = {
  Menu(P::Bar, "&File", P::File),
  Menu(P::Bar, "&Edit", P::Edit),
  Menu(P::Bar, "&Calculation", P::Calculation),
  Menu(P::Bar, "&Options", P::Options),
  Check(P::Bar, M::Report, "ReportMenu", "&Report", false, R::CheckChanged),
  Menu(P::Bar, "&View", P::View),
  Item(P::Bar, M::Units, "UnitsMenu", "A, V, W ( VA )"),
  Menu(P::Bar, "&Advanced", P::Advanced),
  Menu(P::Bar, "&Help", P::Help),

  Item(P::File, M::OpenFile, "OpenMenu", "&Open file"),
  Item(P::File, M::SaveFileAs, "SaveMenu", "Save file &As..."),
  Item(P::File, M::ClearDiagram, "ClearMenu", "&Clear diagram"),
  Separator(P::File),
  Item(P::File, M::ExportDiagram, "ExportMenu", "&Export diagram ..."),
  Item(P::File, M::RemoveFile, "DeleteMenu", "&Remove (delete) file"),
  Item(P::File, M::SaveCurrentsWithTime, "SaveCurrMenu", "Save Currents with &Time...", E::SuperpositionMethod),
  Item(P::File, M::SaveImpedancesWithTime, "SaveImpedMenu", "Save &Impedances with Time", E::SuperpositionMethod),
  Separator(P::File),
  Item(P::File, M::Print, "PrintItem", "&Print"),
  Item(P::File, M::PrinterScalingFactor, "PrinterScalingFactor1", "P&rinter Scaling Factor"),
  Separator(P::File),
  Item(P::File, M::OpenBreakers, "BreakerItem", "Open &Breakers"),
  Item(P::File, M::Exit, "ExitItem", "E&xit"),

  Item(P::Edit, M::Undo, "UndoItem", "&Undo"),
  Item(P::Edit, M::Redo, "RedoItem", "&Redo"),
  Separator(P::Edit),
  Item(P::Edit, M::Copy, "CopyItem", "&Copy"),
  Item(P::Edit, M::Cut, "CutItem", "Cu&t"),
  Item(P::Edit, M::Paste, "PasteItem", "&Paste"),
  Item(P::Edit, M::Delete, "DeleteItem", "&Delete"),
  Separator(P::Edit),
  {.place = P::Edit, .kind = K::Item, .command = M::Undelete, .objectName = "UnDelItem", .caption = "&Undelete",
   .hint = kUndeleteHint},
  Item(P::Edit, M::UndoPaste, "UnPasteItem", "Undo &Paste"),
  Item(P::Edit, M::Reselect, "ReselectItem", "&Reselect"),
  Item(P::Edit, M::FindNode, "NodeItem", "Find &Node..."),

  Choice(P::Calculation, M::Frequency50, "Hz50Item", "50Hz"),
  Choice(P::Calculation, M::Frequency60, "Hz60Item", "60Hz"),
  Separator(P::Calculation),
  Check(P::Calculation, M::ThreeTimesSequences, "NegZeroItem", "Show &3*I2, 3*I0, 3*V2, 3*V0", false),
  Check(P::Calculation, M::IecImpedanceCorrection, "ImpedItem", "IEC impedance correction", true, R::CheckChanged,
        E::IecMethod),
  Check(P::Calculation, M::TapsInPercent, "TapItem", "Show trafo tap in %", false),
  Separator(P::Calculation),
  Item(P::Calculation, M::ClearResults, "ClearResItem", "&Clear results"),
  Item(P::Calculation, M::FindOverlapping, "OverlapItem", "Find &Overlapping"),
  Check(P::Calculation, M::FaultAtAllBuses, "AllShortItem", "&Short Circuit all buses", false, R::CheckChanged,
        E::WithoutUnsymmetricalLoads),

  Check(P::Options, M::UnselectAutomatically, "AutoItem", "Unselect automatically", true),
  Check(P::Options, M::CopyWithLabels, "CopyLabelItem", "Copy with labels", false),
  Check(P::Options, M::NegativeSequenceOnce, "NegThreeItem", "Use I2 (not 3*I2) in relays", false, R::CheckChanged),
  Check(P::Options, M::AmpacityChecked, "AmpageItem", "Ampage limits checked", false, R::CheckChanged),
  Check(P::Options, M::ThreeWindingChecked, "Trafo3wItem", "3w trafo impedances checked", false, R::CheckChanged),
  Item(P::Options, M::ShowLabels, "LabelItem", "Show labels..."),
  Item(P::Options, M::ShowComponentNotes, "RelayItem", "Show component notes..."),
  Check(P::Options, M::Buttons, "ButMenu", "&Buttons", false, R::CheckChanged),

  Check(P::View, M::NoteBlock, "NoteBlockItem", "&Note Block", false),
  Item(P::View, M::ParameterWindows, "ParamWindowItem", "parameter windows ..."),
  Item(P::View, M::PerUnitCalculator, "PerUnitMenu", "Per &Unit calc."),
  Item(P::View, M::ZoomedDiagram, "DiagrMenu", "&Zoomed Diagram"),
  Check(P::View, M::ParameterReport, "ParamView", "&Parameter report", false, R::CheckChanged),
  // The sequence-impedance memo is a view of the diagram, shown and hidden here.
  Check(P::View, M::SequenceImpedances, "SeqImpedItem", "&Sequence impedances", false, R::CheckChanged,
        E::SequenceImpedancesCalculated),

  Item(P::Advanced, M::RelayParameterGroups, "RelayParItem", "Relay parameter groups..."),
  Item(P::Advanced, M::ResetRelayCurves, "ResetRelayItem", "Reset relay curves"),
  Item(P::Advanced, M::Filter, "AdvFilterItem", "&Filter..."),
  Item(P::Advanced, M::ProtectionCalculator, "CalculatorItem", "Protection &Calculator"),
  Item(P::Advanced, M::K0Calculator, "k0Item", "&k0 calculator"),
  Item(P::Advanced, M::PgqEquations, "EquationItem", "PGQ relay equations"),
  Item(P::Advanced, M::ImpedanceSum, "ImpedCalcItem", "&Impedance sum"),
  Item(P::Advanced, M::ShuntCapacitorCalculator, "CapItem", "S&hunt Capacitor Calculator"),
  Item(P::Advanced, M::LoadScenario, "LoadItem", "Load scenario and &multiplier"),
  Check(P::Advanced, M::RelayCoordination, "RelayCalcItem", "&Relay coordination calculator", false),

  Item(P::Help, M::HelpTopics, "HelpContentsItem", "&Help Topics"),
  Item(P::Help, M::About, "AboutItem", "&About ..."),

  Check(P::RelayParameterGroups, M::AutomaticParameterChange, "AutoParItem", "Parameters changed automatically", true),
  Item(P::RelayParameterGroups, M::ClearAllConditions, "ClearAllItem", "Clear all conditions"),
  Item(P::RelayParameterGroups, M::ManualModeForAllRelays, "ManualItem", "Manual mode for all relays"),
  Item(P::RelayParameterGroups, M::AutoModeFile, "AutoModeItem", "Open file for Auto-mode"),

  Choice(P::ComponentNotes, M::NotesHidden, "ShowNoItem", "Do not show"),
  Choice(P::ComponentNotes, M::NotesShown, "ShowAllItem", "Show notes"),
  Choice(P::ComponentNotes, M::NotesFiltered, "ShowFilteredItem", "Show filtered"),

  Item(P::Filter, M::ResetFilter, "ResetItem", "Reset Filter selection"),
  Item(P::Filter, M::ShowFilter, "ShowItem", "Show Filter selection"),
  Item(P::Filter, M::RestoreFilter, "RestoreItem", "Restore Filter selection"),
};
// clang-format on

constexpr std::array<std::string_view, kMenuPlaceCount> kMenuNames = {"",
                                                                      "",
                                                                      "EditMenu",
                                                                      "",
                                                                      "",
                                                                      "ViewMenu",
                                                                      "AdvancedMenu",
                                                                      "HelpMenu",
                                                                      "RelayParamMenu",
                                                                      "ShowNotesMenu",
                                                                      "AdvFilterMenu"};

}  // namespace

// The span views an array with static storage, so it and references to its entries stay valid for
// the whole run. Callers that build menus from it depend on the order of the entries.
std::span<const MenuEntry> MainMenuTable() { return kEntries; }

// Searches from the front and returns the first match, so a command entered twice would only ever
// give its first entry. None also gives the first entry, "&File", since that menu carries the
// default command. The result is a reference into the table and needs no null test.
const MenuEntry& MenuEntryOf(MenuCommand command) {
  const auto* found = std::find_if(std::begin(kEntries), std::end(kEntries),
                                   [command](const MenuEntry& e) { return e.command == command; });
  // Every command but None has its entry (the table's test walks them).
  return found != std::end(kEntries) ? *found : kEntries[0];
}

// The place's number is the index, so kMenuNames must follow the order of MenuPlace: Edit is 2 and
// gives "EditMenu". A place added in the middle of the enum needs its name at the same position
// and a higher kMenuPlaceCount; with too few names the last ones would silently be empty. Bar,
// File, Calculation and Options have an empty name.
std::string_view MenuObjectName(MenuPlace place) { return kMenuNames[static_cast<std::size_t>(place)]; }

// ClearResults is the one command mapped here. Others give none, even from the same menu, such as
// FindOverlapping, so callers must test the result before using it.
std::optional<CalculationCommand> CalculationOf(MenuCommand command) {
  if (command == MenuCommand::ClearResults) return CalculationCommand::ClearResults;
  return std::nullopt;
}

}  // namespace netprot
