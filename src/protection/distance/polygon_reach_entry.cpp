/*
 * Turns what is typed beside the parameter grid into the texts that grid holds: side lengths and
 * inductances become reactances. Single keys and a changed alpha both go through ZoneReachKeyUp,
 * so they convert alike. ReachGridMove keeps no state and just maps a cell at a grid's edge to its
 * neighbour.
 */
#include "protection/distance/polygon_reach_entry.h"

#include <cmath>
#include <numbers>

#include "model/text/number_text.h"
#include "protection/distance/distance_grid.h"
#include "protection/distance/polygon_geometry.h"
#include "protection/distance/zone_activation.h"

namespace netprot {

namespace {

// The rows of the parameter grid around the reach grids.
constexpr int kAbovePhase = kPhaseReachBase - 1;
constexpr int kBelowPhase = kPhaseReachBase + kReachRows;
// Row 21, directly above the ground rows; the phase rows end at 16, so 17 to 21 stay in the
// parameter grid.
constexpr int kAboveGround = kPhaseReachBase + kReachRows + 4;
constexpr int kBelowGround = kGroundReachBase + kReachRows;

}  // namespace

bool ZoneReachKeyUp(DistanceGrid& grid, int base, int row, std::string_view cell) {
  if (row < 0 || row >= kReachRows) return false;
  // Even rows hold R, whose text is copied as typed, without reformatting.
  if (row % 2 == 0) {
    if (!CellNumber(cell)) return false;
    grid.SetText(base + row, std::string(cell));
    return true;
  }
  const std::optional<float> alpha = PolygonSideAngle(grid.Text(kAlphaRow));
  const std::optional<float> z = CellNumber(cell);
  if (!alpha || !z) return false;
  // At a side angle of 30 degrees, Z = 10 gives X = 5.
  grid.SetText(base + row, ShortText(std::sin(*alpha) * *z));
  return true;
}

void ReachGridsToReactances(DistanceGrid& grid, std::span<const std::string> phase,
                            std::span<const std::string> ground) {
  // Starts at 1 and steps by 2 to visit the Z rows, as R does not depend on alpha. A cell that
  // does not read leaves its old X standing, and the rest are still converted.
  for (int row = 1; row < kReachRows; row += 2) {
    const auto at = static_cast<std::size_t>(row);
    if (at < phase.size()) ZoneReachKeyUp(grid, kPhaseReachBase, row, phase[at]);
    if (at < ground.size()) ZoneReachKeyUp(grid, kGroundReachBase, row, ground[at]);
  }
}

bool InductanceKeyUp(DistanceGrid& grid, int row, std::string_view inductance, float frequency) {
  const std::optional<float> henry = CellNumber(inductance);
  if (!henry) return false;
  // At 50 Hz, 0.1 H gives about 31.4.
  grid.SetText(row, FloatToText12(2.0f * std::numbers::pi_v<float> * frequency * *henry));
  return true;
}

std::optional<ReachGridCell> ReachGridMove(ReachGridCell from, bool down, bool panelsVisible) {
  // No value leaves the key to the grid's ordinary move.
  if (!panelsVisible) return std::nullopt;
  using enum ReachGridName;
  constexpr int kLast = kReachRows - 1;
  switch (from.grid) {
    case Parameters:
      if (down && from.row == kAbovePhase) return ReachGridCell{Phase, 0};
      if (!down && from.row == kBelowPhase) return ReachGridCell{Phase, kLast};
      if (down && from.row == kAboveGround) return ReachGridCell{Ground, 0};
      if (!down && from.row == kBelowGround) return ReachGridCell{Ground, kLast};
      return std::nullopt;
    case Phase:
      if (!down && from.row == 0) return ReachGridCell{Parameters, kAbovePhase};
      if (down && from.row == kLast) return ReachGridCell{Parameters, kBelowPhase};
      return std::nullopt;
    case Ground:
      if (!down && from.row == 0) return ReachGridCell{Parameters, kAboveGround};
      if (down && from.row == kLast) return ReachGridCell{Parameters, kBelowGround};
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace netprot
