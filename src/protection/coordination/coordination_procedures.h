#pragma once

namespace netprot {

class ProcedureTable;
class TComp;

// The fault marker's ("Short Circuit") click and delete procedures: each tells the marker's
// diagram, and the coordination's rules (`RelayCalcController`) answer.
// A click on the marker: it becomes the coordination's fault marker and the line it lies on
// the fault line.
void FindLineOfShort(TComp& marker);
// The marker being deleted: the coordination has no fault marker.
void ClearFaultMarker(TComp& marker);

void ProvideCoordinationProcedures(ProcedureTable& table);

}  // namespace netprot
