#pragma once

#include <string>
#include <string_view>

#include "settings/settings_grid.h"

namespace netprot {

// The rules of a settings grid that do not touch the relay: which cells can be edited,
// the time-multiplier warning of PGQ relays, and the characters a relay text refuses.

// What a cell's editability depends on beyond the grid itself.
struct CellContext {
  bool electromechanical = false;  // the dial is set with the spin button
  bool ctDelta = false;            // the relay's CT is delta-connected (1 or 2)
  int ctMode = 0;                  // its relay setting mode
  bool sumCT = false;              // fed by a "Sum Current Transformer"
  bool relayCurvesShown = false;   // the main window shows the characteristics of clicked relays
  bool phasePlane = true;          // the edition plane is the phase plane
};

// Whether value cell (column, row) can be edited: not the title rows, the cells chosen with
// pickers, the line-impedance cells after the first column, the test rows of the plane not
// shown, the electromechanical dial, the G cells behind a delta CT set in secondary units,
// and, behind a sum CT, every cell outside the G columns.
bool CellEditable(const SettingsLayout& layout, int column, int row, const CellContext& context);

struct TimeMultiplierWarning {
  bool raised = false;
  std::string first;   // "Warning, time multiplier must be"
  std::string second;  // "between <lower> and <upper> in 51P"
};
// PGQ relays: the first element whose B lies above its family's range, or below it while
// the element is in use (set current, max current and show all positive).
TimeMultiplierWarning CheckTimeMultipliers(const SettingsGrid& grid);

// ';', 0xA3 and 0xA4 separate the fields of a relay's stored text lines.
bool RefusedInRelayText(char c);
// The text without those characters (for pasted text).
std::string WithoutRefusedCharacters(std::string_view text);

}  // namespace netprot
