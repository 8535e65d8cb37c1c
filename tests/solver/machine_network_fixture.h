#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <initializer_list>
#include <string>
#include <string_view>

#include "equation_test_support.h"
#include "fakes.h"
#include "model/kinds/impedances.h"
#include "model/ports/message_button.h"
#include "model/types/procedure_table.h"
#include "solver/equation_blocks.h"
#include "solver/network_procedures.h"
#include "solver/network_solution.h"
#include "solver_fixture.h"

namespace netprot::testing {

// A passive load of its own for these tests: 1/(p1 + j p2) between pins 1 and 2, so the
// sources are tested against nothing but themselves.
inline TComplex TestLoadAdmittance(const TComp& c) { return ComplexInv(TComplex{c.GetPar(1), c.GetPar(2)}); }

inline void TestLoadMat(MatProArgs& args) {
  const TComp& c = *args.component;
  const TComplex y = TestLoadAdmittance(c);
  StampTwoTerminal(c, args.Y, args.n, y, TComplex{});
}

inline void TestLoadRes(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex v1 = NodeVoltage(c, args.solution, 1, args.n), v2 = NodeVoltage(c, args.solution, 2, args.n);
  const TComplex i = ComplexMul(TestLoadAdmittance(c), ComplexSub(v1, v2));
  c.Results().PutVar(5, "test", i.re);
  c.Results().PutVar(6, "test", i.im);
}

// "Impedance" is the test load; every other type gets its network entries.
inline void InstallForMachineTests(const PaletteImage& image, TypeProcedureTable& slots) {
  if (image.entry == nullptr) return;
  if (image.entry->typeName == kImpedance) {
    slots.MatPro = TestLoadMat;
    slots.ResPro = TestLoadRes;
    return;
  }
  NetworkProcedureTable().Fill(image.name, slots);
}

class MachineNetworkTest : public SolverTest {
 protected:
  MachineNetworkTest() : SolverTest(InstallForMachineTests) {
    diagram.Calculation().frequency = 50.0f;
  }

  // A component of the image with pin i on nodes[i - 1] (0 ground, -1 unconnected).
  TComp& Place(std::string_view image, std::string name, std::initializer_list<int> nodes) {
    TComp& c = *diagram.NewComp(Type(image), {});
    int pin = 1;
    for (int node : nodes) EXPECT_EQ(c.PutNode(pin++, node), 0) << name;
    return Named(c, std::move(name));
  }

  void SetParams(TComp& c, std::initializer_list<std::pair<int, float>> values) {
    for (const auto& [i, v] : values) c.PutPar(i, v);
  }

  // The equations of every component for n unknowns.
  TNetSystem Build(int n, int mode, int selector = 0, bool useOperatingPoint = false) {
    diagram.Calculation().unknowns = n;
    TNetSystem system = AllocNetMatrices(n);
    BuildNetEquations(diagram, system.Y, system.b, n, 50.0f, static_cast<std::uint8_t>(selector),
                      static_cast<std::uint8_t>(mode), useOperatingPoint);
    return system;
  }

  static TComplex At(const TNetSystem& s, int i, int j) { return s.Y.Get(i, j); }
  static TComplex B(const TNetSystem& s, int i) { return s.b[static_cast<std::size_t>(i - 1)]; }

  SolveNetResult Solve(int n, int mode, bool useOperatingPoint = false) {
    diagram.Calculation().unknowns = n;
    // The tests number the nodes themselves.
    return SolveNet(diagram, useOperatingPoint, mode, NodeNumbering::Keep);
  }

  static Cx Var(const TComp& c, int k) { return {c.Results().GetVar(k), c.Results().GetVar(k + 1)}; }

  RecordingHost host;
};

// Relative distance of two complex values (absolute below 1).
inline double RelDiff(const Cx& a, const Cx& b) { return std::abs(a - b) / std::max(1.0, std::abs(b)); }

}  // namespace netprot::testing
