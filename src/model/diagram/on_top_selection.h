#pragma once

namespace netprot {

class TCompSet;

// The wire check's search for components lying exactly on top of another (their snapped
// points coincide): they become the selection, each listed once for every later component
// at its point, and the diagram announces it (`onTopSelected`). No such component leaves
// the selection empty.
void SelectOnTopOfAnother(TCompSet& diagram);

}  // namespace netprot
