#include "params/trafo3w_procedures.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/transformers.h"
#include "model/types/model_type_procedures.h"
#include "model/types/picture_primitives.h"
#include "model/types/procedure_table.h"
#include "params/damage_curve_sheet.h"
#include "params/family_procedures.h"
#include "params/trafo3w_tables.h"

namespace netprot {

namespace {

// The record entries of the transformer's equations.
constexpr int kMatrixEntries = 13;
constexpr int kResultSets = 1;

}  // namespace

void ShowThreeWindingConnection(TComp& c, bool yyd) {
  const PaletteImage* image = c.pModelImg();
  const std::string name = ThreeWindingPictureName(image != nullptr ? image->name : std::string(), yyd);
  if (name.empty()) return;
  c.SetPictPar(yyd ? 2 : 1);
  const Raster picture = c.GetipSet()->ModelProcedures().NamedPicture(name);
  c.SetPicture(c.IsInUse() ? picture : Recoloured(picture, clBlack, kOutOfUseGrey));
  c.GetipSet()->Events().componentMoved.Notify(c);
}

void Trafo3wStrtPro(TComp& c) {
  TCompSet& diagram = *c.GetipSet();
  c.Results().GetMemIntSing(kMatrixEntries);
  CreateResultBox(c);
  // Only a transformer placed from the palette: not one read, pasted or brought back.
  if (PlacedFromPalette(c)) {
    ApplyThreeWindingDefaults(c);
    Trafo3wCrePro(c);
  }
  c.Results().GetMemMultix1(kResultSets);
  // The parameter window shows one placed from the palette.
  diagram.Events().componentStarted.Notify(c);
}

void Trafo3wMouseDw(TComp& c) {
  // The phasor windows take it, the parameter window binds it; the main window asks its
  // winding pair once for the impedance sum and the R-X diagrams collecting lines.
  c.GetipSet()->Events().componentClicked.Notify(c);
}

void Trafo3wCrePro(TComp& c) { ShowThreeWindingConnection(c, c.GetPar(ThreeWindingPar::Type) == 2.0f); }

void Trafo3wRePro(TComp& c) {
  if (!IsThreeWindingTransformer(c)) return;
  Trafo3wCrePro(c);
  c.GetipSet()->Events().componentRecalculated.Notify(c);
}

// A window on this transformer closes with it (the diagram announces the removal); a
// window on another component keeps that component's input. Its slots leave the component
// phasor window.
void TrafoRemovedHook(TComp& c) {
  ReleaseDamageCurveOwner(c);
  c.GetipSet()->Events().componentDeleting.Notify(c);
}

void ProvideParameterWindowProcedures(ProcedureTable& table) {
  table.Provide("Trafo3wStrtPro", Trafo3wStrtPro);
  table.Provide("Trafo3wMouseDw", Trafo3wMouseDw);
  table.Provide("Trafo3wCrePro", Trafo3wCrePro);
  table.Provide("Trafo3wRePro", Trafo3wRePro);
  table.Provide("TrafoRemovedHook", TrafoRemovedHook);
  ProvideFamilyWindowProcedures(table);
}

}  // namespace netprot
