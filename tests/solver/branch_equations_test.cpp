#include "solver/branch_equations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "equation_test_support.h"
#include "model/results/calculation_codes.h"
#include "solver/load_equations.h"

namespace netprot {
namespace {

using namespace testing;

// An ideal 20 kV source on bus B1, an impedance to bus B2, a 10 km line (per km
// 0.1 + j0.4 ohm, 3 uS) to bus B3 and a 2 MVA load (pf 0.9) there, against the closed form.
class BranchNetwork : public EquationTest {
 protected:
  BranchNetwork() {
    HWire("B1", 0, 128, 0, "bush_a_img");
    Source("E", 0, 0, 20000.0f, 10.0f);
    TComp& z = At("imped_d_img", "Z", 1, 64, 0);
    z.PutPar(1, 0.5f);
    z.PutPar(2, 2.0f);
    HWire("B2", 64, 192, 32, "bush_a_img");
    TComp& line = At("Trline_d_img", "L", 1, 128, 32);
    line.PutPar(1, 0.1f);
    line.PutPar(2, 3e-6f);
    line.PutPar(3, 0.4f);
    line.PutPar(4, 10.0f);
    HWire("B3", 128, 256, 64, "bush_a_img");
    TComp& load = At("Load_d_img", "Ld", 1, 192, 64);
    load.PutPar(1, 2e6f);
    load.PutPar(2, 20000.0f);
    load.PutPar(3, 0.9f);
    load.PutPar(4, 1.0f);
  }
};

TEST_F(BranchNetwork, CurrentsVoltagesAndPowersMatchTheClosedForm) {
  // The closed form, per phase.
  const Cx e = testing::Polar(20000.0 / std::sqrt(3.0), 10.0);
  const Cx z(0.5, 2.0), zs(1.0, 4.0), shunt(0.0, 0.5 * 3e-6 * 10.0);
  const double pf = 0.9, u2s = 20000.0 * 20000.0 / 2e6;
  const Cx yLoad = 1.0 / Cx(pf * u2s, std::sqrt(1 - pf * pf) * u2s);
  const Cx zBeyondSeries = 1.0 / (shunt + yLoad);
  const Cx zLineIn = zs + zBeyondSeries;
  const Cx zAtB2 = 1.0 / (shunt + 1.0 / zLineIn);
  const Cx i = e / (z + zAtB2);
  const Cx v2 = e - z * i;
  const Cx iSeries = v2 / zLineIn;
  const Cx v3 = v2 - zs * iSeries;
  const Cx iLoad = yLoad * v3;
  const Cx sLoad = 3.0 * v3 * std::conj(iLoad);

  ASSERT_TRUE(Solve().solved);
  const TComp &zc = (*this)["Z"], &line = (*this)["L"], &load = (*this)["Ld"], &source = (*this)["E"];
  constexpr double kTolerance = 1e-4;
  ExpectRelative(VarCx(zc, 1), e, kTolerance, "V1 of the impedance");
  ExpectRelative(VarCx(zc, 3), v2, kTolerance, "V2 of the impedance");
  ExpectRelative(VarCx(zc, 5), i, kTolerance, "current of the impedance");
  ExpectRelative(VarCx(source, 5), i, kTolerance, "source current");
  ExpectRelative(VarCx(line, 1), v2, kTolerance, "line end 1");
  ExpectRelative(VarCx(line, 3), v3, kTolerance, "line end 2");
  ExpectRelative(VarCx(line, 5), iSeries + shunt * v2, kTolerance, "current entering the line");
  ExpectRelative(VarCx(line, 7), iSeries - shunt * v3, kTolerance, "current leaving the line");
  ExpectRelative(VarCx(load, 1), v3, kTolerance, "load voltage");
  ExpectRelative(VarCx(load, 3), iLoad, kTolerance, "load current");
  ExpectRelative(VarCx(load, 5), sLoad, kTolerance, "load P and Q");
  // Pin currents: out of the component into its nodes.
  ExpectRelative(ToCx(zc.GetCurrOut(1)), -i, kTolerance, "impedance pin 1");
  ExpectRelative(ToCx(line.GetCurrOut(2)), iSeries - shunt * v3, kTolerance, "line pin 2");
  ExpectRelative(ToCx(load.GetCurrOut(1)), -iLoad, kTolerance, "load pin 1");
  // The line keeps its end voltages for the coordination.
  ExpectRelative(testing::ToCx(line.Marks().lineEndVoltages[1]), v3, kTolerance, "kept end voltage");
  // Phase b of the load voltage, by the phase expansion.
  ExpectRelative(VarCx(load, 7), v3 * testing::Polar(1.0, -120.0), kTolerance, "phase b");
}

// The coordination reads the lines' end voltages of the last solution: a line taken out of
// use, and a group of coupled lines out of use, keep none of an earlier one.
TEST_F(BranchNetwork, ALineOutOfUseKeepsNoEndVoltagesOfAnEarlierSolution) {
  TComp& line = (*this)["L"];
  TComp& coupled = At("mutual_a_img", "M", 1, 512, 512);
  coupled.ChangeInUseState();
  coupled.Marks().coupledEndVoltages = {{TComplex{1.0f, 2.0f}, TComplex{3.0f, 4.0f}}};
  ASSERT_TRUE(Solve().solved);
  ASSERT_NE(line.Marks().lineEndVoltages[0].re, 0.0f);
  EXPECT_TRUE(coupled.Marks().coupledEndVoltages.empty());

  line.ChangeInUseState();
  Solve();
  EXPECT_EQ(ToCx(line.Marks().lineEndVoltages[0]), Cx{});
  EXPECT_EQ(ToCx(line.Marks().lineEndVoltages[1]), Cx{});
}

// A line whose mid-point lies on a node is two pi sections around it, split at the
// relative position of parameter 7; the ends see the same line.
TEST_F(BranchNetwork, LineWithAMiddleNodeKeepsItsEnds) {
  ASSERT_TRUE(Solve().solved);
  const Cx v2 = VarCx((*this)["L"], 1), v3 = VarCx((*this)["L"], 3);
  TComp& line = (*this)["L"];
  line.PutPar(7, 0.25f);
  const Point p1 = line.GetNxy(1), p2 = line.GetNxy(2);
  At("VoltMeter_a_img", "Mid", 1, p1.x, (p1.y + p2.y) / 2);  // a node at the mid-point
  ASSERT_TRUE(Solve().solved);
  ASSERT_EQ(line.GetNnod(), 3);
  ExpectRelative(VarCx(line, 1), v2, 1e-4, "near end");
  ExpectRelative(VarCx(line, 3), v3, 1e-4, "far end");
  const Cx middle = VarCx((*this)["Mid"], 1);
  // A quarter along the series impedance, give or take the charging current.
  EXPECT_LT(std::abs(middle - (v2 + 0.25 * (v3 - v2))), 1e-3 * std::abs(v2 - v3));
  // Nothing else is on the middle node: the line's own currents there balance.
  EXPECT_LT(std::abs(ToCx(line.GetCurrOut(3))), 1e-3 * std::abs(VarCx(line, 5)));
}

// One table over the solve modes for each branch's equation procedure, on bare systems.
class BranchStamps : public EquationTest {};

TEST_F(BranchStamps, ImpedanceAndIsolatingImpedanceByMode) {
  TComp& z = At("imped_d_img", "Z", 1, 0, 0);
  TComp& isol = At("isol_a_img", "I", 1, 64, 0);
  for (TComp* c : {&z, &isol}) {
    c->PutPar(1, 3.0f);
    c->PutPar(2, 4.0f);
    SetNodes(*c, {1, 2});
  }
  struct Row {
    int mode;
    Cx y;
  };
  for (const Row& row :
       {Row{SolveModes::Plain, 1.0 / Cx(3, 4)}, Row{SolveModes::Iec60909, 1.0 / Cx(3, 4)},
        Row{SolveModes::Iec60909EquivalentFrequency, 1.0 / Cx(3, 1.6)}, Row{SolveModes::LoadFlow, 1.0 / Cx(3, 4)}}) {
    SCOPED_TRACE(row.mode);
    BareSystem s(2);
    s.Build(z, z.GetMatPro(), row.mode);
    ExpectComplexNear(s.At(1, 1), row.y, 1e-6, "Y11");
    ExpectComplexNear(s.At(1, 2), -row.y, 1e-6, "Y12");
    ExpectComplexNear(s.At(2, 2), row.y, 1e-6, "Y22");
    // One way: only the lower end's row.
    BareSystem one(2);
    one.Build(isol, isol.GetMatPro(), row.mode);
    EXPECT_EQ(one.At(1, 1), TComplex{});
    EXPECT_EQ(one.At(1, 2), TComplex{});
    ExpectComplexNear(one.At(2, 2), row.y, 1e-6, "isolating Y22");
    ExpectComplexNear(one.At(2, 1), -row.y, 1e-6, "isolating Y21");
  }
  SetNodes(isol, {0, 2});  // upper end at ground: the diagonal only
  BareSystem grounded(2);
  grounded.Build(isol, isol.GetMatPro(), SolveModes::Plain);
  ExpectComplexNear(grounded.At(2, 2), 1.0 / Cx(3, 4), 1e-6, "grounded upper end");
}

// The equivalent-frequency network (0.4 f) scales every reactance once: inductive
// reactances by 0.4, so capacitive susceptances by 0.4 too, whether entered as a negative
// reactance or as a capacitance.
TEST_F(BranchStamps, EquivalentFrequencyScalesEachSusceptanceOnce) {
  TComp& z = At("imped_d_img", "Zc", 1, 0, 0);
  z.PutPar(1, 0.0f);
  z.PutPar(2, -1.0f);
  SetNodes(z, {1, 0});
  TComp& cap = At("Cap_d_img", "C", 1, 64, 0);
  cap.PutPar(1, 1e-5f);
  SetNodes(cap, {1, 0});
  for (TComp* c : {&z, &cap}) {
    SCOPED_TRACE(c->GetLabel().Caption());
    BareSystem normal(1), peak(1);
    normal.Build(*c, c->GetMatPro(), SolveModes::Iec60909);
    peak.Build(*c, c->GetMatPro(), SolveModes::Iec60909EquivalentFrequency);
    EXPECT_GT(normal.At(1, 1).im, 0.0f) << "capacitive";
    ExpectComplexNear(peak.At(1, 1), {0.0, 0.4 * normal.At(1, 1).im}, 1e-7, "0.4 B");
  }
}

TEST_F(BranchStamps, CapacitorAndSequenceImpedanceByMode) {
  TComp& cap = At("Cap_d_img", "C", 1, 0, 0);
  cap.PutPar(1, 1e-5f);
  SetNodes(cap, {1, 2});
  const double b = 2 * std::numbers::pi * 50 * 1e-5;
  for (int mode : {SolveModes::Plain, SolveModes::Iec60909, SolveModes::Iec60909EquivalentFrequency}) {
    BareSystem s(2);
    s.Build(cap, cap.GetMatPro(), mode);
    const double scale = mode == SolveModes::Iec60909EquivalentFrequency ? 0.4 : 1.0;
    ExpectComplexNear(s.At(1, 1), {0, scale * b}, 1e-7, "series capacitor");
    ExpectComplexNear(s.At(2, 1), {0, -scale * b}, 1e-7, "series capacitor");
  }

  TComp& z012 = At("Z012_a_img", "Z0", 1, 64, 0);
  for (int i = 1; i <= 6; ++i) z012.PutPar(i, static_cast<float>(i));
  SetNodes(z012, {1, 2, 3});
  BareSystem s(3);
  s.Build(z012, z012.GetMatPro(), SolveModes::Plain);
  EXPECT_EQ(s.At(1, 3), (TComplex{1, 0}));
  EXPECT_EQ(s.At(3, 1), (TComplex{1, 0}));
  EXPECT_EQ(s.At(2, 3), (TComplex{-1, 0}));
  EXPECT_EQ(s.At(3, 2), (TComplex{-1, 0}));
  EXPECT_EQ(s.At(3, 3), (TComplex{-1, -2}));
}

TEST_F(BranchStamps, LineShuntLengthAndMiddleByMode) {
  TComp& line = At("Trline_d_img", "L", 1, 0, 0);
  line.PutPar(1, 0.1f);
  line.PutPar(2, 4e-6f);
  line.PutPar(3, 0.3f);
  line.PutPar(4, 0.0f);  // computed as 0.001 km
  SetNodes(line, {1, 2});
  const Cx zs(1e-4, 3e-4), shunt(0, 0.5 * 4e-6 * 0.001);
  struct Row {
    int mode;
    int command;
    double reactance;  // the frequency factor
    bool withShunt;
  };
  // clang-format off
  for (const Row& row : {Row{SolveModes::Plain, 0, 1, true},
                         Row{SolveModes::Iec60909, 0, 1, false},      // IEC: no line capacitance
                         Row{SolveModes::Iec60909EarthFaults, 0, 1, false},
                         Row{SolveModes::Iec60909, CommandCodes::SequenceImpedances, 1, true},
                         Row{SolveModes::Iec60909EquivalentFrequency, 0, 0.4, false},
                         Row{SolveModes::LoadFlow, 0, 1, true}}) {
    // clang-format on
    SCOPED_TRACE(::testing::Message() << "mode " << row.mode << ", command " << row.command);
    diagram.Calculation().commandCode = row.command;
    BareSystem s(2);
    s.Build(line, line.GetMatPro(), row.mode);
    const Cx y = 1.0 / Cx(zs.real(), row.reactance * zs.imag());
    const Cx sh = row.withShunt ? shunt : Cx{};
    ExpectComplexNear(s.At(1, 1), y + sh, 1e-3 * std::abs(y), "Y11");
    ExpectComplexNear(s.At(1, 2), -y, 1e-3 * std::abs(y), "Y12");
    EXPECT_NEAR(line.Results().GetZpar()[1], sh.imag(), 1e-15);  // the shunt kept for the results
  }
  diagram.Calculation().commandCode = 0;

  // A middle node at position 1 is used at 0.999.
  line.PutPar(4, 10.0f);
  line.PutPar(7, 1.0f);
  line.PutNnod(3);
  SetNodes(line, {1, 2, 3});
  BareSystem s(3);
  s.Build(line, line.GetMatPro(), SolveModes::Plain);
  const Cx y = 1.0 / Cx(1.0, 3.0);
  ExpectComplexNear(s.At(1, 3), -y / 0.999, 1e-3 * std::abs(y), "section 1-3");
  ExpectComplexNear(s.At(3, 2), -y / 0.001, 1e-3 * std::abs(y) / 0.001, "section 3-2");
  ExpectComplexNear(s.At(3, 3), y / 0.999 + y / 0.001 + Cx(0, 0.5 * 4e-5), 1e-3 * std::abs(y) / 0.001, "middle");
}

// The zero-sequence results of a line take the shunts its zero-sequence network had, those
// of the positive stamp: none in an IEC 60909 fault.
TEST_F(BranchStamps, ZeroSequenceLineResultsUseTheNetworksShunts) {
  TComp& line = At("Trline_d_img", "L", 1, 0, 0);
  const float params[][2] = {{1, 0.1f}, {2, 3e-6f}, {3, 0.3f}, {4, 10.0f}, {5, 0.3f}, {6, 0.9f}, {24, 1.0f}};
  for (const auto& [i, v] : params) line.PutPar(static_cast<int>(i), v);
  SetNodes(line, {1, 2});
  const std::vector<TComplex> solution = {{1000.0f, 0.0f}, {900.0f, -50.0f}};
  const Cx v1(1000.0, 0.0), v2(900.0, -50.0), y0 = 1.0 / Cx(3.0, 9.0);
  for (int mode : {SolveModes::Iec60909EarthFaults, SolveModes::SuperpositionEarthFault}) {
    SCOPED_TRACE(mode);
    BareSystem s(2);
    s.Build(line, line.GetMatPro(), mode);
    const Cx shunt = mode == SolveModes::Iec60909EarthFaults ? Cx{} : Cx(0.0, 0.5 * 3e-6 * 10);
    ResProArgs args{&line, solution, 2, 50.0f, 3, ResultKinds::Both};
    line.GetResPro()(args);
    ExpectRelative(VarCx(line, 5), y0 * (v1 - v2) + shunt * v1, 1e-5, "I1");
  }
}

// Each coupled line of a mutual impedance: two sections A-M and M-B with slot currents.
TEST_F(BranchStamps, MutualImpedanceOnlyWithFivePinsPerLine) {
  TComp& mutual = At("mutual8_d_img", "M", 1, 0, 0);
  mutual.PutPar(1, 2.0f);
  mutual.PutPar(90, 0.25f);
  const float line1[] = {10, 0.1f, 0.4f, 0.3f, 1.2f, 3e-6f, 0};
  const float line2[] = {20, 0.2f, 0.5f, 0.3f, 1.2f, 2e-6f, 0};
  for (int k = 0; k < 7; ++k) {
    mutual.PutPar(91 + k, line1[k]);
    mutual.PutPar(98 + k, line2[k]);
  }
  // Line 1: A 1, B 2, M 3, slots 4 and 5; line 2: A 6, B 7, M 8, slots 9 and 10.
  SetNodes(mutual, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  BareSystem s(10);
  s.Build(mutual, mutual.GetMatPro(), SolveModes::Plain);
  const Cx z1(1.0, 4.0);
  const double b1 = 0.5 * 3e-6 * 10;
  EXPECT_EQ(s.At(1, 4), (TComplex{1, 0}));
  EXPECT_EQ(s.At(3, 4), (TComplex{-1, 0}));
  EXPECT_EQ(s.At(3, 5), (TComplex{1, 0}));
  EXPECT_EQ(s.At(2, 5), (TComplex{-1, 0}));
  ExpectComplexNear(s.At(1, 1), {0, 0.25 * b1}, 1e-12, "charging at A");
  ExpectComplexNear(s.At(2, 2), {0, 0.75 * b1}, 1e-12, "charging at B");
  ExpectComplexNear(s.At(3, 3), {0, b1}, 1e-12, "charging at M");
  ExpectComplexNear(s.At(4, 4), -0.25 * z1, 1e-6, "section A-M");
  ExpectComplexNear(s.At(5, 5), -0.75 * z1, 1e-6, "section M-B");
  EXPECT_EQ(s.At(4, 1), (TComplex{1, 0}));
  EXPECT_EQ(s.At(5, 7), TComplex{});  // no coupling in the positive sequence
  ExpectComplexNear(s.At(9, 9), -0.25 * Cx(4.0, 10.0), 1e-6, "line 2");

  mutual.PutPar(1, 9.0f);  // more than eight lines: nothing
  BareSystem none(10);
  none.Build(mutual, mutual.GetMatPro(), SolveModes::Plain);
  EXPECT_TRUE(std::all_of(none.Y.begin(), none.Y.end(), [](const TComplex& v) { return v == TComplex{}; }));

  // The single image has six pins, not five per line: its rows would land on other
  // nodes' equations, so it stamps nothing.
  TComp& single = At("mutual_a_img", "M1", 1, 300, 0);
  single.PutPar(1, 1.0f);
  SetNodes(single, {1, 2, 3, 4, 5, 6});
  BareSystem six(6);
  six.Build(single, single.GetMatPro(), SolveModes::Plain);
  EXPECT_TRUE(std::all_of(six.Y.begin(), six.Y.end(), [](const TComplex& v) { return v == TComplex{}; }));
}

TEST_F(BranchStamps, OpenLineClosedOrOpenByMode) {
  TComp& open = At("OpenLine_a_img", "O", 1, 0, 0);
  SetNodes(open, {1, 2, 3, 4});
  for (int mode : {SolveModes::Plain, SolveModes::OpenConductor}) {
    SCOPED_TRACE(mode);
    BareSystem s(4);
    s.Build(open, open.GetMatPro(), mode);
    EXPECT_EQ(s.At(1, 3), (TComplex{1, 0}));
    EXPECT_EQ(s.At(2, 4), (TComplex{-1, 0}));
    EXPECT_EQ(s.At(1, 1), (TComplex{2e-6f, 0}));
    EXPECT_EQ(s.At(3, 1), (TComplex{1, 0}));
    if (mode == SolveModes::Plain) {
      EXPECT_EQ(s.At(3, 2), (TComplex{-1, 0}));  // equal end voltages
      EXPECT_EQ(s.At(4, 3), (TComplex{1, 0}));   // equal currents
      EXPECT_EQ(s.At(4, 4), (TComplex{-1, 0}));
    } else {
      EXPECT_EQ(s.At(3, 2), TComplex{});
      EXPECT_EQ(s.At(4, 2), (TComplex{1, 0}));
    }
  }
}

// A closed open-line marker passes the current; its results read both slot currents.
TEST_F(BranchNetwork, ClosedOpenLineMarkerIsAConnection) {
  // Cut the impedance's lower end off bus B2 with the marker in between.
  TComp& z = (*this)["Z"];
  z.SetCoord(z.Left(), z.Top() - 200);
  const Point zEnd = z.GetNxy(2);
  TComp& marker = At("OpenLine_a_img", "O", 1, zEnd.x, zEnd.y);
  const Point markerEnd = marker.GetNxy(2);
  VWire("W", markerEnd.x, markerEnd.y, 32);
  TComp& top = (*this)["E"];
  top.SetCoord(top.Left(), top.Top() - 200);
  HWire("B0", 0, 128, -200, "bush_a_img");
  ASSERT_TRUE(Solve().solved);
  const Cx current = VarCx(z, 5);
  ASSERT_GT(std::abs(current), 1.0);
  // The marker's small conductance at its upper terminal (given back at the lower one)
  // takes its share before the slots.
  const Cx leak = 2e-6 * VarCx(z, 3);
  ExpectRelative(VarCx(marker, 1), current - leak, 1e-5, "slot 3");
  ExpectRelative(VarCx(marker, 3), current - leak, 1e-5, "slot 4");
}

}  // namespace
}  // namespace netprot
