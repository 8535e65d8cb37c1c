// The painters under their names, and the painter of every palette image.

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/painters.h"
#include "model/types/procedure_table.h"

namespace netprot {

namespace {

// The type's DrawC slot takes the colour index, a real scale, height and width before the
// symbol variant; the painters take variant, width, height, scale, colour index.
template <SymbolPainter P>
void AsDrawC(Canvas& canvas, int left, int top, int colourIndex, float scale, int height, int width,
             int symbolVariant) {
  // The argument shuffle is easy to get wrong because height, width, variant and index are all
  // int, so swapping two of them still compiles. For example, a slot call with colour index 3,
  // scale 1.6, height 32, width 64 and variant 2 reaches the painter as variant 2, width 64,
  // height 32, scale 2, colour index 3. The scale is rounded and limited here because painters
  // take an integer.
  P(canvas, left, top, symbolVariant, width, height, PainterScale(scale), colourIndex);
}

// Taking the painter as a template argument gives each one its own AsDrawC instance, so the
// adapter is a plain function pointer with nothing to capture. The name is only a view and must
// outlive the table, which the string literals below do. It is not checked against P, so the two
// have to be kept in step by hand.
template <SymbolPainter P>
constexpr NamedPainter Entry(std::string_view name) {
  // Both pointers lead to the same P: the first expects an integer scale from its caller, the
  // second goes through AsDrawC and accepts a real one. If the signature of AsDrawC stops matching
  // DrawCProc, this line no longer compiles.
  return {name, P, &AsDrawC<P>};
}

// Names must be unique, since FindPainter stops at the first match and a second entry of the same
// name could not be found. A painter needs no palette image to be listed: PaintBreakerBoxDown and
// the four plane pictures appear in no binding below and are reached by name or by walking the
// table. A painter that is bound to an image must be listed here, because the binding holds only
// its name.
constexpr NamedPainter kPainters[] = {
    Entry<PaintNothing>("PaintNothing"),
    Entry<PaintCompPicture>("PaintCompPicture"),
    Entry<PaintAutotrafo>("PaintAutotrafo"),
    Entry<PaintYDideal>("PaintYDideal"),
    Entry<PaintBusH>("PaintBusH"),
    Entry<PaintBusV>("PaintBusV"),
    Entry<PaintWireH>("PaintWireH"),
    Entry<PaintWireV>("PaintWireV"),
    Entry<PaintWireB>("PaintWireB"),
    Entry<PaintWireVB>("PaintWireVB"),
    Entry<PaintSwitchDown>("PaintSwitchDown"),
    Entry<PaintSwitchUp>("PaintSwitchUp"),
    Entry<PaintSwitchRight>("PaintSwitchRight"),
    Entry<PaintSwitchLeft>("PaintSwitchLeft"),
    Entry<PaintBreakerBoxDown>("PaintBreakerBoxDown"),
    Entry<PaintTrafoYYDown>("PaintTrafoYYDown"),
    Entry<PaintTrafoYYUp>("PaintTrafoYYUp"),
    Entry<PaintTrafoYYRight>("PaintTrafoYYRight"),
    Entry<PaintTrafoYYLeft>("PaintTrafoYYLeft"),
    Entry<PaintTrafoDDDown>("PaintTrafoDDDown"),
    Entry<PaintTrafoDDUp>("PaintTrafoDDUp"),
    Entry<PaintTrafoDDRight>("PaintTrafoDDRight"),
    Entry<PaintTrafoDDLeft>("PaintTrafoDDLeft"),
    Entry<PaintTrafoDYDown>("PaintTrafoDYDown"),
    Entry<PaintTrafoDYUp>("PaintTrafoDYUp"),
    Entry<PaintTrafoDYRight>("PaintTrafoDYRight"),
    Entry<PaintTrafoDYLeft>("PaintTrafoDYLeft"),
    Entry<PaintTrafoYDDown>("PaintTrafoYDDown"),
    Entry<PaintTrafoYDUp>("PaintTrafoYDUp"),
    Entry<PaintTrafoYDRight>("PaintTrafoYDRight"),
    Entry<PaintTrafoYDLeft>("PaintTrafoYDLeft"),
    Entry<PaintTrafo3wDown>("PaintTrafo3wDown"),
    Entry<PaintTrafo3wUp>("PaintTrafo3wUp"),
    Entry<PaintTrafo3wRight>("PaintTrafo3wRight"),
    Entry<PaintTrafo3wLeft>("PaintTrafo3wLeft"),
    Entry<PaintTrafo3cDown>("PaintTrafo3cDown"),
    Entry<PaintTrafo3cUp>("PaintTrafo3cUp"),
    Entry<PaintTrafo3cRight>("PaintTrafo3cRight"),
    Entry<PaintTrafo3cLeft>("PaintTrafo3cLeft"),
    Entry<PaintCurrTrafoDown>("PaintCurrTrafoDown"),
    Entry<PaintCurrTrafoUp>("PaintCurrTrafoUp"),
    Entry<PaintCurrTrafoRight>("PaintCurrTrafoRight"),
    Entry<PaintCurrTrafoLeft>("PaintCurrTrafoLeft"),
    Entry<PaintCTspecDown>("PaintCTspecDown"),
    Entry<PaintCTspecUp>("PaintCTspecUp"),
    Entry<PaintCTspecRight>("PaintCTspecRight"),
    Entry<PaintCTspecLeft>("PaintCTspecLeft"),
    Entry<PaintSumTrafoDown>("PaintSumTrafoDown"),
    Entry<PaintSumTrafoUp>("PaintSumTrafoUp"),
    Entry<PaintSumTrafoRight>("PaintSumTrafoRight"),
    Entry<PaintSumTrafoLeft>("PaintSumTrafoLeft"),
    Entry<PaintGrCurrT>("PaintGrCurrT"),
    Entry<PaintGenerDown>("PaintGenerDown"),
    Entry<PaintGenerUp>("PaintGenerUp"),
    Entry<PaintGenerRight>("PaintGenerRight"),
    Entry<PaintGenerLeft>("PaintGenerLeft"),
    Entry<PaintMotoDown>("PaintMotoDown"),
    Entry<PaintMotoUp>("PaintMotoUp"),
    Entry<PaintMotoRight>("PaintMotoRight"),
    Entry<PaintMotoLeft>("PaintMotoLeft"),
    Entry<PaintAsmotDown>("PaintAsmotDown"),
    Entry<PaintAsmotUp>("PaintAsmotUp"),
    Entry<PaintAsmotRight>("PaintAsmotRight"),
    Entry<PaintAsmotLeft>("PaintAsmotLeft"),
    Entry<PaintFeederDown>("PaintFeederDown"),
    Entry<PaintFeederUp>("PaintFeederUp"),
    Entry<PaintFeederRight>("PaintFeederRight"),
    Entry<PaintFeederLeft>("PaintFeederLeft"),
    Entry<PaintLoadDown>("PaintLoadDown"),
    Entry<PaintLoadUp>("PaintLoadUp"),
    Entry<PaintLoadRight>("PaintLoadRight"),
    Entry<PaintLoadLeft>("PaintLoadLeft"),
    Entry<PaintUnsymmDown>("PaintUnsymmDown"),
    Entry<PaintUnsymmUp>("PaintUnsymmUp"),
    Entry<PaintUnsymmRight>("PaintUnsymmRight"),
    Entry<PaintUnsymmLeft>("PaintUnsymmLeft"),
    Entry<PaintCurrDrain>("PaintCurrDrain"),
    Entry<PaintImpedV>("PaintImpedV"),
    Entry<PaintImpedH>("PaintImpedH"),
    Entry<PaintIsol>("PaintIsol"),
    Entry<PaintCapV>("PaintCapV"),
    Entry<PaintCapH>("PaintCapH"),
    Entry<PaintGrImped>("PaintGrImped"),
    Entry<PaintGround>("PaintGround"),
    Entry<PaintWye>("PaintWye"),
    Entry<PaintTrlineDown>("PaintTrlineDown"),
    Entry<PaintTrlineUp>("PaintTrlineUp"),
    Entry<PaintTrlineRight>("PaintTrlineRight"),
    Entry<PaintTrlineLeft>("PaintTrlineLeft"),
    Entry<PaintMutual8V>("PaintMutual8V"),
    Entry<PaintMutual8H>("PaintMutual8H"),
    Entry<PaintMutual>("PaintMutual"),
    Entry<PaintVoltMeter>("PaintVoltMeter"),
    Entry<PaintShortDown>("PaintShortDown"),
    Entry<PaintShortUp>("PaintShortUp"),
    Entry<PaintShortRight>("PaintShortRight"),
    Entry<PaintShortLeft>("PaintShortLeft"),
    Entry<PaintOpenLine>("PaintOpenLine"),
    Entry<PaintOpenLineH>("PaintOpenLineH"),
    Entry<PaintText>("PaintText"),
    Entry<PaintRelay>("PaintRelay"),
    Entry<PaintRelay2>("PaintRelay2"),
    Entry<PaintRelayInv>("PaintRelayInv"),
    Entry<PaintRelayVinv>("PaintRelayVinv"),
    Entry<PaintRelayEinv>("PaintRelayEinv"),
    Entry<PaintRelayLtinv>("PaintRelayLtinv"),
    Entry<PaintPGQrelayDown>("PaintPGQrelayDown"),
    Entry<PaintPGQrelayUp>("PaintPGQrelayUp"),
    Entry<PaintPGQrelayRight>("PaintPGQrelayRight"),
    Entry<PaintPGQrelayLeft>("PaintPGQrelayLeft"),
    Entry<PaintRCrelayDown>("PaintRCrelayDown"),
    Entry<PaintRCrelayUp>("PaintRCrelayUp"),
    Entry<PaintRCrelayRight>("PaintRCrelayRight"),
    Entry<PaintRCrelayLeft>("PaintRCrelayLeft"),
    Entry<PaintUDrelayDown>("PaintUDrelayDown"),
    Entry<PaintUDrelayUp>("PaintUDrelayUp"),
    Entry<PaintUDrelayRight>("PaintUDrelayRight"),
    Entry<PaintUDrelayLeft>("PaintUDrelayLeft"),
    Entry<PaintEMrelayDown>("PaintEMrelayDown"),
    Entry<PaintEMrelayUp>("PaintEMrelayUp"),
    Entry<PaintEMrelayRight>("PaintEMrelayRight"),
    Entry<PaintEMrelayLeft>("PaintEMrelayLeft"),
    Entry<PaintMeasZDown>("PaintMeasZDown"),
    Entry<PaintMeasZUp>("PaintMeasZUp"),
    Entry<PaintMeasZRight>("PaintMeasZRight"),
    Entry<PaintMeasZLeft>("PaintMeasZLeft"),
    Entry<PaintPolygDown>("PaintPolygDown"),
    Entry<PaintPolygUp>("PaintPolygUp"),
    Entry<PaintPolygRight>("PaintPolygRight"),
    Entry<PaintPolygLeft>("PaintPolygLeft"),
    Entry<PaintMeasZPhasePlane>("PaintMeasZPhasePlane"),
    Entry<PaintMeasZResidualPlane>("PaintMeasZResidualPlane"),
    Entry<PaintPolygPhasePlane>("PaintPolygPhasePlane"),
    Entry<PaintPolygResidualPlane>("PaintPolygResidualPlane"),
};

// clang-format off
constexpr PainterBinding kBindings[] = {
    {"Cap_d_img", "PaintCapV"},
    {"Cap_r_img", "PaintCapH"},
    {"Cap_u_img", "PaintCapV"},
    {"Cap_l_img", "PaintCapH"},
    {"ground_a_img", "PaintGround"},
    {"wireb_a_img", "PaintWireB"},
    {"wireh_a_img", "PaintWireH"},
    {"wirev_a_img", "PaintWireV"},
    {"wirevb_a_img", "PaintWireVB"},
    {"bush_a_img", "PaintBusH"},
    {"busv_a_img", "PaintBusV"},
    {"trafoyy_d_img", "PaintTrafoYYDown"},
    {"trafoyy_r_img", "PaintTrafoYYRight"},
    {"trafoyy_u_img", "PaintTrafoYYUp"},
    {"trafoyy_l_img", "PaintTrafoYYLeft"},
    {"Gener_d_img", "PaintGenerDown"},
    {"Gener_r_img", "PaintGenerRight"},
    {"Gener_u_img", "PaintGenerUp"},
    {"Gener_l_img", "PaintGenerLeft"},
    {"Moto_d_img", "PaintMotoDown"},
    {"Moto_r_img", "PaintMotoRight"},
    {"Moto_u_img", "PaintMotoUp"},
    {"Moto_l_img", "PaintMotoLeft"},
    {"Load_d_img", "PaintLoadDown"},
    {"Load_r_img", "PaintLoadRight"},
    {"Load_u_img", "PaintLoadUp"},
    {"Load_l_img", "PaintLoadLeft"},
    {"Switch_d_img", "PaintSwitchDown"},
    {"Switch_r_img", "PaintSwitchRight"},
    {"Switch_u_img", "PaintSwitchUp"},
    {"Switch_l_img", "PaintSwitchLeft"},
    {"feeder_d_img", "PaintFeederDown"},
    {"feeder_r_img", "PaintFeederRight"},
    {"feeder_u_img", "PaintFeederUp"},
    {"feeder_l_img", "PaintFeederLeft"},
    {"imped_d_img", "PaintImpedV"},
    {"imped_r_img", "PaintImpedH"},
    {"imped_u_img", "PaintImpedV"},
    {"imped_l_img", "PaintImpedH"},
    {"Trline_d_img", "PaintTrlineDown"},
    {"Trline_r_img", "PaintTrlineRight"},
    {"Trline_u_img", "PaintTrlineUp"},
    {"Trline_l_img", "PaintTrlineLeft"},
    {"Short_d_img", "PaintShortDown"},
    {"Short_r_img", "PaintShortRight"},
    {"Short_u_img", "PaintShortUp"},
    {"Short_l_img", "PaintShortLeft"},
    {"CurrTrafo_d_img", "PaintCurrTrafoDown"},
    {"CurrTrafo_r_img", "PaintCurrTrafoRight"},
    {"CurrTrafo_u_img", "PaintCurrTrafoUp"},
    {"CurrTrafo_l_img", "PaintCurrTrafoLeft"},
    {"Relay_a_img", "PaintRelay"},
    {"Relay2_a_img", "PaintRelay2"},
    {"Relay_inv_a_img", "PaintRelayInv"},
    {"Relay_vinv_a_img", "PaintRelayVinv"},
    {"Relay_einv_a_img", "PaintRelayEinv"},
    {"Relay_Ltinv_a_img", "PaintRelayLtinv"},
    {"TrafoYD_d_img", "PaintTrafoYDDown"},
    {"TrafoYD_r_img", "PaintTrafoYDRight"},
    {"TrafoYD_u_img", "PaintTrafoYDUp"},
    {"TrafoYD_l_img", "PaintTrafoYDLeft"},
    {"TrafoDY_d_img", "PaintTrafoDYDown"},
    {"TrafoDY_r_img", "PaintTrafoDYRight"},
    {"TrafoDY_u_img", "PaintTrafoDYUp"},
    {"TrafoDY_l_img", "PaintTrafoDYLeft"},
    {"TrafoDD_d_img", "PaintTrafoDDDown"},
    {"TrafoDD_r_img", "PaintTrafoDDRight"},
    {"TrafoDD_u_img", "PaintTrafoDDUp"},
    {"TrafoDD_l_img", "PaintTrafoDDLeft"},
    {"sumtrafo_d_img", "PaintSumTrafoDown"},
    {"sumtrafo_r_img", "PaintSumTrafoRight"},
    {"sumtrafo_u_img", "PaintSumTrafoUp"},
    {"sumtrafo_l_img", "PaintSumTrafoLeft"},
    {"GrImped_a_img", "PaintGrImped"},
    {"CurrDrain_a_img", "PaintCurrDrain"},
    {"Asmot_d_img", "PaintAsmotDown"},
    {"Asmot_r_img", "PaintAsmotRight"},
    {"Asmot_u_img", "PaintAsmotUp"},
    {"Asmot_l_img", "PaintAsmotLeft"},
    {"wye_a_img", "PaintWye"},
    {"measZ_d_img", "PaintMeasZDown"},
    {"measZ_r_img", "PaintMeasZRight"},
    {"measZ_u_img", "PaintMeasZUp"},
    {"measZ_l_img", "PaintMeasZLeft"},
    {"isol_a_img", "PaintIsol"},
    {"Trafo3c_d_img", "PaintTrafo3cDown"},
    {"Trafo3w_d_img", "PaintTrafo3wDown"},
    {"Trafo3c_r_img", "PaintTrafo3cRight"},
    {"Trafo3w_r_img", "PaintTrafo3wRight"},
    {"Trafo3c_u_img", "PaintTrafo3cUp"},
    {"Trafo3w_u_img", "PaintTrafo3wUp"},
    {"Trafo3c_l_img", "PaintTrafo3cLeft"},
    {"Trafo3w_l_img", "PaintTrafo3wLeft"},
    {"PGQrelay_d_img", "PaintPGQrelayDown"},
    {"PGQrelay_r_img", "PaintPGQrelayRight"},
    {"PGQrelay_u_img", "PaintPGQrelayUp"},
    {"PGQrelay_l_img", "PaintPGQrelayLeft"},
    {"text_a_img", "PaintText"},
    {"polyg_d_img", "PaintPolygDown"},
    {"polyg_r_img", "PaintPolygRight"},
    {"polyg_u_img", "PaintPolygUp"},
    {"polyg_l_img", "PaintPolygLeft"},
    {"EMrelay_d_img", "PaintEMrelayDown"},
    {"EMrelay_r_img", "PaintEMrelayRight"},
    {"EMrelay_u_img", "PaintEMrelayUp"},
    {"EMrelay_l_img", "PaintEMrelayLeft"},
    {"RCrelay_d_img", "PaintRCrelayDown"},
    {"RCrelay_r_img", "PaintRCrelayRight"},
    {"RCrelay_u_img", "PaintRCrelayUp"},
    {"RCrelay_l_img", "PaintRCrelayLeft"},
    {"UDrelay_d_img", "PaintUDrelayDown"},
    {"UDrelay_r_img", "PaintUDrelayRight"},
    {"UDrelay_u_img", "PaintUDrelayUp"},
    {"UDrelay_l_img", "PaintUDrelayLeft"},
    {"VoltMeter_a_img", "PaintVoltMeter"},
    {"CTspec_d_img", "PaintCTspecDown"},
    {"CTspec_r_img", "PaintCTspecRight"},
    {"CTspec_u_img", "PaintCTspecUp"},
    {"CTspec_l_img", "PaintCTspecLeft"},
    {"symbolh_a_img", "PaintCompPicture"},
    {"symbolv_a_img", "PaintCompPicture"},
    {"unsymm_d_img", "PaintUnsymmDown"},
    {"unsymm_r_img", "PaintUnsymmRight"},
    {"unsymm_u_img", "PaintUnsymmUp"},
    {"unsymm_l_img", "PaintUnsymmLeft"},
    {"OpenLine_a_img", "PaintOpenLine"},
    {"OpenLineh_a_img", "PaintOpenLineH"},
    {"dummy_a_img", "PaintNothing"},
    {"mutual_a_img", "PaintMutual"},
    {"mutual8_d_img", "PaintMutual8V"},
    {"mutual8_r_img", "PaintMutual8H"},
    {"mutual8_u_img", "PaintMutual8V"},
    {"mutual8_l_img", "PaintMutual8H"},
    {"Z012_a_img", "PaintCompPicture"},
    {"YDideal_a_img", "PaintYDideal"},
    {"GrCurrT_a_img", "PaintGrCurrT"},
    {"Autotrafo_a_img", "PaintAutotrafo"},
};
// clang-format on

}  // namespace

int PainterScale(float scale) {
  // The upper limit also keeps the conversion to an integer defined, since an infinite or huge
  // float has no valid integer value.
  constexpr float kLargest = 1024.0f;  // beyond any screen or page
  // The negated test is deliberate in effect: a comparison with NaN is false, so NaN takes this
  // return along with zero, negative and fractional scales below 1. Written as scale < 1, it would
  // let NaN through to the rounding.
  if (!(scale >= 1.0f)) return 1;
  // The limit is applied before rounding, so lround sees only values from 1 to 1024 and the
  // narrowing from long to int loses nothing. Halves round away from zero, so 1.5 becomes 2.
  return static_cast<int>(std::lround(std::min(scale, kLargest)));
}

// The span views the constant table itself, in table order, so it stays valid for the whole run
// and the caller owns nothing.
std::span<const NamedPainter> AllPainters() { return kPainters; }

// A linear search for the exact, case-sensitive name. The result points into kPainters, so it must
// not be freed and may be kept; it is null when no entry has that name, and callers have to test
// for that.
const NamedPainter* FindPainter(std::string_view painterName) {
  const auto found = std::find_if(std::begin(kPainters), std::end(kPainters),
                                  [&](const NamedPainter& p) { return p.name == painterName; });
  // The end test comes first because the end iterator must not be dereferenced. The &* turns a
  // valid iterator into a plain pointer to the table entry.
  return found == std::end(kPainters) ? nullptr : &*found;
}

// The bindings give painter names, not functions; FindPainter turns a name into something
// callable. Several images may share one painter, as Cap_d_img and Cap_u_img both use PaintCapV,
// so the table cannot be read backwards to a single image.
std::span<const PainterBinding> PaletteImagePainters() { return kBindings; }

namespace {

// Resolves in two steps, image name to painter name in kBindings, then painter name to entry in
// kPainters. Both public image lookups go through here, so they accept the same keys and agree on
// the painter. "Cap_u_img", for instance, leads to "PaintCapV" and then to its entry.
const NamedPainter* PainterOfImage(std::string_view imageName) {
  // Only the last two characters go, so "Switch_d_img_m" becomes "Switch_d_img", the form used in
  // kBindings. Testing for the whole "_img_m" leaves other names ending in "_m" alone and ensures
  // there are two characters to remove. The view is a local copy, so the caller's text does not
  // change.
  if (imageName.ends_with("_img_m")) imageName.remove_suffix(2);  // a type key
  const auto found = std::find_if(std::begin(kBindings), std::end(kBindings),
                                  [&](const PainterBinding& b) { return b.imageName == imageName; });
  // Null can come from either step: no binding for the image, or a binding whose painter name is
  // not in kPainters.
  return found == std::end(kBindings) ? nullptr : FindPainter(found->painterName);
}

}  // namespace

// Rows follow the order of kBindings and use image names without the "_m" of a type key. Each row
// carries the AsDrawC adapter, not the raw painter, because the slot passes its arguments in the
// other order.
std::span<const ProcedureRegistration> PainterProcedures() {
  // Built once, on the first call, and the language makes that initialisation safe between
  // threads. The vector is const afterwards, so its storage does not move and spans handed out
  // earlier stay valid.
  static const std::vector<ProcedureRegistration> registrations = [] {
    std::vector<ProcedureRegistration> rows;
    // A binding whose painter name is not found adds no row, so no null DrawC is registered. Only
    // DrawC is named in the initialiser; the other members keep their defaults.
    for (const PainterBinding& b : kBindings)
      if (const NamedPainter* p = FindPainter(b.painterName))
        rows.push_back({ForImage(b.imageName), {.DrawC = p->drawC}});
    return rows;
  }();
  // The span does not own the rows, which is why the vector has to be static: a local one would be
  // gone when the caller reads them.
  return registrations;
}

// The caller must test the result before calling it, unlike that of DrawCForImage. The function
// returned expects a whole-number scale, so a real one should pass through PainterScale first.
SymbolPainter PainterForImage(std::string_view imageName) {
  const NamedPainter* p = PainterOfImage(imageName);
  return p == nullptr ? nullptr : p->painter;
}

// Always yields something callable: entries made by Entry have a non-null adapter, and a failed
// lookup falls back to NoPro. A caller that needs to know whether the image has a painter should
// use PainterForImage and test for null.
DrawCProc DrawCForImage(std::string_view imageName) {
  const NamedPainter* p = PainterOfImage(imageName);
  // The cast gives NoPro the type of the drawC member, so both arms of the conditional have the
  // same type.
  return p == nullptr ? static_cast<DrawCProc>(NoPro) : p->drawC;
}

}  // namespace netprot
