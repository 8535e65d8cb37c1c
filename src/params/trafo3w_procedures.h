#pragma once

namespace netprot {

class TComp;
class ProcedureTable;

// The symbol of the connection (YYY or YYD) on the component at once: its picture and the
// variant its painter draws.
void ShowThreeWindingConnection(TComp& transformer, bool yyd);

// The type procedures of the "Three-winding transformer" images.
// StrtPro: a transformer placed from the palette takes its defaults; its making is
// announced (the parameter window opens on a placed one).
void Trafo3wStrtPro(TComp& transformer);
// MouseDw: the click is announced (the parameter window takes the transformer, and shows
// it while its box is ticked; the distance windows collecting impedance lines add it).
void Trafo3wMouseDw(TComp& transformer);
// CrePro: the picture of the stored connection (2 YYD, anything else YYY).
void Trafo3wCrePro(TComp& transformer);
// RePro and DelPro: the picture again; the distance windows lay themselves out again.
void Trafo3wRePro(TComp& transformer);
// DelPro of the two-winding transformers: a removed damage-curve owner releases the
// chart; then the deletion is announced (the component phasor window lets it go).
void TrafoRemovedHook(TComp& transformer);

// Gives the table the parameter windows' type procedures under their names.
void ProvideParameterWindowProcedures(ProcedureTable& table);

}  // namespace netprot
