/*
 * Builds the ratio caption, such as "600:5", from rounded values.
 */
#include "protection/chart/ct_ratio_text.h"

#include "protection/chart/chart_axes.h"

namespace netprot {

std::string CtRatioText(int settingMode, float primary, float secondary, bool delta) {
  if (settingMode == 0) return {};
  std::string text = std::to_string(ChartRound(primary)) + ":" + std::to_string(ChartRound(secondary));
  // The split literal keeps the "3" out of the hex escape.
  if (delta)
    text +=
        "\xD6"
        "3";
  return text;
}

}  // namespace netprot
