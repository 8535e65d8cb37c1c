/*
 * Connects palette images with the behaviour of their component types. InstallModelProcedures
 * splits an image name into stem and orientation letter and fills the procedure slots;
 * Telcomp::CreModCom then runs the chosen ModPro once the type's own fields are set. Some of these
 * ModPro procedures append parameters to the type, others enter it in a cell of its palette or
 * point it at such a cell. The palette's wire cells are the shared state: wire types write them,
 * and current transformers and lines keep their addresses.
 */
#include "model/type_extenders.h"

#include <string>

#include "model/component_type.h"
#include "model/kinds/transformers.h"
#include "model/model_type_procedures.h"
#include "model/palette.h"

namespace netprot {

namespace {

// The names, the defaults and kCurrentLimits describe the same four parameters and have to change
// together.
constexpr std::string_view kCurrentLimitNames = " A1 A2 A3 A4";
constexpr std::string_view kCurrentLimitDefaults = " 0 0 0 0";
constexpr int kCurrentLimits = 4;
constexpr int kDamageCurves = 3;
constexpr int kCurvePoints = 16;
// The damage curve's name is a text parameter; this value marks one in the defaults.
constexpr std::string_view kTextMark = "1.015625";
constexpr std::string_view kTextInstruction =
    "Write text to next row. Semicolons (;) indicate line feed. Only two semicolons!";

// Names, defaults and count grow in one step because a parameter is found by its place in both
// lists. The pieces are joined without a separator, so each must begin with a blank or its first
// word would merge with the last one already there.
void Extend(Telcomp& type, std::string_view names, std::string_view defaults, int count) {
  type.PutParnam(type.ParNam() + std::string(names));
  type.PutParVal(type.ParVal() + std::string(defaults));
  type.PutNpar(type.GetNpar() + count);
}

// The palette image's stem and orientation letter: "imped_d_img" -> "imped", 'd'.
struct ImageKey {
  std::string_view stem;
  char orientation = 0;
};

// In "imped_d_img" the letter is at index 6 and the underscore before it at 5, which leaves the
// stem "imped". The length test demands at least one stem character, an underscore and the letter,
// so the index arithmetic cannot wrap. A name of another form gives an empty stem, which
// InstallModelProcedures rejects. The stem is a view into imageName.
ImageKey KeyOf(std::string_view imageName) {
  constexpr std::string_view kSuffix = "_img";
  if (!imageName.ends_with(kSuffix) || imageName.size() < kSuffix.size() + 3) return {};
  const std::size_t letter = imageName.size() - kSuffix.size() - 1;
  if (imageName[letter - 1] != '_') return {};
  return {imageName.substr(0, letter - 1), imageName[letter]};
}

bool Vertical(char orientation) { return orientation == 'd' || orientation == 'u'; }

// Current transformers and lines: their coloured wire follows the wire type of their axis.
void WireFollowers(char orientation, TypeProcedureTable& slots) {
  slots.CrePro = Vertical(orientation) ? SetWireV : SetWireH;
  slots.ModPro = Vertical(orientation) ? SetCTWireRefV : SetCTWireRefH;
}

template <typename Proc>
Proc ByOrientation(char orientation, Proc d, Proc r, Proc u, Proc l) {
  switch (orientation) {
    case 'r':
      return r;
    case 'u':
      return u;
    case 'l':
      return l;
    default:
      return d;
  }
}

}  // namespace

// The order of the appended groups fixes each parameter's place: winding-specific values first,
// then the current limits, then the three curves. A YY type has no first group but still gets the
// others; a type name outside the four is left unchanged. A YD type gains 2 + 4 + 35 = 41 names.
void ExtendTransformerModel(Telcomp& type) {
  const std::string& name = type.GetComNam();
  if (name == kTransformatorYD || name == kTransformatorDY)
    Extend(type, " d1 d2", " 0 0", 2);
  else if (name == kTransformatorDD)
    Extend(type, " d1 d2 d3 d4 d5", " 0 0 0 0 0", 5);
  else if (name != kTransformatorYY)
    return;
  Extend(type, kCurrentLimitNames, kCurrentLimitDefaults, kCurrentLimits);
  for (int curve = 1; curve <= kDamageCurves; ++curve) {
    const bool last = curve == kDamageCurves;
    // Each curve has eleven names and eleven defaults, the last one thirteen; the count passed to
    // Extend has to match. The text mark stands sixth, in the place of "name".
    const std::string names =
        std::string(" in_use Oil/Air Std/user curr.factor time.factor") +
        (last ? " name color thickness spare nameV nameT VAnf bPflag " : " name color thickness spare nameV nameT");
    const std::string defaults =
        std::string(" 0 0 0 1 1 ") + std::string(kTextMark) + (last ? " 1 1 1 -1 -1 1 0" : " 1 1 1 -1 -1");
    // VAnf and bPflag follow the last curve.
    Extend(type, names, defaults, kDamageCurveValues + (last ? 2 : 0));
  }
}

// Twenty parameters are added, four limits and sixteen points. The loop follows kCurvePoints but
// the names p0 to pf are written out, so a new point count needs both changed.
void GenModPro(Telcomp& type) {
  std::string defaults(kCurrentLimitDefaults);
  for (int point = 0; point < kCurvePoints; ++point) defaults += " 0";
  Extend(type, std::string(kCurrentLimitNames) + " p0 p1 p2 p3 p4 p5 p6 p7 p8 p9 pa pb pc pd pe pf ", defaults,
         kCurrentLimits + kCurvePoints);
}

void CapModPro(Telcomp& type) {
  Extend(type, std::string(kCurrentLimitNames) + " ", kCurrentLimitDefaults, kCurrentLimits);
}

// The instruction replaces the parameter names instead of extending them; the defaults and the
// count stay as the palette hint gave them.
void TextModPro(Telcomp& type) { type.PutParnam(std::string(kTextInstruction)); }

// The cell holds a plain pointer without ownership, and a later horizontal wire type replaces an
// earlier one. Without a palette nothing is registered.
void WireHModPro(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) palette->HorizontalWireType() = &type;
}

void WireVModPro(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) palette->VerticalWireType() = &type;
}

void DummyModPro(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) palette->DummyType() = &type;
}

// The address of the cell is stored, not the wire type in it, so this type may be made before the
// wire type and sees a later change of the cell. The cell must therefore stay in place while the
// reference is used. Without a palette the reference stays null, as CreModCom set it.
void SetCTWireRefH(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) type.SetWireTypeRef(&palette->HorizontalWireType());
}

void SetCTWireRefV(Telcomp& type) {
  if (Palette* palette = type.GetPalette()) type.SetWireTypeRef(&palette->VerticalWireType());
}

// Slots that a branch does not name keep the caller's values, and an unknown stem returns false
// with the table untouched. Stems are compared with case, so "trafoyy" and "TrafoYD" must be
// spelled as here. CreModCom calls ModPro without a test, so the caller has to supply a callable
// one for stems that set none.
bool InstallModelProcedures(std::string_view imageName, TypeProcedureTable& slots) {
  const auto [stem, o] = KeyOf(imageName);
  if (stem == "imped") {
    // Naming CompProc explicitly converts all four procedures to the slot's type; a letter other
    // than r, u or l selects the d version.
    slots.RePro = ByOrientation<CompProc>(o, ImpedReProD, ImpedReProR, ImpedReProU, ImpedReProL);
  } else if (stem == "Cap") {
    slots.RePro = CapRePro;
    slots.StrtPro = CapStrtPro;
    slots.ModPro = CapModPro;
  } else if (stem == "Gener") {
    slots.RePro = GenRePro;
    slots.StrtPro = GenStrtPro;
    slots.DelPro = UnlinkComp;
    slots.ModPro = GenModPro;
  } else if (stem == "Asmot") {
    slots.RePro = ByOrientation<CompProc>(o, ASMotReProD, ASMotReProR, ASMotReProU, ASMotReProL);
    slots.DelPro = ASMotDelPro;
  } else if (stem == "symbolv" || stem == "symbolh") {
    slots.StrtPro = SymbolStrtPro;
    slots.DelPro = SymbolDelPro;
  } else if (stem == "wirev" || stem == "wireh") {
    slots.StrtPro = WireStrtPro;
    slots.ModPro = stem == "wirev" ? WireVModPro : WireHModPro;
  } else if (stem == "bush" || stem == "busv") {
    if (stem == "bush") slots.RePro = BusRePro;
    slots.StrtPro = CreateResultBoxIf;
  } else if (stem == "trafoyy" || stem == "TrafoYD" || stem == "TrafoDY" || stem == "TrafoDD") {
    // The comma joins both assignments under the one condition. DY has its own RePro but shares
    // the YD StrtPro.
    if (stem == "trafoyy") slots.RePro = TrafoYYRePro, slots.StrtPro = TrafoYYStrtPro;
    if (stem == "TrafoYD") slots.RePro = TrafoYDRePro, slots.StrtPro = TrafoYDStrtPro;
    if (stem == "TrafoDY") slots.RePro = TrafoDYRePro, slots.StrtPro = TrafoYDStrtPro;
    if (stem == "TrafoDD") slots.RePro = TrafoDDRePro, slots.StrtPro = TrafoDDStrtPro;
    slots.ModPro = ExtendTransformerModel;
  } else if (stem == "YDideal") {
    slots.StrtPro = YDidealStrtPro;
  } else if (stem == "sumtrafo") {
    slots.MouseDw = SumCTMouseDw;
    WireFollowers(o, slots);
  } else if (stem == "CTspec" || stem == "CurrTrafo") {
    WireFollowers(o, slots);
  } else if (stem == "Load") {
    slots.RePro = LoadRePro;
    slots.StrtPro = LoadStrtPro;
  } else if (stem == "Trline") {
    slots.RePro = LineRePro;
    slots.StrtPro = LineStrtPro;
    WireFollowers(o, slots);
  } else if (stem == "Relay" || stem == "Relay2" || stem == "Relay_inv" || stem == "Relay_vinv" ||
             stem == "Relay_einv" || stem == "Relay_Ltinv") {
    slots.StrtPro = CreateResultBoxIf;
  } else if (stem == "Switch") {
    slots.StrtPro = SwitchStrtPro;
  } else if (stem == "GrImped") {
    slots.RePro = GrImpedRePro;
    slots.DelPro = UnlinkComp;
  } else if (stem == "Short") {
    slots.RePro = ShortRePro;
    slots.StrtPro = ShortRePro;
  } else if (stem == "wye") {
    slots.DelPro = UnlinkComp;
  } else if (stem == "unsymm") {
    slots.StrtPro = UnsymmStrtPro;
    slots.DelPro = UnsymmDelPro;
  } else if (stem == "text") {
    slots.RePro = TextRePro;
    slots.StrtPro = TextStrtPro;
    slots.MouseDw = TextMouseDw;
    slots.ModPro = TextModPro;
  } else if (stem == "dummy") {
    slots.ModPro = DummyModPro;
  } else if (stem == "Autotrafo") {
    slots.RePro = AutoTrafoRePro;
    slots.StrtPro = AutoTrafoStrtPro;
  } else {
    return false;
  }
  return true;
}

}  // namespace netprot
