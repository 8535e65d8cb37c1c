#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/results/result_view.h"
#include "numeric/complex.h"

namespace netprot {

class RelayReadings;
class TComp;
class TCompSet;

// One table row of a report: the component's label (selection mark included), the row
// text, and for the sorted tables the key (the smallest activation time, -1 none).
struct ReportRow {
  const TComp* component = nullptr;
  std::string label;
  std::string text;
  float key = -1.0f;
  std::string second;  // a recloser's second setting set
};
using ReportRows = std::vector<ReportRow>;

// What every row writer reads: the diagram and how its results are shown.
struct RowSource {
  const TCompSet& diagram;
  ResultView view;
  // What the rows read of the overcurrent protection; none reads no relay values.
  const RelayReadings* readings = nullptr;
};

// Row modes: 0 phase values with the activation-time column, 3 phase values, 2 sequences.
inline constexpr int kPhaseTimeMode = 0;
inline constexpr int kSequenceMode = 2;
inline constexpr int kPhaseMode = 3;

// The columns of three phase currents (Re, Im pairs in A), or of their sequences.
std::string CurrentColumns(const ResultView& view, int mode, bool all, int decimals, bool skip,
                           const std::array<TComplex, 3>& phases);
std::string SequenceCurrentHeader(const ResultView& view, bool all);

// Rows of current transformers, summing current transformers or short-circuit markers.
ReportRows CurrentRows(const RowSource& source, std::string_view typeName, int decimals, bool all, int mode);
// Rows of sum current transformers; time mode 0 none, 1 after four empty columns, 2 at once.
ReportRows SumCTRows(const RowSource& source, std::string_view typeName, int decimals, int timeMode);
// Rows of the fault at all buses: fault type 1..4 at every bus or voltmeter.
ReportRows FaultCurrentRows(const RowSource& source, std::string_view typeName, int faultType, int decimals, bool all,
                            int mode);
// Bus and voltmeter voltages; the per-unit columns when `perUnit`.
ReportRows VoltageRows(const RowSource& source, int decimals, bool all, int mode, bool perUnit);
ReportRows SequenceImpedanceRows(const RowSource& source, std::string_view typeName, int decimals);
// Loop kind 1 ground loops, 2 phase loops.
ReportRows DistanceImpedanceRows(const RowSource& source, int loopKind, bool zoneColumn, int decimals, bool all);
ReportRows LinePowerRows(const RowSource& source, std::span<const std::string_view> typeNames, int currentDecimals,
                         int powerDecimals);
ReportRows SourcePowerRows(const RowSource& source, int powerDecimals);
ReportRows CTPowerRows(const RowSource& source, int powerDecimals);
ReportRows TapRows(const RowSource& source);
// Kind 1 current transformers feeding PGQ, electromechanical, recloser or user-defined
// relays; kind 0 those feeding the simple relays.
ReportRows ActivationRows(const RowSource& source, int kind, int currentDecimals);

// When best is 0 or more it becomes x if x is positive and smaller; when negative, x if positive.
void KeepSmallestPositive(float& best, float x);
// Rows with a positive key in ascending key, then those without; equal keys keep their order.
void SortByActivationTime(ReportRows& rows);

// The undefined loop impedance of the distance relays' evaluation.
inline constexpr TComplex kUndefinedImpedance{1.015625f, 0.5078125f};

}  // namespace netprot
