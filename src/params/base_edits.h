#pragma once

#include <string>
#include <string_view>

#include "params/invalid_inputs.h"
#include "params/per_unit.h"

namespace netprot {

class TComp;

// The two base edits of the feeder and line windows (base power in MVA, base voltage in
// kV), the base impedance beside them, and the update panel with which the user decides,
// after a base change, which of the two forms keeps its numbers. The bases change while
// the user types; the texts as they were before the first change come back on "Cancel".
class BaseEdits {
 public:
  enum class Edit { Power, Voltage };
  static constexpr int kLastArrowKey = 40;

  explicit BaseEdits(InvalidInputs& problems) : problems_(problems) {}

  // The component's bases (`LoadBaseValues`); a base that is not positive is marked.
  void Load(const TComp& component);
  // The bases of a new component: 1 MVA and 1 kV.
  void SetDefaults();
  const PerUnitBases& Bases() const { return bases_; }
  // Both bases are positive: the per-unit forms can be computed.
  bool Usable() const { return bases_.sbase > 0 && bases_.vbase > 0; }
  float Zbase() const { return Usable() ? bases_.Zbase() : 1.0f; }

  const std::string& PowerText() const { return powerText_; }
  const std::string& VoltageText() const { return voltageText_; }
  // The base impedance in ohms; the window writes the ohm sign after it.
  const std::string& ImpedanceText() const { return impedanceText_; }
  bool Yellow(Edit edit) const;

  // The user enters a base edit: the bases and texts are saved unless a change is under way
  // (the panel shown, or keys typed that it has not shown for yet).
  void Enter();
  // A key in a base edit that changed its text. `keyCode` is the key's code (the program's
  // key codes; 0 for a change without a key): a key above 40 (Delete, a cut) that leaves the
  // edit empty changes nothing else; an edit emptied by Backspace is read, and marked.
  void EditBase(Edit edit, std::string_view text, int keyCode = 0);
  // Whether such a key changes the bases (and dismisses the per-unit calculator).
  static bool KeyActs(int keyCode, std::string_view text) { return !(keyCode > kLastArrowKey && text.empty()); }

  bool UpdatePanelShown() const { return panelShown_; }
  bool UpdateChoiceEnabled() const { return panelShown_ && !problems_.Any(InputSheet::Bases); }
  // The per-unit or physical values were recomputed: the panel goes, and the next key
  // starts another change.
  void ChoiceMade();
  // "Cancel" on the panel: the bases and texts from before the change.
  void CancelChange();
  // The bases before the change (for the physical values that follow the per-unit ones).
  const PerUnitBases& SavedBases() const { return saved_.bases; }

 private:
  void ShowImpedance();
  void MarkNonPositive();

  InvalidInputs& problems_;
  PerUnitBases bases_;
  std::string powerText_ = "1";
  std::string voltageText_ = "1";
  std::string impedanceText_ = "1";
  bool panelShown_ = false;
  bool changing_ = false;  // keys typed since the texts were saved
  struct Saved {
    PerUnitBases bases;
    std::string power, voltage, impedance;
  } saved_;
};

}  // namespace netprot
