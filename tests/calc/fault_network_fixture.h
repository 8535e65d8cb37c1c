/*
 * Builds small drawn networks for fault calculations and reads back their results. A test draws
 * buses, sources and lines on the inherited sketch, sets their parameters, and calls Command to
 * record the codes that a fault command would leave in the calculation state. It then runs a fault
 * routine on the same diagram, after which Phase picks complex values out of a component's result
 * array. Drawing, recording and results share the one diagram, so they must happen in that order.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <initializer_list>
#include <string>
#include <utility>

#include "../solver/solver_fixture.h"
#include "component_builders.h"
#include "fakes.h"
#include "model/kinds/connectors.h"
#include "model/kinds/impedances.h"
#include "model/kinds/sources.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "model/types/procedure_table.h"
#include "solver/network_procedures.h"

namespace netprot::testing {

using Cx = std::complex<double>;

// The tolerance is a fraction of the wanted value: 1e-4 on 12877 allows a deviation of about 1.29.
// A wanted value of zero therefore demands an exact match, and a NaN result fails because the
// comparison is false.
inline void ExpectRelative(double got, double want, double tolerance, const std::string& what) {
  EXPECT_LE(std::abs(got - want), tolerance * std::abs(want)) << what << ": got " << got << ", want " << want;
}

inline void InstallNetworkProcedures(const PaletteImage& image, TypeProcedureTable& slots) {
  NetworkProcedureTable().Fill(image.name, slots);
}

// A drawn diagram with the network procedures of every type, the button messages recorded,
// and the codes a fault command records.
class FaultNetwork : public DiagramSketch {
 public:
  explicit FaultNetwork(Installer installer = InstallNetworkProcedures) : DiagramSketch(std::move(installer)) {
    diagram.Calculation().frequency = 50.0f;
  }
  // Derived fixtures keep raw pointers to components in their own diagram, which in a copy would
  // still point into the original.
  FaultNetwork(const FaultNetwork&) = delete;
  FaultNetwork& operator=(const FaultNetwork&) = delete;

  TComp& Bus(std::string name, int x1, int x2, int y, float vn) {
    TComp& bus = HWire(std::move(name), x1, x2, y, "bush_a_img");
    bus.PutPar(BusPar::Vn, vn);
    return bus;
  }
  static TComp& Set(TComp& c, std::initializer_list<std::pair<int, double>> values) {
    for (const auto& [i, v] : values) c.PutPar(i, static_cast<float>(v));
    return c;
  }
  // The qualified name is needed: a plain Set here would find this overload again and recurse
  // without end.
  static TComp& Set(TComp& c, std::initializer_list<ParValue> values) { return testing::Set(c, values); }

  // A 20 kV, 8 MVA synchronous generator with its pin 1 at (x, y), earthed through 10 Ohm.
  TComp& EarthedGenerator(int x, int y) {
    using P = GeneratorPar;
    TComp& g = Set(At("Gener_u_img", "G", 1, x, y), {{P::Vn, 20e3},
                                                     {P::Rs, 0.05},
                                                     {P::X, 64},
                                                     {P::Fi, 0},
                                                     {P::XPrime, 12},
                                                     {P::XDoublePrime, 8},
                                                     {P::TPrime, 1},
                                                     {P::TDoublePrime, 0.05},
                                                     {P::X0, 3},
                                                     {P::X2, 8},
                                                     {P::XqPrime, 20},
                                                     {P::XqDoublePrime, 8},
                                                     {P::TqPrime, 0.5},
                                                     {P::TqDoublePrime, 0.05},
                                                     {P::P, 8e6},
                                                     {P::VAn, 10e6},
                                                     {P::Pf, 0.85},
                                                     {P::Vs, 20e3},
                                                     {P::Paral, 1}});
    // The earthing impedance is placed at the coordinates of the generator's pin 3, so the
    // generator must be drawn first.
    Set(At("GrImped_a_img", "Zg", 1, g.GetNxy(3).x, g.GetNxy(3).y), {{ImpedancePar::R, 10}, {ImpedancePar::X, 0}});
    return g;
  }

  // The codes the fault command records before its calculation runs, in its order.
  void Command(int applOp, int commandCode) {
    CalculationState& state = diagram.Calculation();
    state.commandCode = commandCode;
    // The method is set to IEC 60909 whatever the command, so a test of another method must
    // overwrite it after this call.
    state.faultMethod = FaultMethodCode::Iec60909;
    diagram.SetApplOp(applOp);
  }

  // Phase p (1 a, 2 b, 3 c) of the complex result pair k.
  static Cx Phase(const TComp& c, int k, int p) {
    // Results lie in one block of GetNvar values per phase, real part before imaginary. With 10
    // values per phase, pair 3 of phase b is read at 13 and 14.
    const int at = k + (p - 1) * c.Results().GetNvar();
    return {c.Results().GetVar(at), c.Results().GetVar(at + 1)};
  }

  // Must stay declared before messages, which is constructed from it.
  RecordingHost host;
  // The message button, for the commands a test runs on the network.
  HostButtonMessages messages{host};
};

}  // namespace netprot::testing
