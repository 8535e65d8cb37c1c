/*
 * Turns the type procedures of several component families into notifications on the events of the
 * diagram that holds the component. Several procedures just forward their component; the line's
 * deletion also drops the chart's reference to it, and the coupled lines also write start values
 * and set their symbol's size. Control enters through the procedure table, which is filled with
 * pairs of name and function, and leaves through the subscribers of the notified event. Nothing is
 * kept here between calls.
 */
#include "params/family_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"
#include "model/types/procedure_table.h"
#include "params/coupled_lines.h"

namespace netprot {

namespace {

constexpr int kVerticalWidth = 40;
constexpr int kHorizontalWidth = 32;
constexpr float kPlacedMiddle = 0.5f;
constexpr float kPlacedSusceptance = 1e-6f;

DiagramEvents& Events(const TComp& c) { return c.GetipSet()->Events(); }

// Each further line adds 32: two lines give 40, three give 72.
int SymbolSize(const TComp& c) { return 32 * CoupledLinesWindows::LinesOf(c.GetPar(CoupledLinesPar::Lines)) - 24; }

// The size is set before the notice goes out, so a subscriber reading it gets the new one.
void Resized(TComp& c, int width, int height) {
  c.SetSize(width, height);
  c.GetipSet()->Events().componentMoved.Notify(c);
}

}  // namespace

bool PlacedFromPalette(const TComp& c) {
  const EditingState& editing = c.GetipSet()->Editing();
  // An undelete counts as bringing back even while the drop flag is set, so its restored data is
  // not taken for a fresh placement.
  return editing.paletteDrop && !editing.undeleteRunning;
}

bool ParamWindowBoxTicked(const TComp& c, ParamWindowGroup group) {
  return HasParamWindowGroup(c.GetipSet()->Settings().paramWindowGroups, group);
}

bool IsCoupledLines(const TComp& c) {
  // The name is shared with the two-line component, so the image name decides. Without an image
  // the answer is false.
  const PaletteImage* image = c.pModelImg();
  return c.GetName() == kMutualImpedance && image != nullptr && image->name.starts_with("mutual8_");
}

// --- feeder ------------------------------------------------------------------------------------

void FeedStrtPro(TComp& feeder) { Events(feeder).componentStarted.Notify(feeder); }
void FeedMouseDw(TComp& feeder) { Events(feeder).componentClicked.Notify(feeder); }
void FeederDelPro(TComp& feeder) { Events(feeder).componentDeleting.Notify(feeder); }

// --- transmission line -------------------------------------------------------------------------

void LineMouseDw(TComp& line) {
  // The earth-return factor calculator (when it runs), the line window, the impedance sum
  // and the R-X diagrams collecting impedance lines.
  Events(line).componentClicked.Notify(line);
}

void CapMouseDw(TComp& capacitor) { Events(capacitor).componentClicked.Notify(capacitor); }

void AddTransformerPhasors(TComp& transformer) {
  // The phasor windows, the impedance sum and, but for the ideal YD transformer, the R-X
  // diagrams collecting impedance lines.
  Events(transformer).componentClicked.Notify(transformer);
}

void TrLineDelPro(TComp& line) {
  Events(line).componentDeleting.Notify(line);
  TCompSet& diagram = *line.GetipSet();
  // The pointer is cleared only when it refers to this line; another line's damage curve stays on
  // the chart. This must precede the chart notice, or a subscriber could still follow the pointer
  // to a line being deleted.
  if (diagram.FileLists().damageCurveLine == &line) diagram.FileLists().damageCurveLine = nullptr;
  line.PutPar(LinePar::DamageInUse, 0);
  diagram.Events().chartCurvesChanged.Notify();
}

// --- coupled lines -----------------------------------------------------------------------------

void MutualStrtPro(TComp& c) {
  // Components that arrive any other way keep their parameters; the start values would overwrite
  // them.
  if (PlacedFromPalette(c)) {
    c.PutPar(CoupledLinesPar::Lines, 2);
    // Pairs and lines count from 1, their values from 0. The slots of every possible pair and line
    // are filled, not just those of the two starting lines.
    for (int p = 1; p <= CoupledLinesWindows::kPairs; ++p)
      for (int v = 0; v < kCoupledPairValues; ++v) c.PutPar(CoupledPairSlot(p, static_cast<CoupledPairValue>(v)), 1);
    for (int k = 1; k <= CoupledLinesWindows::kMaxLines; ++k)
      for (int v = 0; v < kCoupledLineValues; ++v) {
        const auto value = static_cast<CoupledLineValue>(v);
        c.PutPar(CoupledLineSlot(k, value), value == CoupledLineValue::B     ? kPlacedSusceptance
                                            : value == CoupledLineValue::Xyz ? 0.0f
                                                                             : 1.0f);
      }
    c.PutPar(CoupledLinesPar::Middle, kPlacedMiddle);
  }
  // Announced last, so that subscribers find the start values in place.
  Events(c).componentStarted.Notify(c);
}

void MutualMouseDw(TComp& c) { Events(c).componentClicked.Notify(c); }
void MutualDelPro(TComp& c) { Events(c).componentDeleting.Notify(c); }

void MutualReProV(TComp& c) { Resized(c, SymbolSize(c), c.Height()); }
void MutualReProH(TComp& c) { Resized(c, c.Width(), SymbolSize(c)); }
void MutualCreProV(TComp& c) { c.SetSize(kVerticalWidth, c.Height()); }
void MutualCreProH(TComp& c) { c.SetSize(kHorizontalWidth, c.Height()); }

void ProvideFamilyWindowProcedures(ProcedureTable& table) {
  table.Provide("FeedStrtPro", FeedStrtPro);
  table.Provide("FeedMouseDw", FeedMouseDw);
  table.Provide("FeederDelPro", FeederDelPro);
  table.Provide("LineMouseDw", LineMouseDw);
  table.Provide("AddTransformerPhasors", AddTransformerPhasors);
  table.Provide("CapMouseDw", CapMouseDw);
  table.Provide("TrLineDelPro", TrLineDelPro);
  table.Provide("MutualStrtPro", MutualStrtPro);
  table.Provide("MutualMouseDw", MutualMouseDw);
  table.Provide("MutualDelPro", MutualDelPro);
  table.Provide("MutualReProV", MutualReProV);
  table.Provide("MutualReProH", MutualReProH);
  table.Provide("MutualCreProV", MutualCreProV);
  table.Provide("MutualCreProH", MutualCreProH);
}

}  // namespace netprot
