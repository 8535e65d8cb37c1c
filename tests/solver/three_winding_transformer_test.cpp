#include "solver/three_winding_transformer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "equation_test_support.h"
#include "model/results/calculation_codes.h"

namespace netprot {
namespace {

using testing::AngleBetween;
using testing::Cx;
using testing::EquationBench;
using testing::ExpectRelative;
using testing::VarCx;

struct Data {
  float v1, v2, v3;
  float x12, x13, x23;  // x13 on the winding-1 side, x23 on the winding-2 side
  float r1, r2, r3;
};

// A three-winding transformer fed at one winding by an ideal source, the others shorted
// or open.
class ThreeWindingBench : public EquationBench {
 public:
  ThreeWindingBench(const Data& d, bool star, int fed, int shorted)
      : transformer(At("Trafo3w_d_img", "T3", 1, 200, 200)) {
    const float values[] = {d.v1, d.v2, d.v3, d.x12, d.x13, d.x23, d.r1, d.r2, d.r3, 40e6f, star ? 1.0f : 0.0f, 1};
    for (int i = 0; i < 12; ++i) transformer.PutPar(i + 1, values[i]);
    // The source's bus leads away from the transformer, clear of its inner pins.
    const Point p = transformer.GetNxy(fed);
    const int away = fed == 2 ? -64 : fed == 3 ? 64 : 0;
    HWire("B", std::min(p.x, p.x + away) - (away == 0 ? 32 : 0), std::max(p.x, p.x + away) + (away == 0 ? 32 : 0), p.y,
          "bush_a_img");
    Source("E", p.x + (away == 0 ? -32 : away), p.y, fed == 1 ? d.v1 : fed == 2 ? d.v2 : d.v3);
    if (shorted > 0) Ground("G", transformer.GetNxy(shorted).x, transformer.GetNxy(shorted).y);
  }
  Cx Voltage(int winding) const { return VarCx(transformer, 2 * winding - 1); }
  Cx Current(int winding) const { return VarCx(transformer, 5 + 2 * winding); }
  Cx Impedance(int winding) const { return Voltage(winding) / Current(winding); }
  TComp& transformer;
};

// clang-format off
const Data kTypical{110000, 20000, 10000, 30, 50, 0.8f, 0.5f, 0.02f, 0.01f};
// A low-voltage winding at less than 1 % of winding 1.
const Data kLowSecondary{110000, 400, 20000, 30, 50, 0.0004f, 0.5f, 0.00001f, 0.01f};
// clang-format on

// Each pair, one winding fed and the other shorted, the third open: its short-circuit
// impedance with the resistances referred to the fed side.
TEST(ThreeWinding, ReproducesThePairImpedancesAndRatios) {
  for (const Data& d : {kTypical, kLowSecondary}) {
    for (bool star : {true, false}) {
      SCOPED_TRACE(::testing::Message() << (star ? "star" : "delta") << " tertiary, V2 " << d.v2);
      const double q12 = std::pow(d.v1 / d.v2, 2), q13 = std::pow(d.v1 / d.v3, 2), q23 = std::pow(d.v2 / d.v3, 2);
      struct Pair {
        int fed, shorted;
        Cx z;
      };
      for (const Pair& pair : {Pair{1, 2, {d.r1 + d.r2 * q12, d.x12}}, Pair{1, 3, {d.r1 + d.r3 * q13, d.x13}},
                               Pair{2, 3, {d.r2 + d.r3 * q23, d.x23}}}) {
        SCOPED_TRACE(::testing::Message() << "pair " << pair.fed << pair.shorted);
        ThreeWindingBench bench(d, star, pair.fed, pair.shorted);
        ASSERT_TRUE(bench.Solve().solved);
        ExpectRelative(bench.Impedance(pair.fed), pair.z, 1e-3, "pair impedance");
      }
      ThreeWindingBench open(d, star, 1, 0);
      ASSERT_TRUE(open.Solve().solved);
      const Cx v1 = open.Voltage(1);
      EXPECT_NEAR(std::abs(open.Voltage(2)) / std::abs(v1), d.v2 / d.v1, 1e-3 * d.v2 / d.v1);
      EXPECT_NEAR(std::abs(open.Voltage(3)) / std::abs(v1), d.v3 / d.v1, 1e-3 * d.v3 / d.v1);
      EXPECT_NEAR(AngleBetween(open.Voltage(2), v1), 0.0, 0.05);
      // A delta tertiary leads by 30 degrees with parameter 12 positive.
      EXPECT_NEAR(AngleBetween(open.Voltage(3), v1), star ? 0.0 : 30.0, 0.05);
      EXPECT_TRUE(open.diagram.Warnings().Get(WarningKind::ThreeWindingTransformer).empty());
    }
  }
}

TEST(ThreeWinding, IdealTransformerRatios) {
  for (bool star : {true, false}) {
    SCOPED_TRACE(star ? "star" : "delta");
    ThreeWindingBench bench(kTypical, star, 1, 0);
    bench.diagram.Calculation().options.idealTransformers = true;
    bench.transformer.Marks().AuxReal = -1.0f;
    ASSERT_TRUE(bench.Solve().solved);
    const Cx v1 = bench.Voltage(1);
    ExpectRelative(bench.Voltage(2), v1 * (20000.0 / 110000.0), 1e-5, "V2");
    EXPECT_NEAR(std::abs(bench.Voltage(3)) / std::abs(v1), 10000.0 / 110000.0, 1e-6);
    EXPECT_NEAR(AngleBetween(bench.Voltage(3), v1), star ? 0.0 : 30.0, 0.05);
    // No zero-sequence entries; the star connection leaves the notional current alone.
    EXPECT_EQ(bench.transformer.Results().GetIntSing(1), IntSingEntry{});
    if (star) {
      EXPECT_EQ(bench.transformer.Marks().AuxReal, -1.0f);
    } else {  // the delta connection prepares before it looks at the model
      EXPECT_NEAR(bench.transformer.Marks().AuxReal, 0.002 * std::sqrt(110000 / std::sqrt(3.0)), 1e-6);
    }
  }
}

TEST(ThreeWinding, NotionalNoLoadCurrent) {
  ThreeWindingBench low({400, 230, 100, 0.02f, 0.03f, 0.01f, 0, 0, 0}, true, 1, 0);
  ASSERT_TRUE(low.Solve().solved);
  EXPECT_FLOAT_EQ(low.transformer.Marks().AuxReal, 0.04f);  // 0.002 sqrt(231) is below 0.04
  ThreeWindingBench high(kTypical, true, 1, 0);
  ASSERT_TRUE(high.Solve().solved);
  EXPECT_NEAR(high.transformer.Marks().AuxReal, 0.002 * std::sqrt(110000 / std::sqrt(3.0)), 1e-6);
  EXPECT_EQ(high.transformer.Results().GetIntSing(3).int1, high.transformer.GetNode(4).node);  // row I1 kept
}

// X12 = 10, X13 = 4, X23 = 4 (V2/V1)^2: X12 is at least the sum 8 of the other two.
TEST(ThreeWinding, InconsistentReactancesAreReportedAndCorrected) {
  const float x23 = 4.0f * (20000.0f / 110000.0f) * (20000.0f / 110000.0f);
  const Data d{110000, 20000, 10000, 10, 4, x23, 0, 0, 0};
  for (bool checked : {false, true}) {
    SCOPED_TRACE(checked ? "corrected" : "as entered");
    ThreeWindingBench bench(d, true, 1, 2);
    bench.diagram.Settings().threeWindingChecked = checked;
    ASSERT_TRUE(bench.Solve().solved);
    EXPECT_EQ(bench.diagram.Warnings().Get(WarningKind::ThreeWindingTransformer), "3w Transformer T3: X12 >=    8.000");
    EXPECT_NEAR(bench.Impedance(1).imag(), checked ? 7.92 : 10.0, 0.01);
  }
  // The pair 2-3 as the largest is named in its own ohms (winding 2).
  ThreeWindingBench bench({110000, 20000, 10000, 3, 4, 10 * x23 / 4, 0, 0, 0}, true, 1, 0);
  ASSERT_TRUE(bench.Solve().solved);
  EXPECT_EQ(bench.diagram.Warnings().Get(WarningKind::ThreeWindingTransformer),
            "3w Transformer T3: X23 >=    0.231");  // 7 * x23 / 4
}

// The pair 1-2 by mode: the IEC modes correct X12 by K1 and the resistances R1, R2 by K1
// and K2 (the star connection not in the equivalent-frequency network); that network also
// scales the short-circuit reactances by 0.4.
TEST(ThreeWinding, PairImpedanceByMode) {
  const auto k = [](float x) {
    const float xt = x * 40e6f / (110000.0f * 110000.0f);
    return 0.95 * 1.1 / (1.0 + 0.6 * xt);  // c of the lower network voltage, 20 kV
  };
  const double k1 = k(30), k2 = k(50), q12 = std::pow(110000.0 / 20000.0, 2);
  struct Row {
    int mode;
    bool star;
    Cx z;
  };
  // clang-format off
  const Row rows[] = {
      {SolveModes::Plain, true, {0.5 + 0.02 * q12, 30}},
      {SolveModes::Iec60909, true, {k1 * 0.5 + k2 * 0.02 * q12, k1 * 30}},
      {SolveModes::Iec60909, false, {k1 * 0.5 + k2 * 0.02 * q12, k1 * 30}},
      {SolveModes::Iec60909EquivalentFrequency, true, {0.5 + 0.02 * q12, 0.4 * k1 * 30}},
      {SolveModes::Iec60909EquivalentFrequency, false, {k1 * 0.5 + k2 * 0.02 * q12, 0.4 * k1 * 30}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "mode " << row.mode << (row.star ? " star" : " delta"));
    ThreeWindingBench bench(kTypical, row.star, 1, 2);
    ASSERT_TRUE(bench.Solve(row.mode).solved);
    ExpectRelative(bench.Impedance(1), row.z, 1e-3, "pair 1-2");
    EXPECT_NEAR(bench.transformer.Results().GetCorrectionFactor(), row.mode == SolveModes::Plain ? 1.0 : k1, 1e-5);
  }
}


// How a secondary winding's terminal is closed: a bus drawn across it, reaching into the
// symbol over the inner pin beside the terminal, a load, or both.
enum class Closing { Bus, Load, BusAndLoad };

const char* Name(Closing c) { return c == Closing::Bus ? "bus" : c == Closing::Load ? "load" : "bus and load"; }

// A 110/20/10 kV transformer fed at winding 1 by an ideal 110 kV source; windings 2 and 3
// closed as asked. The loads: 4 MVA pf 0.9 at 20 kV, 2 MVA pf 0.8 at 10 kV.
class ClosedWindingsBench : public EquationBench {
 public:
  ClosedWindingsBench(bool star, Closing w2, Closing w3) : transformer(At("Trafo3w_d_img", "T3", 1, 200, 200)) {
    const Data& d = kTypical;
    const float values[] = {d.v1, d.v2, d.v3, d.x12, d.x13, d.x23, d.r1, d.r2, d.r3, 40e6f, star ? 1.0f : 0.0f, 1};
    for (int i = 0; i < 12; ++i) transformer.PutPar(i + 1, values[i]);
    SourceAt(200, 200, d.v1);
    Close(2, w2, -1, 4e6f, d.v2, 0.9f);
    Close(3, w3, +1, 2e6f, d.v3, 0.8f);
  }
  Cx Voltage(int winding) const { return VarCx(transformer, 2 * winding - 1); }
  Cx Current(int winding) const { return VarCx(transformer, 5 + 2 * winding); }
  TComp& transformer;

 private:
  // The bus runs from 12 inside the terminal (over the inner pin 8 from it) to 24 outside
  // (`outward` -1 left, +1 right); the load hangs at its outer end, or on the terminal.
  void Close(int winding, Closing how, int outward, float va, float vn, float pf) {
    const Point p = transformer.GetNxy(winding);
    const int inner = p.x - 12 * outward, outer = p.x + 24 * outward;
    if (how != Closing::Load) HWire("B" + std::to_string(winding), std::min(inner, outer), std::max(inner, outer), p.y,
                                    "bush_a_img");
    if (how == Closing::Bus) return;
    TComp& load = At("Load_d_img", "L" + std::to_string(winding), 1, how == Closing::Load ? p.x : outer, p.y);
    load.PutPar(1, va);
    load.PutPar(2, vn);
    load.PutPar(3, pf);
    load.PutPar(4, 1);
  }
};

// The hand values from the star equivalent on the winding-1 side (magnetising branch left
// out, which shifts nothing by 1e-4 here), E = 110 kV / sqrt 3:
//   Z12 = R1 + R2 q12 + j X12, Z13 = R1 + R3 q13 + j X13, Z23 = R2 q12 + R3 q13 + j X23 q12
//   (qk = (V1/Vk)^2); Za = (Z12 + Z13 - Z23)/2, Zb = (Z12 + Z23 - Z13)/2, Zc = (Z13 + Z23 - Z12)/2
//   (30 + 50 - 24.2)/2 = 27.9, 2.1 and 22.1 Ohm of reactance); load k: Zk = (pf + j sin) Vn^2/S,
//   referred Zk qk. I1 = E / (Za + (Zb + Z2 q2) || (Zc + Z3 q3)), Vs = E - Za I1, the branch
//   currents Vs / (Zb + Z2 q2) and Vs / (Zc + Z3 q3). Back to each winding: V = Zk q I' (Vk/V1),
//   I = -I' (V1/Vk) (the slot current enters the transformer); a delta tertiary leads by 30
//   degrees. The ideal transformer: all Z of the transformer 0.
struct HandValues {
  Cx v2, v3, i1, i2, i3;
};
HandValues StarEquivalent(bool star, bool ideal, bool load2, bool load3) {
  const Data& d = kTypical;
  const double q2 = std::pow(d.v1 / d.v2, 2), q3 = std::pow(d.v1 / d.v3, 2);
  const Cx z12{d.r1 + d.r2 * q2, d.x12}, z13{d.r1 + d.r3 * q3, d.x13}, z23{d.r2 * q2 + d.r3 * q3, d.x23 * q2};
  const double t = ideal ? 0.0 : 1.0;
  const Cx za = t * (z12 + z13 - z23) / 2.0, zb = t * (z12 + z23 - z13) / 2.0, zc = t * (z13 + z23 - z12) / 2.0;
  const auto load = [](double va, double vn, double pf) { return Cx{pf, std::sqrt(1 - pf * pf)} * vn * vn / va; };
  const Cx zl2 = load(4e6, d.v2, 0.9) * q2, zl3 = load(2e6, d.v3, 0.8) * q3;
  const Cx e = d.v1 / std::sqrt(3.0);
  // Open branches carry nothing; admittances add.
  const Cx y2 = load2 ? 1.0 / (zb + zl2) : 0.0, y3 = load3 ? 1.0 / (zc + zl3) : 0.0;
  const Cx i1 = e * (y2 + y3) / (1.0 + za * (y2 + y3));
  const Cx vs = e - za * i1;
  const Cx ib = vs * y2, ic = vs * y3;
  const Cx shift = star ? Cx{1.0} : Polar(1.0, 30.0);
  const double r2 = d.v2 / d.v1, r3 = d.v3 / d.v1;
  HandValues h;
  h.i1 = i1;
  h.v2 = load2 ? ib * zl2 * r2 : vs * r2;
  h.v3 = (load3 ? ic * zl3 * r3 : vs * r3) * shift;
  h.i2 = -ib / r2;
  h.i3 = -ic / r3 * shift;
  return h;
}

// Every closing of windings 2 and 3 (bus, load, both), star and delta tertiary, coupled and
// ideal: the buses join only the terminals, and voltages and currents are the hand values.
TEST(ThreeWinding, EveryClosingOfTheSecondaryWindingsGivesTheHandValues) {
  for (bool ideal : {false, true}) {
    for (bool star : {true, false}) {
      for (Closing w2 : {Closing::Bus, Closing::Load, Closing::BusAndLoad}) {
        for (Closing w3 : {Closing::Bus, Closing::Load, Closing::BusAndLoad}) {
          SCOPED_TRACE(::testing::Message() << (ideal ? "ideal " : "coupled ") << (star ? "star" : "delta")
                                            << " tertiary, winding 2 " << Name(w2) << ", winding 3 " << Name(w3));
          ClosedWindingsBench bench(star, w2, w3);
          bench.diagram.Calculation().options.idealTransformers = ideal;
          ASSERT_TRUE(bench.Solve().solved);
          const TComp& t = bench.transformer;
          for (int terminal = 1; terminal <= 3; ++terminal)
            for (int inner = 4; inner <= 9; ++inner)
              EXPECT_NE(t.GetNode(terminal).node, t.GetNode(inner).node) << "pins " << terminal << ", " << inner;
          const HandValues h = StarEquivalent(star, ideal, w2 != Closing::Bus, w3 != Closing::Bus);
          ExpectRelative(bench.Voltage(2), h.v2, 1e-3, "V2");
          ExpectRelative(bench.Voltage(3), h.v3, 1e-3, "V3");
          // Winding 1 also carries the magnetising current (about 0.5 A).
          EXPECT_LE(std::abs(bench.Current(1) - h.i1), 1e-3 * std::abs(h.i1) + 0.6) << bench.Current(1) << h.i1;
          EXPECT_LE(std::abs(bench.Current(2) - h.i2), 1e-3 * std::abs(h.i2) + 1e-3) << bench.Current(2) << h.i2;
          EXPECT_LE(std::abs(bench.Current(3) - h.i3), 1e-3 * std::abs(h.i3) + 1e-3) << bench.Current(3) << h.i3;
        }
      }
    }
  }
}

}  // namespace
}  // namespace netprot
