#pragma once

#include "settings/settings_grid.h"

namespace netprot {

class TComp;

// What the settings engine does to a relay outside the grid: preparing a new relay of the
// four setting kinds, and whether a window keeps its relay after a write-back.

// The length of a setting relay's group arrays: its parameters, less a user-defined
// relay's point tables.
int GroupArrayLength(const TComp& relay);

// Prepares a "PGQ Overcurrent relay", "Electromechanical relay", "Recloser relay" or
// "User defined relay" (its start procedure, when it is placed, pasted or read): its result
// box, description texts and lines, 36 blank information lines (not for electromechanical
// relays), six zero-filled group arrays, and its group mark on its CT. What the relay
// already holds (read from a file or pasted) is kept: only what is missing is created.
// Nothing for any other component. The window's part (filling and showing it while the
// relay is being placed) is the window's.
void PrepareSettingRelay(TComp& relay);

// A user-defined relay's point tables from the texts of group g (1..6): table k from the
// group's curve text k, read as current and time pairs (at most 120 points); reading stops
// at the first word that is no number or where a time would lie beyond the parameters;
// the remaining points become 0, 0. Nothing for another relay or group.
void UserTablesFromGroupTexts(TComp& relay, int g);

// The value of group g's array at the cell of `row` and element e (1..3) of a PGQ or
// electromechanical relay; 1 for a group outside 1..6.
float GetPQParam(const TComp& relay, int g, int row, int element);

// What started a write-back.
enum class SettingsSender {
  None,  // no window control (a write-back from outside)
  OkButton,
  CancelButton,
  ApplyButton,
  ShowPicker,  // a show choice was picked
  CurvePanel,  // a curve was picked
  Other,       // a loss of focus, the warning's "OK" under "Close"
};
struct HideDecision {
  bool unbind = false;  // the window lets the relay go
  bool hide = false;    // the window hides
};
// After a write-back: Apply, the show picker and the curve panel keep the window open;
// any other sender hides it, and the relay is let go unless Apply was the last button.
// While the copy-group window is visible nothing changes. Without a sender only the
// relay is let go (unless Apply was the last button).
HideDecision RelayHideIf(SettingsSender sender, SettingsGrid::WriteBackButton lastButton, bool copyWindowVisible);

}  // namespace netprot
