/*
 * Lays out relay settings as fixed-width text columns on a parameter sheet. Simple overcurrent
 * relays are gathered per current transformer by following the connected pins, and each
 * transformer becomes one column. Relays with setting groups instead get one column per element,
 * read through tables that map a row and an element to a parameter number. The sections collect
 * columns into blocks, and the block writers append the finished lines to the sheet. Row names,
 * number tables and the cell widths must therefore be changed together.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_ct_links.h"
#include "model/types/component_type.h"
#include "overcurrent/recloser_curves.h"
#include "reports/param_sections.h"
#include "reports/report_sheet.h"
#include "settings/curve_names.h"

namespace netprot {

namespace {

// Six columns hold six transformers, or two relay sets of three elements each.
constexpr std::size_t kSetBlockColumns = 6;

// Curve and group numbers are read as floats; rounding to the nearest keeps 2.9999 at 3, where a
// plain cast would give 2.
int Rounded(float value) { return static_cast<int>(std::lround(value)); }

// --- simple overcurrent relays by current transformer ------------------------------------

constexpr int kChainRows = 20;
// Two of the 20 rows are kept for the inverse time relay, which leaves (20 - 2) / 2 = 9 pairs for
// definite time relays.
constexpr int kMostDefiniteTimeRelays = (kChainRows - 2) / 2;

// The lines of the formula only read correctly one below the other, with the exponent a above the
// bracket. As a check of the constants, a very inverse relay with k = 1 and I = 10 Is gives 13.5 /
// (10 - 1) = 1.5.
const char* const kOvercurrentHelp[] = {" ",
                                        "Definite time relay",
                                        "The relay reacts, if the current is larger than  I0",
                                        "for a period longer than  t",
                                        " ",
                                        "Inverse time relay",
                                        "The Operating time is calculated from",
                                        " ",
                                        "          k b            ",
                                        " t =  ---------------    ",
                                        "                a        ",
                                        "      ( I / Is )  - 1    ",
                                        " ",
                                        " Is = set current value, amperes",
                                        " k  = time multiplier",
                                        " I is the current through the connected current trafo",
                                        " ",
                                        " normal inverse:    a = 0.02,  b =   0.14",
                                        " very inverse:      a = 1.0,   b =  13.5 ",
                                        " extremely inverse: a = 2.0,   b =  80.0 ",
                                        " long time inverse: a = 1.0,   b = 120.0 "};

// The settings below one current transformer. Cells 0 and 1 hold Is and k of the inverse time
// relay; each pair after them holds I0 and t of one definite time relay. The cells have no initial
// value, so ChainColumnOf fills them with kBlankCell before it stores anything.
struct ChainColumn {
  std::string label;
  std::array<float, kChainRows> cells;
  char curve = ' ';
  // Counts the pairs in use, and so also gives the place of the next one.
  int definiteTime = 0;
};

bool IsSimpleRelay(std::string_view type) {
  return type == kRelay || type == kRelayNormalInverse || type == kRelayVeryInverse || type == kRelayExtremelyInverse ||
         type == kRelayLongTimeInverse;
}

// The letters are explained to the reader only in the title that OvercurrentRelaySection writes,
// so the two must agree. A definite time relay gets a blank, which keeps the cell width.
char CurveLetter(std::string_view type) {
  if (type == kRelayNormalInverse) return 'n';
  if (type == kRelayVeryInverse) return 'v';
  if (type == kRelayExtremelyInverse) return 'x';
  if (type == kRelayLongTimeInverse) return 't';
  return ' ';
}

// The relays below the current transformer: the first starts on its secondary pin, each
// next one has its first pin on the second pin of the one before. A relay is taken once,
// so a ring of relays ends.
std::vector<CompHandle> RelayChain(const TComp& ct, const std::vector<CompHandle>& relays) {
  std::vector<CompHandle> chain;
  Point at = ct.GetNxy(3);
  for (;;) {
    // While the chain is empty, StartsRelayChain decides the match; after that the pins must meet
    // exactly. Where several relays start at the same point, the first in the list is followed and
    // the others are left out.
    const auto next = std::find_if(relays.begin(), relays.end(), [&](CompHandle r) {
      return chain.empty() ? StartsRelayChain(*r, at) : r->GetNxy(1) == at;
    });
    // The search returns the same first match each time, so meeting a relay already taken means
    // the walk would repeat itself.
    if (next == relays.end() || std::find(chain.begin(), chain.end(), *next) != chain.end()) break;
    chain.push_back(*next);
    at = (*next)->GetNxy(2);
  }
  return chain;
}

// Sorts a chain into the fixed rows of a column. The first inverse time relay fills the top pair
// and later ones are ignored, while definite time relays keep their order along the chain.
ChainColumn ChainColumnOf(const TComp& ct, const std::vector<CompHandle>& chain) {
  ChainColumn column;
  column.label = PlainLabel(ct);
  column.cells.fill(kBlankCell);
  bool inverse = false;
  for (const CompHandle relay : chain) {
    if (relay->GetName() == kRelay) {
      // A tenth definite time relay has no rows left. Skipping it rather than leaving the loop
      // still lets an inverse time relay further down the chain be found.
      if (column.definiteTime == kMostDefiniteTimeRelays) continue;
      // The count is raised after use: the first relay gets rows 2 and 3, the ninth 2 + 2 * 8 = 18
      // and 19, the last of the array.
      const std::size_t row = 2 + 2 * static_cast<std::size_t>(column.definiteTime++);
      column.cells[row] = relay->GetPar(RelayPar::I0);
      column.cells[row + 1] = relay->GetPar(RelayPar::T);
    } else if (!inverse) {
      inverse = true;
      column.cells[0] = relay->GetPar(InverseRelayPar::Is);
      column.cells[1] = relay->GetPar(InverseRelayPar::K);
      column.curve = CurveLetter(relay->GetName());
    }
  }
  return column;
}

// The column with the most definite time relays sets the height of the whole block. With columns
// of 0 and 2 such relays, pairs is 3, and the first column shows dashes in the last two.
void OvercurrentBlock(ParamSheet& sheet, const std::vector<ChainColumn>& block) {
  int most = 0;
  for (const ChainColumn& column : block) most = std::max(most, column.definiteTime);
  const int pairs = 1 + most;
  sheet.Blank();
  std::string labels = "curr. trafo ";
  // Two blanks and ten label characters match the width of a value cell below, which is a blank,
  // the value and the curve letter. Only the first ten characters of a label appear.
  for (const ChainColumn& column : block) labels += "  " + SplitLabel10(column.label)[0];
  sheet.lines.push_back(labels);
  if (sheet.buttons.label) return;
  for (int k = 1; k <= pairs; ++k) {
    std::string upper = k == 1 ? "inv.time Is:" : "def.time I0:";
    std::string lower = k == 1 ? "inv.time  k:" : "def.time  t:";
    const std::size_t row = 2 * static_cast<std::size_t>(k - 1);
    for (const ChainColumn& column : block) {
      const float a = column.cells[row];
      const float b = column.cells[row + 1];
      // The dash text is ten characters wide, so an empty pair does not shift the columns after
      // it.
      const bool blank = a == kBlankCell && b == kBlankCell;
      const char letter = k == 1 ? column.curve : ' ';
      upper += " " + (blank ? std::string("         -") : Value10(a)) + letter;
      lower += " " + (blank ? std::string("         -") : Value10(b)) + letter;
    }
    sheet.lines.push_back(upper);
    sheet.lines.push_back(lower);
    sheet.Blank();
  }
}

// --- relays with setting groups -------------------------------------------------------------

// One element column of a relay's column set.
struct ElementColumn {
  // Points at the diagram's component without owning it, so a column must not outlive the diagram.
  // The block writer needs it to pick the right curve names.
  const TComp* relay = nullptr;
  std::string label;
  std::string group;
  std::string element;
  // One value per table row, in the order of the row names; the block writers index both with the
  // same row.
  std::vector<float> values;
};

// The element columns of one set of a relay: `first` gives each row's first parameter
// number per element column.
template <std::size_t Rows, std::size_t Elements>
std::vector<ElementColumn> SetColumns(const ParamSheet& sheet, const TComp& relay, int g, int active,
                                      const std::array<std::array<int, Elements>, Rows>& numbers,
                                      const std::array<const char*, Elements>& elements) {
  std::vector<ElementColumn> columns;
  for (std::size_t e = 0; e < Elements; ++e) {
    ElementColumn column{&relay, PlainLabel(relay), GroupLabel(g, active), elements[e], {}};
    // Each value is parameter numbers[row][e]: row 2 of kPQNumbers with element 1 reads parameter
    // 8, the set current of the ground element. Without the group button g is just the active
    // group, and GetPar is used without naming a group.
    for (const auto& row : numbers)
      column.values.push_back(sheet.buttons.group ? relay.GetParOfParGroup(row[e], g) : relay.GetPar(row[e]));
    columns.push_back(std::move(column));
  }
  return columns;
}

// The four header lines of a block of element columns.
void ElementHeader(ParamSheet& sheet, const std::vector<ElementColumn>& block) {
  // The lead texts are 14 characters wide like the row names, and each column adds 11. The group
  // line reaches 11 with four blanks and the seven characters of a label such as 1(act.).
  std::string label = "label ->      ";
  std::string second = "              ";
  std::string group = "Group         ";
  std::string type = "type ->       ";
  for (const ElementColumn& column : block) {
    const auto cells = SplitLabel10(column.label);
    label += " " + cells[0];
    second += " " + cells[1];
    group += "    " + column.group;
    type += " " + SplitLabel10(column.element)[0];
  }
  for (std::string* line : {&label, &second, &group, &type}) sheet.lines.push_back(std::move(*line));
}

// Goes through every relay of the types and each of its column sets under the filter; the
// first shown set writes the help lines and the title.
template <typename AddSet>
void GroupedRelays(ParamSheet& sheet, std::string_view typeA, std::string_view typeB, std::string_view title,
                   AddSet addSet) {
  bool started = false;
  for (const CompHandle relay : sheet.components) {
    if (relay->GetName() != typeA && relay->GetName() != typeB) continue;
    const int active = ActiveGroup(*relay);
    for (const int g : ColumnGroups(*relay, sheet.buttons.group)) {
      if (!sheet.Shown(*relay)) continue;
      // Waiting for the first shown relay keeps the title off the sheet when no relay of the two
      // types passes the filter. The help text is that relay's, even if relays of the other type
      // follow.
      if (!started) {
        sheet.HelpLines(*relay);
        sheet.Title(title);
        started = true;
      }
      addSet(*relay, g, active);
    }
  }
}

// --- PGQ and electromechanical relays -------------------------------------------------------

constexpr std::array<const char*, 17> kPQRowNames = {
    "Curve group   ", "Curve         ", "Set current   ", "Factor        ", "Time mult.    ",   "Pickup curr. 1",
    "Delay 1       ", "Pickup curr. 2", "Delay 2       ", "Pickup curr. 3", "Delay 3       ",   "Pickup curr. 4",
    "Delay 4       ", "Max. current  ", "Directional   ", "Z line        ", "\xD8 line        "};
// Rows stand in the order of kPQRowNames, columns in that of kPQElements. The numbers jump between
// some rows, from 12 to 16 for example, so they cannot be computed from the row index.
constexpr std::array<std::array<int, 3>, 17> kPQNumbers = {{{1, 2, 3},
                                                            {4, 5, 6},
                                                            {7, 8, 9},
                                                            {10, 11, 12},
                                                            {16, 17, 18},
                                                            {28, 29, 30},
                                                            {31, 32, 33},
                                                            {34, 35, 36},
                                                            {37, 38, 39},
                                                            {40, 41, 42},
                                                            {43, 44, 45},
                                                            {46, 47, 48},
                                                            {49, 50, 51},
                                                            {55, 56, 57},
                                                            {58, 59, 60},
                                                            {61, 62, 63},
                                                            {64, 65, 66}}};
constexpr std::array<const char*, 3> kPQElements = {"phase", "ground", "neg.seq"};
constexpr const char* kPgqGroupNames[] = {"       IEC", " IEEE C37.", "       ABB", "      ANSI", "       IAC"};
constexpr const char* kEMMakerNames[] = {"   Gen.El.", "   Mitsub.", "     West.", "   Engl.El"};

// The curve-group cell; any group without a short name keeps the cell's width.
std::string CurveGroupCell(const TComp& relay, int g) {
  // Group numbers start at 1 and the arrays at 0, so the range check must keep to the length of
  // each list.
  if (relay.GetName() == kPgqOvercurrentRelay && g >= 1 && g <= 5) return kPgqGroupNames[g - 1];
  if (relay.GetName() == kElectromechanicalRelay && g >= 1 && g <= 4) return kEMMakerNames[g - 1];
  return "         ?";
}

// The curve's short name right-aligned in ten characters; a longer name is cut to ten so
// the columns after it stay aligned.
std::string CurveCell(const ParamSheet& sheet, const TComp& relay, int g, int curve) {
  const std::string name = relay.GetName() == kPgqOvercurrentRelay
                               ? PQCurveName(g, curve, sheet.diagram.FileLists().equations).name
                               : std::string(EMCurveName(g, curve));
  // A name of four characters gets six blanks in front.
  if (name.size() >= 10) return name.substr(0, 10);
  return std::string(10 - name.size(), ' ') + name;
}

void PQRelayBlock(ParamSheet& sheet, const std::vector<ElementColumn>& block) {
  sheet.Blank();
  ElementHeader(sheet, block);
  if (sheet.buttons.label) return;
  sheet.Blank();
  for (std::size_t row = 0; row < kPQRowNames.size(); ++row) {
    std::string text = kPQRowNames[row];
    for (const ElementColumn& column : block) {
      // A curve number has a name only together with its group, so row 0 is needed again when row
      // 1 is written.
      const int group = Rounded(column.values[0]);
      if (row == 0)
        text += " " + CurveGroupCell(*column.relay, group);
      else if (row == 1)
        text += " " + CurveCell(sheet, *column.relay, group, Rounded(column.values[1]));
      else
        text += " " + Value10(column.values[row]);
    }
    sheet.lines.push_back(text);
    // Blank lines close the curve, the time multiplier and each two pickup and delay pairs. These
    // are row indexes, so a new row in the tables moves them.
    if (row == 1 || row == 4 || row == 8 || row == 12 || row == 16) sheet.Blank();
  }
  sheet.Blank();
}

// --- recloser and user-defined relays -------------------------------------------------------

constexpr std::array<const char*, 18> kRCRowNames = {
    "Curve         ", "Set current   ", "Factor        ", "Time mult.    ", "Time adder    ", "Min. time     ",
    "Pickup curr. 1", "Delay 1       ", "Pickup curr. 2", "Delay 2       ", "Pickup curr. 3", "Delay 3       ",
    "Pickup curr. 4", "Delay 4       ", "Max. current  ", "Directional   ", "Z line        ", "\xD8 line        "};
// First parameter number of each row; the six elements follow consecutively. Some ranges are
// passed over, such as 19 to 24 between the factor and the time multiplier.
constexpr std::array<int, 18> kRCFirstNumbers = {1,  7,  13, 25, 31, 37,  49,  55,  61,
                                                 67, 73, 79, 85, 91, 103, 109, 115, 121};
constexpr std::array<const char*, 6> kRCElements = {"phase 1",  "phase 2",   "ground 1",
                                                    "ground 2", "neg.seq.1", "neg.seq.2"};

// Expands the first numbers into the table form SetColumns takes: row 3 starts at 25, so column 2
// is 27, the time multiplier of ground 1.
constexpr std::array<std::array<int, 6>, 18> RCNumbers() {
  std::array<std::array<int, 6>, 18> numbers{};
  for (std::size_t r = 0; r < numbers.size(); ++r)
    for (std::size_t c = 0; c < 6; ++c) numbers[r][c] = kRCFirstNumbers[r] + static_cast<int>(c);
  return numbers;
}

// The six-character code of a tabulated recloser curve; three blanks for another number.
std::string RecloserCurveCodeText(int k) {
  const std::string_view code = RecloserRowName(k);
  return code.empty() ? std::string("   ") : std::string(code);
}

void RCRelayBlock(ParamSheet& sheet, const std::vector<ElementColumn>& block) {
  sheet.Blank();
  ElementHeader(sheet, block);
  sheet.Blank();
  if (sheet.buttons.label) return;
  for (std::size_t row = 0; row < kRCRowNames.size(); ++row) {
    std::string text = kRCRowNames[row];
    // Five blanks and a six-character code are as wide as the blank and the value cell in the
    // other rows.
    for (const ElementColumn& column : block)
      text += row == 0 ? "     " + RecloserCurveCodeText(Rounded(column.values[0])) : " " + Value10(column.values[row]);
    sheet.lines.push_back(text);
    if (row == 5 || row == 9 || row == 13 || row == 17) sheet.Blank();
  }
  sheet.Blank();
}

}  // namespace

void OvercurrentRelaySection(ParamSheet& sheet) {
  std::vector<CompHandle> relays;
  std::vector<CompHandle> transformers;
  for (const CompHandle c : sheet.components) {
    if (IsSimpleRelay(c->GetName())) relays.push_back(c);
    if (c->GetName() == kCurrentTransformer || c->GetName() == kSumCurrentTransformer ||
        c->GetName() == kSummingCurrentTransformer)
      transformers.push_back(c);
  }
  if (relays.empty() || transformers.empty()) return;
  if (sheet.buttons.help)
    sheet.lines.insert(sheet.lines.end(), std::begin(kOvercurrentHelp), std::end(kOvercurrentHelp));
  sheet.Title("Overcurrent relays (n=normal-, v=very-, x=extremely-, t=long time inverse)");
  std::vector<ChainColumn> block;
  for (const CompHandle ct : transformers) {
    const std::vector<CompHandle> chain = RelayChain(*ct, relays);
    if (chain.empty()) continue;
    // One marked relay is enough to show the whole chain; a marker on the transformer itself is
    // not looked at here.
    if (sheet.buttons.filter && std::none_of(chain.begin(), chain.end(),
                                             [](CompHandle r) { return StripMarker(r->GetLabel().Caption()).marked; }))
      continue;
    block.push_back(ChainColumnOf(*ct, chain));
    if (block.size() == kSetBlockColumns) {
      OvercurrentBlock(sheet, block);
      block.clear();
    }
  }
  // Writes the last columns when they did not fill a block of six.
  if (!block.empty()) OvercurrentBlock(sheet, block);
}

void PQRelaySection(ParamSheet& sheet) {
  std::vector<ElementColumn> block;
  GroupedRelays(sheet, kPgqOvercurrentRelay, kElectromechanicalRelay, "Phase-, Ground-, Neg.Seq. relays",
                [&](const TComp& relay, int g, int active) {
                  for (ElementColumn& column : SetColumns(sheet, relay, g, active, kPQNumbers, kPQElements))
                    block.push_back(std::move(column));
                  // Each set adds three columns, so the size goes 3, 6 and the equality is met
                  // exactly. A different number of elements could step over six and never flush
                  // here. A relay shown with six groups gives 18 columns in three blocks if it
                  // starts on an empty one.
                  if (block.size() == kSetBlockColumns) {
                    PQRelayBlock(sheet, block);
                    block.clear();
                  }
                });
  if (!block.empty()) PQRelayBlock(sheet, block);
}

void RCRelaySection(ParamSheet& sheet) {
  static constexpr auto kNumbers = RCNumbers();
  GroupedRelays(sheet, kRecloserRelay, kUserDefinedRelay, "Recloser relays",
                [&](const TComp& relay, int g, int active) {
                  // A set already has six columns, so it is written at once and nothing is carried
                  // over to the next relay.
                  RCRelayBlock(sheet, SetColumns(sheet, relay, g, active, kNumbers, kRCElements));
                });
}

}  // namespace netprot
