#include "app/window_owners.h"

#include <array>

namespace netprot {

std::span<const WindowOwner> OwnedProgramWindows() {
  static constexpr std::array<WindowOwner, 3> kOwned = {{
      // "Edit equation" shows the formula editor's tools.
      {"TEquationMenuForm", "TEquationForm"},
      // A click on a summing transformer shows its window and the transformer window.
      {"TSummingForm", "TCTForm"},
      // "file.." of the user characteristics window shows the curve-file browser.
      {"TFuseForm", "TCharForm"},
  }};
  return kOwned;
}

std::span<const WindowOwner> OpenedFromProgramWindows() {
  static constexpr std::array<WindowOwner, 1> kOpened = {{
      // "Scenarios" of the load parameters shows the load's scenarios.
      {"TScenarioForm", "TGridForm"},
  }};
  return kOpened;
}

}  // namespace netprot
