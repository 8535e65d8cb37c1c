/*
 * Asks the two windows in turn, PGQ before recloser, and answers from the grid of the first
 * visible one bound to this very relay object, so hidden windows do not count.
 */
#include "settings/settings_grid_parts.h"

#include <array>

#include "settings/settings_windows.h"
#include "settings/pgq_window.h"
#include "settings/recloser_window.h"

namespace netprot {

std::optional<ElementParts> OpenSettingsGridParts(const SettingsWindows& windows, const TComp& relay, int element) {
  const std::array<const SettingsWindow*, 2> open = {windows.pgq, windows.recloser};
  for (const SettingsWindow* window : open)
    if (window != nullptr && window->Visible() && window->Relay() == &relay)
      return ElementParts{window->Grid().RelayWithIT(element), window->Grid().RelayWithDT(element)};
  return std::nullopt;
}

}  // namespace netprot
