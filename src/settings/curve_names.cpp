/*
 * Turns the numbers of curve groups, curves, makers and models into the texts of pickers and table
 * cells. The numbers count from 1 and the tables from 0, so a lookup subtracts one. Long names go
 * to the pickers, short ones to the cells, and the user group takes its names from the equations
 * the caller passes. Lookups of a single curve or model answer "?" out of range, while the picker
 * lists and the group and maker cell names take numbers below 1 as 1.
 */
#include "settings/curve_names.h"

#include <array>
#include <vector>

#include "model/diagram/diagram_state.h"
#include "overcurrent/curve_group_tables.h"

namespace netprot {

namespace {

using Names = std::span<const std::string_view>;

// Returned for numbers outside the tables; callers get it as a normal text, not as an error.
constexpr std::string_view kUnknown = "?";

// Entry i names group i + 1, in the same order as kGroupCell, so both must change together.
constexpr std::array<std::string_view, 12> kGroupPicker = {"IEC",
                                                           "IEEE C37.112",
                                                           "ABB",
                                                           "ANSI",
                                                           "IAC",
                                                           "MIC",
                                                           "IEEE C37.112(variant 1)",
                                                           "Basler",
                                                           "NOJA ANSI",
                                                           "IEEE C37.112(variant 2)",
                                                           "GE Motor",
                                                           "User group"};
constexpr std::array<std::string_view, 12> kGroupCell = {"IEC",       "IEEE C37.", "ABB",       "ANSI",
                                                         "IAC",       "MIC",       "IEEE var1", "Basler.",
                                                         "noja ansi", "IEEE var2", "GE motor",  "user group"};

// Long (picker) and short (cell) names of groups 1..11; group 9 repeats group 3.
constexpr std::string_view kLong1[] = {"standard inv.",  "very inverse",    "Extremely inv.",
                                       "Long-time inv.", "Short-time inv.", "Inverse"};
// Paired by position with the long names above: a curve number means the same curve in both, so a
// new entry goes into both at the same place.
constexpr std::string_view kShort1[] = {"standard", "very", "extrem.", "long-time", "short-time", "inverse"};
constexpr std::string_view kLong2[] = {"moderately inv.", "inverse", "very inverse", "extremely inv.",
                                       "Short-time inv."};
constexpr std::string_view kShort2[] = {"moderat.", "inverse", "very", "extrem.", "short-time"};
constexpr std::string_view kLong3[] = {"extremely inv.",      "very inverse",        "inverse",
                                       "short-time inv.",     "Short-time ext.inv.", "long-time ext.inv.",
                                       "long-time very inv.", "long-time inverse",   "recloser curve #8"};
constexpr std::string_view kShort3[] = {"extrem.",   "very",     "inverse",   "short-time", "s-t extr.",
                                        "l-t extr.", "l-t very", "long-time", "recl. #8"};
constexpr std::string_view kLong4[] = {"ANSI extremely inv.", "ANSI very inverse", "ANSI normally inv.",
                                       "ANSI moderat. inv."};
constexpr std::string_view kShort4[] = {"extrem.", "very", "normally", "moderat."};
constexpr std::string_view kLong5[] = {"extremely inv.", "very inverse", "inverse", "short inverse"};
constexpr std::string_view kShort5[] = {"extrem.", "very", "inverse", "short-time"};
constexpr std::string_view kLong6[] = {"BS142 inverse", "inverse", "veryinverse", "extremely inv."};
constexpr std::string_view kShort6[] = {"BS inv.", "inverse", "very", "extrem."};
constexpr std::string_view kLong7[] = {"moderately inv.",   "very inverse",     "extremely inv.",       "inverse",
                                       "long-time inverse", "l-t very inverse", "l-t extremely inverse"};
constexpr std::string_view kShort7[] = {"moderat",      "very",          "extrem.",     "inverse",
                                        "long-t. inv.", "l-t very inv.", "l-t ext.inv."};
constexpr std::string_view kLong8[] = {"short inv.",      "long inverse",    "definite time",
                                       "moderately inv.", "inverse",         "very inverse",
                                       "extremely inv.",  "BS142 Very inv.", "BS142 Extr.inv."};
constexpr std::string_view kShort8[] = {"short",     "long",     "def.t",   "moderat.", "inverse",
                                        "very inv.", "extr.inv", "BS142vi", "BS142ei"};
constexpr std::string_view kLong10[] = {"inverse",         "short inverse", "long inverse",  "definite inverse",
                                        "moderately inv.", "very inverse",  "extremely inv."};
constexpr std::string_view kShort10[] = {"inverse", "short", "long", "definite", "moderat.", "very inv.", "extr.inv"};
constexpr std::string_view kLong11[] = {"standard overload"};
constexpr std::string_view kShort11[] = {"std overl."};

// Views of the name arrays above, not copies; those arrays have static storage, so the spans stay
// valid.
struct GroupNames {
  Names longNames;
  Names shortNames;
};
// Indexed by group - 1 with 11 entries, so the user group must be handled before a lookup here.
const std::array<GroupNames, 11> kGroups = {{{kLong1, kShort1},
                                             {kLong2, kShort2},
                                             {kLong3, kShort3},
                                             {kLong4, kShort4},
                                             {kLong5, kShort5},
                                             {kLong6, kShort6},
                                             {kLong7, kShort7},
                                             {kLong8, kShort8},
                                             {kLong3, kShort3},
                                             {kLong10, kShort10},
                                             {kLong11, kShort11}}};

constexpr std::array<std::string_view, 4> kMakerPicker = {"General Electr.", "Mitsubishi", "Westinghouse",
                                                          "English Electr."};
// Same order as kMakerPicker: maker 3 is "Westinghouse" there and "Westingh." here.
constexpr std::array<std::string_view, 4> kMakerCell = {"Gen. El.", "Mitsub.", "Westingh.", "Engl. El."};
// Some model names end in a blank; the cells and reports show them so.
constexpr std::string_view kModels1[] = {"IAC 11", "IAC 51", "IAC 53", "IAC 77",
                                         "IFC 51", "IFC 53", "IFC 77", "SFC 153"};
constexpr std::string_view kModels2[] = {"CO-9M "};
constexpr std::string_view kModels3[] = {"CO-2W ", "CO-6W ", "CO-7W ", "CO-8W ", "CO-9W ", "CO-11W"};
constexpr std::string_view kModels4[] = {"CDG 11/21", "CDG 12/22", "CDG 13/23", "CDG 14/24"};
// One entry per maker in the order of kMakerPicker; EMCurveName and EMModelPickerTexts index it by
// maker - 1.
const std::array<Names, 4> kModels = {Names(kModels1), Names(kModels2), Names(kModels3), Names(kModels4)};

// The range is tested on the signed number before the cast, since index 0 would otherwise become a
// huge position. With kShort2, index 4 gives "extrem." and index 6 gives "?".
std::string_view Pick(Names names, int index) {
  if (index < 1 || index > static_cast<int>(names.size())) return kUnknown;
  return names[static_cast<std::size_t>(index - 1)];
}

}  // namespace

// The passed name is used for the motor group's curves other than 1 and ignored elsewhere. Group
// 3, curve 4 reads entry 3 of kGroups[2]: "short-time". The second field is filled, with the
// equation's text, for the user group only.
CurveName PQCurveName(int group, int curve, std::span<const std::unique_ptr<TPQEquation>> equations, std::string name) {
  // The motor group names its one curve only.
  if (group == kMotorGroup && curve != 1) return {std::move(name), {}};
  if (group == kUserCurveGroup) {
    // An empty slot counts as unknown, like a curve number beyond the equations.
    if (curve < 1 || curve > static_cast<int>(equations.size()) || !equations[static_cast<std::size_t>(curve - 1)])
      return {std::string(kUnknown), {}};
    const TPQEquation& equation = *equations[static_cast<std::size_t>(curve - 1)];
    return {equation.GetEquationName(), equation.GetEquation()};
  }
  if (group < 1 || group > kPgqCurveGroups) return {std::string(kUnknown), {}};
  return {std::string(Pick(kGroups[static_cast<std::size_t>(group - 1)].shortNames, curve)), {}};
}

// Maker 3, model 2 gives "CO-6W "; a model the maker lacks, such as maker 4, model 5, gives "?".
std::string_view EMCurveName(int maker, int model) {
  if (maker < 1 || maker > kEMMakers) return kUnknown;
  return Pick(kModels[static_cast<std::size_t>(maker - 1)], model);
}

std::span<const std::string_view> PQGroupPickerTexts() { return kGroupPicker; }

// Returns owned strings, since the user group's names come from the caller's equations and not
// from static tables. Groups above the last give an empty list; groups below 1 list group 1, where
// PQCurveName would answer "?".
std::vector<std::string> PQCurvePickerTexts(int group, std::span<const std::unique_ptr<TPQEquation>> equations) {
  std::vector<std::string> texts;
  if (group > kPgqCurveGroups) return texts;
  if (group == kUserCurveGroup) {
    for (const auto& equation : equations)
      if (equation) texts.push_back(equation->GetEquationName());
    // Keeps one row in the picker even without equations; "none" is a text, not a curve.
    if (texts.empty()) texts.emplace_back("none");
    return texts;
  }
  const GroupNames& names = kGroups[static_cast<std::size_t>(group < 1 ? 0 : group - 1)];
  for (std::string_view name : names.longNames) texts.emplace_back(name);
  return texts;
}

std::span<const std::string_view> EMMakerPickerTexts() { return kMakerPicker; }

// Clamps instead of failing: maker 0 lists the models of maker 1, a maker above the last those of
// maker 4. The span points to static data, so the caller may keep it.
std::span<const std::string_view> EMModelPickerTexts(int maker) {
  if (maker <= 1) return kModels[0];
  if (maker > kEMMakers) return kModels[3];
  return kModels[static_cast<std::size_t>(maker - 1)];
}

// Group 0 reads "IEC" like group 1, but a group above the last reads "?".
std::string_view PQGroupCellName(int group) {
  if (group > kPgqCurveGroups) return kUnknown;
  return kGroupCell[static_cast<std::size_t>(group < 1 ? 0 : group - 1)];
}

// Maker 0 reads "Gen. El.", the first entry, where EMCurveName answers "?" for the same number.
std::string_view EMMakerCellName(int maker) {
  if (maker > kEMMakers) return kUnknown;
  return kMakerCell[static_cast<std::size_t>(maker < 1 ? 0 : maker - 1)];
}

}  // namespace netprot
