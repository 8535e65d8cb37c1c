#pragma once

#include "model/results/coordination_fault.h"
#include "protection/coordination/coordination_state.h"

namespace netprot {

class TCompSet;

// The coordination state as the calculations of the search read it: handed to them on the
// diagram's calculation state for this object's scope (a fault evaluator's step, whose
// calculations are the search's); what was handed before comes back after it.
class SearchFault final : public CoordinationFault {
 public:
  SearchFault(TCompSet& diagram, CoordinationState& state);
  SearchFault(const SearchFault&) = delete;
  SearchFault& operator=(const SearchFault&) = delete;
  ~SearchFault() override;

  std::optional<CoordinationLineWalk> ActiveLineWalk() const override { return netprot::ActiveLineWalk(state_); }
  CompHandle GetFaultMarker() const override { return state_.faultMarker; }
  TComplex PrefaultVoltageAtFault() const override { return netprot::PrefaultVoltageAtFault(state_); }
  void PutFaultCurrent(const TComplex& current) override { state_.faultCurrent = current; }
  TComplex GetCoordPrefaultCurrent() const override { return state_.coordPrefaultCurrent; }
  TComplex GetCalcPrefaultCurrent() const override { return state_.calcPrefaultCurrent; }
  bool CoordinationOldInitialState() const override { return state_.oldInitialState; }

 private:
  TCompSet& diagram_;
  CoordinationState& state_;
  CoordinationFault* before_;
};

}  // namespace netprot
