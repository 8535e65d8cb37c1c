#pragma once

#include <span>

#include "model/types/procedure_table.h"

namespace netprot {

class TComp;
class SettingsWindow;

// What the type procedures of the relays set in grids ("PGQ Overcurrent relay",
// "Electromechanical relay": the PGQ window; "Recloser relay", "User defined relay": the
// recloser window) do with the window of their kind, when the diagram has one.

// StrtPro (placed, pasted or read): the relay is prepared for its groups, texts and
// information lines (PrepareSettingRelay) and becomes the condition window's relay; one
// placed from the palette is shown in the window at once.
void StartSettingRelay(TComp& relay, SettingsWindow* window);
// RePro (parameters set elsewhere): a minimised window hides.
void HideMinimisedSettingsWindow(SettingsWindow* window);
// DelPro (deleted): the relay chart lets the relay go, its transformer's activation-time
// texts are cleared, and the window lets its relay go and hides (a condition window on the
// relay hides by itself as the relay leaves the diagram).
void DeleteSettingRelay(TComp& relay, SettingsWindow* window);

// The four slots of the four kinds, for every orientation of their palette images.
std::span<const ProcedureRegistration> SettingRelayProcedures();

}  // namespace netprot
