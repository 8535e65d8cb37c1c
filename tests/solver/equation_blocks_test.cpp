#include "solver/equation_blocks.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "equation_test_support.h"
#include "model/kinds/line_data.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformer_data.h"
#include "model/results/calculation_codes.h"

namespace netprot {
namespace {

using namespace testing;

TEST(VoltageFactorC, ByVoltageAndCommand) {
  TCompSet diagram;
  struct Row {
    float volts;
    float c;
  };
  for (const Row& row : {Row{1001.0f, 1.1f}, Row{1000.0f, 1.05f}, Row{101.0f, 1.05f}, Row{100.0f, 1.0f},
                         Row{20000.0f, 1.1f}, Row{0.0f, 1.0f}}) {
    SCOPED_TRACE(row.volts);
    EXPECT_EQ(VoltageFactorC(diagram, row.volts), row.c);
  }
  diagram.Calculation().commandCode = CommandCodes::SequenceImpedances;
  for (float volts : {20000.0f, 1000.0f, 50.0f}) EXPECT_EQ(VoltageFactorC(diagram, volts), 1.0f);
}

TEST(PowerFromVI, ThreePhasePowerWithoutAnArtificialCeiling) {
  struct Row {
    TComplex va, vb, current;
    float p, q;
  };
  // clang-format off
  const Row rows[] = {
      {{100, 0}, {0, 0}, {2, -1}, 600, 300},             // S = 3 V conj(I)
      {{100, 50}, {100, 0}, {0, 1}, 150, 0},             // the difference Va - Vb counts
      {{2e5f, 0}, {0, 0}, {1e5f / 3, 0}, 2e10f, 0},      // a transmission infeed: not clamped at 1e10
      {{1e5f, 0}, {0, 0}, {0, 1e5f / 6}, 0, -5e9f},      // nor at 1e9 var
      {{1, 0}, {0, 0}, {0.05f / 3, 0}, 0, 0},            // 0.05 W is 0
      {{1e20f, 0}, {0, 0}, {1e20f, 0}, FLT_MAX, 0},      // the single range is the limit
  };
  // clang-format on
  for (const Row& row : rows) {
    const PowerPQ s = PowerFromVI(row.va, row.vb, row.current, 3.0f);
    EXPECT_FLOAT_EQ(s.P, row.p);
    EXPECT_FLOAT_EQ(s.Q, row.q);
  }
}

TEST(LimitMinImpedance, ReplacesOnlyTinyImpedances) {
  EXPECT_EQ(LimitMinImpedance(1.0f, -2.0f), (TComplex{1.0f, -2.0f}));
  EXPECT_EQ(LimitMinImpedance(0.0f, -1e-5f), (TComplex{MinImpedance, 0.0f}));
  EXPECT_EQ(LimitMinImpedance(0.0f, 0.0f), (TComplex{MinImpedance, 0.0f}));
  EXPECT_EQ(LimitMinImpedance(0.0f, 5e-5f), (TComplex{0.0f, MinImpedance}));
  const TComplex scaled = LimitMinImpedance(5e-5f, 5e-5f);
  EXPECT_NEAR(std::hypot(scaled.re, scaled.im), 1e-4, 1e-10);
  EXPECT_FLOAT_EQ(scaled.re, scaled.im);
}

class ImpedanceHelpers : public EquationTest {};

TEST_F(ImpedanceHelpers, AdmittancesOfImpedanceAndCapacitor) {
  TComp& z = At("imped_d_img", "Z", 1, 0, 0);
  struct Row {
    float r, x;
    Cx normal, equivalentFrequency;
  };
  // clang-format off
  const Row rows[] = {
      {0, 0, {1e4, 0}, {1e4, 0}},                                 // nothing: 1e-4 ohm
      {-3, 5e-5f, 1.0 / Cx(1e-4, 5e-5), 1.0 / Cx(1e-4, 2e-5)},    // R < 0 reads 0, then 1e-4
      {0, 1, {0, -1}, {0, -2.5}},                                 // inductive: 0.4 X
      {0, -1, {0, 1}, {0, 0.4}},                                  // capacitive: 2.5 X
      {3, 4, {0.12, -0.16}, 1.0 / Cx(3, 1.6)},                    // R stays, X scales, then the inverse
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.r << " + j" << row.x);
    z.PutPar(1, row.r);
    z.PutPar(2, row.x);
    ExpectComplexNear(ImpedanceToAdmittance(z), row.normal, 1e-3 * std::abs(row.normal), "normal");
    ExpectComplexNear(EquivalentFrequencyAdmittance(z), row.equivalentFrequency,
                      1e-3 * std::abs(row.equivalentFrequency), "equivalent frequency");
  }

  TComp& cap = At("Cap_d_img", "C", 1, 100, 0);
  cap.PutPar(1, 1e-6f);
  cap.PutPar(2, 2.0f);
  cap.PutPar(3, 4.0f);
  ExpectComplexNear(CapAdmittance(cap, 50.0f), {0, 2 * std::numbers::pi * 50 * 1e-6 * 0.5}, 1e-9, "C Np/Ns");
  cap.PutPar(2, 0.0f);
  cap.PutPar(3, -1.0f);
  ExpectComplexNear(CapAdmittance(cap, 50.0f), {0, 2 * std::numbers::pi * 50 * 1e-6}, 1e-9, "Np, Ns default 1");
  EXPECT_EQ(CapAdmittance(cap, 0.0f), TComplex{});
}

TEST_F(ImpedanceHelpers, LineAdmittancesPerKmAndCircuits) {
  TComp& line = At("Trline_d_img", "L", 1, 0, 0);
  line.PutPar(1, 0.1f);   // R per km
  line.PutPar(2, 3e-6f);  // B per km
  line.PutPar(3, 0.4f);   // X per km
  const LineAdmittanceValues one = LineAdmittances(line, 1.0f, 10.0f);
  ExpectComplexNear(one.ySeries, 1.0 / Cx(1, 4), 1e-7, "series");
  ExpectComplexNear(one.yShunt, {0, 1.5e-5}, 1e-11, "half the susceptance");
  line.PutPar(24, 2.0f);  // two circuits: half the impedance, twice the susceptance
  const LineAdmittanceValues two = LineAdmittances(line, 0.4f, 10.0f);
  ExpectComplexNear(two.ySeries, 1.0 / Cx(0.5, 0.8), 1e-6, "two circuits at 0.4 f");
  ExpectComplexNear(two.yShunt, {0, 0.4 * 3e-5}, 1e-11, "two circuits at 0.4 f");
  diagram.Calculation().impedanceSumMode = true;
  EXPECT_EQ(LineAdmittances(line, 1.0f, 10.0f).yShunt, TComplex{});
}

// Every reader takes the values as entered; the equations then read negative parts as 0,
// divide by the circuits and keep a least length.
TEST_F(ImpedanceHelpers, LineDataAsEnteredAndTheEquationsLimits) {
  TComp& line = At("Trline_d_img", "L", 1, 0, 0);
  const std::vector<std::pair<LinePar, float>> entered = {
      {LinePar::R1, -0.1f}, {LinePar::B, 3e-6f},  {LinePar::X1, 0.4f},    {LinePar::Length, 0.0f},
      {LinePar::R0, 0.3f},  {LinePar::X0, -1.2f}, {LinePar::Parall, 2.0f}};
  for (const auto& [slot, value] : entered) line.PutPar(slot, value);
  const LineData d = LineDataOf(line);
  EXPECT_EQ(std::vector<float>({d.r1, d.x1, d.r0, d.x0, d.b, d.length, d.circuits}),
            std::vector<float>({-0.1f, 0.4f, 0.3f, -1.2f, 3e-6f, 0.0f, 2.0f}));
  EXPECT_EQ(d.CircuitsOrOne(), 2.0f);
  EXPECT_EQ(LineLength(line), 0.001f);
  ExpectComplexNear(LineSeriesImpedance(line, 10.0f, 1.0f), {0.0, 2.0}, 1e-6, "negative R1 reads 0");
  ExpectComplexNear(LineZeroSeqImpedance(line, 10.0f), {1.5, 0.0}, 1e-6, "negative X0 reads 0");
  line.PutPar(LinePar::Parall, -3.0f);
  EXPECT_EQ(LineDataOf(line).CircuitsOrOne(), 1.0f);
  ExpectComplexNear(LineZeroSeqImpedance(line, 10.0f), {3.0, 0.0}, 1e-6, "no circuits count as one");
}

// Each two-winding kind's data from its own slots: with every slot holding its number,
// each field shows the slot it came from (0 where the kind has none).
TEST_F(ImpedanceHelpers, TransformerDataFromEachKindsSlots) {
  struct Row {
    const char* image;
    std::vector<float> slots;  // v1 v2 x r io1 x0 r0 rg1 xg1 rg2 xg2 plus30 parallel
  };
  const Row rows[] = {
      {"trafoyy_d_img", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 19}},
      {"TrafoYD_d_img", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 11, 17}},
      {"TrafoDY_d_img", {1, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9, 11, 17}},
      {"TrafoDD_d_img", {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 14}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.image);
    TComp& t = At(row.image, "T", 1, 0, 0);
    for (int i = 1; i <= t.GetNpar(); ++i) t.PutPar(i, static_cast<float>(i));
    const std::optional<TransformerData> d = TransformerDataOf(t);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(std::vector<float>({d->v1, d->v2, d->x, d->r, d->io1, d->x0, d->r0, d->rg1, d->xg1, d->rg2, d->xg2,
                                  d->plus30, d->parallel}),
              row.slots);
    t.PutPar(static_cast<int>(row.slots.back()), -2.0f);
    EXPECT_EQ(TransformerDataOf(t)->ParallelOrOne(), 1.0f);
  }
  EXPECT_FALSE(TransformerDataOf(At("Trline_d_img", "L", 1, 0, 0)).has_value());
}

TEST_F(ImpedanceHelpers, StampsAndNodeValues) {
  TComp& z = At("imped_d_img", "Z", 1, 0, 0);
  BareSystem s(3);
  const TComplex y{1, -1}, shunt{0, 0.5f};
  StampBranch(z, s.Y, 3, 2, 0, y, shunt);  // second end at ground: one diagonal element
  EXPECT_EQ(s.At(2, 2), (TComplex{1, -0.5f}));
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (i != 2 || j != 2) {
        EXPECT_EQ(s.At(i, j), TComplex{});
      }
  StampBranch(z, s.Y, 3, 1, 3, y, shunt);
  EXPECT_EQ(s.At(1, 1), (TComplex{1, -0.5f}));
  EXPECT_EQ(s.At(1, 3), (TComplex{-1, 1}));
  EXPECT_EQ(s.At(3, 1), (TComplex{-1, 1}));
  StampBranch(z, s.Y, 3, 4, 1, y, shunt);  // a node beyond n: nothing
  StampBranch(z, s.Y, 3, -1, 1, y, shunt);
  EXPECT_EQ(s.At(1, 1), (TComplex{1, -0.5f}));

  SetNodes(z, {2, -1});
  const std::vector<TComplex> x{{1, 1}, {2, 2}, {3, 3}};
  EXPECT_EQ(NodeVoltage(z, x, 1, 3), (TComplex{2, 2}));
  EXPECT_EQ(NodeVoltage(z, x, 2, 3), TComplex{});  // unconnected
  EXPECT_EQ(NodeVoltage(z, x, 3, 3), TComplex{});  // no such pin
  SetNodes(z, {0, 3});
  EXPECT_EQ(NodeVoltage(z, x, 1, 3), TComplex{});  // ground
  EXPECT_EQ(NodeVoltage(z, x, 2, 2), TComplex{});  // beyond n
}

// The source row D I + V1 - V3 = J, the star point held at 0; in modes 1 and 12 a source
// with a partner carries the partner's current.
TEST_F(ImpedanceHelpers, SourceRows) {
  TComp& source = At("feeder_u_img", "E", 1, 0, 0);
  TComp& partner = At("feeder_u_img", "P", 1, 64, 0);
  SetNodes(source, {1, 2, 3});
  SetNodes(partner, {1, 4, 5});
  const TComplex j{100, 10}, d{0.5f, 2};
  BareSystem s(5);
  StampSourceEquation(source, s.Y, s.b, 5, j, d, SolveModes::Plain);
  EXPECT_EQ(s.At(2, 2), d);
  EXPECT_EQ(s.b[1], j);
  EXPECT_EQ(s.At(2, 1), (TComplex{1, 0}));
  EXPECT_EQ(s.At(2, 3), (TComplex{-1, 0}));
  EXPECT_EQ(s.At(1, 2), (TComplex{-1, 0}));
  EXPECT_EQ(s.At(3, 3), (TComplex{1, 0}));

  source.PutParal(&partner);
  for (int mode : {SolveModes::GivenOutputVoltages, SolveModes::GivenOutputVoltagesWithTapChangers}) {
    BareSystem shared(5);
    StampSourceEquation(source, shared.Y, shared.b, 5, j, d, mode);
    EXPECT_EQ(shared.At(2, 2), (TComplex{1, 0}));
    EXPECT_EQ(shared.At(2, 4), (TComplex{-1, 0}));
    EXPECT_EQ(shared.At(1, 2), (TComplex{-1, 0}));
    EXPECT_EQ(shared.b[1], TComplex{});
  }
  BareSystem voltage(5);
  StampVoltageSource(source, voltage.Y, voltage.b, 5, j, d, d);  // never shared
  EXPECT_EQ(voltage.At(2, 2), (TComplex{1, 4}));
  EXPECT_EQ(voltage.b[1], j);
}

TEST_F(ImpedanceHelpers, SourceDataOfGeneratorsShareTheUnits) {
  TComp& generator = At("Gener_d_img", "G", 1, 0, 0);
  generator.PutPar(1, 10500.0f);
  generator.PutPar(4, 90.0f);
  generator.PutPar(2, 0.2f);
  generator.PutPar(3, -1.0f);
  generator.PutPar(19, 2.0f);
  const SourceValues s = SourceData(generator);
  EXPECT_NEAR(s.E.re, 0.0, 1e-3);
  EXPECT_NEAR(s.E.im, 10500.0, 1e-2);
  EXPECT_EQ(s.Z, (TComplex{0.1f, 0.0f}));
  generator.PutPar(19, 0.5f);  // below 1: one unit
  EXPECT_EQ(ParallelCount(generator), 1.0f);
}

}  // namespace
}  // namespace netprot
