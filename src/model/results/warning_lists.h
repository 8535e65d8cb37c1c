#pragma once

#include <array>
#include <string>
#include <string_view>

namespace netprot {

// The kinds of warning a calculation collects component labels for, numbered as the main
// window lists them.
enum class WarningKind {
  MachineReactances = 1,  // X, X' or X" not correct, defaults used
  QAxisReactances = 2,    // Xq' or Xq" not correct
  DAxisTimeConstants = 3,
  QAxisTimeConstants = 4,
  DAxisTimeConstantsOther = 5,  // listed under the same message as kind 3
  QAxisTimeConstantsTq = 6,     // Tq' or Tq" not correct
  PhaseShift = 7,               // phase shift not physically possible
  DirectionalityNotInUse = 8,
  ChartRelaysMissing = 9,  // a flag text: not all relays or current transformers found
  EquivalentCircuit = 10,  // asynchronous machine: equivalent circuit not solvable
  ZeroWithoutPositiveSequence = 11,
  ThreeWindingTransformer = 12,  // holds a complete message of its own
  SmallMagnetizingCurrent = 13,
  AutotransformerVoltage = 14,  // secondary voltage too large
  TapNotRegulated = 15,         // a tap changer ended at its limit or off its set value
};
inline constexpr int kWarningKindCount = 15;

// The diagram's warning texts: one comma list of component labels per kind, filled by the
// calculations and listed and emptied by the main window.
class WarningLists {
 public:
  // Adds the label once (`AddToCommaList` with ',').
  void Add(WarningKind kind, std::string_view label);
  // The list of the kind; empty for a value outside the kinds.
  const std::string& Get(WarningKind kind) const;
  // For the kinds whose text is a message or a flag rather than a list.
  void Set(WarningKind kind, std::string text);
  void Clear();
  bool Empty() const;

 private:
  // The slot of the kind, -1 outside the kinds.
  static int SlotOf(WarningKind kind);
  std::array<std::string, kWarningKindCount> lists_;
};

}  // namespace netprot
