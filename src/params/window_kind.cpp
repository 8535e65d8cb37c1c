/*
 * Sorts a component into one of the parameter window's kinds and tells at which grid row that
 * kind's current limits begin. Both are pure lookups without state.
 */
#include "params/window_kind.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/kinds/impedances.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "params/trafo3w_tables.h"

namespace netprot {

ParamWindowKind KindOf(const TComp& c) {
  const std::string& t = c.TypeText();
  // The first match wins, so a component that both transformer tests accept counts as
  // three-winding.
  if (IsThreeWindingTransformer(c)) return ParamWindowKind::ThreeWindingTransformer;
  if (IsTransformer(c)) return ParamWindowKind::TwoWindingTransformer;
  if (t == kGenerator) return ParamWindowKind::Generator;
  if (t == kSynchMotor) return ParamWindowKind::SynchMotor;
  if (t == kAsynchronousMachine) return ParamWindowKind::AsynchronousMachine;
  if (t == kCapacitor) return ParamWindowKind::Capacitor;
  if (t == kLoadTypeText || t == kLoad) return ParamWindowKind::BalancedLoad;
  if (t == kUnsymmetricalLoad) return ParamWindowKind::UnsymmetricalLoad;
  return ParamWindowKind::Other;
}

int FirstAmpacityRow(ParamWindowKind kind) {
  switch (kind) {
    case ParamWindowKind::TwoWindingTransformer:
      return Slot(TransformerExtPar::A1);
    case ParamWindowKind::Generator:
      return Slot(GeneratorPar::A1);
    case ParamWindowKind::ThreeWindingTransformer:
      // The grid order of this kind comes from its own table, so the slot is translated to a row
      // (A1 is at row 34); the other kinds use the slot number as the row.
      return ThreeWindingRowOf(Slot(ThreeWindingPar::A1));
    case ParamWindowKind::Capacitor:
      return Slot(CapacitorPar::A1);
    default:
      return 0;
  }
}

}  // namespace netprot
