#pragma once

#include <array>
#include <string_view>

namespace netprot {

// An answer offered when a transformer clicked while impedances are collected needs one:
// its caption, its hint and what it stands for.
struct TransformerAnswer {
  std::string_view caption;
  std::string_view hint;
  int value;
};

// " select ": the winding pair of a three-winding transformer (12, 13 or 23).
inline constexpr std::array<TransformerAnswer, 3> kWindingPairAnswers = {{
    {"prim-sec", "add primary-secondary impedances", 12},
    {"prim-tert", "add primary-tertiary impedances", 13},
    {"sec-tert", "add secondary-tertiary impedance", 23},
}};

// " Z0 ? ": whether a transformer's zero-sequence impedance is finite (1) or very large (0).
inline constexpr std::array<TransformerAnswer, 2> kZeroSequenceAnswers = {{
    {"infinite", "very large Z0 added", 0},
    {"finite", "finite Z0 added", 1},
}};

}  // namespace netprot
