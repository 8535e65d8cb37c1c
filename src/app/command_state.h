#pragma once

namespace netprot {

// What the program's state says about whether a command of the main window can be chosen.
enum class EnabledRule {
  Always,
  // The loads flows and faults that cannot take unsymmetrical loads: off while the diagram
  // holds any.
  WithoutUnsymmetricalLoads,
  // Only for the IEC 60909 method ("IEC impedance correction").
  IecMethod,
  // Only for the superposition method, whose results have time points (the result files
  // "with time").
  SuperpositionMethod,
  // Once sequence impedances were calculated on this diagram (the memo's menu item).
  SequenceImpedancesCalculated,
};

// The facts the enabled rules read.
struct CommandState {
  bool iecMethod = false;
  bool sequenceImpedancesCalculated = false;
  int unsymmLoadCount = 0;
};

constexpr bool CommandEnabled(EnabledRule rule, const CommandState& state) {
  switch (rule) {
    case EnabledRule::Always:
      return true;
    case EnabledRule::WithoutUnsymmetricalLoads:
      return state.unsymmLoadCount <= 0;
    case EnabledRule::IecMethod:
      return state.iecMethod;
    case EnabledRule::SuperpositionMethod:
      return !state.iecMethod;
    case EnabledRule::SequenceImpedancesCalculated:
      return state.sequenceImpedancesCalculated;
  }
  return true;
}

}  // namespace netprot
