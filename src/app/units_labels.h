#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/diagram_state.h"
#include "platform/geometry.h"

namespace netprot {

class Palette;
class Telcomp;

// The units results are shown in. Inputs are never converted.
struct UnitChoices {
  int current = 0;  // 0 A, 1 kA
  int voltage = 0;  // 0 V, 1 kV
  int power = 0;    // 0 W and VA, 1 kW and kVA, 2 MW and MVA
  friend bool operator==(const UnitChoices&, const UnitChoices&) = default;
};

UnitChoices ReadResultUnits(const DiagramSettings& settings);
// Stores the choices; a value out of range stores the base unit.
void WriteResultUnits(DiagramSettings& settings, const UnitChoices& choices);

struct UnitTexts {
  std::string current;          // "A" or "kA"
  std::string voltage;          // "V" or "kV"
  std::string power;            // "W (VA)", "kW (kVA)" or "MW (MVA)"
  std::string timeDiffCurrent;  // the time-difference window's current label
  // The units menu caption, e.g. "kA kV MW (MVA)".
  std::string MenuCaption() const { return current + " " + voltage + " " + power; }
};
// Any value out of range reads as the base unit.
UnitTexts UnitTextsOf(const UnitChoices& choices);

// The units window's choices: what is shown, and what was shown when it became active so
// that Cancel can go back to it.
class UnitsDialog {
 public:
  UnitChoices shown;

  void Activate() { remembered_ = shown; }
  // Stores the shown choices in the diagram and returns the texts to show; the caller
  // refreshes the result displays and hides the window.
  UnitTexts Accept(DiagramSettings& settings) const;
  // Back to the choices seen at activation; the diagram does not change.
  void Cancel() { shown = remembered_; }
  const UnitChoices& Remembered() const { return remembered_; }

 private:
  UnitChoices remembered_;
};

// The component types whose labels can be switched, in window order.
inline constexpr int kLabelTypeCount = 35;
const std::array<std::string_view, kLabelTypeCount>& LabelTypeNames();

// The label window's state: one check box per type name with the palette entries of that
// type, the filter box and the hint memo.
class LabelOptions {
 public:
  struct Box {
    std::string_view caption;
    std::vector<Telcomp*> entries;  // every palette entry whose type name is the caption
    bool checked = true;
    bool remembered = true;
    bool applied = true;  // what its palette entries show since the last apply
  };

  LabelOptions();
  // Collects the palette entries of every box, walking the palette's chain of types.
  void Bind(const Palette& palette);

  std::array<Box, kLabelTypeCount>& Boxes() { return boxes_; }
  const std::array<Box, kLabelTypeCount>& Boxes() const { return boxes_; }
  Box* FindBox(std::string_view caption);

  bool filterOnly = false;  // "Show only filtered": only labels ending in '\xA4'
  bool hintVisible = false;

  // The window is shown: every box and the filter box show what was last applied (a close
  // by the title bar leaves unapplied choices behind), and are remembered for Cancel.
  void Show();
  // Every palette entry takes its box's state; the caller then redraws the labels.
  void Apply();
  // Apply and hide the hint.
  void Accept();
  // Back to the state seen when shown, then as Accept.
  void Cancel();
  void SetAll();
  void ClearAll();
  void ToggleHint() { hintVisible = !hintVisible; }
  // A press in the memo's "( X )" corner closes it.
  void HintMemoPressed(int x, int y);

 private:
  std::array<Box, kLabelTypeCount> boxes_;
  bool filterRemembered_ = false;
  bool filterApplied_ = false;
};

// True when a label is shown under the filter setting: with the filter on, only labels
// whose last byte is '\xA4'.
bool LabelPassesFilter(std::string_view label, bool filterOnly);

// The client area the note window opens with: room for a note of some lines.
inline constexpr Size kNoteWindowSize{400, 300};
// The note memo fills the window less a margin of 8; never negative.
Size NoteMemoSize(int windowWidth, int clientHeight);

}  // namespace netprot
