#include "params/family_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"
#include "model/types/procedure_table.h"
#include "params/capacitor_calculator.h"
#include "params/coupled_lines.h"
#include "params/feeder_window.h"
#include "params/impedance_sum.h"
#include "params/line_window.h"

namespace netprot {

namespace {

constexpr int kVerticalWidth = 40;
constexpr int kHorizontalWidth = 32;
constexpr float kPlacedMiddle = 0.5f;
constexpr float kPlacedSusceptance = 1e-6f;

KindWindows& Windows(const TComp& c) { return c.GetipSet()->FamilyWindows(); }

bool BoxTicked(const TComp& c, ParamWindowGroup group) {
  return HasParamWindowGroup(c.GetipSet()->Settings().paramWindowGroups, group);
}

bool PlacedByUser(const TComp& c) {
  const EditingState& editing = c.GetipSet()->Editing();
  return editing.paletteDrop && !editing.undeleteRunning;
}

int SymbolSize(const TComp& c) { return 32 * CoupledLinesWindows::LinesOf(c.GetPar(CoupledLinesPar::Lines)) - 24; }

void Resized(TComp& c, int width, int height) {
  c.SetSize(width, height);
  c.GetipSet()->Events().componentMoved.Notify(c);
}

}  // namespace

// --- feeder ------------------------------------------------------------------------------------

void FeedStrtPro(TComp& feeder) {
  FeederWindow* window = Windows(feeder).feeder;
  if (window == nullptr || !PlacedByUser(feeder)) return;
  if (window->Visible() && !window->Deactivate()) return;
  window->Fill(feeder);
  window->Bind(feeder);
  if (BoxTicked(feeder, ParamWindowGroup::Feeders)) window->Show();
}

void FeedMouseDw(TComp& feeder) {
  FeederWindow* window = Windows(feeder).feeder;
  if (window == nullptr) return;
  // A window that keeps its input (a warning, an entry that is no number) is not refilled.
  if (window->Visible() && !window->Deactivate()) return;
  if (BoxTicked(feeder, ParamWindowGroup::Feeders)) {
    window->Fill(feeder);
    window->Show();
  }
  window->Bind(feeder);
}

void FeederDelPro(TComp& feeder) {
  if (FeederWindow* window = Windows(feeder).feeder) window->FeederRemoved(feeder);
}

// --- transmission line -------------------------------------------------------------------------

namespace {

void BindLineWindow(TComp& line) {
  LineWindow* window = Windows(line).line;
  if (window == nullptr) return;
  if (window->Visible() && !window->Deactivate()) return;
  if (BoxTicked(line, ParamWindowGroup::Lines)) {
    window->Fill(line);
    window->Show();
  }
  window->Bind(line);
}

void AddLineToImpedanceSum(TComp& line) {
  ImpedanceSum* sum = Windows(line).impedanceSum;
  if (sum == nullptr) return;
  if (sum->Tool() == ImpedSumTool::Add || sum->Tool() == ImpedSumTool::Subtract)
    sum->AddComponent(line);
  else
    sum->CopyInto(line);
}

}  // namespace

void LineMouseDw(TComp& line) {
  line.GetipSet()->ModelProcedures().Host().SendLineData(line);
  BindLineWindow(line);
  AddLineToImpedanceSum(line);
  line.GetipSet()->Events().componentClicked.Notify(line);
}

void CapMouseDw(TComp& capacitor) {
  if (CapacitorCalculator* calculator = Windows(capacitor).capacitorCalculator)
    calculator->CopyFrom(capacitor, capacitor.GetipSet()->Calculation().frequency);
}

void AddTransformerPhasors(TComp& transformer) {
  if (PhasorClicks* phasors = Windows(transformer).phasors) phasors->TransformerClicked(transformer);
  if (ImpedanceSum* sum = Windows(transformer).impedanceSum) sum->TransformerClicked(transformer);
  transformer.GetipSet()->Events().componentClicked.Notify(transformer);
}

void TrLineDelPro(TComp& line) {
  if (LineWindow* window = Windows(line).line) {
    window->LineRemoved(line);
    return;
  }
  TCompSet& diagram = *line.GetipSet();
  if (diagram.FileLists().damageCurveLine == &line) diagram.FileLists().damageCurveLine = nullptr;
  line.PutPar(LinePar::DamageInUse, 0);
  diagram.Events().chartCurvesChanged.Notify();
}

// --- coupled lines -----------------------------------------------------------------------------

void MutualStrtPro(TComp& c) {
  if (!PlacedByUser(c)) return;
  c.PutPar(CoupledLinesPar::Lines, 2);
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
  MutualMouseDw(c);
}

void MutualMouseDw(TComp& c) {
  CoupledLinesWindows* windows = Windows(c).coupledLines;
  if (windows == nullptr || !BoxTicked(c, ParamWindowGroup::Lines)) return;
  for (CoupledWindow w : {CoupledWindow::Pairs, CoupledWindow::Lines})
    if (windows->Visible(w) && !windows->Ok(w)) return;
  windows->Fill(c);
  windows->ShowLines();
}

void MutualDelPro(TComp& c) {
  if (CoupledLinesWindows* windows = Windows(c).coupledLines) windows->Removed(c);
}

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
