/*
 * Settles one winding pair for all collectors: a nonzero given pair returns before any collector
 * is consulted, `ask` runs at most once, and an empty `ask` counts as cancelled, like the answer
 * 0.
 */
#include "model/ports/transformer_questions.h"

#include <algorithm>

namespace netprot {

std::optional<int> WindingPairForAll(const TComp& branch, int given,
                                     std::span<const WindingPairCollector* const> collectors,
                                     const std::function<int()>& ask) {
  if (given != 0) return given;
  const bool needed = std::any_of(collectors.begin(), collectors.end(), [&branch](const WindingPairCollector* c) {
    return c != nullptr && c->NeedsWindingPair(branch);
  });
  if (!needed) return 0;
  const int chosen = ask ? ask() : 0;
  if (chosen == 0) return std::nullopt;
  return chosen;
}

}  // namespace netprot
