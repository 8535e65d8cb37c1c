#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/param_report.h"

namespace netprot {

class TComp;
class TCompSet;

// The sheet a parameter report is building: the diagram's components in stored order (in
// use or not), the buttons, and the lines written so far.
struct ParamSheet {
  ParamSheet(const TCompSet& diagram, const ParamButtons& buttons);

  const TCompSet& diagram;
  const ParamButtons& buttons;
  std::vector<CompHandle> components;
  std::vector<std::string> lines;

  void Blank() { lines.push_back(" "); }
  // With the help button down, " " and the help lines of the component's type.
  void HelpLines(const TComp& c);
  // " " and the title after two blanks.
  void Title(std::string_view title);
  // Shown while the filter is up, or when the label is not empty and ends in the mark.
  bool Shown(const TComp& c) const;
};

// A table cell no component filled.
inline constexpr float kBlankCell = 1.0f / 256.0f;

// "%10.4g" in the program's notation.
std::string Value10(float value);
// The label without its selection mark.
std::string PlainLabel(const TComp& c);
// The active group of a relay with groups: its group parameter rounded when positive, else 1.
int ActiveGroup(const TComp& relay);
// g + "(act.)" for the active group, g + "(alt.)" for another.
std::string GroupLabel(int g, int active);
// The column sets of a relay with groups: the active group alone (its own parameters) with
// the group button up, else groups 1 to 6.
std::vector<int> ColumnGroups(const TComp& relay, bool allGroups);

// Parameter tables, bus voltages, labels and counts.
void ParameterTableSection(ParamSheet& sheet, std::string_view typeName, std::string_view title);
void BusVoltageSection(ParamSheet& sheet);
void LabelListSection(ParamSheet& sheet, std::string_view typeName, std::string_view title);
void ComponentCountSection(ParamSheet& sheet);
// R and X of the grounding impedance at the generator's neutral; 1E6 each without one.
std::pair<float, float> GeneratorGroundingRX(const TCompSet& diagram, const TComp& generator);
// Group g of a distance relay: its group text's ';'-separated fields, 0 for a field that
// is no number and for every parameter of an empty group.
std::vector<float> GroupParameters(const TComp& relay, int g);

// The relay sections.
void OvercurrentRelaySection(ParamSheet& sheet);
void PQRelaySection(ParamSheet& sheet);
void RCRelaySection(ParamSheet& sheet);

}  // namespace netprot
