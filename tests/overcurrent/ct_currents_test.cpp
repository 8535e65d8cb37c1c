// The currents the relays behind a current transformer compare with their settings.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "model/kinds/measurement.h"
#include "model/relays/ct_data.h"
#include "overcurrent/element_currents.h"
#include "relay_network_fixture.h"

namespace netprot {
namespace {

constexpr double kRoot3 = 1.7320508075688772;

using testing::Polar;

PhaseCurrents Balanced(double magnitude) {
  return {Polar(magnitude, 0), Polar(magnitude, -120), Polar(magnitude, 120)};
}

class CTCurrents : public ::testing::Test, public testing::RelayNetwork {
 protected:
  // The transformer's nameplate and its primary phase currents of the last result pass.
  // The ratio follows from the rated currents and the connection.
  void Nameplate(float primary, float secondary, int connection, int mode) {
    using P = CurrentTransformerPar;
    ct->PutPar(P::PrimaryCurrent, primary);
    ct->PutPar(P::SecondaryCurrent, secondary);
    ct->PutPar(P::Connection, static_cast<float>(connection));
    ct->PutPar(P::RelaySettingMode, static_cast<float>(mode));
  }
  void Results(const PhaseCurrents& i) {
    const int n = ct->Results().GetNvar();
    const TComplex phases[] = {i.a, i.b, i.c};
    for (int p = 0; p < 3; ++p) {
      ct->Results().PutVar(1 + p * n, "test", phases[p].re);
      ct->Results().PutVar(2 + p * n, "test", phases[p].im);
    }
  }
  // One stored time point of the same currents.
  void Stored(const PhaseCurrents& i) {
    ct->Results().GetMemSingle(1);
    ct->Results().GetMemTriple1(1);
    ct->Results().GetMemPhase(1);
    const auto m = [](const TComplex& z) { return static_cast<float>(ComplexAbs(z)); };
    const auto deg = [](const TComplex& z) { return ComplexArg(z) * 180.0f / 3.1415927f; };
    ct->Results().PutSingle(1, std::max({m(i.a), m(i.b), m(i.c)}));
    ct->Results().PutTriple(1, {m(i.a), m(i.b), m(i.c), m(ComplexAdd(ComplexAdd(i.a, i.b), i.c)), 0.0f});
    ct->Results().PutPhase(1, {deg(i.a), deg(i.b), deg(i.c), 0.0f, 0.0f});
  }
};

TEST_F(CTCurrents, MultiplesOfTheRatedSecondaryCurrent) {
  Nameplate(2000.0f, 5.0f, 0, 2);  // ratio 400
  const PhaseCurrents i = Balanced(10000.0);
  Results(i);
  Stored(i);
  EXPECT_NEAR(ElementCurrentFromResults(ct, ElementCurrentKind::Phase, GetCTData(*ct)), 5.0, 1e-4);
  EXPECT_NEAR(ElementCurrentAtStep(ct, 1, ElementCurrentKind::Phase), 5.0, 1e-4);
  TComp& relay = PlainRelay("Relay_a_img", "R", 1.0, 0.1);
  relay.PutipComp(ct);
  EXPECT_FLOAT_EQ(SettingToPrimaryFactor(&relay), 2000.0f);
  EXPECT_FLOAT_EQ(SettingToPrimaryFactor(nullptr), 1.0f);
}

// A delta a-b transformer delivers line-to-line differences over sqrt 3: a balanced fault
// looks as it does through a star, and no residual current passes.
TEST_F(CTCurrents, DeltaConnectionInSecondaryAmperes) {
  Nameplate(100.0f * static_cast<float>(kRoot3), 1.0f, 1, 1);  // ratio 100
  const PhaseCurrents i = Balanced(1000.0);
  Results(i);
  Stored(i);
  const PhaseCurrents o = CTSecondaryCurrents(i, GetCTData(*ct));
  const std::complex<double> ab =
      (std::complex<double>(i.a.re, i.a.im) - std::complex<double>(i.b.re, i.b.im)) / (100.0 * kRoot3);
  EXPECT_NEAR(o.a.re, ab.real(), 1e-4);
  EXPECT_NEAR(o.a.im, ab.imag(), 1e-4);
  for (const TComplex& z : {o.a, o.b, o.c}) EXPECT_NEAR(ComplexAbs(z), 10.0, 1e-4);
  EXPECT_NEAR(ElementCurrentFromResults(ct, ElementCurrentKind::Phase, GetCTData(*ct)), 10.0, 1e-4);
  EXPECT_NEAR(ElementCurrentAtStep(ct, 1, ElementCurrentKind::Phase), 10.0, 1e-4);
  EXPECT_EQ(ElementCurrentAtStep(ct, 1, ElementCurrentKind::Residual), 0.0f);
}

TEST_F(CTCurrents, PrimaryAmperesPassUnchangedWhateverTheConnection) {
  Nameplate(100.0f * static_cast<float>(kRoot3), 1.0f, 1, 0);
  const PhaseCurrents i{Polar(1200.0, 10), Polar(300.0, -100), Polar(50.0, 140)};
  Results(i);
  Stored(i);
  const PhaseCurrents o = CTSecondaryCurrents(i, GetCTData(*ct));
  EXPECT_EQ(o.a, i.a);
  EXPECT_EQ(o.c, i.c);
  EXPECT_NEAR(ElementCurrentFromResults(ct, ElementCurrentKind::Phase, GetCTData(*ct)), 1200.0, 0.01);
  EXPECT_NEAR(ElementCurrentAtStep(ct, 1, ElementCurrentKind::Phase), 1200.0, 0.01);
}

// The negative-sequence element measures 3 |I2| unless the relays use I2, whichever path
// forms the current: the results of a single solution, a star's stored time points or a
// delta's.
TEST_F(CTCurrents, NegativeSequenceFactorInEveryPath) {
  const PhaseCurrents i{Polar(900.0, 0), Polar(900.0, 180), {}};  // a line-to-line fault
  const double i2 = 900.0 * kRoot3 / 3.0;
  for (const int factor : {1, 0}) {
    SCOPED_TRACE(factor == 1 ? "3 I2" : "I2");
    diagram.Calculation().negSeqRelayFactor = factor;
    const double expected = (factor == 1 ? 3.0 : 1.0) * i2;
    Nameplate(1.0f, 1.0f, 0, 0);
    Results(i);
    Stored(i);
    ct->Results().PutTriple(1, [&] {
      Quintuple q = ct->Results().GetTriple(1);
      q[4] = static_cast<float>(i2);
      return q;
    }());
    EXPECT_NEAR(ElementCurrentFromResults(ct, ElementCurrentKind::NegativeSequence, GetCTData(*ct)), expected, 0.05);
    EXPECT_NEAR(ElementCurrentAtStep(ct, 1, ElementCurrentKind::NegativeSequence), expected, 0.05);
    Nameplate(static_cast<float>(kRoot3), 1.0f, 2, 1);  // ratio 1
    EXPECT_NEAR(ElementCurrentAtStep(ct, 1, ElementCurrentKind::NegativeSequence), expected, 0.05) << "delta";
  }
}

// The ratio every reader sees comes from the rated currents and the connection; a ratio
// parameter stored by an older window or start procedure is never read.
TEST_F(CTCurrents, RatioFromTheNameplateNotTheStoredRatio) {
  using P = CurrentTransformerPar;
  struct Row {
    float primary, secondary;
    int connection;
    float ratio;
  };
  const Row rows[] = {{600.0f, 5.0f, 0, 120.0f}, {600.0f, 5.0f, 1, 69.282f}, {600.0f, 5.0f, 2, 69.282f},
                      {600.0f, 5.0f, 7, 120.0f}, {0.0f, 5.0f, 0, 0.2f},      {600.0f, -5.0f, 0, 600.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.primary << "/" << r.secondary << " connection " << r.connection);
    ct->PutPar(P::Ratio, 999.0f);
    Nameplate(r.primary, r.secondary, r.connection, 1);
    EXPECT_NEAR(GetCTData(*ct).ratio, r.ratio, 1e-3);
    TComp& relay = PlainRelay("Relay_a_img", "R", 1.0, 0.1);
    relay.PutipComp(ct);
    EXPECT_NEAR(SettingToPrimaryFactor(&relay), r.ratio, 1e-3) << "secondary amperes";
  }
}

TEST_F(CTCurrents, NoTransformerMeasuresNothing) {
  EXPECT_EQ(ElementCurrentFromResults(nullptr, ElementCurrentKind::Phase, {}), 0.0f);
  EXPECT_EQ(ElementCurrentAtStep(nullptr, 1, ElementCurrentKind::Phase), 0.0f);
  const TComp& relay = PlainRelay("Relay_a_img", "R", 1.0, 0.1);
  const CTData d = GetFeedingCTData(relay);
  EXPECT_EQ(d.ratio, 1.0f);
  EXPECT_EQ(d.secondary, 1.0f);
  EXPECT_EQ(d.connection, 0);
  EXPECT_EQ(d.settingMode, 0);
}

// The summing transformer reads its own nameplate, shifted past its member weights.
TEST_F(CTCurrents, SummingTransformerNameplate) {
  TComp& summing = At("CTspec_d_img", "S", 1, 400, 400);
  summing.PutPar(SummingCTPar::Ratio, 80.0f);  // a stored ratio is not read
  summing.PutPar(SummingCTPar::PrimaryCurrent, 600.0f);
  summing.PutPar(SummingCTPar::SecondaryCurrent, 5.0f);
  summing.PutPar(SummingCTPar::Connection, 2.0f);
  summing.PutPar(SummingCTPar::RelaySettingMode, 1.0f);
  const CTData d = GetCTData(summing);
  EXPECT_NEAR(d.ratio, 69.282f, 1e-3) << "600 / (5 sqrt 3)";
  EXPECT_EQ(d.secondary, 5.0f);
  EXPECT_EQ(d.connection, 2);
  EXPECT_EQ(d.settingMode, 1);
}

}  // namespace
}  // namespace netprot
