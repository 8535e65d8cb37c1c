#include "params/base_edits.h"

#include "model/component/component.h"
#include "model/text/number_text.h"

namespace netprot {

namespace {

InputCell CellOf(BaseEdits::Edit edit) { return {InputSheet::Bases, edit == BaseEdits::Edit::Power ? 0 : 1, 0}; }

}  // namespace

void BaseEdits::Load(const TComp& c) {
  const TComp::PerUnitBases stored = c.GetVPref();
  bases_ = {stored.power, stored.voltage};
  powerText_ = FloatToText12(bases_.sbase);
  voltageText_ = FloatToText12(bases_.vbase);
  ChoiceMade();
  problems_.ClearSheet(InputSheet::Bases);
  if (Usable()) ShowImpedance();
  MarkNonPositive();
}

void BaseEdits::SetDefaults() {
  bases_ = {};
  powerText_ = voltageText_ = "1";
  ShowImpedance();
  ChoiceMade();
  problems_.ClearSheet(InputSheet::Bases);
}

// A base loaded from a component that is not positive: no per-unit values from it.
void BaseEdits::MarkNonPositive() {
  if (!(bases_.sbase > 0)) problems_.Mark(CellOf(Edit::Power), NotPositive("base MVA"));
  if (!(bases_.vbase > 0)) problems_.Mark(CellOf(Edit::Voltage), NotPositive("base kV"));
}

void BaseEdits::ShowImpedance() { impedanceText_ = RemoveBlanks(FloatToShortText(bases_.Zbase(), false)); }

bool BaseEdits::Yellow(Edit edit) const { return problems_.Has(CellOf(edit)); }

void BaseEdits::Enter() {
  if (panelShown_ || changing_) return;
  saved_ = {bases_, powerText_, voltageText_, impedanceText_};
}

void BaseEdits::EditBase(Edit edit, std::string_view text, int keyCode) {
  // The first key of a change keeps what the edits held before it (the focus may have stayed
  // in the edit since the last choice); the later keys of the same change keep nothing.
  if (!panelShown_ && !changing_) Enter();
  changing_ = true;
  (edit == Edit::Power ? powerText_ : voltageText_) = std::string(text);
  if (!KeyActs(keyCode, text)) return;
  const ParsedLine line = ParseNumbersLine(text, 1, false);
  if (line.count < 1 || line.errorSum != 0) {
    problems_.Mark(CellOf(edit), NotANumber(edit == Edit::Power ? "base MVA" : "base kV"));
    return;
  }
  problems_.Clear(CellOf(edit));
  if (edit == Edit::Power)
    bases_.sbase = LiftBasePower(line.value[0]);
  else
    bases_.vbase = LiftBaseVoltage(line.value[0]);
  if (Usable()) ShowImpedance();
  panelShown_ = true;
}

void BaseEdits::ChoiceMade() {
  panelShown_ = false;
  changing_ = false;
}

void BaseEdits::CancelChange() {
  bases_ = saved_.bases;
  powerText_ = saved_.power;
  voltageText_ = saved_.voltage;
  impedanceText_ = saved_.impedance;
  problems_.ClearSheet(InputSheet::Bases);
  MarkNonPositive();
  ChoiceMade();
}

}  // namespace netprot
