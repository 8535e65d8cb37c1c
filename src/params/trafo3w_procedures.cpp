#include "params/trafo3w_procedures.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/transformers.h"
#include "model/ports/kind_windows.h"
#include "model/types/picture_primitives.h"
#include "model/types/procedure_table.h"
#include "params/damage_curve_sheet.h"
#include "params/family_procedures.h"
#include "params/impedance_sum.h"
#include "params/trafo3w_tables.h"

namespace netprot {

namespace {

// The record entries of the transformer's equations.
constexpr int kMatrixEntries = 13;
constexpr int kResultSets = 1;

ParameterWindows& ParamWindowsOf(const TComp& c) { return c.GetipSet()->ParamWindows(); }

bool WindowGroupTicked(const TComp& c, ParamWindowGroup group) {
  return HasParamWindowGroup(c.GetipSet()->Settings().paramWindowGroups, group);
}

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
  diagram.ModelProcedures().Host().CreateResultBox(c);
  // Only a transformer placed from the palette: not one read, pasted or brought back.
  if (diagram.Editing().paletteDrop && !diagram.Editing().undeleteRunning) {
    ApplyThreeWindingDefaults(c);
    Trafo3wCrePro(c);
    ParamWindowsOf(c).Bind(c);
    ParamWindowsOf(c).Show();
  }
  c.Results().GetMemMultix1(kResultSets);
}

void Trafo3wMouseDw(TComp& c) {
  if (PhasorClicks* phasors = c.GetipSet()->FamilyWindows().phasors) phasors->TransformerClicked(c);
  ParamWindowsOf(c).Bind(c);
  if (WindowGroupTicked(c, ParamWindowGroup::ThreeWindingTransformers)) ParamWindowsOf(c).Show();
  // The impedance sum asks for the winding pair.
  if (ImpedanceSum* sum = c.GetipSet()->FamilyWindows().impedanceSum) sum->TransformerClicked(c);
  // The distance windows collecting impedance lines ask for the winding pair.
  c.GetipSet()->Events().componentClicked.Notify(c);
}

void Trafo3wCrePro(TComp& c) { ShowThreeWindingConnection(c, c.GetPar(ThreeWindingPar::Type) == 2.0f); }

void Trafo3wRePro(TComp& c) {
  if (!IsThreeWindingTransformer(c)) return;
  Trafo3wCrePro(c);
  c.GetipSet()->ModelProcedures().Host().LayOutDistanceWindows();
}

// A window on this transformer closes with it (the diagram announces the removal); a
// window on another component keeps that component's input. Its slots leave the component
// phasor window.
void TrafoRemovedHook(TComp& c) {
  ReleaseDamageCurveOwner(c);
  if (PhasorClicks* phasors = c.GetipSet()->FamilyWindows().phasors) phasors->TransformerRemoved(c);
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
