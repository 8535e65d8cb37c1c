// Fault markers drawn where a user drops them, under both fault methods: a marker that
// touches nothing of the network is refused with a message and changes no result; one on a
// line end (with or without a load there) or on a line's middle gives the hand-worked fault
// current. A 20 kV feeder of 500 MVA (Zf = 0.0796 + j0.796 ohm) feeds a 10 km line of
// 0.1 + j0.4 ohm/km from its bus; c = 1.1 under IEC 60909, whose feeder impedance is c Zf,
// so I"k3 = 1.1 E / |1.1 Zf + Zl| (the equivalent source at the fault, loads left out), and
// by superposition on the unfaulted state E / |Zf + Zl| (the load's constant impedance drops
// out of V / Zth). An open
// conductor in series between the bus and the line breaks phase c of the line to a 2 MVA
// resistive load: 20 kV drives Ia = -Ib through both sides of the line twice.

#include "calc/fault_marker_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "calc/all_bus_faults.h"
#include "calc/iec_faults.h"
#include "calc/open_line_fault.h"
#include "calc/superposition_faults.h"
#include "model/kinds/faults.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "solver/network_solution.h"
#include "solver/short_circuit_equations.h"
#include "superposition_fixture.h"

namespace netprot {
namespace {

using testing::Cx;
using testing::ExpectRelative;
namespace C = CommandCodes;
namespace Op = ApplOpCode;

const Cx kFeeder{0.079603, 0.796030};
const Cx kLine = 10.0 * Cx{0.1, 0.4};
const double kPhaseVoltage = 20000.0 / std::numbers::sqrt3;
constexpr double kLoadOhms = 20000.0 * 20000.0 / 2e6;

// The marker placements of the table.
enum class Place {
  OffTheBus,        // a short circuit dropped 4 pixels above the bus
  LineEnd,          // on the far end of the line, nothing else there
  LineEndWithLoad,  // on the far end of the line, beside the load
  LineMiddle,       // on the middle of the line
  OpenInSeries,     // an open conductor between the bus and the line
  OpenAlongLine,    // an open conductor laid along the line: one pin on its end, one on its body
  OpenOnOneBus,     // an open conductor with both pins on the bus
};

bool IsOpenLine(Place place) {
  return place == Place::OpenInSeries || place == Place::OpenAlongLine || place == Place::OpenOnOneBus;
}

// Bus B at y = 0 with the feeder; the line down from (96, 0), or from (96, 16) when an open
// conductor stands in series above it; the load at the line's far end where the place has one.
class DrawnFault : public testing::SuperpositionNetwork {
 public:
  explicit DrawnFault(Place place) {
    Bus("B", 0, 128, 0, 20000.0f);
    testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 16, 0));
    const int top = place == Place::OpenInSeries ? 16 : 0;
    line = &Set(At("Trline_d_img", "L", 1, 96, top), {{LinePar::R1, 0.1},
                                                       {LinePar::B, 0.0},
                                                       {LinePar::X1, 0.4},
                                                       {LinePar::Length, 10.0},
                                                       {LinePar::R0, 1.0},
                                                       {LinePar::X0, 1.0},
                                                       {LinePar::S1, 0.5},
                                                       {LinePar::Parall, 1.0}});
    const Point end = line->GetNxy(2);
    if (place == Place::LineEndWithLoad || IsOpenLine(place))
      load = &Set(At("Load_d_img", "Ld", 1, end.x, end.y),
                  {{LoadPar::VA, 2e6}, {LoadPar::Vn, 20000.0}, {LoadPar::Pf, 1.0}, {LoadPar::M, 1.0}});
    switch (place) {
      case Place::OffTheBus:
        marker = &At("Short_d_img", "SC1", 1, 64, -4);
        break;
      case Place::LineEnd:
      case Place::LineEndWithLoad:
        marker = &At("Short_d_img", "SC1", 1, end.x, end.y);
        break;
      case Place::LineMiddle:
        marker = &At("Short_d_img", "SC1", 1, 96, 16);
        break;
      case Place::OpenInSeries:
      case Place::OpenAlongLine:
        marker = &At("OpenLine_a_img", "OL1", 1, 96, 0);
        break;
      case Place::OpenOnOneBus:
        marker = &At("OpenLineh_a_img", "OL1", 1, 32, 0);
        break;
    }
  }

  TComp* line = nullptr;
  TComp* load = nullptr;
  TComp* marker = nullptr;
};

using Calculation = std::function<FaultRun(DrawnFault&)>;

// The fault commands of each method, with the codes their clicks record.
struct FaultCommand {
  const char* name;
  int applOp, commandCode;
  Calculation run;
};
template <typename Driver>
Calculation Iec(Driver driver) {
  return [driver](DrawnFault& s) { return driver(s.diagram, NoCalculationProgress()); };
}
Calculation BySuperposition(testing::SuperpositionNetwork::Driver driver) {
  return [driver](DrawnFault& s) { return s.RunFault(driver); };
}
std::vector<FaultCommand> FaultCommands(bool iec) {
  if (iec)
    return {{"3ph", Op::ThreePhaseFault, C::ThreePhaseFault, Iec(ThreePhaseFaultIEC)},
            {"LL", Op::LineToLineFault, C::LineToLineFault, Iec(LineLineFaultIEC)},
            {"LE", Op::LineToEarthFault, C::LineToEarthFault, Iec(EarthFaultIEC)},
            {"LLE", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, Iec(LineLineEarthFaultIEC)},
            {"Z012", Op::LineToEarthFault, C::SequenceImpedances, Iec(EarthFaultIEC)}};
  return {{"3ph", Op::ThreePhaseFault, C::ThreePhaseFault, BySuperposition(ThreePhaseFaultWithMachines)},
          {"LL", Op::LineToLineFault, C::LineToLineFault, BySuperposition(TwoShortCalc)},
          {"LE", Op::LineToEarthFault, C::LineToEarthFault, BySuperposition(SuperpositionEarthFault)},
          {"LLE", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, BySuperposition(SuperpositionEarthFault)}};
}
FaultCommand OpenLineCommand() {
  return {"-  -", Op::OneOpenLine, C::OneOpenLine,
          [](DrawnFault& s) { return FaultRun{OpenLineFault(s.diagram, OpenConductors::One), {}}; }};
}

void Record(DrawnFault& s, const FaultCommand& command, bool iec) {
  s.Command(command.applOp, command.commandCode);
  CalculationState& state = s.diagram.Calculation();
  state.options.iecMethod = iec;
  state.faultMethod = command.applOp == Op::OneOpenLine ? FaultMethodCode::NoFault
                      : iec || command.commandCode == C::SequenceImpedances
                          ? FaultMethodCode::Iec60909
                          : FaultMethodCode::SuperpositionWithMachines;
  state.messages.clear();
}

Cx Pair(const TComp& c, int k, int phase) { return testing::FaultNetwork::Phase(c, k, phase); }

TEST(FaultMarkerPlacement, RefusedWithAMessageOrSolvedWithTheFaultCurrent) {
  const std::string notOnTheNetwork =
      "The \"Short Circuit\" marker touches nothing of the network: its pin (the small triangle) must touch a bus, a "
      "line end or a line's middle";
  const std::string notInSeries =
      "The \"Open line fault\" marker is not in series: it must be drawn in series between two nodes (e.g. between a "
      "line's end and the bus)";
  struct Row {
    const char* name;
    Place place;
    double iecCurrent, superpositionCurrent;  // 0: refused
  };
  const double atEnd = kPhaseVoltage / std::abs(kFeeder + kLine);
  const double atMiddle = kPhaseVoltage / std::abs(kFeeder + 0.5 * kLine);
  const double iecAtEnd = 1.1 * kPhaseVoltage / std::abs(1.1 * kFeeder + kLine);
  const double iecAtMiddle = 1.1 * kPhaseVoltage / std::abs(1.1 * kFeeder + 0.5 * kLine);
  const double open = 20000.0 / std::abs(2.0 * (kFeeder + kLine + kLoadOhms));
  const Row rows[] = {
      {"short circuit dropped off the bus", Place::OffTheBus, 0.0, 0.0},
      {"short circuit on a line end", Place::LineEnd, iecAtEnd, atEnd},
      {"short circuit on a line end with a load", Place::LineEndWithLoad, iecAtEnd, atEnd},
      {"short circuit on a line's middle", Place::LineMiddle, iecAtMiddle, atMiddle},
      {"open conductor in series", Place::OpenInSeries, open, open},
      {"open conductor laid along the line", Place::OpenAlongLine, 0.0, 0.0},
      {"open conductor with both pins on the bus", Place::OpenOnOneBus, 0.0, 0.0},
  };
  for (const Row& row : rows) {
    for (const bool iec : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (iec ? ", IEC 60909" : ", superposition"));
      const double want = iec ? row.iecCurrent : row.superpositionCurrent;
      const std::vector<FaultCommand> commands =
          IsOpenLine(row.place) ? std::vector<FaultCommand>{OpenLineCommand()} : FaultCommands(iec);
      for (const FaultCommand& command : commands) {
        SCOPED_TRACE(command.name);
        DrawnFault s(row.place);
        // The results of "Yv=i" are on show before the command.
        ASSERT_TRUE(SolveNet(s.diagram, false, SolveModes::Plain).solved);
        const Cx lineBefore = Pair(*s.line, Slot(LineVar::I1r), 1);
        Record(s, command, iec);
        const FaultRun run = command.run(s);
        const std::vector<std::string>& said = s.diagram.Calculation().messages;
        if (want == 0.0) {
          EXPECT_FALSE(run.solved);
          EXPECT_EQ(said, std::vector<std::string>{IsOpenLine(row.place) ? notInSeries : notOnTheNetwork});
          EXPECT_EQ(Pair(*s.line, Slot(LineVar::I1r), 1), lineBefore) << "no result changed";
          continue;
        }
        ASSERT_TRUE(run.solved);
        EXPECT_TRUE(said.empty()) << said.front();
        if (IsOpenLine(row.place)) {
          // Phase c of the line carries nothing; a and b the current of the two in series.
          ExpectRelative(std::abs(Pair(*s.line, Slot(LineVar::I1r), 1)), want, 1e-3, "phase a");
          ExpectRelative(std::abs(Pair(*s.line, Slot(LineVar::I1r), 2)), want, 1e-3, "phase b");
          EXPECT_LT(std::abs(Pair(*s.line, Slot(LineVar::I1r), 3)), 1e-3 * want) << "phase c";
        } else if (command.applOp == Op::ThreePhaseFault) {
          ExpectRelative(std::abs(Pair(*s.marker, Slot(ShortCircuitVar::Ir), 1)), want, 1e-3, "I\"k3");
        } else {
          EXPECT_GT(std::abs(Pair(*s.marker, Slot(ShortCircuitVar::Ir), 1)), 0.5 * want) << "a fault current";
        }
      }
    }
  }
}

// Line to line to earth at a line end (the line's Z0 at another angle than its Z1, so the
// two faulted phases differ): each faulted phase's peak and breaking currents come from its own initial
// current, kappa from the marker's equivalent-frequency current; phase c carries none.
TEST(FaultMarkerPlacement, EachPhaseOfALineToLineToEarthFaultHasItsOwnPeakAndBreakingCurrents) {
  DrawnFault s(Place::LineEnd);
  Record(s, FaultCommands(true)[3], true);
  ASSERT_TRUE(LineLineEarthFaultIEC(s.diagram).solved);
  const TComp& m = *s.marker;
  const double kappa = PeakFactor(m.Marks().equivalentFrequencyCurrent);
  ASSERT_GT(kappa, 1.02);
  ASSERT_LT(kappa, 2.0);
  const double ia = std::abs(Pair(m, Slot(ShortCircuitVar::Ir), 1)), ib = std::abs(Pair(m, Slot(ShortCircuitVar::Ir), 2));
  ASSERT_GT(std::abs(ia - ib), 0.01 * ia) << "the phases differ";
  const int n = m.Results().GetNvar();
  for (const int phase : {1, 2, 3}) {
    SCOPED_TRACE(phase);
    const double ik = std::abs(Pair(m, Slot(ShortCircuitVar::Ir), phase));
    const float ip = m.Results().GetVar(Slot(ShortCircuitVar::Ip) + (phase - 1) * n);
    const float ib = m.Results().GetVar(Slot(ShortCircuitVar::Ib) + (phase - 1) * n);
    if (phase == 3) {
      EXPECT_EQ(ip, 0.0f);
      EXPECT_EQ(ib, 0.0f);
      continue;
    }
    ExpectRelative(ib, ik, 1e-5, "Ib");
    ExpectRelative(ip, kappa * std::numbers::sqrt2 * ik, 1e-5, "ip");
  }
}

// A result pass that leaves no single fault in the marker clears its peak and breaking
// currents in every phase: the faults at all buses (by either method) after an earth fault
// and a three-phase fault, which wrote them in phase a and in all three phases.
TEST(FaultMarkerPlacement, TheFaultsAtAllBusesClearThePeakAndBreakingCurrents) {
  const auto peakAndBreaking = [](const TComp& m) {
    std::vector<float> values;
    const int n = m.Results().GetNvar();
    for (int phase = 0; phase < 3; ++phase)
      for (const ShortCircuitVar v : {ShortCircuitVar::Ip, ShortCircuitVar::Ib})
        values.push_back(m.Results().GetVar(Slot(v) + phase * n));
    return values;
  };
  for (const bool iec : {true, false}) {
    for (const std::size_t before : {2, 0}) {  // the earth fault, the three-phase fault
      const FaultCommand command = FaultCommands(true)[before];
      SCOPED_TRACE(std::string(iec ? "IEC 60909" : "superposition") + " after " + command.name);
      DrawnFault s(Place::LineEnd);
      Record(s, command, true);
      ASSERT_TRUE(command.run(s).solved);
      ASSERT_GT(peakAndBreaking(*s.marker)[0], 0.0f);

      s.diagram.SetApplOp(Op::FaultAtAllBuses);
      s.diagram.Calculation().faultMethod = iec ? FaultMethodCode::AllBusIec : FaultMethodCode::AllBusSuperposition;
      const LocationFaultKind kinds[] = {LocationFaultKind::LineEarth};
      ASSERT_TRUE(PrepareLocationPrefault(s.diagram, !iec, false, NoCalculationProgress()));
      ASSERT_TRUE(FaultsAtLocations(s.diagram, {kinds, iec ? SolveModes::Iec60909 : SolveModes::RepeatedFault, false, {}}));
      EXPECT_EQ(peakAndBreaking(*s.marker), std::vector<float>(6, 0.0f));
    }
  }
}

}  // namespace
}  // namespace netprot
