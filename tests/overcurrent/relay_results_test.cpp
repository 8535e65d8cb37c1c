// What relays, current transformers, distance relays and current-limited components keep of
// a result pass.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "model/component/component_picture.h"
#include "model/diagram/diagram_refresh.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/relays/ct_data_record.h"
#include "model/results/calculation_codes.h"
#include "model/types/model_type_procedures.h"
#include "model/types/type_extenders.h"
#include "overcurrent/ampacity.h"
#include "overcurrent/loop_impedances.h"
#include "overcurrent/relay_results.h"
#include "relay_network_fixture.h"

namespace netprot {
namespace {

using testing::Cx;

class RelayResults : public ::testing::Test, public testing::RelayNetwork {
 protected:
  // Result pair k of each phase of the component.
  static void PutPhases(TComp& c, int k, Cx a, Cx b, Cx c3) {
    const int n = c.Results().GetNvar();
    const Cx values[] = {a, b, c3};
    for (int p = 0; p < 3; ++p) {
      c.Results().PutVar(k + p * n, "test", static_cast<float>(values[p].real()));
      c.Results().PutVar(k + 1 + p * n, "test", static_cast<float>(values[p].imag()));
    }
  }
  static Cx Balanced(double magnitude, int phase) { return std::polar(magnitude, -2.0943951023931957 * phase); }
};

TEST_F(RelayResults, RelayCurrentsFromTheTransformer) {
  using P = CurrentTransformerPar;
  ct->PutPar(P::PrimaryCurrent, 100.0f);  // 100 / 1: ratio 100
  ct->PutPar(P::SecondaryCurrent, 1.0f);
  ct->PutPar(P::RelaySettingMode, 1.0f);
  PutPhases(*ct, 1, Balanced(1000, 0), Balanced(1000, 1), Balanced(1000, 2));
  TComp& plain = PlainRelay("Relay_a_img", "R", 5.0, 0.1);
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  plain.PutipComp(ct);
  pgq.PutipComp(ct);
  RelayCurrFromCT(plain);
  RelayCurrFromCT(pgq);
  EXPECT_NEAR(std::abs(Phase(plain, 1, 1) - Balanced(10, 0)), 0.0, 1e-4) << "secondary amperes in pair 1";
  EXPECT_NEAR(std::abs(Phase(pgq, 3, 3) - Balanced(10, 2)), 0.0, 1e-4) << "pair 3 of a setting relay";
  // Without a transformer the relay measures nothing.
  plain.PutipComp(nullptr);
  RelayCurrFromCT(plain);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(Phase(plain, 1, p), Cx(0, 0));
}

TEST_F(RelayResults, SumTransformerCurrentInEveryPhase) {
  TComp& relay = PlainRelay("Relay_a_img", "R", 5.0, 0.1);
  PutPhases(relay, 1, {10, 1}, {20, 2}, {30, 3});
  SumRelayCurrents(relay);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(Phase(relay, 1, p), Cx(60, 6)) << p;
}

TEST_F(RelayResults, PolarValuesOfPlainRelays) {
  TComp& relay = PlainRelay("Relay_a_img", "R", 5.0, 0.1);
  PutPhases(relay, 1, {3, 4}, {0.05, 0.05}, {0, -2});
  PolarToRelay(relay, ct);
  EXPECT_NEAR(Phase(relay, 1, 1).real(), 5.0, 1e-5);
  EXPECT_NEAR(Phase(relay, 1, 1).imag(), 53.130102, 1e-4);
  EXPECT_EQ(Phase(relay, 1, 2), Cx(0, 0)) << "below 0.1 A nothing is shown";
  EXPECT_NEAR(Phase(relay, 1, 3).imag(), -90.0, 1e-4);

  // Behind a sum transformer with unsymmetrical loads: the sum of the phases, also handed
  // back to the transformer.
  TComp& sum = At("sumtrafo_d_img", "ST", 1, 400, 400);
  diagram.Calculation().unsymmLoadCount = 1;
  PutPhases(relay, 1, {1, 0}, {2, 0}, {0, 3});
  PolarToRelay(relay, &sum);
  for (int p = 1; p <= 3; ++p) EXPECT_NEAR(Phase(relay, 1, p).real(), std::abs(Cx(3, 3)), 1e-5);
  EXPECT_NEAR(Phase(relay, 1, 2).imag(), 45.0, 1e-4);
  EXPECT_EQ(Phase(sum, 1, 1), Cx(3, 3));
}

// Result pairs 3, 4 of a transformer hold its voltage, then its three-phase power; the
// voltage stays readable in the transformer's record.
TEST_F(RelayResults, TransformerPowerAndVoltage) {
  const int n = ct->Results().GetNvar();
  PutPhases(*ct, Slot(CurrentTransformerVar::I1r), {100, 0}, {0, 100}, {0.04, 0});
  PutPhases(*ct, Slot(CurrentTransformerVar::Vr), {1000, 0}, {1000, 0}, {1000, 0});
  CurrentTransformerPower(*ct);
  const TCTData* record = CTDataRecord(*ct);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->PhaseVoltages()[1], (TComplex{1000.0f, 0.0f}));
  for (int set = 0; set < 3; ++set) {
    SCOPED_TRACE(set);
    // Phase a 100 kW, phase b 100 kvar (leading current), phase c's 0.04 A counts as none.
    EXPECT_FLOAT_EQ(ct->Results().GetVar(Slot(CurrentTransformerVar::P) + set * n), 100000.0f);
    EXPECT_FLOAT_EQ(ct->Results().GetVar(Slot(CurrentTransformerVar::Q) + set * n), -100000.0f);
  }
}

TEST_F(RelayResults, LoopImpedanceMarks) {
  const TComplex zero{}, one{1.0f, 0.0f};
  const LoopImpedanceSet none = LoopImpedances(zero, zero, {zero, zero, zero}, {zero, zero, zero});
  EXPECT_EQ(none.phaseToPhase[0], kNoLoopValue) << "no loop voltage and no loop current";
  EXPECT_EQ(none.phaseToEarth[0], kOpenLoopImpedance);
  const LoopImpedanceSet open = LoopImpedances(zero, zero, {zero, zero, zero}, {one, zero, zero});
  EXPECT_EQ(open.phaseToPhase[0], kOpenLoopImpedance) << "a loop voltage without current";
  const LoopImpedanceSet loaded = LoopImpedances({0.5f, 0.0f}, {2.0f, 0.0f}, {TComplex{2.0f, 0.0f}, zero, zero},
                                                 {TComplex{6.0f, 0.0f}, zero, zero});
  EXPECT_EQ(loaded.phaseToEarth[0], (TComplex{2.0f, 0.0f})) << "6 / (2 + 0.5 x 2)";
  EXPECT_EQ(loaded.phaseToPhase[0], (TComplex{3.0f, 0.0f}));
}

// After an IEC 60909 fault the solution holds the fault's changes: the relay at the fault's
// voltage level and phase gets the equivalent source back in its voltages.
TEST_F(RelayResults, DistanceRelayVoltagesGetThePrefaultPartBack) {
  TComp& relay = At("measZ_u_img", "Z", 1, 500, 500);
  CalculationState& state = diagram.Calculation();
  state.faultMethod = FaultMethodCode::Iec60909;
  state.faultSource.voltage = {-12702.0f, 0.0f};
  state.faultSource.systemVoltage = 20000.0f;
  relay.Results().PutVoltlev(20000.0f);
  PutPhases(relay, 3, {-12702, 0}, {0, 0}, {0, 0});  // the whole voltage collapsed in phase a
  PutPhases(relay, 5, {1000, 0}, {0, 0}, {0, 0});
  const LoopImpedanceSet z = DistanceRelayImpedances(relay);
  EXPECT_NEAR(z.phaseToEarth[0].re, 0.0f, 1e-3) << "Va' = Va - E = 0: a fault at the relay";
  state.faultMethod = FaultMethodCode::SuperpositionWithMachines;
  EXPECT_NEAR(DistanceRelayImpedances(relay).phaseToEarth[0].re, -12.702f, 1e-3);
}

// The marks "A1".."A4" of the highest current limit reached, while limits are checked.
TEST_F(RelayResults, CurrentLimitMarks) {
  CreateResultBoxIf(*line);
  Set(*line, {{Slot(LinePar::A1), 100},
              {Slot(LinePar::A1) + 1, 200},
              {Slot(LinePar::A1) + 2, 300},
              {Slot(LinePar::A1) + 3, 0},
              {Slot(LinePar::Parall), 1}});
  diagram.SetApplOp(ApplOpCode::NetworkSolved);
  diagram.Calculation().options.ampacityChecked = true;
  ASSERT_TRUE(AmpageCheckOn(diagram));
  struct Row {
    double current;
    int level;
  };
  for (const Row& row : {Row{99, 0}, Row{100, 1}, Row{250, 2}, Row{5000, 3}}) {
    SCOPED_TRACE(row.current);
    PutPhases(*line, 5, {0, 0}, {row.current, 0}, {0, 0});
    texts.written.clear();
    CheckAmpacity(*line, true);
    EXPECT_EQ(AmpacityLevel(*line), row.level);
    EXPECT_EQ(line->GetpImage()->tag, row.level);
    EXPECT_EQ(line->GetpImage()->visible, row.level > 0);
    if (row.level == 0) continue;
    ASSERT_EQ(texts.written.size(), 1u);
    EXPECT_EQ(texts.written[0].text, "A" + std::to_string(row.level));
    EXPECT_EQ(texts.written[0].font.name, "Times New Roman");
    EXPECT_EQ(texts.written[0].font.color, clBlue);
  }
  CheckAmpacity(*line, false);
  EXPECT_FALSE(line->GetpImage()->visible);
  EXPECT_EQ(line->GetpImage()->tag, 0);
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  EXPECT_FALSE(AmpageCheckOn(diagram)) << "fault currents are not compared with the limits";
}

// The menu item and every other caller reach the check through the model's hook, which
// the program's procedure host serves; the locate listing reads the level the mark keeps.
// Lines and capacitors alike show and hide their marks with the item.
TEST_F(RelayResults, CurrentLimitMarksFollowTheMenuItem) {
  CreateResultBoxIf(*line);
  Set(*line, {{Slot(LinePar::A1), 100}, {Slot(LinePar::A1) + 1, 200}, {Slot(LinePar::Parall), 1}});
  PutPhases(*line, 5, {0, 0}, {250, 0}, {0, 0});
  CapModPro(Type("Cap_d_img"));  // the capacitor's current limits, as the program's palette has them
  TComp& capacitor = At("Cap_d_img", "C", 1, 96, 0);
  CreateResultBoxIf(capacitor);
  Set(capacitor, {{Slot(CapacitorPar::A1), 10}, {Slot(CapacitorPar::Np), 1}});
  PutPhases(capacitor, 5, {12, 0}, {0, 0}, {0, 0});
  diagram.SetApplOp(ApplOpCode::LoadFlow);
  const auto listed = [&] { return diagram.LocateComp(kTransmissionLine)->locate.rows.at(0).label; };

  SetAmpageChecked(diagram, true);
  EXPECT_TRUE(diagram.Calculation().options.ampacityChecked);
  EXPECT_TRUE(line->GetpImage()->visible);
  EXPECT_EQ(line->GetpImage()->tag, 2);
  EXPECT_TRUE(capacitor.GetpImage()->visible);
  EXPECT_EQ(capacitor.GetpImage()->tag, 1);
  EXPECT_EQ(texts.Joined(), "A2A1");
  EXPECT_EQ(listed(), "L  A2");

  SetAmpageChecked(diagram, false);
  EXPECT_FALSE(line->GetpImage()->visible);
  EXPECT_EQ(line->GetpImage()->tag, 0);
  EXPECT_FALSE(capacitor.GetpImage()->visible) << "the capacitor's mark goes with the item too";
  EXPECT_EQ(capacitor.GetpImage()->tag, 0);
  EXPECT_EQ(listed(), "L");

  // After a fault the limits are not compared, whatever the menu item says.
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  SetAmpageChecked(diagram, true);
  EXPECT_FALSE(line->GetpImage()->visible);
}

}  // namespace
}  // namespace netprot
