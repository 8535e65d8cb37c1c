#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace netprot {

class DistanceGrid;

// The polygon window's entry of zone reaches as R and Z (the side length along alpha), and
// of a reactance as an inductance. The zone-reach grids hold R1, Z1 .. R5, Z5 of a plane
// over the parameter grid's rows R1, X1 .. R5, X5 from `base` on.
inline constexpr int kPhaseReachBase = 7;
inline constexpr int kGroundReachBase = 22;
inline constexpr int kReachRows = 10;
inline constexpr int kAlphaRow = 2;

// A key released in a zone-reach grid at `row` (0..9): a Z row writes X = sin(alpha) Z into
// the parameter grid, an R row copies its text. False, and nothing written, when alpha or
// the cell does not read (the reach grid turns yellow).
bool ZoneReachKeyUp(DistanceGrid& grid, int base, int row, std::string_view cell);
// A new alpha: every Z row of both reach grids is written again as X.
void ReachGridsToReactances(DistanceGrid& grid, std::span<const std::string> phase,
                            std::span<const std::string> ground);

// The inductance typed for reactance row `row`: X = 2 pi f L into that row. False when L
// does not read.
bool InductanceKeyUp(DistanceGrid& grid, int row, std::string_view inductance, float frequency);

// The arrow-key moves between the parameter grid and the two reach grids while they show.
enum class ReachGridName { Parameters, Phase, Ground };
struct ReachGridCell {
  ReachGridName grid = ReachGridName::Parameters;
  int row = 0;
  friend bool operator==(const ReachGridCell&, const ReachGridCell&) = default;
};
// The cell Up or Down leads to from `from`; none when the move stays in its grid.
std::optional<ReachGridCell> ReachGridMove(ReachGridCell from, bool down, bool panelsVisible);

}  // namespace netprot
