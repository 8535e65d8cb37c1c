/*
 * Keeps the table behind a phasor display. Each component takes a slot of four rows: a header with
 * tag and label, then three phasor rows with colour number, shown flag, identifier, rounded text
 * and a hidden exact text, from which the values are read back. ShowPhasors fills the next slot,
 * UpdatePhasors rewrites values and DeleteCTphasor closes the gap a slot leaves. Sequence values
 * are computed from the partner grid's hidden texts, found by component and tag, so the partner
 * has to be filled or updated first.
 */
#include "reports/phasor_grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/transformers.h"
#include "model/text/grid_helpers.h"
#include "model/text/number_text.h"
#include "numeric/complex.h"

namespace netprot {

namespace {

constexpr char kDegree[] = " \xB0";
constexpr const char* kCompanionStem = "dravotin";

// to_chars writes the shortest text that reads back as the same float, so storing values as text
// loses nothing.
std::string ShortFloatText(float x) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  std::string text(buffer, result.ptr);
  std::replace(text.begin(), text.end(), '.', GetDecimalSeparator());
  return text;
}

// from_chars accepts neither leading blanks nor a decimal comma, so both are dealt with first.
// Empty or unreadable text gives 0.
float ReadFloatText(std::string text) {
  std::replace(text.begin(), text.end(), GetDecimalSeparator(), '.');
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0.0f;
  float value = 0.0f;
  std::from_chars(text.data() + first, text.data() + text.size(), value);
  return value;
}

// Whether the slot of a transformer shows a delta winding (its IDs become AB, BC, CA).
bool ShowsDeltaWinding(const TComp& c, std::string_view tag) {
  const std::string& name = c.GetName();
  if (name == kTransformatorYD || name == kIdealYDTransformer) return tag == kSecondaryTag;
  if (name == kTransformatorDY) return tag == kPrimaryTag;
  if (name == kTransformatorDD) return true;
  if (name == kThreeWindingTransformer) return tag == kTertiaryTag && c.GetPar(ThreeWindingPar::Type) == 2.0f;
  if (name == kAutotrafo) return tag == kTertiaryTag && c.GetPar(AutotrafoPar::D) != 0.0f;
  return false;
}

}  // namespace

// Takes the number before the first A, V or k as the magnitude and what follows, without the
// signs, as the angle in degrees. "12.5A  < -30" gives 12.5 and -30; a text without a unit letter
// gives a magnitude and angle 0.
PhasorText ParsePhasorText(std::string_view text) {
  const std::size_t letter = text.find_first_of("AVk");
  PhasorText parsed;
  parsed.magnitude = ReadFloatText(std::string(text.substr(0, letter)));
  if (letter == std::string_view::npos || letter + 2 >= text.size()) return parsed;
  std::string rest;
  for (char ch : text.substr(letter + 1))
    if (ch != '<' && ch != 'A' && ch != 'V' && ch != '\xB0') rest += ch;
  parsed.angle = ReadFloatText(rest);
  return parsed;
}

std::string HiddenPhasorText(float magnitude, std::string_view unit, float angle) {
  return ShortFloatText(magnitude) + std::string(unit) + "  < " + ShortFloatText(angle);
}

TPhasorGrid::TPhasorGrid(std::string unitText) : unitText_(std::move(unitText)) {}

const std::string& TPhasorGrid::Cell(int col, int row) const {
  static const std::string kEmpty;
  if (col < 0 || col >= kColumns || row < 0 || row >= kRows) return kEmpty;
  return cells_[row][col];
}

void TPhasorGrid::SetShown(int row, bool shown) {
  // Header rows are refused: their column 1 holds "(X)", not a shown flag.
  if (row < 0 || row >= 4 * count_ || row % 4 == 0) return;
  cells_[row][1] = shown ? "1" : "0";
  Changed();
}

void TPhasorGrid::SetColour(int row, int colour) {
  if (row < 0 || row >= 4 * count_ || row % 4 == 0) return;
  cells_[row][0] = std::to_string(colour);
  Changed();
}

// Text that is no number gives 1, and numbers are held within 1 to 16: "99" gives 16.
int TPhasorGrid::ColourNumber(std::string_view text) {
  int number = 1;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return std::clamp(number, 1, 16);
}

TPhasorGrid::CellLook TPhasorGrid::Look(int col, int row) const {
  CellLook look;
  look.font.name = "Times New Roman";
  look.font.size = 8;
  const bool phasorRow = row >= 0 && row < RowCount() && row % 4 != 0 && !Cell(0, row).empty();
  if (!phasorRow) return look;
  const Color colour = TableColor(ColourNumber(Cell(0, row)));
  if (col == 0) {
    look.filled = true;
    look.fill = colour;
  } else if (col == 2) {
    look.font.name = "Arial";
    look.font.style = fsBold;
    look.font.color = colour;
  }
  return look;
}

void TPhasorGrid::Changed() {
  if (changed) changed();
}

// 3 when a checkbox state is attached and off, else 1. The state is read at each call, so after a
// change both the identifiers and the values must be refreshed to agree.
float TPhasorGrid::SequenceFactor() const {
  return noMultChecked_ != nullptr && !*noMultChecked_ ? 3.0f : 1.0f;
}

std::string TPhasorGrid::KindSuffix(PhasorKind kind, int phase) const {
  static constexpr const char* kPhase[] = {"A", "B", "C"};
  static constexpr const char* kNeutral[] = {"a", "b", "c"};
  static constexpr const char* kLine[] = {"ab", "bc", "ca"};
  static constexpr const char* kSeqV[] = {"-(V1)", "-(V2)", "-(V0)"};
  static constexpr const char* kSeqI[] = {"-(I1)", "-(I2)", "-(I0)"};
  static constexpr const char* kSeqI3[] = {"-(I1)", "-(3I2)", "-(3I0)"};
  switch (kind) {
    case PhasorKind::PhaseCurrents:
      return kPhase[phase];
    case PhasorKind::SequenceCurrents:
      return SequenceFactor() == 3.0f ? kSeqI3[phase] : kSeqI[phase];
    case PhasorKind::Voltages:
      return phaseToNeutral != 0 ? kNeutral[phase] : kLine[phase];
    case PhasorKind::SequenceVoltages:
      return kSeqV[phase];
  }
  return {};
}

// Gives the kilo factor only when the settings ask for it for this grid's own unit. It affects the
// shown text and the drawing; the hidden texts stay in A or V.
UnitMultiplier TPhasorGrid::MultiplierForUnit() const {
  if (programStem_ == kCompanionStem || diagram_ == nullptr) return {};
  const auto& units = diagram_->Settings().resultUnits;
  const bool kilo = (unitText_ == "A" && units[kResultUnitCurrent] == 1) ||
                    (unitText_ == "V" && units[kResultUnitVoltage] == 1);
  if (!kilo) return {};
  return {0.001f, "k"};
}

// Adds a slot, or returns false when the grid is full or isThere finds the component complete. For
// the sequence kinds the passed values are ignored and CopyToSequence supplies them, giving zeros
// if the partner lacks this component and tag.
bool TPhasorGrid::ShowPhasors(CompHandle component, PhasorKind kind, std::string_view tag, std::string_view label,
                              const PhasorValues& values) {
  if (count_ >= kMaxSlots || isThere(component).present) return false;
  ++count_;
  const int s = 4 * (count_ - 1);
  cells_[s][3] = std::string(label);
  cells_[s][2] = std::string(tag);
  for (int j = 1; j <= 3; ++j) {
    cells_[s + j][0] = std::to_string(nextColour_);
    // Colours run on from slot to slot and return to 1 after 16.
    nextColour_ = nextColour_ % 16 + 1;
    cells_[s + j][1] = "1";
  }
  const bool sequence = kind == PhasorKind::SequenceCurrents || kind == PhasorKind::SequenceVoltages;
  const PhasorValues shown = sequence ? CopyToSequence(component, tag) : values;
  // The number comes from ids_, not from the slot, so a component keeps its number when an earlier
  // slot is deleted.
  for (int j = 1; j <= 3; ++j) cells_[s + j][2] = std::to_string(ids_[count_ - 1]) + KindSuffix(kind, j - 1);
  CurrentsToGrid(count_, shown);
  cells_[s][1] = "(X)";
  components_[count_ - 1] = component;
  Changed();
  return true;
}

// Values come as magnitude and angle pairs for three phasors. With the kilo setting 1234.5 A is
// shown as 1.2 kA, while the hidden text keeps 1234.5.
void TPhasorGrid::CurrentsToGrid(int slot, const PhasorValues& values) {
  if (slot < 1 || slot > kMaxSlots) return;
  const UnitMultiplier unit = MultiplierForUnit();
  unitPrefix_ = unit.prefix;
  for (int j = 0; j < 3; ++j) {
    Row& row = cells_[4 * (slot - 1) + j + 1];
    const float magnitude = values[2 * j];
    const float angle = values[2 * j + 1];
    const float shown = magnitude * unit.factor;
    // Below 0.05 the magnitude is shown as 0.0, so its angle is shown as 0.0 as well; the hidden
    // text keeps the real angle.
    const std::string angleText = std::fabs(shown) < 0.05f ? std::string("0.0") : FormatFixed(angle, 5, 1);
    row[3] = FormatFixed(shown, 8, 1) + " " + unit.prefix + unitText_ + "  < " + angleText + kDegree;
    row[4] = HiddenPhasorText(magnitude, unitText_, angle);
  }
}

PhasorValues TPhasorGrid::CopyToSequence(CompHandle component, std::string_view tag) const {
  PhasorValues out{};
  if (partner_ == nullptr) return out;
  const TPhasorGrid& phase = *partner_;
  for (int i = 1; i <= phase.count_; ++i) {
    // The tag is compared too, because a transformer can fill several slots, one per winding.
    if (phase.components_[i - 1] != component || phase.cells_[4 * (i - 1)][2] != tag) continue;
    std::array<TComplex, 3> p{};
    for (int j = 0; j < 3; ++j) {
      const PhasorText t = ParsePhasorText(phase.cells_[4 * (i - 1) + j + 1][4]);
      const float radians = t.angle * std::numbers::pi_v<float> / 180.0f;
      p[j] = TComplex{t.magnitude * std::cos(radians), t.magnitude * std::sin(radians)};
    }
    std::array<TComplex, 3> seq{};
    PhaseToSeq(p[0], p[1], p[2], seq[0], seq[1], seq[2]);
    const float f = SequenceFactor();
    for (int j = 0; j < 3; ++j) {
      // The first component keeps its size; the second and third take the factor, in line with the
      // identifiers 3I2 and 3I0.
      out[2 * j] = (j == 0 ? 1.0f : f) * Abs(seq[j]);
      out[2 * j + 1] = ComplexArg(seq[j]) * 180.0f / std::numbers::pi_v<float>;
    }
    return out;
  }
  return out;
}

// Sequence kinds recompute each filled slot from the partner and ignore `values` and `slot`; the
// other kinds rewrite the one slot given.
void TPhasorGrid::UpdatePhasors(PhasorKind kind, const PhasorValues& values, int slot) {
  if (count_ <= 0) return;
  if (kind == PhasorKind::SequenceCurrents || kind == PhasorKind::SequenceVoltages) {
    for (int i = 1; i <= count_; ++i) CurrentsToGrid(i, CopyToSequence(components_[i - 1], cells_[4 * (i - 1)][2]));
  } else {
    CurrentsToGrid(slot, values);
  }
  Changed();
}

// A transformer counts as present only when as many slots as it has winding terminals hold it, so
// its windings can be added one by one. Other components are present from their first slot.
TPhasorGrid::Presence TPhasorGrid::isThere(CompHandle component) const {
  if (count_ == 0 || component == nullptr) return {};
  const int windings = programStem_ == kCompanionStem ? 0 : WindingTerminals(*component);
  int found = 0;
  for (int i = 1; i <= count_; ++i) {
    if (components_[i - 1] != component) continue;
    ++found;
    if (windings == 0 || found == windings) return {true, 4 * (i - 1)};
  }
  return {};
}

// Accepts any row of the slot: rows 4 to 7 all mean slot 2. Later slots move up with their label
// positions and identifier numbers.
void TPhasorGrid::DeleteCTphasor(int row) {
  if (row < 0 || row >= 4 * count_) return;
  const int k = row / 4 + 1;
  const CompHandle removed = components_[k - 1];
  if (removed == nullptr) return;
  if (componentLeft) componentLeft(removed);
  const int freedId = ids_[k - 1];
  for (int i = k; i < count_; ++i) {
    for (int j = 0; j < 4; ++j) {
      const int to = 4 * (i - 1) + j;
      const int from = to + 4;
      cells_[to] = cells_[from];
      labelX_[to] = labelX_[from];
      labelY_[to] = labelY_[from];
      labelDX_[to] = labelDX_[from];
      labelDY_[to] = labelDY_[from];
    }
    components_[i - 1] = components_[i];
    ids_[i - 1] = ids_[i];
  }
  // The freed number goes behind those in use and is given out next. Deleting slot 2 of 3 turns 1,
  // 2, 3 into 1, 3, 2, so the next component is named 2 again.
  ids_[count_ - 1] = freedId;
  for (int j = 0; j < 4; ++j) {
    const int r = 4 * (count_ - 1) + j;
    cells_[r] = Row{};
    labelX_[r] = labelY_[r] = labelDX_[r] = labelDY_[r] = 0;
  }
  components_[count_ - 1] = nullptr;
  --count_;
  if (count_ == 0) ids_ = {1, 2, 3, 4, 5, 6};
  Changed();
}

// Empties the grid in one go, without calling componentLeft as DeleteCTphasor does; the colour
// sequence is not restarted.
void TPhasorGrid::RemoveAllPhasors() {
  cells_ = {};
  components_ = {};
  ids_ = {1, 2, 3, 4, 5, 6};
  labelX_ = labelY_ = labelDX_ = labelDY_ = {};
  count_ = 0;
  Changed();
}

void TPhasorGrid::ForgetComponent(CompHandle component) {
  // Runs backwards, since a deletion moves the later slots up and a forward loop would skip one. A
  // transformer may need several deletions.
  for (int k = count_; k >= 1; --k)
    if (components_[k - 1] == component) DeleteCTphasor(4 * (k - 1));
}

// Turns "1a" into "1ab" and "2c" into "2ca". Text after the first letter is dropped, so a second
// call changes nothing; capital letters are left alone.
void TPhasorGrid::PhasePhaseID() {
  for (int r = 0; r < 4 * count_; ++r) {
    if (r % 4 == 0) continue;
    std::string& id = cells_[r][2];
    const std::size_t at = id.find_first_of("abc");
    if (at == std::string::npos) continue;
    static constexpr const char* kPairs[] = {"ab", "bc", "ca"};
    id = id.substr(0, at) + kPairs[id[at] - 'a'];
  }
  Changed();
}

// Cuts the identifier after its first phase letter, so it undoes both PhasePhaseID and
// WindingCurrentID: "1ab" becomes "1a", "1AB" becomes "1A".
void TPhasorGrid::PhaseNeutralID() {
  for (int r = 0; r < 4 * count_; ++r) {
    if (r % 4 == 0) continue;
    std::string& id = cells_[r][2];
    const std::size_t at = id.find_first_of("ABCabc");
    if (at != std::string::npos) id.resize(at + 1);
  }
  Changed();
}

// Renames the phasors of slots that show a delta winding, "1A" to "1AB". It expects single-letter
// identifiers, because the text after the letter is kept; PhaseNeutralID restores that form.
void TPhasorGrid::WindingCurrentID() {
  for (int k = 1; k <= count_; ++k) {
    const CompHandle c = components_[k - 1];
    if (c == nullptr || !ShowsDeltaWinding(*c, cells_[4 * (k - 1)][2])) continue;
    for (int j = 1; j <= 3; ++j) {
      std::string& id = cells_[4 * (k - 1) + j][2];
      const std::size_t at = id.find_first_of("ABC");
      if (at == std::string::npos) continue;
      static constexpr const char* kPairs[] = {"AB", "BC", "CA"};
      id = id.substr(0, at) + kPairs[id[at] - 'A'] + id.substr(at + 1);
    }
  }
  Changed();
}

// Rewrites the identifiers as those of sequence currents whatever they were before, so it is meant
// for a grid that holds such currents.
void TPhasorGrid::UpdateSeqIdentifiers() {
  for (int k = 1; k <= count_; ++k)
    for (int j = 1; j <= 3; ++j)
      cells_[4 * (k - 1) + j][2] = std::to_string(ids_[k - 1]) + KindSuffix(PhasorKind::SequenceCurrents, j - 1);
  Changed();
}

CompHandle TPhasorGrid::GetIp(int slot) const { return ValidSlot(slot) ? components_[slot - 1] : nullptr; }

// Takes slot numbers up to kMaxSlots, filled or not; an emptied slot gives null because
// DeleteCTphasor clears its pointer.
CompHandle TPhasorGrid::GetCompPointer(int slot) const {
  return slot >= 1 && slot <= kMaxSlots ? components_[slot - 1] : nullptr;
}

std::string TPhasorGrid::GetCaption(int slot) const { return ValidSlot(slot) ? cells_[4 * (slot - 1)][3] : ""; }

std::string TPhasorGrid::Tag(int slot) const { return ValidSlot(slot) ? cells_[4 * (slot - 1)][2] : ""; }

std::array<int, 3> TPhasorGrid::GetColorIndex(int slot) const {
  if (!ValidSlot(slot)) return {1, 2, 3};
  std::array<int, 3> colours{};
  for (int j = 0; j < 3; ++j) colours[j] = ColourNumber(cells_[4 * (slot - 1) + j + 1][0]);
  return colours;
}

void TPhasorGrid::PutColorIndex(int slot, const std::array<int, 3>& colours) {
  if (!ValidSlot(slot)) return;
  // Written as given and without calling Changed(); ColourNumber limits the value when it is read.
  for (int j = 0; j < 3; ++j) cells_[4 * (slot - 1) + j + 1][0] = std::to_string(colours[j]);
}

// Offsets come in x, y pairs for the three phasors; a slot number out of range gives zeros.
std::array<int, 6> TPhasorGrid::GetIDRelPos(int slot) const {
  std::array<int, 6> offsets{};
  if (slot < 1 || slot > kMaxSlots) return offsets;
  for (int j = 0; j < 3; ++j) {
    offsets[2 * j] = labelDX_[4 * (slot - 1) + j + 1];
    offsets[2 * j + 1] = labelDY_[4 * (slot - 1) + j + 1];
  }
  return offsets;
}

// Also accepts a slot not yet filled. ShowPhasors leaves the offsets alone, so those set
// beforehand still apply, and Changed() is not called here.
void TPhasorGrid::PutIDRelPos(int slot, const std::array<int, 6>& offsets) {
  if (slot < 1 || slot > kMaxSlots) return;
  for (int j = 0; j < 3; ++j) {
    labelDX_[4 * (slot - 1) + j + 1] = offsets[2 * j];
    labelDY_[4 * (slot - 1) + j + 1] = offsets[2 * j + 1];
  }
}

// The place given by the last drawing plus the user's shift, which is what StartIdentifierIf
// compares with the mouse.
Point TPhasorGrid::LabelPosition(int row) const {
  if (row < 0 || row >= kRows) return {};
  return {labelX_[row] + labelDX_[row], labelY_[row] + labelDY_[row]};
}

}  // namespace netprot
