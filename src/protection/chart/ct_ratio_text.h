#pragma once

#include <string>

namespace netprot {

// The chart's current-transformer ratio caption: rounded primary ":" rounded secondary,
// with the root of 3 (0xD6 "3" in the symbol font) for a delta connection; empty for a
// transformer in setting mode 0.
std::string CtRatioText(int settingMode, float primary, float secondary, bool delta);

}  // namespace netprot
