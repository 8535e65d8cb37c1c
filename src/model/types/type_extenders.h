#pragma once

#include <span>
#include <string_view>

#include "model/types/type_procedures.h"

namespace netprot {

class Telcomp;
struct ProcedureRegistration;

// ModPro procedures: run once on a type when the palette builds it. Some extend the
// type's parameter list (the basic count stays as the definition gave it), others
// register the type with the diagram.

// Two-winding transformers: d1 d2 ("Y D", "D Y") or d1..d5 ("D D"), the current limits
// A1..A4, three damage curves of eleven parameters and VAnf, bPflag: 58 parameters in
// all, the curves' in_use flags at 24, 35 and 46.
void ExtendTransformerModel(Telcomp& type);
// "Generator": current limits A1..A4 and sixteen curve points p0..pf.
void GenModPro(Telcomp& type);
// "Capacitor": current limits A1..A4.
void CapModPro(Telcomp& type);
// "Text": its one parameter name is the instruction shown in the edit panel.
void TextModPro(Telcomp& type);
// The "wire" entries and "dummy" become the diagram's wire types and dummy type.
void WireHModPro(Telcomp& type);
void WireVModPro(Telcomp& type);
void DummyModPro(Telcomp& type);
// The coloured wire of the entry follows the diagram's horizontal / vertical wire type.
void SetCTWireRefH(Telcomp& type);
void SetCTWireRefV(Telcomp& type);

// The types and palette images these procedures are registered for.
std::span<const ProcedureRegistration> TypeExtenderProcedures();

// Fills the slots the diagram model provides for the palette image (RePro, StrtPro,
// MouseDw, DelPro, CrePro and ModPro of the types that have them, from the registrations
// of `ModelTypeProcedures` and `TypeExtenderProcedures`); the other slots are left as they
// are. False when the model has none for the image.
bool InstallModelProcedures(std::string_view imageName, TypeProcedureTable& slots);

}  // namespace netprot
