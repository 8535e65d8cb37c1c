/*
 * Picks between two sets of names by one flag: maker and model names for an electromechanical
 * relay, group and curve names otherwise. The equations matter to the second set alone and are
 * ignored when the flag is set.
 */
#include "settings/pgq_names.h"

#include "settings/curve_names.h"

namespace netprot {

namespace {

// Copies the views into strings of their own, so the lines do not depend on the source's lifetime.
std::vector<std::string> Lines(std::span<const std::string_view> texts) { return {texts.begin(), texts.end()}; }

}  // namespace

std::string PgqGroupCellText(bool electromechanical, int group) {
  return std::string(electromechanical ? EMMakerCellName(group) : PQGroupCellName(group));
}

std::string PgqCurveCellText(bool electromechanical, int group, int curve,
                             std::span<const std::unique_ptr<TPQEquation>> equations) {
  if (electromechanical) return std::string(EMCurveName(group, curve));
  return PQCurveName(group, curve, equations).name;
}

std::vector<std::string> PgqGroupPickerLines(bool electromechanical) {
  return Lines(electromechanical ? EMMakerPickerTexts() : PQGroupPickerTexts());
}

std::vector<std::string> PgqCurvePickerLines(bool electromechanical, int group,
                                             std::span<const std::unique_ptr<TPQEquation>> equations) {
  if (electromechanical) return Lines(EMModelPickerTexts(group));
  return PQCurvePickerTexts(group, equations);
}

}  // namespace netprot
