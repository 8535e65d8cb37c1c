#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/kinds/distance_relays.h"

namespace netprot {

// The rows of a distance window's parameter grid: row r shows parameter r + 1, so a
// slot's row is the slot minus 1 (`SlotsOf(kind)` gives every slot by its role).
constexpr int RowOfSlot(int slot) { return slot - 1; }

// The grid's column-0 titles, one per parameter of the kind: the rows titled when the
// window is made (mho 0..25, polygon 0..39) and the role rows after them.
std::vector<std::string> DistanceRowTitles(DistanceKind kind);

// The rows the parameter report and the copy commands skip: the load zones' and
// out-of-step zones' label and name rows, and every row after the last out-of-step row.
bool IsMhoTextParam(int row);
bool IsPolyTextParam(int row);

// The four name rows (texts of string parameter 0, in this order).
std::array<int, 4> NameRows(DistanceKind kind);
bool IsNameRow(DistanceKind kind, int row);
// The heading rows of the forward and reverse load zones and of zones 6 and 7 (the rows of
// their labels' R coordinates), in this order.
std::array<int, 4> HeadingRows(DistanceKind kind);
// The rows set with the panels or by dragging, never typed: the eight label-position rows,
// the four colour rows, both planes' thickness rows and the group-index row.
bool IsLockedRow(DistanceKind kind, int row);
bool IsColourRow(DistanceKind kind, int row);

}  // namespace netprot
