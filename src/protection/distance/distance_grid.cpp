/*
 * Holds the rows of a distance relay's parameters as text and reads numbers, option bits and angle
 * tests from them. The queries that take a relay read its parameters directly and fall back on the
 * grid's cells when given none; writing here changes the cells alone, never a relay. SelectCell
 * derives what to show beside a row and uses ReactToInductance for reactance rows.
 */
#include "protection/distance/distance_grid.h"

#include <algorithm>
#include <cfloat>
#include <numbers>

#include "model/component/component.h"
#include "model/text/number_text.h"
#include "numeric/rounding.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/distance_settings.h"
#include "protection/distance/distance_text.h"

namespace netprot {

namespace {

constexpr int kBluntDeltaAbove = 90;
constexpr std::string_view kColourPanelHint = "color of lines";

}  // namespace

std::optional<float> FirstSingle(std::string_view text) {
  const std::optional<double> number = FirstNumber(text);
  if (!number) return std::nullopt;
  // Limited before the cast, because converting a double outside the float range is undefined; a
  // number of 1e50 gives FLT_MAX.
  return static_cast<float>(std::clamp(*number, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

DistanceGrid::DistanceGrid(DistanceKind kind, int rows)
    : kind_(kind),
      titles_(DistanceRowTitles(kind)),
      texts_(static_cast<std::size_t>(rows > 0 ? rows : SlotsOf(kind).params), "0") {}

const std::string& DistanceGrid::Title(int row) const {
  // Static, so that the returned reference outlives the call.
  static const std::string kNone;
  return row >= 0 && row < static_cast<int>(titles_.size()) ? titles_[static_cast<std::size_t>(row)] : kNone;
}

const std::string& DistanceGrid::Text(int row) const {
  static const std::string kNone;
  // titles_ follows the kind and texts_ the rows argument, so each is checked against its own
  // size.
  return row >= 0 && row < RowCount() ? texts_[static_cast<std::size_t>(row)] : kNone;
}

void DistanceGrid::SetText(int row, std::string text) {
  if (row >= 0 && row < RowCount()) texts_[static_cast<std::size_t>(row)] = std::move(text);
}

float DistanceGrid::GetParFromGrid(int row) const { return FirstSingle(Text(row)).value_or(0.0f); }

float DistanceGrid::ParOf(const TComp* relay, int slot) const {
  return relay != nullptr ? relay->GetPar(slot) : GetParFromGrid(RowOfSlot(slot));
}

int DistanceGrid::GetOptions(const TComp* relay) const { return RoundHalfEven(ParOf(relay, SlotsOf(kind_).options)); }

bool DistanceGrid::GetOptionBit(const TComp* relay, int n) const { return OptionBit(GetOptions(relay), n); }

void DistanceGrid::PutOptionBit(int n, bool on) {
  // Starts from the cell's own options, so a relay's differing value plays no part.
  SetText(RowOfSlot(SlotsOf(kind_).options), std::to_string(WithOptionBit(GetOptions(nullptr), n, on)));
}

bool DistanceGrid::NegativeDelta(const TComp* relay) const { return ParOf(relay, Slot(PolygonPar::Delta)) < 0.0f; }

bool DistanceGrid::BluntDelta(const TComp* relay) const {
  const float delta = ParOf(relay, Slot(PolygonPar::Delta));
  // Delta 120 is blunt and 90 is not; a negative delta is not, whatever beta is. Only delta 0
  // leaves it to beta's sign.
  if (delta != 0.0f) return delta > kBluntDeltaAbove;
  return ParOf(relay, Slot(PolygonPar::Beta)) < 0.0f;
}

CellSelection DistanceGrid::SelectCell(int row, float frequency) const {
  CellSelection selection;
  selection.editable = !IsLockedRow(kind_, row);
  if (IsColourRow(kind_, row)) {
    selection.help = RowHelp::ColourPanel;
    selection.hint = kColourPanelHint;
  } else if (row == RowOfSlot(SlotsOf(kind_).phaseThickness)) {
    selection.help = RowHelp::ThicknessPanel;
  } else if (std::optional<std::string> henry = ReactToInductance(row, Text(row), frequency)) {
    selection.help = RowHelp::Inductance;
    selection.inductance = std::move(*henry);
    selection.inductanceRow = row;
  }
  return selection;
}

std::optional<std::string> DistanceGrid::ReactToInductance(int row, std::string_view text, float frequency) const {
  if (kind_ != DistanceKind::Polygon || !Title(row).starts_with('X')) return std::nullopt;
  // A reactance of 31.4159 at 50 Hz gives 31.4159 / 314.159 = 0.1; text without a number counts as
  // 0.
  const double henry = FirstSingle(text).value_or(0.0f) / (2.0 * std::numbers::pi * frequency);
  return FloatToText12(static_cast<float>(henry));
}

}  // namespace netprot
