#pragma once

namespace netprot {

class TComp;
class SummingCTWindow;

// What follows a change of a current transformer's nameplate or of a summing
// transformer's members.

// Every relay fed by the transformer takes its currents from it again (the plain relays
// also their polar values) and shows them.
void UpdateRelaysOfCT(TComp& ct);
// The relay group mark on the transformer: of `relay`, else of the relay whose group a
// read of the diagram shows on it, else of the relay it feeds; none (no group number)
// without a setting relay.
void WriteRelayGroupToCT(TComp* ct, TComp* relay);
// The summing transformers holding `ct` (or `ct` itself when it is one) sum their
// members again and the summing window (when there is one) shows the members'
// connections again.
void UpdateSummingCTsOf(TComp& ct, SummingCTWindow* window);

}  // namespace netprot
