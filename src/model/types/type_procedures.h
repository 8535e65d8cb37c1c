#pragma once

namespace netprot {

class Canvas;
class TComp;
class Telcomp;
struct MatProArgs;
struct ResProArgs;
struct DeckContext;

// The procedures that give a component type its behaviour. The types differ only in
// these and in their definition text; there is no class per kind of component.
using DrawCProc = void (*)(Canvas& canvas, int left, int top, int colourIndex, float scale, int height, int width,
                           int symbolVariant);
using CompProc = void (*)(TComp& component);
using MatProc = void (*)(MatProArgs& args);
using ResProc = void (*)(ResProArgs& args);
using DeckProc = void (*)(DeckContext& deck);
using ModProc = void (*)(Telcomp& type);

// The procedure of a slot a type does not use: does nothing.
void NoPro(Canvas& canvas, int left, int top, int colourIndex, float scale, int height, int width, int symbolVariant);
void NoPro(TComp& component);
void NoPro(MatProArgs& args);
void NoPro(ResProArgs& args);
void NoPro(DeckContext& deck);
void NoPro(Telcomp& type);

// The eleven procedures a type hands on to every component made from it, in slot order.
struct ComponentProcedures {
  DrawCProc DrawC = NoPro;
  CompProc RePro = NoPro;
  CompProc StrtPro = NoPro;
  CompProc MouseDw = NoPro;
  CompProc DelPro = NoPro;
  MatProc MatPro = NoPro;
  ResProc ResPro = NoPro;
  CompProc PhaPro = NoPro;  // phase expansion works on the component alone
  DeckProc EMTPro = NoPro;
  DeckProc AtpPro = NoPro;
  CompProc CrePro = NoPro;

  friend bool operator==(const ComponentProcedures&, const ComponentProcedures&) = default;
};

// The diagram's twelve slots, filled by a palette entry's binding just before its type is
// built: the eleven component procedures and ModPro, run once on the new type.
struct TypeProcedureTable : ComponentProcedures {
  ModProc ModPro = NoPro;

  friend bool operator==(const TypeProcedureTable&, const TypeProcedureTable&) = default;
};

}  // namespace netprot
