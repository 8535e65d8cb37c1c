#pragma once

namespace netprot {

class TCompSet;

// The edit panel's "?" button: the help note of the panel component's type opens at its
// fixed place; nothing without a panel or a note.
void ShowPanelHelpNote(TCompSet& diagram);
// The p.u. button (of the edit panel and of the feeder and line windows): the per-unit
// calculator opens with the panel component's bases; nothing without a panel component.
void RequestPerUnitCalculator(const TCompSet& diagram);

}  // namespace netprot
