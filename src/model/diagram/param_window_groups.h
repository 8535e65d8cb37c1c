#pragma once

namespace netprot {

// The groups of component types whose parameters open in a parameter window instead of
// the in-place edit panel when the main window's "show param. windows" box is ticked. The
// three-winding transformer keeps its edit panel; its box only opens the window as well.
enum class ParamWindowGroup {
  Lines,
  Transformers,
  Machines,
  Capacitors,
  Feeders,
  Loads,
  ThreeWindingTransformers,
  CurrentTransformers,
  PgqRelays,
  ElectromechanicalRelays,
  RecloserRelays,
  UserDefinedRelays,
};

// The bit of the group in `DiagramSettings::paramWindowGroups`, and whether the groups hold it.
constexpr unsigned ParamWindowGroupBit(ParamWindowGroup group) { return 1u << static_cast<unsigned>(group); }
constexpr bool HasParamWindowGroup(unsigned groups, ParamWindowGroup group) {
  return (groups & ParamWindowGroupBit(group)) != 0;
}

}  // namespace netprot
