/*
 * Turns grid positions into parameter numbers, and roles or element entries into rows and columns,
 * for both settings windows. Everything rests on constant tables and two fixed layouts, so the
 * lookups keep no state and can be called in any order. Cell and table lookups answer 0 for a
 * position outside their range, while row and column lookups answer -1, because row 0 is a real
 * row. Callers must test for the right one.
 */
#include "settings/settings_layout.h"

#include <array>

#include "model/kinds/relays.h"

namespace netprot {

namespace {

constexpr SettingsLayout kPgqLayout{SettingsWindowKind::Pgq, kPgqElements, 1,
                                    static_cast<int>(PgqRelayPar::ActiveGroup),
                                    static_cast<int>(PgqRelayPar::Automatic)};
constexpr SettingsLayout kRecloserLayout{SettingsWindowKind::Recloser, kRecloserElements, 2,
                                         static_cast<int>(RecloserRelayPar::ActiveGroup),
                                         static_cast<int>(RecloserRelayPar::Automatic)};

// Appends the numbers first..last.
template <std::size_t N>
constexpr void AppendRange(std::array<int, N>& table, std::size_t& at, int first, int last) {
  for (int n = first; n <= last; ++n) table[at++] = n;
}

// The value rows without the caption rows 5, 9 and 18 and the rows from 26 on.
constexpr std::array<int, 66> MakePq() {
  // The ranges must fill the array exactly: 12 + 9 + 24 + 21 = 66. A number too many fails to
  // compile, but one too few would leave a 0 at the end unnoticed.
  std::array<int, 66> t{};
  std::size_t at = 0;
  AppendRange(t, at, 1, 12);   // rows 1-4
  AppendRange(t, at, 16, 24);  // rows 6-8
  AppendRange(t, at, 28, 51);  // rows 10-17
  AppendRange(t, at, 55, 75);  // rows 19-25
  return t;
}

// The recloser grid keeps rows 5 and 9 (caption rows with stored cells) in its table.
constexpr std::array<int, 144> MakeRc() {
  // Row 18, parameters 97-102, is left out; 96 + 42 + 6 user tables make 144.
  std::array<int, 144> t{};
  std::size_t at = 0;
  AppendRange(t, at, 1, 96);     // rows 2-17
  AppendRange(t, at, 103, 144);  // rows 19-25
  for (int k = 1; k <= kUserCurveTables; ++k) t[at++] = UserCurveTableSlot(k);
  return t;
}

constexpr std::array<int, 66> kPq = MakePq();
constexpr std::array<int, 144> kRc = MakeRc();

// Entries count from 1, so entry 13 of the PGQ table is index 12 and reads 16, the first cell of
// row 6.
int Entry(std::span<const int> table, int entry) {
  if (entry < 1 || entry > static_cast<int>(table.size())) return 0;
  return table[static_cast<std::size_t>(entry - 1)];
}

// SettingsRole order; PGQ row / recloser row.
constexpr int kPgqRows[kSettingsRoles] = {0,  1,  -1, 2,  3,  4,  6,  5,  -1, 7,  8,  9,  10, 11, 12,
                                          13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 27, 28, 29, 30};
// The recloser window has no maximum-current role; it points at the header row so that
// the PGQ-only checks on that row never fire.
constexpr int kRecloserRows[kSettingsRoles] = {0,  -1, 1,  2,  3,  4,  -1, 5,  6,  7,  8,  9,  10, 11, 12,
                                               13, 14, 15, 16, 17, 18, 0,  21, 22, 23, 25, 27, 28, 29, 30};
constexpr int kPgqColumns[6] = {1, -1, 2, -1, 3, -1};

}  // namespace

const SettingsLayout& PgqSettingsLayout() { return kPgqLayout; }
const SettingsLayout& RecloserSettingsLayout() { return kRecloserLayout; }

int CellParameterNumber(const SettingsLayout& layout, int column, int row) {
  if (column < 1 || column > layout.valueColumns) return 0;
  if (row < layout.fixedRows || row > kLastStoredRow) return 0;
  // Numbers run along a row first: PGQ cell (2, 3) gives (3 - 1) x 3 + 2 = 8, recloser cell (6,
  // 29) gives 27 x 6 + 6 = 168.
  return (row - layout.fixedRows) * layout.valueColumns + column;
}

std::span<const int> PQParamNumbers() { return kPq; }
std::span<const int> RCParamNumbers() { return kRc; }
int PQParamNumber(int entry) { return Entry(kPq, entry); }
int RCParamNumber(int entry) { return Entry(kRc, entry); }

std::string_view RelayTypeCode(std::string_view typeName) {
  if (typeName == kPgqOvercurrentRelay) return "PQ";
  if (typeName == kElectromechanicalRelay) return "EM";
  if (typeName == kRecloserRelay) return "RC";
  if (typeName == kUserDefinedRelay) return "UD";
  return "other";
}

int SettingsRow(SettingsWindowKind kind, SettingsRole role) {
  const int index = static_cast<int>(role);
  // The role is used as an index, so both row tables must follow the enum's order.
  if (index < 0 || index >= kSettingsRoles) return -1;
  return kind == SettingsWindowKind::Pgq ? kPgqRows[index] : kRecloserRows[index];
}

bool ColumnInPlane(SettingsWindowKind kind, int column, EditionPlane plane) {
  // Without this check column 0, which is not element 3, would count as part of the other plane.
  if (column < 1 || column > (kind == SettingsWindowKind::Pgq ? kPgqElements : kRecloserElements)) return false;
  // Recloser columns 5 and 6 are element 3 and match only the negative-sequence plane; columns 1-4
  // match only otherwise.
  return (ElementOfColumn(kind, column) == 3) == (plane == EditionPlane::NegativeSequence);
}

int SettingsColumn(SettingsWindowKind kind, int entry) {
  if (entry < 1 || entry > 6) return -1;
  return kind == SettingsWindowKind::Pgq ? kPgqColumns[entry - 1] : entry;
}

}  // namespace netprot
