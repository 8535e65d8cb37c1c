#pragma once

#include <span>
#include <string_view>

namespace netprot {

// One page of the shunt capacitor calculator's help.
struct CapacitorHelpPage {
  std::string_view caption;
  std::span<const std::string_view> lines;
};

// The help pages in their order: "Close" (its button hides the help), "Purpose",
// "Terminology", "How?" and "Equations", the formulas the calculator computes by. The
// texts are Windows-1252; the symbols that code page lacks are written out (pi, sqrt(3),
// w for the angular frequency, dV for the overvoltage).
std::span<const CapacitorHelpPage> CapacitorHelpPages();

}  // namespace netprot
