#pragma once

namespace netprot {

class TComp;

// What the parameter window shows besides the grid, by the component's type text.
enum class ParamWindowKind {
  TwoWindingTransformer,
  ThreeWindingTransformer,
  Generator,
  SynchMotor,
  AsynchronousMachine,
  Capacitor,
  BalancedLoad,
  UnsymmetricalLoad,
  Other,
};
ParamWindowKind KindOf(const TComp& component);

// The row of the first of the four current limits A1..A4; 0 for a kind without them.
int FirstAmpacityRow(ParamWindowKind kind);
inline constexpr int kAmpacityLimits = 4;

}  // namespace netprot
