/*
 * Turns two edit panel buttons into diagram events: each function takes the component recorded in
 * the diagram's editing state, gathers what the listeners need and notifies them, without touching
 * a window itself.
 */
#include "editor/edit_panel_buttons.h"

#include "model/text/compact_number_text.h"
#include "model/types/component_type.h"
#include "model/diagram/diagram.h"
#include "model/text/number_text.h"
#include "model/types/type_help_note.h"

namespace netprot {

namespace {

constexpr Rect kHelpNoteBounds{100, 200, 500, 500};

}  // namespace

void ShowPanelHelpNote(TCompSet& diagram) {
  const TComp* component = diagram.Editing().panelComponent;
  const Telcomp* type = component != nullptr ? component->GetipMod() : nullptr;
  HelpNote* note = type != nullptr ? type->GetpHelp() : nullptr;
  if (note == nullptr) return;
  // The note is reached through the component's type, so these writes change that shared object
  // and outlast the call; they precede Notify so that listeners find it already placed and
  // visible.
  note->left = kHelpNoteBounds.left;
  note->top = kHelpNoteBounds.top;
  note->visible = true;
  diagram.Events().helpNoteRequested.Notify(*note, kHelpNoteBounds);
}

void RequestPerUnitCalculator(const TCompSet& diagram) {
  const TComp* component = diagram.Editing().panelComponent;
  if (component == nullptr) return;
  const TComp::PerUnitBases bases = component->GetVPref();
  PerUnitCalcInput input;
  input.voltage = FloatToText6(bases.voltage);
  // Tested on the formatted text, not on the float, so the flag matches the characters sent with
  // it.
  input.voltageHasDecimalPoint = HasDecimalPoint(input.voltage);
  input.power = FloatToText6(bases.power);
  input.powerHasDecimalPoint = HasDecimalPoint(input.power);
  diagram.Events().perUnitCalculatorRequested.Notify(input);
}

}  // namespace netprot
