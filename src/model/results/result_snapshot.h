#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/diagram/diagram_state.h"
#include "model/results/component_results.h"

namespace netprot {

class TComp;
class TCompSet;

// The results a calculation may overwrite, taken before it runs: every component's result
// values and the diagram's kept solutions, operating point and time points. Restoring
// brings them back into the components still in the diagram.
class ResultSnapshot {
 public:
  ResultSnapshot() = default;
  explicit ResultSnapshot(const TCompSet& diagram) { Take(diagram); }
  // Takes the diagram's results now, reusing the buffers of what it held before.
  void Take(const TCompSet& diagram);
  void Restore(TCompSet& diagram);

 private:
  std::vector<std::pair<const TComp*, ComponentResultValues>> components_;
  std::array<SavedSolution, 2> savedSolutions_;
  std::uint8_t operatingPointMode_ = 0;
  TimePointStore<float> series_;
  std::array<TComplex, 3> sequenceImpedances_{};
};

// What names a result that is infinite or not a number, followed by the component's label.
inline constexpr char kResultsOutOfRange[] = "results out of range at ";

// The first component in use, in list order, holding a result that is infinite or not a
// number; none when every result is finite.
const TComp* FirstNonFiniteResult(const TCompSet& diagram);

}  // namespace netprot
