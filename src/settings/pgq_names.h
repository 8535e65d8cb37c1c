#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace netprot {

class TPQEquation;

// What the PGQ window shows for the curve-group and curve numbers of an element, and the
// lines of its group and curve pickers: the PGQ families and curves, or the makers and
// models of an electromechanical relay. Kept apart from the relay model's headers, whose
// curve tables name their own curves.
std::string PgqGroupCellText(bool electromechanical, int group);
std::string PgqCurveCellText(bool electromechanical, int group, int curve,
                             std::span<const std::unique_ptr<TPQEquation>> equations);
std::vector<std::string> PgqGroupPickerLines(bool electromechanical);
std::vector<std::string> PgqCurvePickerLines(bool electromechanical, int group,
                                             std::span<const std::unique_ptr<TPQEquation>> equations);

}  // namespace netprot
