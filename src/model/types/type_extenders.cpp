/*
 * Extends component types while the palette builds them, either by appending parameters or by
 * tying them to the diagram's wire and dummy types. The registration table binds each procedure to
 * a type or image, and InstallModelProcedures combines it with the model's own registrations to
 * fill one image's slots. The wire procedures share state through the palette: some store a type
 * there, others pass on the address of that place.
 */
#include "model/types/type_extenders.h"

#include <string>

#include "model/kinds/annotations.h"
#include "model/kinds/impedances.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "model/types/model_type_procedures.h"
#include "model/types/procedure_table.h"

namespace netprot {

namespace {

constexpr std::string_view kCurrentLimitNames = " A1 A2 A3 A4";
constexpr std::string_view kCurrentLimitDefaults = " 0 0 0 0";
constexpr int kCurrentLimits = 4;
constexpr int kDamageCurves = 3;
constexpr int kCurvePoints = 16;
// The damage curve's name is a text parameter; this value marks one in the defaults.
constexpr std::string_view kTextMark = "1.015625";
constexpr std::string_view kTextInstruction =
    "Write text to next row. Semicolons (;) indicate line feed. Only two semicolons!";

// The fragments are joined straight onto the existing text, hence their leading space. The count
// is not checked against them, so it must equal the number of names and of defaults added.
void Extend(Telcomp& type, std::string_view names, std::string_view defaults, int count) {
  type.PutParnam(type.ParNam() + std::string(names));
  type.PutParVal(type.ParVal() + std::string(defaults));
  type.PutNpar(type.GetNpar() + count);
}

}  // namespace

// The order of the appends fixes each parameter's place, and a second run would append everything
// again. The total of 58 needs 19 parameters from the definition for "Y Y", 17 for "Y D" and "D
// Y", and 14 for "D D": 14 + 5 + 4 + 33 + 2.
void ExtendTransformerModel(Telcomp& type) {
  const std::string& name = type.GetComNam();
  if (name == kTransformatorYD || name == kTransformatorDY)
    Extend(type, " d1 d2", " 0 0", 2);
  else if (name == kTransformatorDD)
    Extend(type, " d1 d2 d3 d4 d5", " 0 0 0 0 0", 5);
  else if (name != kTransformatorYY)
    return;
  // "Y Y" arrives here with nothing added yet; other types not named above have already returned
  // unchanged.
  Extend(type, kCurrentLimitNames, kCurrentLimitDefaults, kCurrentLimits);
  for (int curve = 1; curve <= kDamageCurves; ++curve) {
    const bool last = curve == kDamageCurves;
    const std::string names =
        std::string(" in_use Oil/Air Std/user curr.factor time.factor") +
        (last ? " name color thickness spare nameV nameT VAnf bPflag " : " name color thickness spare nameV nameT");
    // Values match the names one for one: five numbers, the text mark in the place of the curve's
    // name, then five more.
    const std::string defaults =
        std::string(" 0 0 0 1 1 ") + std::string(kTextMark) + (last ? " 1 1 1 -1 -1 1 0" : " 1 1 1 -1 -1");
    // VAnf and bPflag follow the last curve.
    Extend(type, names, defaults, kDamageCurveValues + (last ? 2 : 0));
  }
}

void GenModPro(Telcomp& type) {
  std::string defaults(kCurrentLimitDefaults);
  for (int point = 0; point < kCurvePoints; ++point) defaults += " 0";
  Extend(type, std::string(kCurrentLimitNames) + " p0 p1 p2 p3 p4 p5 p6 p7 p8 p9 pa pb pc pd pe pf ", defaults,
         kCurrentLimits + kCurvePoints);
}

void CapModPro(Telcomp& type) {
  Extend(type, std::string(kCurrentLimitNames) + " ", kCurrentLimitDefaults, kCurrentLimits);
}

// Replaces the names instead of appending; the defaults and the count stay as they were.
void TextModPro(Telcomp& type) { type.PutParnam(std::string(kTextInstruction)); }

// The palette keeps the address of this type, so the type must outlive its use as the wire type.
void WireHModPro(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) palette->HorizontalWireType() = &type;
}

void WireVModPro(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) palette->VerticalWireType() = &type;
}

void DummyModPro(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) palette->DummyType() = &type;
}

// Passes the address of the palette's pointer, not its present value, so the wire type may be
// registered after this type is built.
void SetCTWireRefH(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) type.SetWireTypeRef(&palette->HorizontalWireType());
}

void SetCTWireRefV(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) type.SetWireTypeRef(&palette->VerticalWireType());
}

// --- registration ------------------------------------------------------------------------------

namespace {

// Direction decides the wire type: d and u images take the vertical one, r and l the horizontal
// one.
constexpr ProcedureRegistration kTypeExtenders[] = {
    {ForType(kTransformatorYY), {.ModPro = ExtendTransformerModel}},
    {ForType(kTransformatorYD), {.ModPro = ExtendTransformerModel}},
    {ForType(kTransformatorDY), {.ModPro = ExtendTransformerModel}},
    {ForType(kTransformatorDD), {.ModPro = ExtendTransformerModel}},
    {ForType(kGenerator), {.ModPro = GenModPro}},
    {ForType(kCapacitor), {.ModPro = CapModPro}},
    {ForType(kText), {.ModPro = TextModPro}},
    {ForImage("wireh_a_img"), {.ModPro = WireHModPro}},
    {ForImage("wirev_a_img"), {.ModPro = WireVModPro}},
    {ForType(kDummy), {.ModPro = DummyModPro}},
    {ForImage("Trline_d_img"), {.ModPro = SetCTWireRefV}},
    {ForImage("Trline_r_img"), {.ModPro = SetCTWireRefH}},
    {ForImage("Trline_u_img"), {.ModPro = SetCTWireRefV}},
    {ForImage("Trline_l_img"), {.ModPro = SetCTWireRefH}},
    {ForImage("CurrTrafo_d_img"), {.ModPro = SetCTWireRefV}},
    {ForImage("CurrTrafo_r_img"), {.ModPro = SetCTWireRefH}},
    {ForImage("CurrTrafo_u_img"), {.ModPro = SetCTWireRefV}},
    {ForImage("CurrTrafo_l_img"), {.ModPro = SetCTWireRefH}},
    {ForImage("CTspec_d_img"), {.ModPro = SetCTWireRefV}},
    {ForImage("CTspec_r_img"), {.ModPro = SetCTWireRefH}},
    {ForImage("CTspec_u_img"), {.ModPro = SetCTWireRefV}},
    {ForImage("CTspec_l_img"), {.ModPro = SetCTWireRefH}},
    {ForImage("sumtrafo_d_img"), {.ModPro = SetCTWireRefV}},
    {ForImage("sumtrafo_r_img"), {.ModPro = SetCTWireRefH}},
    {ForImage("sumtrafo_u_img"), {.ModPro = SetCTWireRefV}},
    {ForImage("sumtrafo_l_img"), {.ModPro = SetCTWireRefH}},
};

}  // namespace

std::span<const ProcedureRegistration> TypeExtenderProcedures() { return kTypeExtenders; }

bool InstallModelProcedures(std::string_view imageName, TypeProcedureTable& slots) {
  // Built on the first call and reused for later images.
  static const ProcedureTable table = [] {
    ProcedureTable t;
    t.Register(ModelTypeProcedures());
    t.Register(TypeExtenderProcedures());
    return t;
  }();
  return table.Fill(imageName, slots);
}

}  // namespace netprot
