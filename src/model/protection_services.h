#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "model/comp_handle.h"
#include "numeric/complex.h"

namespace netprot {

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

// What components and the diagram need of overcurrent protection and its settings
// windows. The protection subsystems implement it; until they exist these do nothing.
class ProtectionServices {
 public:
  virtual ~ProtectionServices() = default;

  // Drops a deleted relay from the time-difference window.
  virtual void RemoveRelay(const TComp& /*component*/) {}
  // Drops a deleted relay from the relay chart's relay slots.
  virtual void RemoveFromArrays(const TComp& /*component*/) {}
  // The 1-based position of the user equation of that name and text in the diagram's
  // equation list; 0 when it is not there.
  virtual int EquationPosition(std::string_view /*name*/, std::string_view /*text*/) const { return 0; }
  // The coordination's line walk while its line-path calculation runs with a fault marker.
  virtual std::optional<CoordinationLineWalk> ActiveLineWalk() const { return std::nullopt; }
  // Every component of the component list was destroyed: hide the relay chart's controls
  // that showed one.
  virtual void RelayChartComponentsFreed() {}
  // The number of members the summing current transformer window can list.
  virtual int SummingMemberRowLimit() const { return kSummingMemberRows; }
  // The line the coordination marks as faulted ("Transmission line/km" or "Mutual
  // impedance"), and the number (1..8) of that line inside a mutual impedance.
  virtual CompHandle GetFaultLine() const { return nullptr; }
  virtual int GetFaultLineIndex() const { return 0; }
  // The end voltages of every coupled line of a mutual impedance, after each result pass.
  virtual void SaveLineVoltages(const TComp& /*mutual*/, std::span<const TComplex> /*end1*/,
                                std::span<const TComplex> /*end2*/) {}
};

}  // namespace netprot
