#pragma once

namespace netprot {

class TComp;
class TCompSet;

// Current limits are compared: the calculation shows currents that limits apply to
// (network solution, load flows, output voltages, open lines) and "Ampage limits checked"
// is on.
bool AmpageCheckOn(const TCompSet& diagram);

// A component's label is visible when labels are shown, its type shows labels and, with
// `filterOnly`, the label ends in the filter mark '\xA4'. The options are kept for the
// components that come later (`LabelShownByOptions`). The caller repaints.
void ShowComponentLabels(TCompSet& diagram, bool show, bool filterOnly);
// Whether the label options last applied show the component's label: what a component read
// from a file, dropped from the palette or brought back shows.
bool LabelShownByOptions(const TCompSet& diagram, const TComp& component);

// Every "Text" component is shown or hidden; the option is kept for components that come
// back later (undelete, group moves). The caller repaints.
void ShowTextComponents(TCompSet& diagram, bool hide);

}  // namespace netprot
