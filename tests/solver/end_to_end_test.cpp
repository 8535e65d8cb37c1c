// A small drawn network (110 kV feeder, 110/20 kV transformer, current transformer, 20 kV
// line, load, generator and induction motor) solved with SolveNet against a nodal
// solution computed here, in double precision, from the component parameters alone.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "equation_test_support.h"
#include "fakes.h"
#include "model/ports/message_button.h"
#include "model/types/procedure_table.h"
#include "solver/asynchronous_machine.h"
#include "solver/network_procedures.h"
#include "solver/network_solution.h"
#include "solver_fixture.h"

namespace netprot {
namespace {

using testing::Cx;
using testing::VarCx;

constexpr Cx j1{0.0, 1.0};
const double kSqrt3 = std::sqrt(3.0);

void InstallAll(const PaletteImage& image, TypeProcedureTable& slots) {
  NetworkProcedureTable().Fill(image.name, slots);
}

// Component data (volts phase to phase, ohms, watts, VA).
constexpr double kFeederV = 110e3, kFeederR = 0.4, kFeederX = 4.0;  // about 3000 MVA, X/R 10
constexpr double kTrV1 = 110e3, kTrV2 = 20e3;
constexpr double kTrX = 30.25, kTrR = 1.5;  // 40 MVA, uk 10 %, uR 0.5 % seen from 110 kV
constexpr double kTrIo = 1.05;              // no-load current 0.5 % of 210 A
constexpr double kTrS = 40e6;
constexpr double kLineR = 0.125, kLineX = 0.35, kLineB = 3e-6, kLineKm = 8.0;  // per km; S/km
constexpr double kLoadVA = 8e6, kLoadVn = 20e3, kLoadPf = 0.9;
constexpr double kGenV = 21e3, kGenDeg = 8.0, kGenR = 0.4, kGenX = 72.0;  // 10 MVA, xd 1.8
constexpr double kMotVn = 20e3, kMotPn = 1.5e6, kMotSn = 0.01, kMotPf = 0.88, kMotEff = 0.96, kMotIsIn = 5.0;
constexpr double kMotP = 1.2e6;  // shaft power now

class EndToEnd : public ::testing::Test, public testing::DiagramSketch {
 protected:
  EndToEnd() : DiagramSketch(InstallAll) {
    diagram.Calculation().frequency = 50.0f;
    // 110 kV bus with the feeder above it and the transformer below.
    Bus("B110", 0, 128, 0, kFeederV);
    Set(At("feeder_d_img", "F", 1, 32, 0), {{1, kFeederV}, {2, kFeederR}, {3, kFeederX}, {4, 0.0}});
    TComp& t = At("trafoyy_d_img", "T", 1, 96, 0);
    Set(t, {{1, kTrV1}, {2, kTrV2}, {3, kTrX}, {4, kTrR}, {5, kTrIo}, {12, 0.0}, {14, kTrS}, {19, 1.0}});
    const int y20 = t.GetNxy(2).y;
    // 20 kV station bus, the feeder bay's current transformer and the line.
    Bus("B20", 64, 256, y20, kLoadVn);
    TComp& ct = At("CurrTrafo_d_img", "CT", 1, 192, y20);
    TComp& line = At("Trline_d_img", "L", 1, ct.GetNxy(2).x, ct.GetNxy(2).y);
    Set(line, {{1, kLineR}, {2, kLineB}, {3, kLineX}, {4, kLineKm}, {7, 0.5}, {24, 1.0}});
    // Far-end bus with the load and the motor below it and the generator above it.
    const int yFar = line.GetNxy(2).y;
    Bus("B20L", 128, 384, yFar, kLoadVn);
    Set(At("Load_d_img", "Ld", 1, 160, yFar), {{1, kLoadVA}, {2, kLoadVn}, {3, kLoadPf}, {4, 1.0}});
    Set(At("Gener_d_img", "G", 1, 256, yFar), {{1, kGenV}, {2, kGenR}, {3, kGenX}, {4, kGenDeg}, {19, 1.0}});
    Set(At("Asmot_d_img", "M", 1, 320, yFar),
        {{1, kMotVn}, {2, kMotPn}, {3, kMotSn}, {4, kMotPf}, {5, kMotEff}, {6, kMotIsIn}, {7, kMotP}, {8, 2.0}});
  }

  void Bus(std::string name, int x1, int x2, int y, double vn) {
    HWire(std::move(name), x1, x2, y, "bush_a_img").PutPar(1, static_cast<float>(vn));
  }
  static void Set(TComp& c, std::initializer_list<std::pair<int, double>> values) {
    for (const auto& [i, v] : values) c.PutPar(i, static_cast<float>(v));
  }

  testing::RecordingHost host;
};

// The induction motor's operating impedance Z1 + Zm || (Rr/s + jX2): its equivalent circuit
// comes from the machine's own fit (an iterative match to the rated and locked-rotor
// currents), the slip from the textbook power balance at rated voltage: the power in the
// load resistance RL (Rr/s = Rr + RL) seen through the stator's Thevenin equivalent equals
// the shaft power; of the two roots the one whose slip is nearer the rated slip.
Cx MotorImpedance(TComp& motor) {
  const AsMotorData d = AsMotorParams(motor);
  EXPECT_TRUE(d.fitted);
  EXPECT_EQ(d.message, "");
  const AsMachineCircuit& m = d.circuit;
  const Cx z1{m.Rs, m.X1}, zm{0.0, m.Xm};
  const double rr = m.Rr, x2 = m.X2;
  const double vph = kMotVn / kSqrt3;
  const Cx vth = vph * zm / (z1 + zm), zth = z1 * zm / (z1 + zm);
  const double a = zth.real() + rr, b = zth.imag() + x2, p = kMotP / 3.0;
  // p ((a + RL)^2 + b^2) = |Vth|^2 RL
  const double qa = p, qb = 2.0 * a * p - std::norm(vth), qc = p * (a * a + b * b);
  const double root = std::sqrt(qb * qb - 4.0 * qa * qc);
  double best = 0.0, bestDistance = 1e30;
  for (double rl : {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)}) {
    const double distance = std::abs(rr / (rr + rl) - kMotSn);
    if (distance < bestDistance) best = rl, bestDistance = distance;
  }
  const Cx rotor{rr + best, x2};
  return z1 + zm * rotor / (zm + rotor);
}

// The reference: three buses (110 kV, the 20 kV station bus, which the current transformer
// joins with the line's near end, and the far end), solved by Gaussian elimination.
struct Reference {
  std::array<Cx, 3> v;  // phase-to-neutral bus voltages
  Cx feeder, trPrimary, trSecondary, lineIn, lineOut, load, generator, motor;
};

Reference SolveReference(const Cx& zMotor) {
  const double w = 2.0 * std::numbers::pi * 50.0;
  std::array<std::array<Cx, 3>, 3> Y{};
  std::array<Cx, 3> I{};
  // Feeder: its EMF behind R1 + jX1, as a Norton source.
  const Cx zF{kFeederR, kFeederX}, eF = kFeederV / kSqrt3;
  Y[0][0] += 1.0 / zF;
  I[0] += eF / zF;
  // Transformer: two magnetically coupled windings (star points earthed). Self inductances
  // from the magnetizing impedance at rated voltage, the mutual inductance reduced by half
  // the leakage reactance on each side, the winding resistance on the primary.
  const double zmag = 0.57735 * kTrV1 / kTrIo;
  const double l1 = std::sqrt(zmag * zmag - kTrR * kTrR) / w;
  const double l2 = kTrV2 * kTrV2 * l1 / (kTrV1 * kTrV1);
  const double ll = kTrX / (2.0 * w);
  const double m = std::sqrt(l2 / l1) * (l1 - ll);
  const Cx z11 = kTrR + j1 * w * l1, z12 = j1 * w * m, z22 = j1 * w * l2;
  const Cx det = z11 * z22 - z12 * z12;
  const Cx y11 = z22 / det, y12 = -z12 / det, y22 = z11 / det;
  Y[0][0] += y11;
  Y[0][1] += y12;
  Y[1][0] += y12;
  Y[1][1] += y22;
  // Line: one pi section.
  const Cx ys = 1.0 / Cx(kLineR * kLineKm, kLineX * kLineKm), ysh = j1 * 0.5 * kLineB * kLineKm;
  Y[1][1] += ys + ysh;
  Y[2][2] += ys + ysh;
  Y[1][2] -= ys;
  Y[2][1] -= ys;
  // Load: constant impedance drawing its power at rated voltage.
  const double zl = kLoadVn * kLoadVn / kLoadVA;
  const Cx yLoad = 1.0 / Cx(kLoadPf * zl, std::sqrt(1.0 - kLoadPf * kLoadPf) * zl);
  Y[2][2] += yLoad;
  // Generator: its EMF behind Rs + jX (the synchronous reactance).
  const Cx zG{kGenR, kGenX}, eG = std::polar(kGenV / kSqrt3, kGenDeg * std::numbers::pi / 180.0);
  Y[2][2] += 1.0 / zG;
  I[2] += eG / zG;
  // Motor: its operating impedance.
  Y[2][2] += 1.0 / zMotor;

  for (int k = 0; k < 3; ++k) {
    for (int i = k + 1; i < 3; ++i) {
      const Cx f = Y[i][k] / Y[k][k];
      for (int c = k; c < 3; ++c) Y[i][c] -= f * Y[k][c];
      I[i] -= f * I[k];
    }
  }
  Reference r;
  for (int i = 2; i >= 0; --i) {
    Cx s = I[i];
    for (int c = i + 1; c < 3; ++c) s -= Y[i][c] * r.v[c];
    r.v[i] = s / Y[i][i];
  }
  r.feeder = (eF - r.v[0]) / zF;
  r.trPrimary = y11 * r.v[0] + y12 * r.v[1];
  r.trSecondary = -(y12 * r.v[0] + y22 * r.v[1]);
  r.lineIn = ys * (r.v[1] - r.v[2]) + ysh * r.v[1];
  r.lineOut = ys * (r.v[1] - r.v[2]) - ysh * r.v[2];
  r.load = yLoad * r.v[2];
  r.generator = (eG - r.v[2]) / zG;
  r.motor = r.v[2] / zMotor;
  return r;
}

// Tolerance 1e-3 relative to each value; the solver works in single precision and agrees
// to about 1e-5.
TEST_F(EndToEnd, BusVoltagesAndBranchCurrentsMatchAnIndependentNodalSolution) {
  const Reference ref = SolveReference(MotorImpedance((*this)["M"]));
  const SolveNetResult result = SolveNet(diagram, false, SolveModes::Plain);
  ASSERT_TRUE(result.solved);
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();

  // The reference itself is a sensible operating point: about 0.99 pu at the station bus,
  // 0.95 pu at the far end, the generator exporting.
  EXPECT_NEAR(std::abs(ref.v[1]) * kSqrt3 / 20e3, 0.99, 0.03);
  EXPECT_NEAR(std::abs(ref.v[2]) * kSqrt3 / 20e3, 0.97, 0.03);
  EXPECT_GT((std::conj(ref.generator) * ref.v[2]).real(), 0.0);

  struct Row {
    const char* what;
    Cx got;
    Cx want;
  };
  const Row rows[] = {
      {"110 kV bus", VarCx((*this)["B110"], 1), ref.v[0]},
      {"20 kV station bus", VarCx((*this)["B20"], 1), ref.v[1]},
      {"20 kV far-end bus", VarCx((*this)["B20L"], 1), ref.v[2]},
      {"feeder current", VarCx((*this)["F"], 5), ref.feeder},
      {"transformer primary current", VarCx((*this)["T"], 5), ref.trPrimary},
      {"transformer secondary current", VarCx((*this)["T"], 7), ref.trSecondary},
      {"current transformer", VarCx((*this)["CT"], 1), ref.lineIn},
      {"line sending-end current", VarCx((*this)["L"], 5), ref.lineIn},
      {"line receiving-end current", VarCx((*this)["L"], 7), ref.lineOut},
      {"load current", VarCx((*this)["Ld"], 3), ref.load},
      {"generator current", VarCx((*this)["G"], 5), ref.generator},
      {"motor current", VarCx((*this)["M"], 3), ref.motor},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_LE(std::abs(row.got - row.want), 1e-3 * std::abs(row.want))
        << "got " << row.got << ", want " << row.want << ", relative "
        << std::abs(row.got - row.want) / std::abs(row.want);
  }
  // Per-unit voltage of the far-end bus.
  EXPECT_NEAR((*this)["B20L"].Results().GetVar(3), std::abs(ref.v[2]) * kSqrt3 / 20e3, 1e-3);
  // The motor reports its input power at the solved terminal voltage.
  const double motorInput = 3.0 * (ref.v[2] * std::conj(ref.motor)).real();
  EXPECT_NEAR((*this)["M"].Results().GetVar(5), motorInput, 1e-3 * motorInput);
}

}  // namespace
}  // namespace netprot
