#pragma once

#include "model/ports/protection_services.h"
#include "overcurrent/coordination_state.h"

namespace netprot {

class TCompSet;

// The overcurrent protection's steps of every result pass, served to the diagram's
// protection port: the relays' currents from their current transformers, then polar
// values, the transformers' power, the distance relays' loop impedances and the
// current-limit marks; for the report, the transformers' currents at a time after the
// fault and the activation texts the relay evaluation left on them. Installs itself on the
// diagram for its life.
class OvercurrentServices : public ProtectionServices {
 public:
  explicit OvercurrentServices(TCompSet& diagram);
  OvercurrentServices(const OvercurrentServices&) = delete;
  OvercurrentServices& operator=(const OvercurrentServices&) = delete;
  ~OvercurrentServices() override;

  void AllRelayCurrFromCT(TCompSet& diagram) override;
  void PolarToRelaysAndBuses(TCompSet& diagram) override;
  void CheckAmpacity(TComp& component, bool enabled) override;
  void RecalcRelayActivationTime(TComp& relay) override;

  std::optional<std::array<TComplex, 3>> CTComplexCurrentsAtTime(const TComp& ct, float time) const override;
  std::optional<std::array<float, 5>> CTCurrentsAtTime(const TComp& ct, float time) const override;
  std::optional<CTActivationTexts> ActivationTexts(const TComp& ct) const override;
  int EquationPosition(std::string_view name, std::string_view text) const override;
  std::unique_ptr<TPQEquation> BuildEquation(const TextList& lines) const override;

  // The relay coordination's state, read by the solver while it faults the coordination's
  // line.
  CoordinationState& Coordination() { return coordination_; }
  std::optional<CoordinationLineWalk> ActiveLineWalk() const override;
  CompHandle GetFaultLine() const override { return coordination_.faultLine; }
  int GetFaultLineIndex() const override { return coordination_.faultLineIndex; }
  CompHandle GetFaultMarker() const override { return coordination_.faultMarker; }
  TComplex PrefaultVoltageAtFault() const override { return netprot::PrefaultVoltageAtFault(coordination_); }
  void PutFaultCurrent(const TComplex& current) override { coordination_.faultCurrent = current; }
  TComplex GetCoordPrefaultCurrent() const override { return coordination_.coordPrefaultCurrent; }
  TComplex GetCalcPrefaultCurrent() const override { return coordination_.calcPrefaultCurrent; }
  bool CoordinationOldInitialState() const override { return coordination_.oldInitialState; }
  void ClearLineVoltages() override { netprot::ClearLineVoltages(coordination_); }
  void SaveLineVoltages(const TComp& mutual, std::span<const TComplex> end1, std::span<const TComplex> end2) override {
    netprot::SaveLineVoltages(coordination_, mutual, end1, end2);
  }

 private:
  TCompSet& diagram_;
  CoordinationState coordination_;
};

}  // namespace netprot
