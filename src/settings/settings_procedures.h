#pragma once

#include <span>

#include "model/types/procedure_table.h"

namespace netprot {

class TComp;

// The type procedures of the relays set in grids ("PGQ Overcurrent relay",
// "Electromechanical relay": the PGQ window; "Recloser relay", "User defined relay": the
// recloser window). They announce the relay's moments; the settings windows follow them
// (SettingsWindows): a click binds the window of the relay's kind, a change of parameters
// set elsewhere hides a minimised window.

// StrtPro (placed, pasted or read): the relay is prepared for its groups, texts and
// information lines (PrepareSettingRelay); announced, it becomes the condition window's
// relay, and one placed from the palette is shown in its window at once.
void StartSettingRelay(TComp& relay);
// DelPro (deleted): announced, the relay chart lets the relay go and the window lets its
// relay go and hides (a condition window on the relay hides by itself as the relay leaves
// the diagram); its transformer's activation-time texts are cleared.
void DeleteSettingRelay(TComp& relay);

// The four slots of the four kinds, for every orientation of their palette images.
std::span<const ProcedureRegistration> SettingRelayProcedures();

}  // namespace netprot
