#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/comp_handle.h"
#include "platform/canvas.h"

namespace netprot {

class TCompSet;

// What a table slot shows: phase currents, sequence currents, voltages (phase-ground or
// phase-phase), sequence voltages.
enum class PhasorKind { PhaseCurrents = 0, SequenceCurrents = 1, Voltages = 2, SequenceVoltages = 3 };

// Three (magnitude, angle in degrees) pairs in the order of a slot's three phasor rows.
using PhasorValues = std::array<float, 6>;

// The unit multiplier and prefix of a grid: 0.001 and "k" with the kA (kV) result unit.
struct UnitMultiplier {
  float factor = 1.0f;
  std::string prefix;
};

// The magnitude and angle (degrees) read back from a hidden-column text.
struct PhasorText {
  float magnitude = 0.0f;
  float angle = 0.0f;
};
PhasorText ParsePhasorText(std::string_view text);
// The hidden column's text of one phasor: shortest round-trip magnitude, unit, "  < ", angle.
std::string HiddenPhasorText(float magnitude, std::string_view unit, float angle);

// The texts of the winding tags of a transformer's slots.
inline constexpr std::string_view kPrimaryTag = "prim";
inline constexpr std::string_view kSecondaryTag = "sec.";
inline constexpr std::string_view kTertiaryTag = "tert";

// The table of up to six components, three phasors each, and the circle diagram drawn from
// it. The table is also the store of the values: column 4 keeps the raw numbers the
// picture is drawn from. Slot k (1..6) occupies rows 4(k-1)..4(k-1)+3: a header row
// ("(X)", winding tag, label) and three phasor rows (colour number, shown flag, ID,
// display text, raw text).
class TPhasorGrid {
 public:
  static constexpr int kMaxSlots = 6;
  static constexpr int kColumns = 5;
  static constexpr int kRows = 4 * kMaxSlots;

  explicit TPhasorGrid(std::string unitText);

  // --- wiring --------------------------------------------------------------------------
  void SetDiagram(const TCompSet* diagram) { diagram_ = diagram; }
  void SetPartner(TPhasorGrid* partner) { partner_ = partner; }
  // Grids with the "I2, I0" and "3*I2, 3*I0" items read the first one's check mark here.
  void SetSequenceOption(const bool* noMultChecked) { noMultChecked_ = noMultChecked; }
  void SetProgramStem(std::string stem) { programStem_ = std::move(stem); }
  // Told when a component leaves the table (the main window clears its phasor mark).
  std::function<void(CompHandle)> componentLeft;
  // Asked to redraw the picture after every change of values, rows or scale.
  std::function<void()> changed;

  // --- services ------------------------------------------------------------------------
  bool ShowPhasors(CompHandle component, PhasorKind kind, std::string_view tag, std::string_view label,
                   const PhasorValues& values);
  void UpdatePhasors(PhasorKind kind, const PhasorValues& values, int slot);
  void CurrentsToGrid(int slot, const PhasorValues& values);
  PhasorValues CopyToSequence(CompHandle component, std::string_view tag) const;
  struct Presence {
    bool present = false;
    int row = 0;
  };
  Presence isThere(CompHandle component) const;
  void DeleteCTphasor(int row);
  void RemoveAllPhasors();
  // Removes every slot of the component (it left the diagram).
  void ForgetComponent(CompHandle component);
  void PhasePhaseID();
  void PhaseNeutralID();
  void WindingCurrentID();
  void UpdateSeqIdentifiers();
  UnitMultiplier MultiplierForUnit() const;

  int NoOfItems() const { return count_; }
  CompHandle GetIp(int slot) const;
  CompHandle GetCompPointer(int slot) const;
  static constexpr int GetMaxCT() { return kMaxSlots; }
  std::string GetCaption(int slot) const;
  std::string Tag(int slot) const;
  std::array<int, 3> GetColorIndex(int slot) const;
  void PutColorIndex(int slot, const std::array<int, 3>& colours);
  std::array<int, 6> GetIDRelPos(int slot) const;
  void PutIDRelPos(int slot, const std::array<int, 6>& offsets);
  int GetScaleIndex() const { return scaleOffset; }
  void PutScaleIndex(int offset) { scaleOffset = offset; }
  bool PhasePhaseVolt() const { return phaseToNeutral == 0; }
  const std::string& UnitText() const { return unitText_; }

  // The table's cells (empty outside); the shown flag of a phasor row ("1" or "0") and its
  // colour number are the two cells the window writes.
  int RowCount() const { return count_ > 0 ? 4 * count_ : 4; }
  const std::string& Cell(int col, int row) const;
  void SetShown(int row, bool shown);
  void SetColour(int row, int colour);
  // The colour number of a cell text, 1..16.
  static int ColourNumber(std::string_view text);
  // How a cell is drawn: a phasor row's colour cell is filled with its colour and its
  // identifier written bold in Arial in it; the rest plain in the table's font.
  struct CellLook {
    bool filled = false;
    Color fill = clWhite;
    Font font;
  };
  CellLook Look(int col, int row) const;

  // --- the circle diagram (phasor_diagram.cpp) -----------------------------------------
  // Reads the hidden column and chooses the automatic scale.
  void CurrentsFromGrid();
  void DetermineScale();
  // The scale drawn: `ScaleIndex` and `Scale` from the automatic step and the user's offset.
  void ApplyScaleOffset();
  // The whole picture of width x height: white, then (wider than 24) circles and phasors.
  void DrawPhasors(Canvas& canvas, int width, int height);
  void DrawCircles(Canvas& canvas, int width, int height);
  void PhasorLines(Canvas& canvas, int width, int height);
  struct Readout {
    bool inside = false;  // the cross cursor and the text
    std::string text;
  };
  Readout CursorCurrent(int x, int y, int width, int height) const;
  // A label under (x, y) starts a drag: its row and where its label was drawn.
  struct LabelHit {
    bool hit = false;
    int row = 0;
    int x = 0;
    int y = 0;
  };
  LabelHit StartIdentifierIf(int x, int y);
  void MoveIdentifier(int x, int y, int width, int height);

  float Scale() const { return scale_; }
  int ScaleIndex() const { return scaleIndex_; }
  int AutoScaleIndex() const { return autoScaleIndex_; }
  float DecadeBase() const { return decadeBase_; }
  int DiagramSize() const { return diagramSize_; }
  float Magnitude(int row) const { return row >= 0 && row < kRows ? magnitudes_[row] : 0.0f; }
  float Angle(int row) const { return row >= 0 && row < kRows ? angles_[row] : 0.0f; }
  Point LabelPosition(int row) const;

  // --- state the windows set ------------------------------------------------------------
  int scaleOffset = 0;            // user's scale steps, 0 automatic
  std::uint8_t viewMode = 0;      // 0 phase, 1 sequence, 2 both
  std::uint8_t phaseToNeutral = 1;
  std::uint8_t showLabels = 1;

 private:
  using Row = std::array<std::string, kColumns>;
  bool ValidSlot(int slot) const { return slot >= 1 && slot <= count_; }
  float SequenceFactor() const;
  std::string KindSuffix(PhasorKind kind, int phase) const;
  void Changed();

  std::string unitText_;
  std::string unitPrefix_;
  std::string programStem_;
  const TCompSet* diagram_ = nullptr;
  TPhasorGrid* partner_ = nullptr;
  const bool* noMultChecked_ = nullptr;

  std::array<Row, kRows> cells_{};
  int count_ = 0;
  int nextColour_ = 1;
  std::array<CompHandle, kMaxSlots> components_{};
  std::array<int, kMaxSlots> ids_{1, 2, 3, 4, 5, 6};
  std::array<int, kRows> labelX_{}, labelY_{}, labelDX_{}, labelDY_{};
  std::array<float, kRows> angles_{}, magnitudes_{};
  int dragStartX_ = 0, dragStartY_ = 0, dragRow_ = -1;

  int diagramSize_ = 100;
  int autoScaleIndex_ = 1;
  int scaleIndex_ = 1;
  float decadeBase_ = 0.1f;
  float scale_ = 100.0f;
};

}  // namespace netprot
