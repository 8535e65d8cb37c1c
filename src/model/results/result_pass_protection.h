#pragma once

namespace netprot {

class TCompSet;

// The protection's steps of every result pass, which the program hands the calculations
// (`CalculationState::resultPassProtection`): after the result procedures, the relay
// currents from their current transformers, then the magnitudes and angles of relays,
// current transformers and buses. (The fault markers' peak and breaking currents are the
// solver's own.)
class ResultPassProtection {
 public:
  virtual ~ResultPassProtection() = default;
  virtual void AllRelayCurrFromCT(TCompSet& diagram) = 0;
  virtual void PolarToRelaysAndBuses(TCompSet& diagram) = 0;
};

// Hands the calculations on a diagram the protection's steps for this object's scope;
// what was handed before comes back after it.
class HandedResultPass {
 public:
  HandedResultPass(TCompSet& diagram, ResultPassProtection& protection);
  HandedResultPass(const HandedResultPass&) = delete;
  HandedResultPass& operator=(const HandedResultPass&) = delete;
  ~HandedResultPass();

 private:
  TCompSet& diagram_;
  ResultPassProtection& protection_;
  ResultPassProtection* before_;
};

}  // namespace netprot
