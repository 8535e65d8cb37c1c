/*
 * Empty procedures, one per slot signature, let unused slots be called without null checks.
 */
#include "model/types/type_procedures.h"

namespace netprot {

void NoPro(Canvas&, int, int, int, float, int, int, int) {}
void NoPro(TComp&) {}
void NoPro(MatProArgs&) {}
void NoPro(ResProArgs&) {}
void NoPro(DeckContext&) {}
void NoPro(Telcomp&) {}

}  // namespace netprot
