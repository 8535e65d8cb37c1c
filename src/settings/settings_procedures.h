#pragma once

namespace netprot {

class TComp;
class ProcedureTable;

// The start procedure of the relays set in a settings grid ("PQRelayStrtPro" for PGQ and
// electromechanical relays, "RecloserStrtPro" for recloser and user-defined relays): the
// relay is prepared for its groups, texts and information lines (PrepareSettingRelay), and
// the condition window serves it (also a relay read or pasted).
// A window that also shows a relay while it is being placed provides its own procedure
// under the name, calling this one first.
void SettingRelayStrtPro(TComp& relay);

// Gives the table these procedures under their names.
void ProvideSettingRelayStartProcedures(ProcedureTable& table);

}  // namespace netprot
