#pragma once

#include <span>
#include <string_view>

#include "editor/drawn_component.h"
#include "editor/symbol_cell.h"
#include "model/types/type_procedures.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace netprot {

struct ProcedureRegistration;

// A symbol painter draws one component symbol on a 32 × 32 unit cell whose top-left
// corner is at device (left, top), magnified by the integer scale. The variant is the
// component's picture parameter; width and height are its unscaled size, used only by
// the stretchable symbols. The component itself is read through CurrentDrawnComp().
using SymbolPainter = void (*)(Canvas& canvas, int left, int top, int variant, int width, int height, int scale,
                               int colorIndex);

// ---- Pens and colours ----------------------------------------------------------------

int ThinPenWidth(int scale);
int MediumPenWidth(int scale);
int ThickPenWidth(int scale);

inline constexpr Color kNotInUseGrey = Color::Rgb(231, 231, 231);

// The colour of colour index 1..6; any other index counts as 1.
Color IndexColor(int colorIndex);
// The colour the current component's state gives: black without one, the electromechanical
// relay colour for that type, its colour index colour in use and grey out of use.
Color StateColor();
Color EMRelayColor();
// Transformers (their circles, the ground current trafo): black in use, grey out of use.
Color TrafoColor();

// ---- Marks and bodies shared by several symbols (origin in cell units) ---------------

void DrawStarMark(const SymbolCell& cell, int x0, int y0);
void DrawSmallStarMark(const SymbolCell& cell, int x0, int y0);
// Filled with the canvas's current brush.
void DrawDeltaMark(const SymbolCell& cell, int x0, int y0);
void DrawWindingOneMark(const SymbolCell& cell, int x0, int y0);
enum class ArrowDirection { Down, Up, Right, Left };
void DrawDirectionArrow(const SymbolCell& cell, int x0, int y0, ArrowDirection direction, Color color = clFuchsia);
// Parallel units or circuits of a two-pin symbol: two filled bars across its axis at both
// pin ends (a capacitor's reach to its plates).
void DrawParallelBars(const SymbolCell& cell, bool vertical, bool capacitor, Color color);
// The orientations of the symbols drawn in four pictures: down, up, right, left.
namespace symbol_orientation {
enum Dir { D, U, R, L };
}  // namespace symbol_orientation
// In the canvas's current pen colour.
void DrawEarthMark(const SymbolCell& cell, int x0, int y0);
// In the canvas's current pen colour, at the cell's corner.
void DrawGeneratorBody(const SymbolCell& cell);
// A text component's handle: a thin blue bracket down its narrow cell.
void DrawTextHandle(const SymbolCell& cell);

// ---- Result texts beside symbols -------------------------------------------------------

void RelayTripTimeText(Canvas& canvas, int left, int top, int scale);
void GroupTripTimeTexts(Canvas& canvas, int left, int top, int scale);
void CTDescriptionTexts(Canvas& canvas, int left, int top, int scale);
void DistanceRelayTexts(Canvas& canvas, int left, int top, int scale);

// ---- Special painters -----------------------------------------------------------------

void PaintNothing(Canvas&, int, int, int, int, int, int, int);
void PaintCompPicture(Canvas&, int, int, int, int, int, int, int);
void PaintAutotrafo(Canvas&, int, int, int, int, int, int, int);
void PaintYDideal(Canvas&, int, int, int, int, int, int, int);
// Where PaintCompPicture puts a type's picture relative to the cell (device pixels at
// every scale): one right for "Autotrafo", eight up for "Ideal 1:1 YD transformer".
Point CompPictureShift(std::string_view typeText);

// ---- Buses, wires and breakers ----------------------------------------------------------

void PaintBusH(Canvas&, int, int, int, int, int, int, int);
void PaintBusV(Canvas&, int, int, int, int, int, int, int);
void PaintWireH(Canvas&, int, int, int, int, int, int, int);
void PaintWireV(Canvas&, int, int, int, int, int, int, int);
void PaintWireB(Canvas&, int, int, int, int, int, int, int);
void PaintWireVB(Canvas&, int, int, int, int, int, int, int);
void PaintSwitchDown(Canvas&, int, int, int, int, int, int, int);
void PaintSwitchUp(Canvas&, int, int, int, int, int, int, int);
void PaintSwitchRight(Canvas&, int, int, int, int, int, int, int);
void PaintSwitchLeft(Canvas&, int, int, int, int, int, int, int);
// The open blade-style breaker (variant 6, down) whatever the variant: the breaker-style
// selector's sample.
void PaintBreakerBoxDown(Canvas&, int, int, int, int, int, int, int);

// ---- Transformers and current transformers ---------------------------------------------

void PaintTrafoYYDown(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoYYUp(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoYYRight(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoYYLeft(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoDDDown(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoDDUp(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoDDRight(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoDDLeft(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoDYDown(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoDYUp(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoDYRight(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoDYLeft(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoYDDown(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoYDUp(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoYDRight(Canvas&, int, int, int, int, int, int, int);
void PaintTrafoYDLeft(Canvas&, int, int, int, int, int, int, int);
void PaintTrafo3wDown(Canvas&, int, int, int, int, int, int, int);
void PaintTrafo3wUp(Canvas&, int, int, int, int, int, int, int);
void PaintTrafo3wRight(Canvas&, int, int, int, int, int, int, int);
void PaintTrafo3wLeft(Canvas&, int, int, int, int, int, int, int);
void PaintTrafo3cDown(Canvas&, int, int, int, int, int, int, int);
void PaintTrafo3cUp(Canvas&, int, int, int, int, int, int, int);
void PaintTrafo3cRight(Canvas&, int, int, int, int, int, int, int);
void PaintTrafo3cLeft(Canvas&, int, int, int, int, int, int, int);
void PaintCurrTrafoDown(Canvas&, int, int, int, int, int, int, int);
void PaintCurrTrafoUp(Canvas&, int, int, int, int, int, int, int);
void PaintCurrTrafoRight(Canvas&, int, int, int, int, int, int, int);
void PaintCurrTrafoLeft(Canvas&, int, int, int, int, int, int, int);
void PaintCTspecDown(Canvas&, int, int, int, int, int, int, int);
void PaintCTspecUp(Canvas&, int, int, int, int, int, int, int);
void PaintCTspecRight(Canvas&, int, int, int, int, int, int, int);
void PaintCTspecLeft(Canvas&, int, int, int, int, int, int, int);
void PaintSumTrafoDown(Canvas&, int, int, int, int, int, int, int);
void PaintSumTrafoUp(Canvas&, int, int, int, int, int, int, int);
void PaintSumTrafoRight(Canvas&, int, int, int, int, int, int, int);
void PaintSumTrafoLeft(Canvas&, int, int, int, int, int, int, int);
void PaintGrCurrT(Canvas&, int, int, int, int, int, int, int);

// ---- Machines, sources and loads -------------------------------------------------------

void PaintGenerDown(Canvas&, int, int, int, int, int, int, int);
void PaintGenerUp(Canvas&, int, int, int, int, int, int, int);
void PaintGenerRight(Canvas&, int, int, int, int, int, int, int);
void PaintGenerLeft(Canvas&, int, int, int, int, int, int, int);
void PaintMotoDown(Canvas&, int, int, int, int, int, int, int);
void PaintMotoUp(Canvas&, int, int, int, int, int, int, int);
void PaintMotoRight(Canvas&, int, int, int, int, int, int, int);
void PaintMotoLeft(Canvas&, int, int, int, int, int, int, int);
void PaintAsmotDown(Canvas&, int, int, int, int, int, int, int);
void PaintAsmotUp(Canvas&, int, int, int, int, int, int, int);
void PaintAsmotRight(Canvas&, int, int, int, int, int, int, int);
void PaintAsmotLeft(Canvas&, int, int, int, int, int, int, int);
void PaintFeederDown(Canvas&, int, int, int, int, int, int, int);
void PaintFeederUp(Canvas&, int, int, int, int, int, int, int);
void PaintFeederRight(Canvas&, int, int, int, int, int, int, int);
void PaintFeederLeft(Canvas&, int, int, int, int, int, int, int);
void PaintLoadDown(Canvas&, int, int, int, int, int, int, int);
void PaintLoadUp(Canvas&, int, int, int, int, int, int, int);
void PaintLoadRight(Canvas&, int, int, int, int, int, int, int);
void PaintLoadLeft(Canvas&, int, int, int, int, int, int, int);
void PaintUnsymmDown(Canvas&, int, int, int, int, int, int, int);
void PaintUnsymmUp(Canvas&, int, int, int, int, int, int, int);
void PaintUnsymmRight(Canvas&, int, int, int, int, int, int, int);
void PaintUnsymmLeft(Canvas&, int, int, int, int, int, int, int);
void PaintCurrDrain(Canvas&, int, int, int, int, int, int, int);

// ---- Impedances, lines, grounding, faults and texts ------------------------------------

void PaintImpedV(Canvas&, int, int, int, int, int, int, int);
void PaintImpedH(Canvas&, int, int, int, int, int, int, int);
void PaintIsol(Canvas&, int, int, int, int, int, int, int);
void PaintCapV(Canvas&, int, int, int, int, int, int, int);
void PaintCapH(Canvas&, int, int, int, int, int, int, int);
void PaintGrImped(Canvas&, int, int, int, int, int, int, int);
void PaintGround(Canvas&, int, int, int, int, int, int, int);
void PaintWye(Canvas&, int, int, int, int, int, int, int);
void PaintTrlineDown(Canvas&, int, int, int, int, int, int, int);
void PaintTrlineUp(Canvas&, int, int, int, int, int, int, int);
void PaintTrlineRight(Canvas&, int, int, int, int, int, int, int);
void PaintTrlineLeft(Canvas&, int, int, int, int, int, int, int);
void PaintMutual8V(Canvas&, int, int, int, int, int, int, int);
void PaintMutual8H(Canvas&, int, int, int, int, int, int, int);
// The single-image mutual impedance: two conductors and their coupling.
void PaintMutual(Canvas&, int, int, int, int, int, int, int);
void PaintVoltMeter(Canvas&, int, int, int, int, int, int, int);
void PaintShortDown(Canvas&, int, int, int, int, int, int, int);
void PaintShortUp(Canvas&, int, int, int, int, int, int, int);
void PaintShortRight(Canvas&, int, int, int, int, int, int, int);
void PaintShortLeft(Canvas&, int, int, int, int, int, int, int);
void PaintOpenLine(Canvas&, int, int, int, int, int, int, int);
void PaintOpenLineH(Canvas&, int, int, int, int, int, int, int);
void PaintText(Canvas&, int, int, int, int, int, int, int);

// ---- Relays -----------------------------------------------------------------------------

void PaintRelay(Canvas&, int, int, int, int, int, int, int);
void PaintRelay2(Canvas&, int, int, int, int, int, int, int);
void PaintRelayInv(Canvas&, int, int, int, int, int, int, int);
void PaintRelayVinv(Canvas&, int, int, int, int, int, int, int);
void PaintRelayEinv(Canvas&, int, int, int, int, int, int, int);
void PaintRelayLtinv(Canvas&, int, int, int, int, int, int, int);
void PaintPGQrelayDown(Canvas&, int, int, int, int, int, int, int);
void PaintPGQrelayUp(Canvas&, int, int, int, int, int, int, int);
void PaintPGQrelayRight(Canvas&, int, int, int, int, int, int, int);
void PaintPGQrelayLeft(Canvas&, int, int, int, int, int, int, int);
void PaintRCrelayDown(Canvas&, int, int, int, int, int, int, int);
void PaintRCrelayUp(Canvas&, int, int, int, int, int, int, int);
void PaintRCrelayRight(Canvas&, int, int, int, int, int, int, int);
void PaintRCrelayLeft(Canvas&, int, int, int, int, int, int, int);
void PaintUDrelayDown(Canvas&, int, int, int, int, int, int, int);
void PaintUDrelayUp(Canvas&, int, int, int, int, int, int, int);
void PaintUDrelayRight(Canvas&, int, int, int, int, int, int, int);
void PaintUDrelayLeft(Canvas&, int, int, int, int, int, int, int);
void PaintEMrelayDown(Canvas&, int, int, int, int, int, int, int);
void PaintEMrelayUp(Canvas&, int, int, int, int, int, int, int);
void PaintEMrelayRight(Canvas&, int, int, int, int, int, int, int);
void PaintEMrelayLeft(Canvas&, int, int, int, int, int, int, int);
void PaintMeasZDown(Canvas&, int, int, int, int, int, int, int);
void PaintMeasZUp(Canvas&, int, int, int, int, int, int, int);
void PaintMeasZRight(Canvas&, int, int, int, int, int, int, int);
void PaintMeasZLeft(Canvas&, int, int, int, int, int, int, int);
void PaintPolygDown(Canvas&, int, int, int, int, int, int, int);
void PaintPolygUp(Canvas&, int, int, int, int, int, int, int);
void PaintPolygRight(Canvas&, int, int, int, int, int, int, int);
void PaintPolygLeft(Canvas&, int, int, int, int, int, int, int);
// The pictures of the distance relay windows (the right-pointing frame, whatever the
// diagram's plane).
void PaintMeasZPhasePlane(Canvas&, int, int, int, int, int, int, int);
void PaintMeasZResidualPlane(Canvas&, int, int, int, int, int, int, int);
void PaintPolygPhasePlane(Canvas&, int, int, int, int, int, int, int);
void PaintPolygResidualPlane(Canvas&, int, int, int, int, int, int, int);

// ---- Lookup and binding -------------------------------------------------------------------

// A painter under its name.
struct NamedPainter {
  std::string_view name;
  SymbolPainter painter;
  DrawCProc drawC;  // the same painter in the argument order of the type's DrawC slot
};
std::span<const NamedPainter> AllPainters();
const NamedPainter* FindPainter(std::string_view painterName);

// Which painter each palette image has.
struct PainterBinding {
  std::string_view imageName;
  std::string_view painterName;
};
std::span<const PainterBinding> PaletteImagePainters();
// The painter of a palette image ("Switch_d_img"; the type key "Switch_d_img_m" too), or
// none when the image is unknown.
SymbolPainter PainterForImage(std::string_view imageName);
// The same as a DrawC procedure; NoPro when the image is unknown.
DrawCProc DrawCForImage(std::string_view imageName);

// Every palette image's painter as its DrawC procedure, for the procedure table.
std::span<const ProcedureRegistration> PainterProcedures();

// The painter's integer scale from a DrawC scale: rounded, at least 1.
int PainterScale(float scale);

}  // namespace netprot
