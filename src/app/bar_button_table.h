#pragma once

#include <span>
#include <string_view>

#include "app/command_state.h"
#include "app/menu_table.h"

namespace netprot {

// The plain command buttons of the main window's tool bars (the calculation buttons have
// their own table, CalculationCommandTable). The bars' other widgets are made in code.
enum class BarButton {
  // Edit bar
  Open,
  Save,
  Clear,
  Undo,
  Redo,
  Copy,
  Cut,
  Paste,
  ExportPicture,
  SaveResults,
  SelectAll,
  // Command bar
  UnbalancedLoads,
  // Option bar
  IecMethod,
  InitialState,
  FinalTime,
  IdealTransformer,
  Milliohms,
  Phase,
  Voltage,
  BusVoltages,
  PolarOrRectangular,
  CurrentPhasors,
  VoltagePhasors,
  TransformerPhasors,
  ResultBoxes,
  RelayTimes,
  DistanceImpedance,
  ShownQuantity,
  ComponentMenu,
  ParameterGroups,
  CloseBreakers,
  OpenBreakers,
  ZeroVoltage,
  DistanceEquation,
  Texts,
  Labels,
  NumberNodes,
  RelayCharacteristics,
  DistanceGraphs,
  Graphics,
  WindowSearch,
};
inline constexpr int kBarButtonCount = static_cast<int>(BarButton::WindowSearch) + 1;

// One button: its object name (the window's code and its tests find it by that name),
// caption and hint at start, whether it stays down when clicked, its enabled rule, and the
// menu command whose handler it runs, where a menu item runs the same command.
struct BarButtonEntry {
  BarButton button;
  std::string_view objectName;
  std::string_view caption;
  std::string_view hint;
  bool checkable = false;
  EnabledRule enabled = EnabledRule::Always;
  MenuCommand shares = MenuCommand::None;
};

// Every button, in the order of the enumeration.
std::span<const BarButtonEntry> BarButtonTable();
const BarButtonEntry& BarButtonOf(BarButton button);

}  // namespace netprot
