#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

class TPQEquation;

// The names shown for the curve-group and curve numbers of PGQ and electromechanical
// relay elements: the pickers' long names, the short names in the grid cells and reports.

inline constexpr int kPgqCurveGroups = 12;
inline constexpr int kUserCurveGroup = 12;
inline constexpr int kEMMakers = 4;

struct CurveName {
  std::string name;
  std::string formula;  // the user equation's text (group 12); empty otherwise
};

// The short name of curve `curve` of PGQ group `group`; "?" for a group outside 1..12 or a
// curve outside the group's range. Group 12 names the loaded user equations in load order
// and gives the equation's formula too. Group 11 names its curve 1 only: for any other
// curve the name is `name` as the caller holds it.
CurveName PQCurveName(int group, int curve, std::span<const std::unique_ptr<TPQEquation>> equations = {},
                      std::string name = {});
// The model name of an electromechanical maker's model; "?" outside the ranges.
std::string_view EMCurveName(int maker, int model);

// The pickers: the group picker's texts (12), a group's long curve names (group 12: the
// equations' names, or "none" when none are loaded; empty above 12), the maker picker's
// texts (4) and a maker's models (maker 1 and below: maker 1; above 4: maker 4's models).
std::span<const std::string_view> PQGroupPickerTexts();
std::vector<std::string> PQCurvePickerTexts(int group, std::span<const std::unique_ptr<TPQEquation>> equations = {});
std::span<const std::string_view> EMMakerPickerTexts();
std::span<const std::string_view> EMModelPickerTexts(int maker);

// The grid cell names of a curve-group cell: a value of 1 or less names group / maker 1,
// a value above the last "?".
std::string_view PQGroupCellName(int group);
std::string_view EMMakerCellName(int maker);

}  // namespace netprot
