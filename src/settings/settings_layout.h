#pragma once

#include <span>
#include <string_view>

#include "model/ports/edition_plane.h"

namespace netprot {

// Where each cell of a relay settings grid is stored. The PGQ window (PGQ and
// electromechanical relays) shows the elements P, G, Q in three value columns under one
// fixed row; the recloser window (recloser and user-defined relays) two curves per element
// in six value columns under two fixed rows. A value cell (c, r) is parameter
// (r - fixed rows) x value columns + c, for the rows up to the last stored one.

inline constexpr int kSettingsGridRows = 31;
inline constexpr int kLastStoredRow = 29;  // row 30 (multiples) is a calculation aid

// The rows both windows share.
inline constexpr int kShowRow = 23;
inline constexpr int kTestCurrentRow = 28;
inline constexpr int kTestTimeRow = 29;
inline constexpr int kTestMultiplesRow = 30;

enum class SettingsWindowKind { Pgq, Recloser };

struct SettingsLayout {
  SettingsWindowKind kind = SettingsWindowKind::Pgq;
  int valueColumns = 3;
  int fixedRows = 1;
  int activeGroupParam = 88;  // the relay's active group (1..6)
  int automaticParam = 89;    // automatic group change: 0 manual, else automatic
  // The largest parameter number the grid stores (the cell of the last column in row 29).
  int LastStoredParam() const { return (kLastStoredRow - fixedRows) * valueColumns + valueColumns; }
};

const SettingsLayout& PgqSettingsLayout();
const SettingsLayout& RecloserSettingsLayout();

// The parameter of value cell (column, row); 0 for a caption column, a fixed row, a row
// past the last stored one or a column outside the value columns.
int CellParameterNumber(const SettingsLayout& layout, int column, int row);

// The parameters of the value rows of a PGQ / electromechanical relay, three per row
// (66 entries), and of a recloser / user-defined relay, six per row, followed by the first
// parameters of the six user tables (144 entries). Entry numbers count from 1; an entry
// outside the table reads 0.
std::span<const int> PQParamNumbers();
std::span<const int> RCParamNumbers();
int PQParamNumber(int entry);
int RCParamNumber(int entry);

// The kind code of a relay type name: "PQ", "EM", "RC", "UD", or "other".
std::string_view RelayTypeCode(std::string_view typeName);

// The row of each role in a window, -1 where the window has none.
enum class SettingsRole {
  Header,
  CurveGroup,
  SecondHeader,
  Curve,
  SetCurrent,
  Factor,
  PgqTimeMultiplier,
  ModifierTitle,
  RecloserTimeMultiplier,
  TimeAdder,
  MinTime,
  DefiniteTitle,
  Pickup1,
  Delay1,
  Pickup2,
  Delay2,
  Pickup3,
  Delay3,
  Pickup4,
  Delay4,
  CommonTitle,
  MaxCurrent,
  LineImpedance,
  LineAngle,
  Show,
  Colour,
  TestTitle,
  TestCurrent,
  TestTime,
  TestMultiples,
};
inline constexpr int kSettingsRoles = 30;
int SettingsRow(SettingsWindowKind kind, SettingsRole role);
// The value column of element entry 1..6 (PGQ: P, G, Q in entries 1, 3, 5, -1 between;
// recloser: 1..6); -1 outside.
int SettingsColumn(SettingsWindowKind kind, int entry);

// The element (1 P, 2 G, 3 Q) of a value column: PGQ window 1, 2, 3; recloser window
// 1-2, 3-4, 5-6.
constexpr int ElementOfColumn(SettingsWindowKind kind, int column) {
  return kind == SettingsWindowKind::Pgq ? column : (column + 1) / 2;
}

// The test cells (rows 28-30) of the value column belong to the plane.
bool ColumnInPlane(SettingsWindowKind kind, int column, EditionPlane plane);

// The pickup and delay rows of definite stage k (1..4).
constexpr int PickupRow(int stage) { return 10 + 2 * (stage - 1); }
constexpr int DelayRow(int stage) { return PickupRow(stage) + 1; }

}  // namespace netprot
