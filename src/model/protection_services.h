#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "model/comp_handle.h"
#include "numeric/complex.h"

namespace netprot {

class TCompSet;

// The relay coordination search while it walks a fault along a line: its fault marker
// (a "Short Circuit") on the faulted line, the current transformers of the calculated and
// of the coordinated relay, and the fault current it stored.
struct CoordinationLineWalk {
  CompHandle faultMarker = nullptr;
  CompHandle faultLine = nullptr;
  CompHandle calculatedRelayCT = nullptr;
  CompHandle coordinatedRelayCT = nullptr;
  TComplex faultCurrent;
};

// The summing current transformer window lists at most this many members (its member
// grid's rows less the heading and the transformer itself).
inline constexpr int kSummingMemberRows = 10;

// The current transformers of one fault calculation: the sequence currents of each
// transformer per time point, its phase currents and the sums of the sum transformers.
class TCurrT {
 public:
  virtual ~TCurrT() = default;
  virtual int GetNumber() const = 0;
  // Empties the sequence currents kept for the time point being stored.
  virtual void ClearTempVar() = 0;
  // Each transformer's current in the solution of the sequence network `sequence` (1
  // positive, 2 negative, 3 zero) at the time point.
  virtual void SaveComplex(std::span<const TComplex> solution, int n, int sequence, int timePoint) = 0;
  // The phase currents from the stored sequence currents, then the largest phase or the
  // sum, as each transformer is set.
  virtual void PhaseMaxOrSum(int timePoint, TCompSet& diagram) = 0;
  // The summed currents into the sum transformers' results.
  virtual void SumToOutVar() = 0;
};

// The relays of one fault calculation, in their relay groups.
class TRelay {
 public:
  virtual ~TRelay() = default;
  // Links every relay group to its current transformers.
  virtual void FindCurrTrafos(TCurrT& currentTransformers) = 0;
  // The activation time of every relay group, marked on the diagram.
  virtual void GroupActivation() = 0;
};

// What components, the diagram and the network solution need of the protection
// subsystems: the relays' equations and settings windows, the relay coordination search,
// and the protection steps of every result pass. The protection subsystems implement it;
// until they exist these do nothing. Windows that only follow the diagram subscribe to
// `DiagramEvents` instead.
class ProtectionServices {
 public:
  virtual ~ProtectionServices() = default;

  // --- relays --------------------------------------------------------------------------------
  // The 1-based position of the user equation of that name and text in the diagram's
  // equation list; 0 when it is not there.
  virtual int EquationPosition(std::string_view /*name*/, std::string_view /*text*/) const { return 0; }
  // The number of members the summing current transformer window can list.
  virtual int SummingMemberRowLimit() const { return kSummingMemberRows; }

  // --- the result pass ---------------------------------------------------------------------
  // After the result procedures: the relay currents from their current transformers, then
  // the magnitudes and angles of relays, current transformers and buses. (The fault
  // markers' peak and breaking currents are the solver's own.)
  virtual void AllRelayCurrFromCT(TCompSet& /*diagram*/) {}
  virtual void PolarToRelaysAndBuses(TCompSet& /*diagram*/) {}

  // --- the sets of a fault calculation -------------------------------------------------------
  // The current-transformer set for this many transformers and time points, and the
  // relay set for this many simple and setting relays; none while protection is not there.
  virtual std::unique_ptr<TCurrT> NewCurrTrafoSet(TCompSet& /*diagram*/, int /*timePoints*/, int /*count*/) {
    return nullptr;
  }
  virtual std::unique_ptr<TRelay> NewRelaySet(TCompSet& /*diagram*/, int /*simpleRelays*/, int /*otherRelays*/) {
    return nullptr;
  }

  // --- the relay coordination search ----------------------------------------------------------
  // Its line walk while its line-path calculation runs with a fault marker.
  virtual std::optional<CoordinationLineWalk> ActiveLineWalk() const { return std::nullopt; }
  // The line it marks as faulted ("Transmission line/km" or "Mutual impedance"), and the
  // number (1..8) of that line inside a mutual impedance.
  virtual CompHandle GetFaultLine() const { return nullptr; }
  virtual int GetFaultLineIndex() const { return 0; }
  // Its fault marker, the pre-fault voltage at its fault point and the fault current the
  // solution hands back to it.
  virtual CompHandle GetFaultMarker() const { return nullptr; }
  virtual TComplex PrefaultVoltageAtFault() const { return {}; }
  virtual void PutFaultCurrent(const TComplex& /*current*/) {}
  // Its line-voltage records: emptied at the start of every result pass, then the end
  // voltages of every coupled line of a mutual impedance.
  virtual void ClearLineVoltages() {}
  virtual void SaveLineVoltages(const TComp& /*mutual*/, std::span<const TComplex> /*end1*/,
                                std::span<const TComplex> /*end2*/) {}
};

}  // namespace netprot
