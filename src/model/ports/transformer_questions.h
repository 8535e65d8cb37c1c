#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace netprot {

class TComp;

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

// A window that collects clicked branches and takes a three-winding transformer only with
// its winding pair: an R-X diagram collecting impedance lines, the impedance sum collecting
// transformers.
class WindingPairCollector {
 public:
  virtual bool NeedsWindingPair(const TComp& branch) const = 0;

 protected:
  ~WindingPairCollector() = default;
};

// The winding pair every collector takes a clicked branch with: the pair given, else, when
// one of them needs a pair for it, the answer of `ask` (the main window's " select " box),
// asked once for all of them; 0 when none needs one; none when the question was cancelled.
std::optional<int> WindingPairForAll(const TComp& branch, int given,
                                     std::span<const WindingPairCollector* const> collectors,
                                     const std::function<int()>& ask);

}  // namespace netprot
