#include "solver/transformer_equations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "equation_test_support.h"
#include "fakes.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"

namespace netprot {
namespace {

using testing::AngleBetween;
using testing::Cx;
using testing::EquationTest;
using testing::ExpectRelative;
using testing::VarCx;

constexpr float kV1 = 20000.0f, kV2 = 400.0f, kX = 24.0f, kR = 2.0f;

// A transformer fed at its primary by an ideal source; its secondary shorted or open.
class TwoWindingBench : public testing::EquationBench {
 public:
  TComp& Place(std::string_view image, bool shorted, float code = 0.0f) {
    HWire("B1", 0, 128, 0, "bush_a_img");
    Source("E", 0, 0, kV1, 5.0f);
    TComp& t = At(image, "T", 1, 64, 0);
    t.PutPar(1, kV1);
    t.PutPar(2, kV2);
    t.PutPar(3, kX);
    t.PutPar(4, kR);
    t.PutPar(5, 0.144f);  // 0.5 % of the rated current
    const std::string name = t.GetName();
    const int powerParam = name == "Transformator" ? 14 : name == "Transformator D D" ? 9 : 12;
    t.PutPar(powerParam, 1e6f);
    if (name == "Transformator Y D" || name == "Transformator D Y") t.PutPar(11, code);
    if (shorted) Ground("G", t.GetNxy(2).x, t.GetNxy(2).y);
    return t;
  }
  // The impedance the primary sees, per phase.
  static Cx PrimaryImpedance(const TComp& t) { return VarCx(t, 1) / VarCx(t, 5); }
};
class TwoWinding : public ::testing::Test, public TwoWindingBench {};

struct KindRow {
  const char* image;
  float code;
  double shift;  // degrees by which V2 leads V1
};

// Vector-group codes as this program reads them: V2 is turned by +30 k degrees, so with
// code 11 the low-voltage side lags by 30 degrees; a code of 0 or below means 11.
// clang-format off
const KindRow kKinds[] = {
    {"trafoyy_d_img", 0, 0},
    {"TrafoYD_d_img", 11, -30}, {"TrafoYD_d_img", 1, 30}, {"TrafoYD_d_img", 0, -30}, {"TrafoYD_d_img", 5, 150},
    {"TrafoDY_d_img", 11, -30}, {"TrafoDY_d_img", 1, 30}, {"TrafoDY_d_img", 0, -30}, {"TrafoDY_d_img", 7, -150},
    {"TrafoDD_d_img", 0, 0},
};
// clang-format on

TEST_F(TwoWinding, ShortCircuitImpedanceIsRPlusJX) {
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(::testing::Message() << row.image << " code " << row.code);
    TwoWindingBench fresh;
    TComp& t = fresh.Place(row.image, true, row.code);
    ASSERT_TRUE(fresh.Solve().solved);
    ExpectRelative(PrimaryImpedance(t), Cx(kR, kX), 1e-3, "R + jX");
    // The secondary carries the primary current times the ratio.
    EXPECT_NEAR(std::abs(VarCx(t, 7)) / std::abs(VarCx(t, 5)), kV1 / kV2, 1e-3 * kV1 / kV2);
  }
}

TEST_F(TwoWinding, NoLoadRatioAndVectorGroupShift) {
  for (bool ideal : {false, true}) {
    for (const KindRow& row : kKinds) {
      SCOPED_TRACE(::testing::Message() << row.image << " code " << row.code << (ideal ? " ideal" : " coupled"));
      TwoWindingBench fresh;
      fresh.diagram.Calculation().options.idealTransformers = ideal;
      TComp& t = fresh.Place(row.image, false, row.code);
      ASSERT_TRUE(fresh.Solve().solved);
      const Cx v1 = VarCx(t, 1), v2 = VarCx(t, 3);
      EXPECT_NEAR(std::abs(v2) / std::abs(v1), kV2 / kV1, 1e-3 * kV2 / kV1);
      EXPECT_NEAR(AngleBetween(v2, v1 * testing::Polar(1.0, row.shift)), 0.0, 0.05);
      EXPECT_TRUE(fresh.diagram.Warnings().Get(WarningKind::PhaseShift).empty());
    }
  }
}

// The peak-current network scales the reactances by 0.4; IEC modes apply K_T (when the
// correction is switched on) and no tap; the other modes apply the tap.
TEST_F(TwoWinding, ShortCircuitImpedanceByMode) {
  const float k = 0.95f * 1.05f / (1.0f + 0.6f * kX * 1e6f / (kV1 * kV1));  // c of 400 V: 1.05
  struct Row {
    int mode;
    bool correction;
    float tap;
    Cx z;
  };
  // clang-format off
  const Row rows[] = {
      {SolveModes::Plain, true, 0, {kR, kX}},
      {SolveModes::Plain, true, 5, Cx(kR, kX) / 1.05},           // a 5 % tap
      {SolveModes::LoadFlow, true, 5, Cx(kR, kX) / 1.05},
      {SolveModes::Iec60909, true, 5, double{k} * Cx(kR, kX)},           // K_T, no tap
      {SolveModes::Iec60909, false, 5, {kR, kX}},                // no correction: K = 1
      {SolveModes::Iec60909EquivalentFrequency, true, 0, double{k} * Cx(kR, 0.4 * kX)},
      {SolveModes::Iec60909EarthFaults, true, 0, double{k} * Cx(kR, kX)},
  };
  // clang-format on
  for (const char* image : {"trafoyy_d_img", "TrafoYD_d_img", "TrafoDY_d_img", "TrafoDD_d_img"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << image << " mode " << row.mode << " tap " << row.tap);
      TwoWindingBench fresh;
      fresh.diagram.Calculation().options.iecImpedanceCorrection = row.correction;
      TComp& t = fresh.Place(image, true);
      const std::string name = t.GetName();
      t.PutPar(name == "Transformator" ? 12 : name == "Transformator D D" ? 7 : 10, row.tap);
      ASSERT_TRUE(fresh.Solve(row.mode).solved);
      ExpectRelative(PrimaryImpedance(t), row.z, 1e-3, "impedance");
      if (row.mode == SolveModes::Iec60909 && row.correction) {
        EXPECT_FLOAT_EQ(t.Results().GetCorrectionFactor(), k);
      }
    }
  }
}

// No magnetising current: the smallest plausible one is used, so nothing divides by zero.
TEST_F(TwoWinding, ZeroMagnetisingCurrentIsRaisedAndListed) {
  for (const char* image : {"trafoyy_d_img", "TrafoYD_d_img", "TrafoDY_d_img", "TrafoDD_d_img"}) {
    SCOPED_TRACE(image);
    TwoWindingBench fresh;
    TComp& t = fresh.Place(image, false);
    t.PutPar(5, 0.0f);
    ASSERT_TRUE(fresh.Solve().solved);
    for (int v = 1; v <= 8; ++v) EXPECT_TRUE(std::isfinite(t.Results().GetVar(v)));
    EXPECT_NEAR(std::abs(VarCx(t, 3)) / std::abs(VarCx(t, 1)), kV2 / kV1, 1e-3 * kV2 / kV1);
    EXPECT_EQ(fresh.diagram.Warnings().Get(WarningKind::SmallMagnetizingCurrent), "T");
    // Without rated power the minimum is 1 A: 0.57735 V1 / 1 A.
    TComp& small = t;
    small.PutPar(small.GetName() == "Transformator" ? 14 : small.GetName() == "Transformator D D" ? 9 : 12, 1.0f);
    TrafoImpedanceOptions options;
    const TrafoImpedanceValues z = TrafoImpedances(small, TrafoKindOf(small), options);
    const bool primaryDelta = small.GetName() == "Transformator D Y" || small.GetName() == "Transformator D D";
    EXPECT_NEAR(z.Z1.im, (primaryDelta ? 3 : 1) * std::sqrt(std::pow(0.57735 * kV1, 2) - kR * kR), 1.0);
  }
}

// An implausible winding resistance or no-load current is named by the transformer's label
// (the message reads the caption after the checks ran).
TEST_F(TwoWinding, ImplausibleResistanceOrNoLoadCurrentNamesTheTransformer) {
  struct Row {
    int param;
    float value;
  };
  for (const Row row : {Row{4, 1e30f}, Row{5, 1e6f}}) {
    SCOPED_TRACE(row.param);
    TwoWindingBench fresh;
    testing::RecordingHost host;
    TComp& t = fresh.Place("trafoyy_d_img", false);
    t.PutPar(row.param, row.value);
    const SolveContext context = SolveContextOf(fresh.diagram);
    TrafoImpedances(t, TrafoKindOf(t), TrafoImpedanceOptions{.context = &context});
    // Said to the calculation's list, not shown: the command that ran it shows it.
    EXPECT_TRUE(host.messages.empty());
    const std::vector<std::string>& said = fresh.diagram.Calculation().messages;
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "R1 or I1o in trafo T is not correct");
  }
}

TEST_F(TwoWinding, EvenVectorGroupCodeIsListed) {
  TComp& t = Place("TrafoYD_d_img", false, 2.0f);
  ASSERT_TRUE(Solve().solved);
  EXPECT_NEAR(AngleBetween(VarCx(t, 3), VarCx(t, 1)), 60.0, 0.05);
  EXPECT_EQ(diagram.Warnings().Get(WarningKind::PhaseShift), "T");
}

TEST(TapFactor, PercentOrNewPrimaryVoltage) {
  TCompSet diagram;
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  diagram.GetPalette().CreateComp(std::move(scan));
  diagram.NewComp(*diagram.GetPalette().FindType("dummy_a_img_m"), {});
  TComp& t = *diagram.NewComp(*diagram.GetPalette().FindType("trafoyy_d_img_m"), {});
  t.PutPar(1, 10000.0f);
  struct Row {
    float tap, t;
  };
  for (const Row& row : {Row{20, 0.2f}, Row{21, 0}, Row{-20, 0}, Row{-19.5f, -0.195f}, Row{0, 0}, Row{8000, 0.25f},
                         Row{10500, -500.0f / 10500}, Row{7999, 0}}) {
    SCOPED_TRACE(row.tap);
    t.PutPar(12, row.tap);
    EXPECT_FLOAT_EQ(TapFactor(t, TrafoKind::YY), row.t);
  }
}

TEST_F(TwoWinding, NetworkTransformerCorrectionFactor) {
  TComp& t = Place("trafoyy_d_img", true);
  t.PutPar(2, 110000.0f);
  t.PutPar(3, 40.0f);  // xT = 40 * 1e6 / 20 kV^2 = 0.1, c = 1.1
  EXPECT_FLOAT_EQ(TrafoCorrectionFactor(t, TrafoKind::YY, 40.0f, kV1, SolveContextOf(diagram)), 0.95f * 1.1f / 1.06f);
  diagram.Calculation().options.iecImpedanceCorrection = false;
  EXPECT_EQ(TrafoCorrectionFactor(t, TrafoKind::YY, 40.0f, kV1, SolveContextOf(diagram)), 1.0f);
  diagram.Calculation().options.iecImpedanceCorrection = true;
  diagram.Calculation().commandCode = CommandCodes::SequenceImpedances;
  EXPECT_EQ(TrafoCorrectionFactor(t, TrafoKind::YY, 40.0f, kV1, SolveContextOf(diagram)), 1.0f);
}

// ---------------------------------------------------------------------------------------

// An autotransformer 400/100 kV with a 20 kV tertiary, fed at its HV terminal.
class AutotransformerBench : public testing::EquationBench {
 public:
  TComp& Place(bool delta, bool lvShorted) {
    HWire("B1", 0, 128, 0, "bush_a_img");
    Source("E", 0, 0, 400000.0f);
    TComp& t = At("Autotrafo_a_img", "AT", 1, 64, 0);
    const float values[] = {400000, 100000, 10, 1, 0, 1e6f, 20000, delta ? 1.0f : 0.0f, 20, 2, 5, 0.5f};
    for (int i = 0; i < 12; ++i) t.PutPar(i + 1, values[i]);
    if (lvShorted) Ground("G", t.GetNxy(2).x, t.GetNxy(2).y);
    return t;
  }
};
class Autotransformer : public ::testing::Test, public AutotransformerBench {};

TEST_F(Autotransformer, LowVoltageShortedAndNoLoad) {
  const double rho = (400000.0 - 100000.0) / 100000.0;
  const Cx z1(1, 10), z2(2, 20);
  for (bool delta : {true, false}) {
    SCOPED_TRACE(delta ? "delta tertiary" : "star tertiary");
    {
      AutotransformerBench shorted;
      TComp& t = shorted.Place(delta, true);
      ASSERT_TRUE(shorted.Solve().solved);
      ExpectRelative(VarCx(t, 1) / VarCx(t, 5), z1 + rho * rho * z2, 1e-4, "HV impedance, LV shorted");
      // The LV terminal delivers the HV current times the ratio.
      ExpectRelative(VarCx(t, 7), 4.0 * VarCx(t, 5), 1e-4, "LV current");
      ExpectRelative(testing::ToCx(t.GetCurrOut(2)), VarCx(t, 7), 1e-6, "current into the LV node");
    }
    AutotransformerBench open;
    TComp& t = open.Place(delta, false);
    ASSERT_TRUE(open.Solve().solved);
    const Cx v1 = VarCx(t, 1), v2 = VarCx(t, 3), v3 = VarCx(t, 11);
    ExpectRelative(v2, v1 * 0.25, 1e-4, "LV voltage");
    // The tertiary at its rated voltage; a delta one lags by 30 degrees.
    ExpectRelative(v3, v1 * (20000.0 / 400000.0) * testing::Polar(1.0, delta ? -30.0 : 0.0), 1e-4, "tertiary");
    EXPECT_TRUE(open.diagram.Warnings().Get(WarningKind::AutotransformerVoltage).empty());
  }
}

TEST_F(Autotransformer, StepUpDataIsListed) {
  TComp& t = Place(true, false);
  t.PutPar(2, 500000.0f);
  ASSERT_TRUE(Solve().solved);
  EXPECT_EQ(diagram.Warnings().Get(WarningKind::AutotransformerVoltage), "AT");
  for (int v = 1; v <= 14; ++v) EXPECT_TRUE(std::isfinite(t.Results().GetVar(v)));
}

}  // namespace
}  // namespace netprot
