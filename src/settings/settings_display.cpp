/*
 * Turns rows, columns, cell texts and picker clicks into the captions, titles, colours and choices
 * of a settings window. The functions are lookups over constant tables, with no shared state and
 * no order of calls; the window kind chooses the wording. Rows and columns outside the tables give
 * empty texts.
 */
#include "settings/settings_display.h"

#include <algorithm>
#include <array>

namespace netprot {

namespace {

constexpr std::string_view kModifierTitle = "  Curve modifiers t\" = B t+C\"";

// Column 0 of the PGQ window and of the recloser window, row by row; the titles of rows
// 0, 9, 18 and 27 (and row 5 of the recloser window) are painted as section titles.
constexpr std::array<std::string_view, kSettingsGridRows> kPgqCaptions = {
    "Curve Time Element (51)",
    "  Curve group",
    "  Curve",
    "  Set current ",
    "  Factor OR Start time (if > 3)",
    kModifierTitle,
    "    B = Time multiplier",
    "    C = Time adder (s)",
    "  tx = Min.response time(s)",
    "Definite Time Element (50)",
    "  Pickup Def 1 ",
    "  Delay Def 1[s]",
    "  Pickup Def 2 ",
    "  Delay Def 2 [s]",
    "  Pickup Def 3 ",
    "  Delay Def 3 [s]",
    "  Pickup Def 4 ",
    "  Delay Def 4 [s]",
    "Common",
    "  Max current [A,prim]",
    "  Directional  (0 = no)",
    "  | Z line| (ohms)",
    "  \xD8 line (\xB0)",
    "  Show curve and Act. test",
    "  Line thickness  (0...4)",
    "  Color",
    "  Spare",
    "Activation test",
    "  current [A,prim](calc. time)",
    "  time (calculate current)",
    "  multiples of p.u. current",
};
// Where the recloser window's column 0 differs from the PGQ window's.
struct CaptionOverride {
  int row;
  std::string_view text;
};
// Rows missing here keep the PGQ caption, so a change to a PGQ text shows in the recloser window
// too unless its row is listed.
constexpr CaptionOverride kRecloserCaptions[] = {
    {1, ""},
    {3, "  Set current"},
    {4, "  Factor (n) OR start time (if > 3)"},
    {5, "Curve modifiers t\" = B t+C\""},
    {6, "  B = Time Multiplier"},
    {7, "  C = Time Adder (s)"},
    {8, "  tx = Min Response (s)"},
    {19, "  Max current [A, prim]"},
    {28, "  current [A, prim](calc. time)"},
};

constexpr std::array<std::string_view, 4> kShowChoices = {"no test", "test", "inv.time", "def.time"};
constexpr int kColours = 16;
constexpr int kSwatchPitch = 16 + 4;

bool IsTitleRow(SettingsWindowKind kind, int row) {
  return row == 0 || row == 9 || row == 18 || row == 27 || (kind == SettingsWindowKind::Recloser && row == 5);
}

}  // namespace

RowCaption RowCaptionOf(SettingsWindowKind kind, int row) {
  if (row < 0 || row >= kSettingsGridRows) return {};
  std::string_view text = kPgqCaptions[static_cast<std::size_t>(row)];
  if (kind == SettingsWindowKind::Recloser)
    for (const CaptionOverride& o : kRecloserCaptions)
      if (o.row == row) text = o.text;
  return {text, IsTitleRow(kind, row)};
}

ElementTitle ElementTitleOf(SettingsWindowKind kind, int column, int row, bool threeI2) {
  if (kind == SettingsWindowKind::Recloser) {
    if (row != 0 || column < 1 || column > 6) return {};
    // Two columns share a title: (3 - 1) / 2 and (4 - 1) / 2 are both 1, the G title.
    constexpr std::string_view titles[] = {"51P ", "51G ", "51Q "};
    return {std::string(titles[(column - 1) / 2]), {}};
  }
  if ((row != 0 && row != 9) || column < 1 || column > 3) return {};
  const std::string stage = row == 0 ? "51" : "50";
  if (column == 1) return {stage + (row == 0 ? "P " : "P"), {}};
  if (column == 2) return {stage + (row == 0 ? "G " : "G"), {}};
  const std::string before = stage + (threeI2 ? "Q(3*I" : "Q(I");
  return {before + "  )", before};
}

int ColourNumberOfText(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  // Leading zeros go before the length is judged, so "007" is colour 7. A text of zeros leaves no
  // digits: the min keeps substr within the text when the search gives npos, and the clamp below
  // makes the result 1.
  const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  // More than two significant digits exceed 16 in any case, and returning here keeps a long text
  // from overflowing the int.
  if (digits.size() > 2) return kColours;
  int number = 0;
  for (char c : digits) number = 10 * number + (c - '0');
  return std::clamp(number, 1, kColours);
}

std::string_view ShowChoiceText(std::string_view show) {
  // Only the exact one-character text matches: "2" gives "inv.time", while "02" gives an empty
  // text.
  for (std::size_t k = 0; k < kShowChoices.size(); ++k)
    if (show.size() == 1 && show[0] == static_cast<char>('0' + k)) return kShowChoices[k];
  return "";
}

// For example y = 36 gives 32 / 16 = 2, and y = 90 gives 5, held at 3.
int ShowChoiceAt(int y) { return std::clamp(y < 4 ? 0 : (y - 4) / 16, 0, 3); }

// Numbers run down each column first: x = 45, y = 25 gives 1 + 4 * 2 + 1 = 10. A click in a gap
// counts for the swatch above or to the left. Nothing is clamped, so a result in 1..16 needs both
// coordinates within 0..79.
int ColourNumberAt(int x, int y) { return y / kSwatchPitch + 4 * (x / kSwatchPitch) + 1; }

std::string_view EditionPlaneCaption(SettingsWindowKind kind, EditionPlane plane) {
  if (plane == EditionPlane::Phase) return "PHASE PLANE";
  return kind == SettingsWindowKind::Pgq ? "Neg.Seq.Plane" : "NEGATIVE SEQUENCE PLANE";
}

}  // namespace netprot
