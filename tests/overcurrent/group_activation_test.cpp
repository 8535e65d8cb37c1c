// The operating time of relay groups after a fault: the single-solution and the
// time-stepped evaluation, the transformer's results and texts, and the fastest element.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data_record.h"
#include "model/relays/distance_relay_pin.h"
#include "model/results/calculation_codes.h"
#include "model/results/warning_lists.h"
#include "model/text/number_text.h"
#include "overcurrent/current_transformer_set.h"
#include "overcurrent/operating_time.h"
#include "overcurrent/relay_group_members.h"
#include "overcurrent/relay_set.h"
#include "overcurrent/series_trip.h"
#include "relay_network_fixture.h"

namespace netprot {
namespace {

struct Point3 {
  float time;
  float largest;
  float residual;
};

class GroupActivation : public ::testing::Test, public testing::RelayNetwork {
 protected:
  // The relays grouped and linked; for a time-stepped fault the transformer's stored
  // points (time, largest phase current, residual current).
  void Evaluate(int plain, int setting, const std::vector<Point3>& points = {}) {
    NumberNodes();
    const int n = points.empty() ? 1 : static_cast<int>(points.size());
    cts = std::make_unique<TCurrT>(diagram, 1, n);
    for (int k = 1; k <= static_cast<int>(points.size()); ++k) {
      const Point3& p = points[static_cast<std::size_t>(k - 1)];
      diagram.PutSingle(k, p.time);
      ct->Results().PutSingle(k, p.largest);
      ct->Results().PutTriple(k, {p.largest, p.largest, p.largest, p.residual, 0.0f});
      ct->Results().PutPhase(k, {0.0f, -120.0f, 120.0f, 0.0f, 0.0f});
    }
    relays = std::make_unique<TRelay>(diagram, plain, setting);
    relays->FindCurrTrafos(*cts);
    relays->GroupActivation();
  }
  void TimeStepped() { diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines; }
  // The transformer's primary current of the last solution, phase a only.
  void PrimaryCurrent(float ia) { ct->Results().PutVar(1, "test", ia); }

  TRelGroup& Group() { return *relays->GetGpoint(1); }

  std::unique_ptr<TCurrT> cts;
  std::unique_ptr<TRelay> relays;
};

TEST_F(GroupActivation, TimeSteppedStageOperatesAtItsDelay) {
  TimeStepped();
  PlainRelay("Relay_a_img", "R", 500.0, 0.2);
  // Above the pickup until 0.25 s, then below.
  Evaluate(1, 0, {{0.05f, 800, 0}, {0.1f, 800, 0}, {0.2f, 800, 0}, {0.25f, 800, 0}, {0.3f, 300, 0}});
  EXPECT_FLOAT_EQ(Group().GetActTime(1), 0.2f);
  EXPECT_EQ(GetCompAcTime1(*ct)[0], "   0.20");
}

// The current rises through the pickup after the delay: the stage operates where the
// trajectory crosses it, also between the last two stored points, but only before the next
// stage's delay.
TEST_F(GroupActivation, TimeSteppedCrossingOfAStage) {
  const std::vector<Point3> rising = {{0.1f, 300, 0}, {0.2f, 300, 0}, {0.3f, 300, 0}, {0.5f, 700, 0}};
  {
    SCOPED_TRACE("the crossing in the last interval");
    TimeStepped();
    TComp& r = PlainRelay("Relay_a_img", "R", 500.0, 0.2);
    Evaluate(1, 0, rising);
    EXPECT_NEAR(DefiniteStageCrossingTime(ct, ElementCurrentKind::Phase, 500.0f, 0.2f, 100.0f), 0.4f, 1e-5);
    EXPECT_NEAR(Group().GetActTime(1), 0.4f, 1e-5);
    EXPECT_FLOAT_EQ(DefiniteStageCrossingTime(ct, ElementCurrentKind::Phase, 500.0f, 0.2f, 0.35f), -1.0f)
        << "after the next stage's delay";
    // A second stage, lower and at 0.35 s: the first stage's crossing comes too late.
    PlainRelay("Relay_a_img", "R2", 100.0, 0.35, &r);
    Evaluate(2, 0, rising);
    EXPECT_FLOAT_EQ(Group().GetActTime(1), 0.35f);
  }
}

// The inverse-time walk: a steady current trips where the elapsed time reaches the curve
// time, the formula's t = TMS 13.5 / (I / Is - 1) for a very inverse relay.
TEST_F(GroupActivation, TimeSteppedInverseTimeWalk) {
  TimeStepped();
  PlainRelay("Relay_vinv_a_img", "R", 100.0, 0.1);
  Evaluate(1, 0, {{0.05f, 1000, 0}, {0.1f, 1000, 0}, {0.2f, 1000, 0}, {0.3f, 1000, 0}});
  EXPECT_NEAR(Group().GetActTime(1), 0.1 * 13.5 / (10.0 - 1.0), 1e-5);
  // A current that never reaches the set current: no operation.
  Evaluate(1, 0, {{0.05f, 90, 0}, {0.1f, 90, 0}, {0.2f, 90, 0}});
  EXPECT_FLOAT_EQ(Group().GetActTime(1), -1.0f);
  EXPECT_EQ(GetCompAcTime1(*ct)[0], "   ----");
}

// A curve with a start factor, fed by a machine's fault current followed in time: the walk
// along the trajectory trips only where the curve's current at the trip time reaches the
// start current, as a single solution's evaluation does; a current decaying below it before
// the walk meets the curve trips nothing.
TEST_F(GroupActivation, TimeSteppedTripNeedsTheStartCurrent) {
  TimeStepped();
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  StandardInverseElement(pgq, 1, 100.0f, 0.1f);
  pgq.PutPar(PgqElementSlots(1).factor, 2.0f);
  const ElementSettings settings = RelayElementParams(pgq, 1);
  ASSERT_FLOAT_EQ(MinimumOperatingCurrent(settings), 200.0f);

  const std::vector<float> times = {0.05f, 0.2f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f};
  struct Case {
    const char* name;
    std::vector<float> currents;
    bool trips;
  };
  const Case cases[] = {
      {"decays below the start current", {300, 250, 180, 160, 150, 150, 150}, false},
      {"stays above it", {300, 300, 300, 300, 300, 300, 300}, true},
      {"decays, but trips while above it", {400, 350, 300, 250, 150, 150, 150}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Point3> points;
    for (std::size_t k = 0; k < times.size(); ++k) points.push_back({times[k], c.currents[k], 0.0f});
    Evaluate(0, 1, points);
    ASSERT_FLOAT_EQ(ElementCurrentAtStep(ct, 1, ElementCurrentKind::Phase), c.currents[0]);
    // The walk alone meets the curve in every case.
    const float walk = InverseTimeFromSeries(settings, ct, ElementCurrentKind::Phase, 0.0f, 0.0f);
    ASSERT_GT(walk, 0.0f);
    EXPECT_EQ(CurveCurrentAt(settings, walk) >= 200.0f, c.trips);
    if (c.trips) {
      EXPECT_FLOAT_EQ(Group().GetActTime(1), walk);
      EXPECT_EQ(GetCompAcTime1(*ct)[0], FormatFixed(walk, 7, 2));
    } else {
      EXPECT_FLOAT_EQ(Group().GetActTime(1), -1.0f);
      EXPECT_EQ(GetCompAcTime1(*ct)[0], "   ----");
    }
  }
}

// A recloser's elements 1 and 2 both act on the phase current: the transformer keeps the
// faster one, each element has its own text.
TEST_F(GroupActivation, RecloserPairKeepsTheFasterElement) {
  RecloserPair();
  PrimaryCurrent(1000.0f);
  Evaluate(0, 1);
  EXPECT_FLOAT_EQ(Group().GetActTime(1), 0.8f);
  EXPECT_FLOAT_EQ(Group().GetActTime(2), 0.5f);
  EXPECT_FLOAT_EQ(ct->Results().Overcurrent().times[0], 0.5f);
  EXPECT_EQ(GetCompAcTime1(*ct), (CTTexts{"   0.80", "   ----", "   ----"}));
  EXPECT_EQ(GetCompAcTime2(*ct), (CTTexts{"   0.50", "   ----", "   ----"}));
  EXPECT_EQ(ct->GetDescrP()[2], "RC");
}

// A directional element that sees the fault behind it shows "R" and never becomes the
// fastest; the forward element of the same relay does.
TEST_F(GroupActivation, ReverseElementIsNeverTheFastest) {
  TimeStepped();
  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  const RelayElementSlots p = PgqElementSlots(1), g = PgqElementSlots(2);
  pgq.PutPar(p.pickup[0], 100.0f);
  pgq.PutPar(p.delay[0], 0.1f);
  pgq.PutPar(p.directional, 1.0f);  // no negative-sequence current at the relay: behind it
  pgq.PutPar(g.pickup[0], 50.0f);
  pgq.PutPar(g.delay[0], 0.5f);
  Evaluate(0, 1, {{0.05f, 1000, 600}, {0.2f, 1000, 600}, {0.6f, 1000, 600}});
  EXPECT_FALSE(Group().isForwrd(1));
  EXPECT_FLOAT_EQ(Group().GetActTime(1), 0.1f);
  EXPECT_EQ(GetCompAcTime1(*ct), (CTTexts{"      R", "   0.50", "   ----"}));
  // The last drawing: "R" in the P row, then the G row in red as the fastest.
  ASSERT_GE(texts.written.size(), 4u);
  const auto last = texts.written.end();
  EXPECT_EQ((last - 4)->text, "R");
  EXPECT_EQ((last - 4)->font.color, kPhaseElementColour);
  EXPECT_EQ((last - 2)->text, "G");
  EXPECT_EQ((last - 1)->text, " = 0.50");
  EXPECT_EQ((last - 1)->font.color, kFastestElementColour);
}

// A directional element of a relay whose pin is on no node has no voltage to decide by: it
// decides no direction, shows "?" in place of a time or an "R", is never the fastest, and
// the calculation's messages say why, once for the relay. Elements that are not
// directional go on as before.
TEST_F(GroupActivation, DirectionalElementWithoutVoltageDecidesNoDirection) {
  for (const char* image : {"PGQrelay_u_img", "RCrelay_u_img"}) {
    SCOPED_TRACE(image);
    diagram.Calculation().messages.clear();
    texts.written.clear();
    TimeStepped();
    diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
    TComp& relay = SettingRelay(image, "PGQ");  // upright, its pin below the bus
    const bool pgq = std::string_view(image).starts_with("PGQ");
    const RelayElementSlots p = pgq ? PgqElementSlots(1) : RecloserElementSlots(1);
    const RelayElementSlots g = pgq ? PgqElementSlots(2) : RecloserElementSlots(3);
    relay.PutPar(p.pickup[0], 100.0f);
    relay.PutPar(p.delay[0], 0.1f);
    relay.PutPar(p.directional, 1.0f);
    relay.PutPar(g.pickup[0], 50.0f);
    relay.PutPar(g.delay[0], 0.5f);
    Evaluate(0, 1, {{0.05f, 1000, 600}, {0.2f, 1000, 600}, {0.6f, 1000, 600}});
    ASSERT_TRUE(relay.Marks().voltagePinOffNetwork);

    EXPECT_TRUE(Group().isUndecided(1));
    EXPECT_FALSE(Group().isForwrd(1));
    EXPECT_FALSE(Group().isUndecided(pgq ? 2 : 3));
    EXPECT_EQ(GetCompAcTime1(*ct), (CTTexts{"      ?", "   0.50", "   ----"}));
    const bool questionDrawn = std::any_of(texts.written.begin(), texts.written.end(),
                                           [](const testing::WrittenTexts::Written& w) { return w.text == "?"; });
    EXPECT_TRUE(questionDrawn);
    EXPECT_EQ(texts.written.back().font.color, kFastestElementColour) << "the other element is the fastest";
    EXPECT_EQ(diagram.Calculation().messages, (std::vector<std::string>{NoDirectionVoltageMessage(relay)}));
    CompHandle gone = &relay;
    diagram.ReallyDeleteComp(gone);
  }
}

// A single fault solution knows no direction: a directional relay is evaluated as forward
// and named once in the warnings, however many elements are directional.
TEST_F(GroupActivation, DirectionalityNotInUseWithASingleSolution) {
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  for (int e = 1; e <= 3; ++e) {
    const RelayElementSlots s = PgqElementSlots(e);
    pgq.PutPar(s.directional, 1.0f);
    pgq.PutPar(s.pickup[0], 100.0f);
    pgq.PutPar(s.delay[0], 0.3f);
  }
  PrimaryCurrent(1000.0f);
  Evaluate(0, 1);
  EXPECT_TRUE(Group().isForwrd(1));
  EXPECT_FLOAT_EQ(Group().GetActTime(1), 0.3f);
  EXPECT_EQ(diagram.Warnings().Get(WarningKind::DirectionalityNotInUse), "PGQ");
}

// A curve that does not operate (the IEEE formula at and below its pickup) leaves no time:
// never 5000.5 as an operating time, a text or the fastest element.
TEST_F(GroupActivation, NoTripTimeNeverShows) {
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  const RelayElementSlots p = PgqElementSlots(1);
  pgq.PutPar(p.curveGroup, 2.0f);
  pgq.PutPar(p.curve, 1.0f);
  pgq.PutPar(p.setCurrent, 100.0f);
  pgq.PutPar(p.timeMultiplier, 0.1f);
  for (const float factor : {0.0f, 1.0f, 5.0f}) {
    for (const float current : {90.0f, 100.0f}) {
      SCOPED_TRACE(std::to_string(factor) + " " + std::to_string(current));
      pgq.PutPar(p.factor, factor);
      PrimaryCurrent(current);
      texts.written.clear();
      Evaluate(0, 1);
      EXPECT_FLOAT_EQ(Group().GetActTime(1), -1.0f);
      EXPECT_EQ(GetCompAcTime1(*ct)[0], "   ----");
      EXPECT_LE(ct->Results().Overcurrent().times[0], 0.0f);
      EXPECT_TRUE(texts.written.empty());
    }
  }
}

}  // namespace
}  // namespace netprot

namespace netprot {
namespace {

// After a fault the transformer's ratio is changed (its window closes): the relay's group
// is evaluated again from the currents the transformer kept, through the link the
// calculation made, after the calculation's sets are gone; only after a fault.
TEST_F(GroupActivation, ActivationTimeRecalculatedAfterTheTransformerChanged) {
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  // The ratio follows the rated currents and the connection (wye here).
  const auto setRatio = [this](float ratio) {
    ct->PutPar(CurrentTransformerPar::PrimaryCurrent, 5.0f * ratio);
    ct->PutPar(CurrentTransformerPar::SecondaryCurrent, 5.0f);
    ct->PutPar(CurrentTransformerPar::Connection, 0.0f);
  };
  ct->PutPar(CurrentTransformerPar::RelaySettingMode, 1.0f);
  setRatio(80.0f);
  TComp& r = PlainRelay("Relay_a_img", "R", 5.0, 0.2);
  PrimaryCurrent(800.0f);  // 10 A at the relay
  Evaluate(1, 0);
  ASSERT_EQ(GetCompAcTime1(*ct)[0], "   0.20");
  relays.reset();
  cts.reset();
  ASSERT_EQ(r.GetipComp(), ct);

  setRatio(200.0f);  // 4 A: below the pickup
  RecalcActivationTimeAfterFault(r);
  EXPECT_EQ(GetCompAcTime1(*ct)[0], "   ----");

  setRatio(50.0f);  // 16 A
  EXPECT_TRUE(RecalcRelayActivationTime(r));
  EXPECT_EQ(GetCompAcTime1(*ct)[0], "   0.20");

  // Without fault results nothing is evaluated.
  diagram.Calculation().applOp = ApplOpCode::NetworkSolved;
  setRatio(200.0f);
  RecalcActivationTimeAfterFault(r);
  EXPECT_EQ(GetCompAcTime1(*ct)[0], "   0.20");
}

}  // namespace
}  // namespace netprot
