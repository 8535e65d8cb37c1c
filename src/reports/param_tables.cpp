/*
 * Appends parameter tables, the bus voltage list, label lists and component counts as text lines
 * to the ParamSheet it is given. ParameterTableSection hands the components of one type to a
 * ParameterTable, which takes its title and row names from the first shown one and gathers a
 * column per component, or per group of a distance relay. A block is written as soon as six
 * columns wait. Flush writes a shorter last block and has to follow the last Add, because nothing
 * else does so.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <sstream>

#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/palette/palette.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"
#include "protection/distance/distance_rows.h"
#include "reports/param_sections.h"
#include "reports/report_sheet.h"
#include "solver/sequence_rules.h"

namespace netprot {

namespace {

// A type with more rows than this still gets its labels and first 80 row names, but Add stores no
// values, so WriteBlock prints blank cells.
constexpr int kMaxTableRows = 80;
constexpr std::size_t kBlockColumns = 6;

struct TableColumn {
  std::string label;
  std::string group;          // distance relays only
  std::vector<float> values;  // rows 1..C; none when the type has more rows than a table
};

// The first `count` blank-separated words; missing words are empty.
std::vector<std::string> FirstWords(std::string_view text, int count) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  // The size is tested before the read, so the loop ends at the wanted count; the resize below
  // then fills up with empty words when the text was shorter.
  for (std::string word; static_cast<int>(words.size()) < count && in >> word;) words.push_back(word);
  words.resize(static_cast<std::size_t>(std::max(count, 0)));
  return words;
}

std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// One parameter table: the row names of the first shown component, and its blocks.
class ParameterTable {
 public:
  ParameterTable(ParamSheet& sheet, std::string_view typeName)
      : sheet_(sheet), kind_(DistanceKindOf(typeName)), line_(typeName == kTransmissionLine) {}

  void Add(const TComp& c, std::string_view title);
  void Flush();

 private:
  void FixRowNames(const TComp& c, int basic);
  void WriteBlock();
  // Table rows count from 1 while both tests take an index from 0, hence row - 1.
  bool SkippedRow(int row) const {
    if (kind_ == DistanceKind::Mho) return IsMhoTextParam(row - 1);
    if (kind_ == DistanceKind::Polygon) return IsPolyTextParam(row - 1);
    return false;
  }

  ParamSheet& sheet_;
  std::optional<DistanceKind> kind_;
  bool line_;
  bool started_ = false;
  std::vector<std::string> names_;  // rows 1.., padded
  std::size_t width_ = 0;           // W
  int rows_ = 0;                    // C
  std::vector<TableColumn> block_;
};

void ParameterTable::FixRowNames(const TComp& c, int basic) {
  const int npar = c.GetNpar();
  if (kind_) {
    names_ = DistanceRowTitles(*kind_);
    // Cut or filled to one title per parameter, so that the title at index i belongs to parameter
    // i + 1.
    names_.resize(static_cast<std::size_t>(std::max(npar, 0)));
  } else if (line_) {
    names_ = {"R1", "B", "X1", "length", "R0", "X0", "s1", "A1", "A2", "A3", "A4"};
  } else {
    const Telcomp* type = c.GetpMod();
    names_ = FirstWords(type != nullptr ? type->ParNam() : std::string(), basic);
  }
  // The width is measured before Rg, Xg or A1 to A4 are appended. These have two characters, so
  // they fit the width_ + 2 padding even when the type's own names are empty.
  width_ = 0;
  for (const std::string& name : names_) width_ = std::max(width_, name.size());
  if (line_) width_ = 6;
  if (IsGenerator(c.GetName())) {
    names_.resize(static_cast<std::size_t>(npar));
    names_.insert(names_.end(), {"Rg", "Xg"});
  } else if (IsTransformer(c) && c.TypeText() != kThreeWindingTransformer) {
    names_.insert(names_.end(), {"A1", "A2", "A3", "A4"});
  }
  for (std::string& name : names_) name = PaddedTo(std::move(name), width_ + 2);
}

// Adds one column per parameter set of the component. The values must be stored in the order in
// which FixRowNames lists the names, since WriteBlock pairs the two by index.
void ParameterTable::Add(const TComp& c, std::string_view title) {
  const int npar = c.GetNpar();
  const bool twoWinding = IsTransformer(c) && c.TypeText() != kThreeWindingTransformer;
  const int basic = twoWinding ? c.GetnBasPar() : npar;
  const bool generator = IsGenerator(c.GetName());
  // A generator has two extra rows for its grounding, a two-winding transformer four after its
  // basic parameters (12 basic ones give 16 rows). A transmission line has the 11 rows named in
  // FixRowNames whatever its parameter count.
  rows_ = generator ? npar + 2 : line_ ? 11 : twoWinding ? basic + 4 : npar;
  const bool groups = kind_.has_value();
  const int active = groups ? ActiveGroup(c) : 1;
  // Types without groups get a single dummy set, so the loop below runs once for them.
  const std::vector<int> sets = groups ? ColumnGroups(c, sheet_.buttons.group) : std::vector<int>{0};
  for (const int g : sets) {
    if (!sheet_.Shown(c)) continue;
    // Title and help wait for the first shown component, so a type with nothing to show leaves no
    // trace on the sheet.
    if (!started_) {
      sheet_.HelpLines(c);
      sheet_.Title(title);
      FixRowNames(c, basic);
      started_ = true;
    }
    TableColumn column;
    column.label = PlainLabel(c);
    // Parallel lines are marked in the label: a value of 2 turns "L1" into "L1*2".
    if (line_ && c.GetPar(LinePar::Parall) > 1)
      column.label += "*" + std::to_string(std::lround(c.GetPar(LinePar::Parall)));
    if (groups) column.group = GroupLabel(g, active);
    if (rows_ <= kMaxTableRows) {
      // With the group button up the relay's own parameters are read, which are those of the
      // active group; with it down each group is read from its text.
      if (groups && sheet_.buttons.group) {
        column.values = GroupParameters(c, g);
      } else {
        for (int i = 1; i <= basic; ++i) column.values.push_back(c.GetPar(i));
      }
      if (generator) {
        const auto [r, x] = GeneratorGroundingRX(sheet_.diagram, c);
        column.values.resize(static_cast<std::size_t>(npar));
        column.values.insert(column.values.end(), {r, x});
      } else if (twoWinding) {
        // Parameters 20 to 23 are the values for the rows A1 to A4. They follow exactly `basic`
        // values, just as their names follow the basic names.
        for (int i = 20; i <= 23; ++i) column.values.push_back(c.GetPar(i));
      }
    }
    block_.push_back(std::move(column));
    // With the group button down a relay brings six columns, so each block then holds the groups
    // of one relay.
    if (block_.size() == kBlockColumns) WriteBlock();
  }
}

void ParameterTable::Flush() {
  if (!block_.empty()) WriteBlock();
}

void ParameterTable::WriteBlock() {
  std::vector<std::string>& lines = sheet_.lines;
  const bool labelsOnly = sheet_.buttons.label;
  if (!labelsOnly) sheet_.Blank();
  // "lbl" plus width_ - 1 blanks is as wide as a padded row name: for width_ 6, 3 + 5 = 8 = 6 + 2.
  // The label cells therefore stand above their values.
  const std::string pad(width_ > 0 ? width_ - 1 : 0, ' ');
  std::string first = "lbl" + pad;
  std::string second = "   " + pad;
  std::string third = std::string(kind_ ? "group" : "") + pad;
  for (const TableColumn& column : block_) {
    const auto cells = SplitLabel10(column.label);
    first += " " + cells[0];
    second += " " + cells[1];
    // Four blanks and a seven-character text such as "1(act.)" take 11 places, the same as a blank
    // and a ten-character cell.
    third += "    " + column.group;
  }
  lines.push_back(first);
  lines.push_back(second);
  if (kind_) lines.push_back(third);
  if (!labelsOnly) {
    // Mho tables start the count at 1, so their first blank line comes after three printed rows
    // and the next ones after four each.
    int written = kind_ == DistanceKind::Mho ? 1 : 0;
    const int rows = std::min(rows_, kMaxTableRows);
    for (int row = 1; row <= rows; ++row) {
      // Skipped rows do not advance `written`, so the blank lines follow the printed rows, not the
      // parameter numbers.
      if (SkippedRow(row)) continue;
      const std::size_t at = static_cast<std::size_t>(row - 1);
      std::string text = at < names_.size() ? names_[at] : std::string(width_ + 2, ' ');
      for (const TableColumn& column : block_)
        text += " " + (at < column.values.size() ? Value10(column.values[at]) : std::string(10, ' '));
      lines.push_back(text);
      if (++written % 4 == 0) sheet_.Blank();
    }
    sheet_.Blank();
  }
  // Emptied here so that Flush does not write the same columns again.
  block_.clear();
}

}  // namespace

std::pair<float, float> GeneratorGroundingRX(const TCompSet& diagram, const TComp& generator) {
  const CompHandle grounding = FindGroundingImpedance(diagram, generator.GetNxy(3));
  if (grounding == nullptr) return {1e6f, 1e6f};
  return {grounding->GetPar(ImpedancePar::R), grounding->GetPar(ImpedancePar::X)};
}

std::vector<float> GroupParameters(const TComp& relay, int g) {
  const std::size_t count = static_cast<std::size_t>(std::max(relay.GetNpar(), 0));
  std::vector<float> values(count, 0.0f);
  const std::string text = relay.GetStringPar(g);
  if (text.empty()) return values;
  for (std::size_t i = 0; i < count; ++i) {
    // Fields are numbered from 1, values from 0. With three parameters "5;x;3" gives 5, 0, 3: an
    // unreadable field keeps its 0 and does not shift the later ones.
    const std::string field = GetDelimitedField(text, static_cast<int>(i + 1), ';');
    if (CheckNumberText(field).code == 0) values[i] = ConvertNumberText(field);
  }
  return values;
}

void ParameterTableSection(ParamSheet& sheet, std::string_view typeName, std::string_view title) {
  ParameterTable table(sheet, typeName);
  for (const CompHandle c : sheet.components)
    if (c->GetName() == typeName) table.Add(*c, title);
  table.Flush();
}

// The heading is written even when no bus is shown, unlike in LabelListSection, where it waits for
// the first label.
void BusVoltageSection(ParamSheet& sheet) {
  sheet.Blank();
  sheet.lines.push_back("Nominal voltages of buses");
  sheet.Blank();
  int written = 0;
  for (const CompHandle c : sheet.components) {
    if (c->GetName() != kBus || !sheet.Shown(*c)) continue;
    sheet.lines.push_back(PaddedTo(PlainLabel(*c), 22) + "  " + FormatFixed(c->Results().GetVoltlev(), 8, 0) + "V");
    if (++written % 4 == 0) sheet.Blank();
  }
}

void LabelListSection(ParamSheet& sheet, std::string_view typeName, std::string_view title) {
  bool first = true;
  for (const CompHandle c : sheet.components) {
    if (c->GetName() != typeName || !sheet.Shown(*c)) continue;
    if (first) {
      sheet.Blank();
      sheet.lines.push_back(std::string(title));
      first = false;
    }
    sheet.lines.push_back(PlainLabel(*c));
  }
}

// Counts the components by palette entry and ignores the filter: Shown is not asked here.
void ComponentCountSection(ParamSheet& sheet) {
  const Palette& palette = sheet.diagram.GetPalette();
  const auto oriented = palette.OrientationTypes(Orientation::D);
  const auto free = palette.OrientationTypes(Orientation::A);
  std::vector<int> orientedCounts(oriented.size(), 0);
  std::vector<int> freeCounts(free.size(), 0);
  int total = 0;
  // Stops at the first entry with the name. When a kind has several entries, the first one
  // collects the whole count and the later ones stay at 0.
  const auto countAt = [](std::span<Telcomp* const> types, std::vector<int>& counts, const std::string& name) {
    for (std::size_t i = 0; i < types.size(); ++i)
      if (types[i]->GetComNam() == name) {
        ++counts[i];
        return true;
      }
    return false;
  };
  // The second palette is tried only after the first has no match, so a component is counted once;
  // one found in neither is left out of the total.
  for (const CompHandle c : sheet.components)
    if (countAt(oriented, orientedCounts, c->GetName()) || countAt(free, freeCounts, c->GetName())) ++total;

  sheet.Blank();
  sheet.lines.push_back("Numbers of components - - - - - ");
  sheet.Blank();
  int written = 0;
  const auto countLine = [&](const std::string& name, int count) {
    sheet.lines.push_back(PaddedTo(name, 25) + " " + FormatFixed(count, 5, 0));
    if (++written % 4 == 0) sheet.Blank();
  };
  for (std::size_t i = 0; i < oriented.size(); ++i) countLine(oriented[i]->GetComNam(), orientedCounts[i]);
  // The orientation-free palette holds several entries of a few kinds; those count once.
  static constexpr std::string_view kListedOnce[] = {kBus, kBreaker, kBreaker2, kWire, kRelay};
  std::vector<std::string_view> seen;
  for (std::size_t i = 0; i < free.size(); ++i) {
    const std::string& name = free[i]->GetComNam();
    const bool once = std::find(std::begin(kListedOnce), std::end(kListedOnce), name) != std::end(kListedOnce);
    // Without this skip the repeated entries would be listed again with the count 0.
    if (once && std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    if (once) seen.push_back(name);
    countLine(name, freeCounts[i]);
  }
  sheet.Blank();
  // The text is 26 characters long, like a name padded to 25 and its blank, so the total stands
  // under the counts.
  sheet.lines.push_back("Total no. of components   " + FormatFixed(total, 5, 0));
}

}  // namespace netprot
