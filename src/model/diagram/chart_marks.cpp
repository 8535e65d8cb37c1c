/*
 * Carries a component's chart mark and display flags across deletion and undo. Keep has to run
 * while the diagram's mark still points at the component and its flags are still set; it stores
 * both under the component's address. GiveBack, which Undelete calls once the component is listed
 * again, uses up that entry, restores or clears the flags and announces the change. ForgetComps
 * drops entries before their components are freed.
 */
#include "model/diagram/chart_marks.h"

#include <algorithm>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"

namespace netprot {

namespace {

// Keep reads and PutFlags writes through this one order, so flags[k] stays with the same curve.
constexpr TransformerExtPar kTransformerCurves[] = {TransformerExtPar::Curve1InUse, TransformerExtPar::Curve2InUse,
                                                    TransformerExtPar::Curve3InUse};

// Where the diagram keeps the component it marks for the kind.
CompHandle& MarkOf(TCompSet& diagram, ChartMarkKind kind) {
  switch (kind) {
    case ChartMarkKind::Line:
      return diagram.FileLists().damageCurveLine;
    case ChartMarkKind::Transformer:
      return diagram.FileLists().damageCurveTransformer;
    case ChartMarkKind::Machine:
      break;
  }
  return diagram.ModelProcedures().markedAsyncMachine;
}

void PutFlags(TComp& c, ChartMarkKind kind, const std::array<float, 3>& flags) {
  switch (kind) {
    case ChartMarkKind::Line:
      c.PutPar(LinePar::DamageInUse, flags[0]);
      return;
    case ChartMarkKind::Transformer:
      for (std::size_t k = 0; k < flags.size(); ++k) c.PutPar(kTransformerCurves[k], flags[k]);
      return;
    case ChartMarkKind::Machine:
      c.PutPar(AsMachinePar::Cdisp, flags[0]);
      return;
  }
}

}  // namespace

void DeletedChartMarks::Keep(TCompSet& diagram, TComp& component) {
  for (ChartMarkKind kind : {ChartMarkKind::Line, ChartMarkKind::Transformer, ChartMarkKind::Machine}) {
    if (MarkOf(diagram, kind) != &component) continue;
    HeldChartMark held{.component = &component, .kind = kind};
    if (kind == ChartMarkKind::Transformer) {
      for (std::size_t k = 0; k < held.flags.size(); ++k) held.flags[k] = component.GetPar(kTransformerCurves[k]);
    } else {
      held.flags[0] = component.GetPar(kind == ChartMarkKind::Line ? Slot(LinePar::DamageInUse)
                                                                   : Slot(AsMachinePar::Cdisp));
    }
    // Replacing an older entry leaves at most one per component, so the first match in GiveBack is
    // the latest.
    std::erase_if(held_, [&component](const HeldChartMark& h) { return h.component == &component; });
    held_.push_back(held);
    return;
  }
}

void DeletedChartMarks::GiveBack(TCompSet& diagram, TComp& component) {
  const auto at = std::find_if(held_.begin(), held_.end(),
                               [&component](const HeldChartMark& h) { return h.component == &component; });
  if (at == held_.end()) return;
  // Copied first, because the erase invalidates the iterator.
  const HeldChartMark held = *at;
  held_.erase(at);
  CompHandle& marked = MarkOf(diagram, held.kind);
  // A mark on an unlisted component counts as free. If line A is deleted, line B marked and A then
  // undone, B keeps the mark and A's flag is written as 0.
  if (marked == nullptr || marked == &component || !diagram.IsListed(marked)) {
    marked = &component;
    PutFlags(component, held.kind, held.flags);
  } else {
    PutFlags(component, held.kind, {});
  }
  diagram.Events().chartCurvesChanged.Notify();
}

// An address left behind could match a later component allocated at the same place.
void DeletedChartMarks::ForgetComps(const std::unordered_set<const TComp*>& gone) {
  std::erase_if(held_, [&gone](const HeldChartMark& h) { return gone.contains(h.component); });
}

}  // namespace netprot
