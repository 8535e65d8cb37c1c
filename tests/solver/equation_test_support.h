#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "fakes.h"
#include "model/ports/message_button.h"
#include "model/types/procedure_table.h"
#include "solver/equation_blocks.h"
#include "solver/network_procedures.h"
#include "solver/network_solution.h"
#include "solver/solve_context.h"
#include "solver_fixture.h"

namespace netprot::testing {

using Cx = std::complex<double>;

inline Cx ToCx(const TComplex& z) { return {z.re, z.im}; }
// Result variables k and k + 1 as one complex value.
inline Cx VarCx(const TComp& c, int k) { return {c.Results().GetVar(k), c.Results().GetVar(k + 1)}; }
inline Cx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * std::numbers::pi / 180.0); }
inline double Degrees(const Cx& z) { return std::arg(z) * 180.0 / std::numbers::pi; }
// The angle difference a - b in (-180, 180].
inline double AngleBetween(const Cx& a, const Cx& b) { return Degrees(a / b); }

inline void ExpectRelative(const Cx& got, const Cx& want, double tolerance, const std::string& what) {
  EXPECT_LE(std::abs(got - want), tolerance * std::abs(want))
      << what << ": got " << got << ", want " << want << ", relative error " << std::abs(got - want) / std::abs(want);
}

// An ideal source for the tests on a feeder image: parameter 1 phase-to-phase volts at
// parameter 4 degrees, no impedance; its current is the unknown of pin 2.
inline void IdealSourceMat(MatProArgs& args) {
  const TComp& c = *args.component;
  const double e = c.GetPar(1) / std::sqrt(3.0);
  const double angle = c.GetPar(4) * std::numbers::pi / 180.0;
  const TComplex j{static_cast<float>(e * std::cos(angle)), static_cast<float>(e * std::sin(angle))};
  StampSourceEquation(c, args.Y, args.b, args.n, j, TComplex{}, SolveModes::Plain);
}
inline void IdealSourceRes(ResProArgs& args) {
  TComp& c = *args.component;
  PutComplexVar(c, 1, "test", NodeVoltage(c, args.solution, 1, args.n));
  const TComplex current = NodeVoltage(c, args.solution, 2, args.n);
  PutComplexVar(c, 5, "test", current);
  c.PutCurrOut(1, current.re, current.im);
}

// The palette with the network procedures of every type, except that every feeder image
// is the ideal source.
inline void InstallEquationProcedures(const PaletteImage& image, TypeProcedureTable& slots) {
  NetworkProcedureTable().Fill(image.name, slots);
  if (image.name.starts_with("feeder_")) {
    slots.MatPro = IdealSourceMat;
    slots.ResPro = IdealSourceRes;
    slots.PhaPro = NoPro;
  }
}

// A diagram with the network procedures, the ideal source, and the button messages
// recorded.
class EquationBench : public DiagramSketch {
 public:
  EquationBench() : DiagramSketch(InstallEquationProcedures) {
    diagram.Calculation().frequency = 50.0f;
  }
  EquationBench(const EquationBench&) = delete;
  EquationBench& operator=(const EquationBench&) = delete;

  // An ideal source of `volts` phase to phase at `degrees` with its terminal at (x, y).
  TComp& Source(std::string name, int x, int y, float volts, float degrees = 0.0f) {
    TComp& source = At("feeder_u_img", std::move(name), 1, x, y);
    source.PutPar(1, volts);
    source.PutPar(4, degrees);
    return source;
  }
  TComp& Ground(std::string name, int x, int y) { return At("ground_a_img", std::move(name), 1, x, y); }
  // A short bus through (x, y) with an ideal source on it.
  TComp& SourceAt(int x, int y, float volts, float degrees = 0.0f) {
    HWire("Bus" + std::to_string(x) + "_" + std::to_string(y), x - 32, x + 32, y, "bush_a_img");
    return Source("E" + std::to_string(x) + "_" + std::to_string(y), x - 32, y, volts, degrees);
  }

  // The IEC fault modes keep the numbering they find, so it is made first.
  SolveNetResult Solve(int mode = SolveModes::Plain) {
    if (mode == SolveModes::Iec60909 || mode == SolveModes::RepeatedFault) BuildNodes(diagram);
    return SolveNet(diagram, false, mode);
  }

  RecordingHost host;
};

class EquationTest : public ::testing::Test, public EquationBench {};

// A bare system for calling one equation procedure: the component's pins are given the
// nodes listed (pin i gets nodes[i - 1]), Y is n x n and b n long, both zero.
struct BareSystem {
  explicit BareSystem(int size)
      : n(size), Y(static_cast<std::size_t>(size * size)), b(static_cast<std::size_t>(size)) {}
  TComplex At(int i, int j) const { return Y[static_cast<std::size_t>((i - 1) * n + (j - 1))]; }
  void Build(TComp& c, MatProc mat, int mode, float frequency = 50.0f, bool operatingPoint = false) {
    // The context a build over the component's diagram hands it.
    const SolveContext context = SolveContextOf(*c.GetipSet());
    MatProArgs args{&c, Y, b, n, frequency, static_cast<std::uint8_t>(mode), kPositiveSequence, operatingPoint};
    args.context = &context;
    mat(args);
  }
  int n;
  std::vector<TComplex> Y;
  std::vector<TComplex> b;
};

inline void SetNodes(TComp& c, const std::vector<int>& nodes) {
  if (c.GetNnod() < static_cast<int>(nodes.size())) c.PutNnod(static_cast<int>(nodes.size()));
  for (std::size_t i = 0; i < nodes.size(); ++i) c.PutNode(static_cast<int>(i) + 1, nodes[i]);
}

inline void ExpectComplexNear(const TComplex& got, const Cx& want, double tolerance, const std::string& what) {
  EXPECT_NEAR(got.re, want.real(), tolerance) << what;
  EXPECT_NEAR(got.im, want.imag(), tolerance) << what;
}

}  // namespace netprot::testing
