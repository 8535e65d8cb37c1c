#pragma once

#include <array>
#include <span>
#include <vector>

#include "model/component/comp_handle.h"
#include "numeric/complex.h"

namespace netprot {

class TCompSet;

// The current transformers of one fault calculation and their currents per time point.
// Every transformer ("Current Transformer", "Sum Current Transformer", "Summing Current
// Transformer") and every distance relay in use gets stores for the time points: the
// largest phase magnitude, the five magnitudes |Ia|, |Ib|, |Ic|, |Ia + Ib + Ic|, |I2| and
// their angles, and a summing transformer its three complex phase currents; the diagram's
// list of time points is made for as many. Lives for one calculation.
class TCurrT {
 public:
  // At most `number` transformers, in diagram order, with `steps` time points; nothing at
  // all for a number of 0 or less.
  TCurrT(TCompSet& set, int number, int steps);
  TCurrT(const TCurrT&) = delete;
  TCurrT& operator=(const TCurrT&) = delete;

  int GetNumber() const { return static_cast<int>(cts_.size()); }
  int Steps() const { return steps_; }
  // Transformer i (1-based); none outside. Writes outside are ignored.
  CompHandle GetCTpoint(int i) const;
  void PutCTpoint(int i, CompHandle ct);

  // A three-phase fault at time point `step`: the solution handed to the components, then
  // each transformer's current stored as a balanced three-phase value (a "Sum Current
  // Transformer" stores 0).
  void SaveCurr(int step, std::span<const TComplex> solution, int n);
  // The second half of SaveCurr: the transformers' currents of the components' last results.
  void StoreThreePhaseStep(int step);

  // Unbalanced faults, one sequence network after the other (1 positive, 2 negative, 3
  // zero): each transformer keeps its current of that network (a summing transformer also
  // stores it in its phase-current record at `step`), then PhaseMaxOrSum combines them
  // into the phase values of the time point.
  void ClearTempVar();
  void SaveComplex(std::span<const TComplex> solution, int n, int sequence, int step);
  void PhaseMaxOrSum(int step);

  // Every "Sum Current Transformer" carries the sum of its phase currents in every phase.
  void SumToOutVar();

 private:
  TCompSet& set_;
  int steps_ = 0;
  std::vector<CompHandle> cts_;
  std::vector<std::array<TComplex, 3>> sequences_;  // positive, negative, zero per transformer
};

}  // namespace netprot
