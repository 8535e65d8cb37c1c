/*
 * Gives component types their life-cycle behaviour: what happens when one is made, recalculated,
 * clicked or deleted. Whatever the procedures need beyond the component itself they reach through
 * its GetipSet, so a component must belong to a diagram before they run. Start procedures create
 * the result box that later drawing relies on, and recalculation and deletion tell the windows
 * through the diagram's events instead of calling them. The table near the end ties the procedures
 * to type names or palette images, and ModelTypeProcedures hands it out.
 */
#include "model/types/model_type_procedures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/component/component.h"
#include "model/component/component_colours.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/group_conditions.h"
#include "model/diagram/load_scenarios.h"
#include "model/kinds/annotations.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"
#include "model/types/picture_primitives.h"
#include "model/types/picture_procedures.h"
#include "model/types/procedure_table.h"

namespace netprot {

namespace {

constexpr std::string_view kDamageCurveNames = "test1;test2;test3";
constexpr std::string_view kScenarioDefaults = "1 1 1 1";
constexpr std::string_view kAmpacityHint = "Amp. limit exceeded";
// LoadStrtPro counts from 1 up to this number, so set 0 does not receive the defaults.
constexpr int kScenarioSets = 3;

ModelProcedureState& State(const TComp& c) { return c.GetipSet()->ModelProcedures(); }
DiagramEvents& Events(const TComp& c) { return c.GetipSet()->Events(); }
// A component that is only brought back (undelete) opens none of its windows.
bool OpensWindows(const TComp& c) { return !c.GetipSet()->Editing().undeleteRunning; }

// The painters draw the bars of parallel units from the parameter; the picture is the
// connection variant's.
void TransformerRePro(TComp& c) {
  TrafoSymbolPicture(c, -1);
  Events(c).componentRecalculated.Notify(c);
}

// The text component keeps its three lines in descriptions P1, G1 and Q1 of set 0.
std::string TextOfTextComponent(const TComp& c) {
  // The order P1, G1, Q1 must match fields 1, 2 and 3 in TextRePro; otherwise a click followed by
  // a recalculation would shuffle the lines.
  return c.GetDescr(0, DescrSlot::P1) + ';' + c.GetDescr(0, DescrSlot::G1) + ';' + c.GetDescr(0, DescrSlot::Q1);
}

// Draws on the result image, so nothing happens until CreateResultBox has run for the component.
void ShowTextLines(TComp& c) {
  if (PlacedImage* image = c.GetpImage()) DrawTextLines(c, *image, TextOfTextComponent(c));
}

// Common start of the YY, YD, DY and DD transformers. A resultMultiples of 0, as YY passes, skips
// GetMemMultix1 altogether.
void TransformerStart(TComp& c, int resultMultiples) {
  CreateResultBox(c);
  if (resultMultiples > 0) c.Results().GetMemMultix1(resultMultiples);
  c.PutStringPar(0, kDamageCurveNames);
}

void ShowUnsymmLoadCount(TCompSet& diagram, int count) {
  // Stored before the event goes out, so a listener that reads the calculation state finds the
  // same number it is handed.
  diagram.Calculation().unsymmLoadCount = count;
  diagram.Events().unsymmLoadCountChanged.Notify(count);
}

}  // namespace

// Walks the whole list on each call and keeps no running total. The event goes out even when the
// count has not changed.
void RecountUnsymmLoads(TCompSet& diagram) {
  const auto& listed = diagram.Lists().components;
  ShowUnsymmLoadCount(diagram, static_cast<int>(std::count_if(listed.begin(), listed.end(), [](const TComp* c) {
                        return c->GetName() == kUnsymmetricalLoad && c->IsInUse();
                      })));
}

void CreateResultBox(TComp& component) {
  // An existing image keeps its position, size and visibility, so start procedures can call this
  // without checking first.
  if (component.GetpImage() != nullptr) return;
  const ResultBox box = component.GetImagxy1();
  PlacedImage& image = component.CreateResultImage();
  // The box is relative to the symbol: a component at left 100 with a box.left of 20 gets its
  // image at 120.
  image.left = component.Left() + box.left;
  image.top = component.Top() + box.top;
  image.width = box.width;
  image.height = box.height;
  image.visible = false;
}

// --- RePro -------------------------------------------------------------------------------------

void TrafoYYRePro(TComp& c) { TransformerRePro(c); }
void TrafoYDRePro(TComp& c) { TransformerRePro(c); }
void TrafoDYRePro(TComp& c) { TransformerRePro(c); }
void TrafoDDRePro(TComp& c) { TransformerRePro(c); }

// A line out of use keeps its last picture, but listeners are notified either way.
void LineRePro(TComp& c) {
  if (c.IsInUse()) LinePicture(c);
  Events(c).componentRecalculated.Notify(c);
}

void AutoTrafoRePro(TComp& c) {
  // Only a D of exactly 0 hides the second result box; with any other value its visibility is left
  // as it was.
  if (c.GetPar(AutotrafoPar::D) != 0) return;
  if (TResMemo* box = c.Results().GetRes2Point()) box->visible = false;
}

// The sign of the product picks the colour. With VA 2, M -1 and a load multiplier of 1 the power
// is -2, so the else branch turns the symbol teal and sets picture parameter 1.
void LoadRePro(TComp& c) {
  const TCompSet& diagram = *c.GetipSet();
  const float power =
      GetLoadParam(diagram, c, LoadPar::VA) * GetLoadParam(diagram, c, LoadPar::M) * diagram.Settings().loadMultiplier;
  // A load that feeds power into the network is drawn teal.
  const Color colour = ComponentColourTable[c.ColorIndex()];
  if (power > 0) {
    // Source and target are the same component, so each run starts from the colours the last one
    // left. The two branches are inverse swaps, which lets a load change sign back and forth.
    RecolourPicture(c, c, clTeal, colour);
    c.SetPictPar(0);
  } else {
    RecolourPicture(c, c, colour, clTeal);
    c.SetPictPar(1);
  }
  LoadTexts(c);
  // The drawings show its colour and marks (factors, scenario letter) at once.
  Events(c).componentRecalculated.Notify(c);
}

// The letter names the orientation. Each orientation has its own palette image, which is why these
// are registered by image and not by type.
void ImpedReProD(TComp& c) { ImpedancePicture(c, 'd'); }
void ImpedReProR(TComp& c) { ImpedancePicture(c, 'r'); }
void ImpedReProU(TComp& c) { ImpedancePicture(c, 'u'); }
void ImpedReProL(TComp& c) { ImpedancePicture(c, 'l'); }

void ASMotReProD(TComp& c) { ASMotPicture(c, 'd'); }
void ASMotReProU(TComp& c) { ASMotPicture(c, 'u'); }
void ASMotReProL(TComp& c) { ASMotPicture(c, 'l'); }
void ASMotReProR(TComp& c) { ASMotPicture(c, 'r'); }

// The relay coordination finds the line the marker lies on.
void ShortRePro(TComp& c) { Events(c).componentRecalculated.Notify(c); }

void GrImpedRePro(TComp& c) { GrImpedPicture(&c); }

// The result display shows the bus's voltages again.
void BusRePro(TComp& c) { Events(c).componentRecalculated.Notify(c); }

void TextRePro(TComp& c) {
  // The lines come from the shared edit line, not from the component, so the edit line must hold
  // this component's text when the procedure runs. "A;B;C" puts A in P1, B in G1 and C in Q1; a
  // fourth field would not be read.
  const std::string text = State(c).TextEdit().Text();
  // Taken before the descriptions are overwritten, since the comparison below needs the old lines.
  const std::string before = TextOfTextComponent(c);
  c.PutDescr(0, DescrSlot::P1, GetDelimitedField(text, 1, ';'));
  c.PutDescr(0, DescrSlot::G1, GetDelimitedField(text, 2, ';'));
  c.PutDescr(0, DescrSlot::Q1, GetDelimitedField(text, 3, ';'));
  // Changed lines are a change of the diagram: saved, or asked about before closing.
  if (TextOfTextComponent(c) != before) c.GetipSet()->SetModified(true);
  ShowTextLines(c);
}

// --- StrtPro -----------------------------------------------------------------------------------

void WireStrtPro(TComp& c) { DrawWireStyle(&c); }

void LineStrtPro(TComp& c) {
  LinePicture(c);
  // Announced only for a line dropped from the palette, not for one brought back. The result box
  // is created afterwards, so a listener cannot count on it yet.
  if (OpensWindows(c) && c.GetipSet()->Editing().paletteDrop) c.GetipSet()->Events().lineDropped.Notify(c);
  CreateResultBox(c);
  if (PlacedImage* image = c.GetpImage()) image->hint = std::string(kAmpacityHint);
}

void SymbolStrtPro(TComp& c) {
  const Telcomp* type = c.GetipMod();
  if (type == nullptr) return;
  // A type text that differs from the type's hint selects picture 21. Otherwise Adpar is the
  // picture number when it lies in 1 to 20, and anything else falls back to 1: 7 gives 7, while 0
  // and 25 give 1.
  if (c.TypeText() != type->Hint())
    SymbolPicture(c, 21);
  else
    SymbolPicture(c, c.GetAdpar() >= 1 && c.GetAdpar() <= 20 ? c.GetAdpar() : 1);
}

void SwitchStrtPro(TComp& c) { SwitchPicture(c); }

void CreateResultBoxIf(TComp& c) { CreateResultBox(c); }

void GenStrtPro(TComp& c) { CreateResultBox(c); }

void CapStrtPro(TComp& c) { CreateResultBox(c); }

void LoadStrtPro(TComp& c) {
  CreateResultBox(c);
  for (int set = 1; set <= kScenarioSets; ++set) c.PutDescrP1(set, kScenarioDefaults);
}

// The number is the resultMultiples argument; the YD start also serves the DY type in the table.
void TrafoYYStrtPro(TComp& c) { TransformerStart(c, 0); }
void TrafoYDStrtPro(TComp& c) { TransformerStart(c, 1); }
void TrafoDDStrtPro(TComp& c) { TransformerStart(c, 2); }

// The ideal YD transformer and the autotransformer get neither a result box nor curve names here.
void YDidealStrtPro(TComp& c) { c.Results().GetMemMultix1(1); }
void AutoTrafoStrtPro(TComp& c) { c.Results().GetMemMultix1(1); }

// The new load is counted only if it is already in the component list and in use when this runs.
void UnsymmStrtPro(TComp& c) { RecountUnsymmLoads(*c.GetipSet()); }

void TextStrtPro(TComp& c) {
  // The box has to exist before ShowTextLines, which would otherwise skip the drawing.
  CreateResultBox(c);
  c.SetPicture(AsIcon(State(c).NamedPicture("text_line")));
  ShowTextLines(c);
}

// --- MouseDw -----------------------------------------------------------------------------------

// The current-transformer window shows it.
void SumCTMouseDw(TComp& c) { Events(c).componentClicked.Notify(c); }

// Counterpart of TextRePro: it loads the clicked component's lines into the edit line, so that a
// recalculation writes back these lines and not those of the component clicked before.
void TextMouseDw(TComp& c) { State(c).TextEdit().SetText(TextOfTextComponent(c)); }

// --- DelPro ------------------------------------------------------------------------------------

void ASMotDelPro(TComp& c) {
  ModelProcedureState& state = State(c);
  // Deleting any other machine must leave the displayed curve alone.
  if (state.markedAsyncMachine != &c) return;
  // Cleared before the event below, so listeners that redraw the curves no longer find the machine
  // being deleted.
  state.markedAsyncMachine = nullptr;
  c.PutPar(AsMachinePar::Cdisp, 0);
  Events(c).chartCurvesChanged.Notify();
}

// Every breaker, of every orientation and kind, leaves the relays' conditions when deleted;
// the main window puts the symbol picker away.
void SymbolDelPro(TComp& c) {
  // Sent first, while the relays' conditions still mention the breaker.
  Events(c).componentDeleting.Notify(c);
  ClearBreakerFromConditions(c);
}

// The load drops out of the count only if it has left the list or is no longer in use by the time
// this runs.
void UnsymmDelPro(TComp& c) { RecountUnsymmLoads(*c.GetipSet()); }

// Clears the link on both sides, so the surviving partner keeps no handle to a deleted component.
// If the partner is deleted later, it finds null and returns early.
void UnlinkComp(TComp& c) {
  const CompHandle partner = c.GetipComp();
  if (partner == nullptr) return;
  partner->PutipComp(nullptr);
  c.PutipComp(nullptr);
}

// --- CrePro ------------------------------------------------------------------------------------

void SetWireH(TComp& c) { c.SetpWire(&c.GetipSet()->GetPalette().HorizontalWireType()); }

// Stores the address of the palette's wire type and not a copy, so the palette must outlive the
// component's use of it.
void SetWireV(TComp& c) { c.SetpWire(&c.GetipSet()->GetPalette().VerticalWireType()); }

// --- registration ------------------------------------------------------------------------------

namespace {

// Entries keyed by type cover all orientations, those keyed by image a single one. Slots left out
// keep their default value, and the designated initializers must follow the declaration order of
// the slots or the table does not compile.
constexpr ProcedureRegistration kModelTypeProcedures[] = {
    {ForImage("imped_d_img"), {.RePro = ImpedReProD}},
    {ForImage("imped_r_img"), {.RePro = ImpedReProR}},
    {ForImage("imped_u_img"), {.RePro = ImpedReProU}},
    {ForImage("imped_l_img"), {.RePro = ImpedReProL}},
    {ForImage("Asmot_d_img"), {.RePro = ASMotReProD}},
    {ForImage("Asmot_r_img"), {.RePro = ASMotReProR}},
    {ForImage("Asmot_u_img"), {.RePro = ASMotReProU}},
    {ForImage("Asmot_l_img"), {.RePro = ASMotReProL}},
    {ForType(kAsynchronousMachine), {.DelPro = ASMotDelPro}},
    {ForType(kCapacitor), {.StrtPro = CapStrtPro}},
    {ForType(kGenerator), {.StrtPro = GenStrtPro, .DelPro = UnlinkComp}},
    {ForType(kBreaker2), {.StrtPro = SymbolStrtPro, .DelPro = SymbolDelPro}},
    {ForType(kBreaker), {.StrtPro = SwitchStrtPro, .DelPro = ClearBreakerFromConditions}},
    {ForImage("wireh_a_img"), {.StrtPro = WireStrtPro}},
    {ForImage("wirev_a_img"), {.StrtPro = WireStrtPro}},
    {ForImage("bush_a_img"), {.RePro = BusRePro}},
    {ForType(kBus), {.StrtPro = CreateResultBoxIf}},
    {ForType(kTransformatorYY), {.RePro = TrafoYYRePro, .StrtPro = TrafoYYStrtPro}},
    {ForType(kTransformatorYD), {.RePro = TrafoYDRePro, .StrtPro = TrafoYDStrtPro}},
    {ForType(kTransformatorDY), {.RePro = TrafoDYRePro, .StrtPro = TrafoYDStrtPro}},
    {ForType(kTransformatorDD), {.RePro = TrafoDDRePro, .StrtPro = TrafoDDStrtPro}},
    {ForType(kIdealYDTransformer), {.StrtPro = YDidealStrtPro}},
    {ForType(kAutotrafo), {.RePro = AutoTrafoRePro, .StrtPro = AutoTrafoStrtPro}},
    {ForType(kLoad), {.RePro = LoadRePro, .StrtPro = LoadStrtPro}},
    {ForType(kUnsymmetricalLoad), {.StrtPro = UnsymmStrtPro, .DelPro = UnsymmDelPro}},
    {ForType(kTransmissionLine), {.RePro = LineRePro, .StrtPro = LineStrtPro}},
    {ForType(kSumCurrentTransformer), {.MouseDw = SumCTMouseDw}},
    {ForType(kRelay), {.StrtPro = CreateResultBoxIf}},
    {ForType(kRelayNormalInverse), {.StrtPro = CreateResultBoxIf}},
    {ForType(kRelayVeryInverse), {.StrtPro = CreateResultBoxIf}},
    {ForType(kRelayExtremelyInverse), {.StrtPro = CreateResultBoxIf}},
    {ForType(kRelayLongTimeInverse), {.StrtPro = CreateResultBoxIf}},
    {ForType(kGroundingImpedance), {.RePro = GrImpedRePro, .DelPro = UnlinkComp}},
    {ForType(kTerminatingStar), {.DelPro = UnlinkComp}},
    {ForType(kShortCircuit), {.RePro = ShortRePro, .StrtPro = ShortRePro}},
    {ForType(kText), {.RePro = TextRePro, .StrtPro = TextStrtPro, .MouseDw = TextMouseDw}},
    // Lines and current transformers: their coloured wire follows the wire type of their axis.
    {ForImage("Trline_d_img"), {.CrePro = SetWireV}},
    {ForImage("Trline_r_img"), {.CrePro = SetWireH}},
    {ForImage("Trline_u_img"), {.CrePro = SetWireV}},
    {ForImage("Trline_l_img"), {.CrePro = SetWireH}},
    {ForImage("CurrTrafo_d_img"), {.CrePro = SetWireV}},
    {ForImage("CurrTrafo_r_img"), {.CrePro = SetWireH}},
    {ForImage("CurrTrafo_u_img"), {.CrePro = SetWireV}},
    {ForImage("CurrTrafo_l_img"), {.CrePro = SetWireH}},
    {ForImage("CTspec_d_img"), {.CrePro = SetWireV}},
    {ForImage("CTspec_r_img"), {.CrePro = SetWireH}},
    {ForImage("CTspec_u_img"), {.CrePro = SetWireV}},
    {ForImage("CTspec_l_img"), {.CrePro = SetWireH}},
    {ForImage("sumtrafo_d_img"), {.CrePro = SetWireV}},
    {ForImage("sumtrafo_r_img"), {.CrePro = SetWireH}},
    {ForImage("sumtrafo_u_img"), {.CrePro = SetWireV}},
    {ForImage("sumtrafo_l_img"), {.CrePro = SetWireH}},
};

}  // namespace

// The span refers to a constant array with static storage, so it stays valid for the whole run.
std::span<const ProcedureRegistration> ModelTypeProcedures() { return kModelTypeProcedures; }

}  // namespace netprot
