/*
 * Gives the titles of the settings grid's rows and answers which rows hold text, names, headings,
 * colours or locked cells. The layout comes from SlotsOf, which places the settings per relay
 * kind; RowOfSlot turns a parameter slot into a grid row. DistanceRowTitles lays down the leading
 * titles in order and then puts the later ones at their slots, and the row tests compare against
 * the same slots, so titles and tests stay in step when a slot moves.
 */
#include "protection/distance/distance_rows.h"

#include <algorithm>
#include <string_view>

namespace netprot {

namespace {

constexpr std::string_view kRowTitleWidth = "  thickn. 0..4";
constexpr std::string_view kRowTitleColour = "  line color";

// "<first><k><tail>" for zones 1..5 of a plane, one title per first part and zone.
void AddZoneTitles(std::vector<std::string>& titles, std::initializer_list<std::string_view> firsts,
                   std::string_view tail) {
  // The zone is the outer loop, so the parts alternate within a zone: {"R", "X"} with "(21)" gives
  // R1(21), X1(21), R2(21), X2(21) and so on. The order matters, as a title's position is its row.
  for (int k = 1; k <= kDistanceZones; ++k)
    for (std::string_view first : firsts) titles.push_back(std::string(first) + std::to_string(k) + std::string(tail));
}

// Titles of the leading rows, counted from row 0. With five zones, mho has 3 + 4 * 5 = 23 and
// polygon has 7 + 2 * (10 + 5) = 37. Adding or dropping one shifts all the titles after it.
std::vector<std::string> TitlesAtCreation(DistanceKind kind) {
  std::vector<std::string> titles;
  if (kind == DistanceKind::Mho) {
    titles = {"Ko mag", "Ko ang", "Zang"};
    AddZoneTitles(titles, {"Z"}, "mag(21)");
    AddZoneTitles(titles, {"T"}, "(21)");
    AddZoneTitles(titles, {"Z"}, "mag(21N)");
    AddZoneTitles(titles, {"T"}, "(21N)");
  } else {
    titles = {"K0 magn", "K0 ang", "alpha", "beta", "gamma", "delta", "R-/R+"};
    AddZoneTitles(titles, {"R", "X"}, "(21)");
    AddZoneTitles(titles, {"T"}, "(21)");
    AddZoneTitles(titles, {"R", "X"}, "(21N)");
    AddZoneTitles(titles, {"T"}, "(21N)");
  }
  return titles;
}

// Takes a slot, not a row. The list must already have its full length, because the index is not
// checked.
void PutTitle(std::vector<std::string>& titles, int slot, std::string_view title) {
  titles[static_cast<std::size_t>(RowOfSlot(slot))] = title;
}

void PutLoadZoneTitles(std::vector<std::string>& titles, const LoadZoneSlots& zone, std::string_view heading) {
  PutTitle(titles, zone.labelR, heading);
  PutTitle(titles, zone.name, "  name");
  PutTitle(titles, zone.mva, "  MVA");
  PutTitle(titles, zone.plusAngle, "+ load angle");
  PutTitle(titles, zone.minusAngle, "- load angle");
  PutTitle(titles, zone.colour, kRowTitleColour);
  PutTitle(titles, zone.width, kRowTitleWidth);
}

void PutOutOfStepTitles(std::vector<std::string>& titles, const OutOfStepSlots& zone, std::string_view heading,
                        std::string_view top) {
  PutTitle(titles, zone.labelR, heading);
  PutTitle(titles, zone.name, "  name");
  PutTitle(titles, zone.top, top);
  PutTitle(titles, zone.bottom, "  bottom react");
  PutTitle(titles, zone.right, "  right resist");
  PutTitle(titles, zone.left, "  left resist");
  PutTitle(titles, zone.colour, kRowTitleColour);
  PutTitle(titles, zone.width, kRowTitleWidth);
}

// True for the headings and names of the load and out-of-step zones, and for every row below the
// width of zone 7, whatever it holds.
bool IsTextParam(DistanceKind kind, int row) {
  const DistanceSlots& s = SlotsOf(kind);
  // These are slots despite the array's name; the lambda converts each one before comparing it
  // with the row.
  const int rows[] = {s.forward.labelR, s.forward.name, s.reverse.labelR, s.reverse.name,
                      s.zone6.labelR,   s.zone6.name,   s.zone7.labelR,   s.zone7.name};
  return std::any_of(std::begin(rows), std::end(rows), [row](int slot) { return RowOfSlot(slot) == row; }) ||
         row > RowOfSlot(s.zone7.width);
}

// The list holds slots while `row` is a grid row; passing rows in the list would convert them
// twice.
bool AnyRowOf(std::initializer_list<int> slots, int row) {
  return std::any_of(slots.begin(), slots.end(), [row](int slot) { return RowOfSlot(slot) == row; });
}

}  // namespace

std::vector<std::string> DistanceRowTitles(DistanceKind kind) {
  const DistanceSlots& s = SlotsOf(kind);
  std::vector<std::string> titles = TitlesAtCreation(kind);
  // Fills up with empty titles to one per parameter. It must come before the PutTitle calls, which
  // write to rows past the leading ones; a row that none of them names stays blank.
  titles.resize(static_cast<std::size_t>(s.params));
  PutTitle(titles, s.lineImpedance, "|Z line|");
  // The title holds a single byte above 127 followed by a space, which is not valid UTF-8: the
  // text needs a one-byte character set to display.
  PutTitle(titles, s.lineAngle, "\xD8 line");
  PutTitle(titles, s.phaseThickness, " thickness");
  PutLoadZoneTitles(titles, s.forward, "Load Zone");
  PutLoadZoneTitles(titles, s.reverse, "");
  PutOutOfStepTitles(titles, s.zone6, "Out of step", "  top react.");
  PutOutOfStepTitles(titles, s.zone7, "  ", "  top react");
  PutTitle(titles, s.options, "  options");
  return titles;
}

bool IsMhoTextParam(int row) { return IsTextParam(DistanceKind::Mho, row); }
bool IsPolyTextParam(int row) { return IsTextParam(DistanceKind::Polygon, row); }

std::array<int, 4> NameRows(DistanceKind kind) {
  std::array<int, 4> rows = SlotsOf(kind).NameSlots();
  // Converts in place, on a copy of the slots, so the shared layout is not touched.
  for (int& row : rows) row = RowOfSlot(row);
  return rows;
}

bool IsNameRow(DistanceKind kind, int row) {
  const std::array<int, 4> rows = NameRows(kind);
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// In the order forward, reverse, zone 6, zone 7. Only the labelR row of each zone counts as its
// heading, the same row that receives the heading title.
std::array<int, 4> HeadingRows(DistanceKind kind) {
  const DistanceSlots& s = SlotsOf(kind);
  return {RowOfSlot(s.forward.labelR), RowOfSlot(s.reverse.labelR), RowOfSlot(s.zone6.labelR),
          RowOfSlot(s.zone7.labelR)};
}

bool IsColourRow(DistanceKind kind, int row) {
  const DistanceSlots& s = SlotsOf(kind);
  return AnyRowOf({s.forward.colour, s.reverse.colour, s.zone6.colour, s.zone7.colour}, row);
}

// Locks more than the headings: both label rows of each zone, the colour rows, the two plane
// thicknesses and the group index. The names and the zones' own width rows are not in the list.
bool IsLockedRow(DistanceKind kind, int row) {
  const DistanceSlots& s = SlotsOf(kind);
  return IsColourRow(kind, row) ||
         AnyRowOf({s.forward.labelR, s.forward.labelX, s.reverse.labelR, s.reverse.labelX, s.zone6.labelR,
                   s.zone6.labelX, s.zone7.labelR, s.zone7.labelX, s.phaseThickness, s.groundThickness, s.groupIndex},
                  row);
}

}  // namespace netprot
