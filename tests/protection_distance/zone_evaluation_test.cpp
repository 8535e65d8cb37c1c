// Which zone a distance relay's loop impedances reach, and the direction it decides.

#include "protection/distance/zone_evaluation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "distance_relay_fixture.h"
#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"

namespace netprot {
namespace {

using Loops = std::array<TComplex, 3>;

Loops Same(TComplex z) { return {z, z, z}; }

class ZoneEvaluation : public testing::DistanceRelayTest {
 protected:
  // The phase plane's text when the three phase loops are `loops`.
  std::string PhaseText(TComp& relay, const Loops& loops) {
    return Evaluate(&relay, Same({1e6f, 0.0f}), loops).phase;
  }
  // The zone texts; the planes' directions kept for `Direction` and `PhaseDirection`.
  DistanceZoneTexts Evaluate(const TComp* relay, std::span<const TComplex> ground,
                                          std::span<const TComplex> phase) {
    last_ = EvaluateDistanceZones(relay, ground, phase);
    return last_.texts;
  }
  float Direction(const TComp& /*relay*/) const { return last_.direction.value_or(0.0f); }
  float PhaseDirection() const { return last_.phaseDirection.value_or(0.0f); }

 private:
  DistanceEvaluation last_;
};

TEST(ZoneTextTest, NamesTheZoneAndItsTime) {
  EXPECT_EQ(ZoneText(2, 0.4f), "2\xB0Z 0.4s");
  EXPECT_EQ(ZoneText(1, 0.0f), "1\xB0Z 0.0s");
  EXPECT_EQ(ZoneText(5, 12.25f), "5\xB0Z 12.2s");
}

TEST_F(ZoneEvaluation, TheSmallestReachedZoneNamesTheText) {
  mho.PutPar(MhoPar::Zang, 90.0f);
  MhoZone(false, 1, 3.0f, 0.0f);
  MhoZone(false, 2, 10.0f, 0.4f);
  MhoZone(false, 3, 20.0f, 0.8f);
  EXPECT_EQ(PhaseText(mho, Same({0.0f, 5.0f})), "2\xB0Z 0.4s");
  EXPECT_EQ(PhaseText(mho, Same({0.0f, 2.0f})), "1\xB0Z 0.0s");
  EXPECT_EQ(PhaseText(mho, Same({0.0f, 25.0f})), kNoZoneText);
  // One loop in a zone is enough.
  EXPECT_EQ(PhaseText(mho, {TComplex{0.0f, 25.0f}, TComplex{0.0f, 15.0f}, TComplex{0.0f, 25.0f}}), "3\xB0Z 0.8s");

  // Of two zones with the same reach the higher one comes first.
  MhoZone(false, 1, 10.0f, 0.2f);
  EXPECT_EQ(PhaseText(mho, Same({0.0f, 5.0f})), "2\xB0Z 0.4s");
  EXPECT_EQ(ZoneVisitOrder(ReadZones(mho, DistanceKind::Mho, false)), (std::array<int, 5>{4, 3, 1, 0, 2}))
      << "the unused zones (reach 0) first, then 2 before 1, then 3";
}

TEST_F(ZoneEvaluation, WithoutZonesTheTextIsEmptyAndTheDirectionStillSet) {
  mho.PutPar(MhoPar::Zang, 90.0f);
  const DistanceZoneTexts texts = Evaluate(&mho, Same({0.0f, -4.0f}), Same({0.0f, -4.0f}));
  EXPECT_EQ(texts.ground, kNoZoneText);
  EXPECT_EQ(texts.phase, kNoZoneText);
  EXPECT_EQ(Direction(mho), -1.0f) << "the nearest loop lies behind the relay";
  Evaluate(&mho, Same({0.0f, 4.0f}), Same({0.0f, -4.0f}));
  EXPECT_EQ(Direction(mho), 1.0f) << "the residual plane's nearest loop";
  EXPECT_EQ(PhaseDirection(), -1.0f) << "the phase plane decides its own";

  // No relay, or too few loops: nothing is evaluated.
  const Loops loops = Same({0.0f, 1.0f});
  EXPECT_EQ(Evaluate(nullptr, loops, loops).phase, kNoZoneText);
  MhoZone(false, 1, 10.0f, 0.0f);
  EXPECT_EQ(Evaluate(&mho, loops, std::span<const TComplex>(loops).first(2)).phase, kNoZoneText);
  EXPECT_EQ(Direction(mho), 0.0f);
}

TEST_F(ZoneEvaluation, MhoCirclesThroughTheOrigin) {
  struct Case {
    const char* name;
    float reach;
    bool reverseOption;
    TComplex z;
    bool reached;
  };
  const Case cases[] = {
      {"on the circle, with the tolerance", 10.0f, false, {0.0f, 10.0f}, true},
      {"beyond the circle", 10.0f, false, {0.0f, 10.2f}, false},
      {"a reverse relay looks behind", 10.0f, true, {0.0f, -5.0f}, true},
      {"and not ahead", 10.0f, true, {0.0f, 5.0f}, false},
      {"a negative reach is reverse by itself", -10.0f, false, {0.0f, -5.0f}, true},
      {"the reverse option turns it forward again", -10.0f, true, {0.0f, 5.0f}, true},
  };
  mho.PutPar(MhoPar::Zang, 90.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MhoZone(false, 1, c.reach, 0.0f);
    mho.PutPar(kMhoSlots.options, c.reverseOption ? 1.0f : 0.0f);
    EXPECT_EQ(PhaseText(mho, Same(c.z)), c.reached ? "1\xB0Z 0.0s" : kNoZoneText);
  }
  EXPECT_TRUE(InMhoZone(10.0f, 0.0f, {10.0f, 0.03f})) << "0.0009 ohm^2 outside still counts";
  EXPECT_FALSE(InMhoZone(10.0f, 0.0f, {10.0f, 0.04f}));
}

TEST_F(ZoneEvaluation, PolygonZonesAreTestedInTheirTwoHalves) {
  Shape(90.0f, 0.0f, 0.0f, 90.0f, 1.0f);
  PolygonZone(false, 1, 2.0f, 5.0f, 0.0f);
  for (const TComplex z : {TComplex{1.9f, 4.9f}, TComplex{-1.9f, 0.1f}, TComplex{1.0f, 0.05f}}) {
    SCOPED_TRACE(z.re);
    EXPECT_EQ(PhaseText(polygon, Same(z)), "1\xB0Z 0.0s");
  }
  for (const TComplex z : {TComplex{2.1f, 1.0f}, TComplex{0.0f, 5.1f}, TComplex{1.0f, -0.1f}}) {
    SCOPED_TRACE(z.re);
    EXPECT_EQ(PhaseText(polygon, Same(z)), kNoZoneText);
  }
  // A zone without R or X is never tested; a reverse relay turns the zone behind it.
  PolygonZone(false, 1, 0.0f, 5.0f, 0.0f);
  EXPECT_EQ(PhaseText(polygon, Same({0.1f, 1.0f})), kNoZoneText);
  PolygonZone(false, 1, 2.0f, 5.0f, 0.0f);
  polygon.PutPar(kPolygonSlots.options, 1.0f);
  EXPECT_EQ(PhaseText(polygon, Same({1.0f, -4.0f})), "1\xB0Z 0.0s");
  EXPECT_EQ(PhaseText(polygon, Same({1.0f, 4.0f})), kNoZoneText);
  // The direction projects the nearest loop on the normal of the right bottom line.
  Evaluate(&polygon, Same({1.0f, 4.0f}), Same({1.0f, 4.0f}));
  EXPECT_EQ(Direction(polygon), 1.0f);
  Evaluate(&polygon, Same({-1.0f, -4.0f}), Same({-1.0f, -4.0f}));
  EXPECT_EQ(Direction(polygon), -1.0f);
}

// A loop impedance of at most 0.01 ohm lies at the relay: the directional element decides
// for the zone's direction instead of the impedance plane. Here it finds the fault in the
// set direction while the line impedance is positive (negative-sequence impedance 0
// against half of it).
TEST_F(ZoneEvaluation, ALoopAtTheRelayAsksTheDirectionalElement) {
  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  Measured(mho, {}, {TComplex{100.0f, 0.0f}, TComplex{}, TComplex{}});
  MhoZone(false, 1, 10.0f, 0.0f);
  MhoZone(true, 1, 10.0f, 0.0f);
  struct Case {
    const char* name;
    float lineImpedance;
    float loop;
    std::string text;
    float direction;
  };
  const Case cases[] = {
      {"0.01 ohm: close in, the element finds it", 10.0f, 0.01f, "1\xB0Z 0.0s", 1.0f},
      {"0.01 ohm: close in, the element does not", 0.0f, 0.01f, kNoZoneText, -1.0f},
      {"0.0101 ohm: tested against the circle", 0.0f, 0.0101f, "1\xB0Z 0.0s", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mho.PutPar(kMhoSlots.lineImpedance, c.lineImpedance);
    const Loops loops = Same({c.loop, 0.0f});
    const DistanceZoneTexts texts = Evaluate(&mho, loops, loops);
    EXPECT_EQ(texts.phase, c.text);
    EXPECT_EQ(texts.ground, c.text);
    EXPECT_EQ(Direction(mho), c.direction);
  }
}

// The zero-voltage mode picks the element: the phase difference of the loop current to
// the pre-fault voltage, or the negative-sequence impedance.
TEST_F(ZoneEvaluation, TheZeroVoltageModeChoosesTheDirectionalElement) {
  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  Measured(mho, {}, {TComplex{1.0f, 0.0f}, TComplex{}, TComplex{}});
  mho.Results().PutPref(100.0f, 0.0f);
  MhoZone(false, 1, 10.0f, 0.0f);
  MhoZone(true, 1, 10.0f, 0.0f);
  struct Case {
    const char* mode;
    std::string text;
  };
  // The negative-sequence impedance 0 is not below half of a line impedance 0; the loop
  // current is in phase with its polarising voltage (forward).
  for (const Case& c : {Case{"+-", kNoZoneText}, Case{"\xD8", "1\xB0Z 0.0s"}, Case{"", kNoZoneText}}) {
    SCOPED_TRACE(c.mode);
    diagram.Settings().zeroVoltageMode = c.mode;
    const DistanceZoneTexts texts = Evaluate(&mho, Same({}), Same({}));
    EXPECT_EQ(texts.phase, c.text);
    EXPECT_EQ(texts.ground, c.text);
  }
  // A zone set reverse asks for the reverse sector.
  diagram.Settings().zeroVoltageMode = "\xD8";
  MhoZone(false, 1, -10.0f, 0.0f);
  EXPECT_EQ(PhaseText(mho, Same({})), kNoZoneText);
}

// The directional element of a distance relay takes its impedance and its angle from the
// protected line's slots; the residual-plane settings that once held them do not count.
TEST_F(ZoneEvaluation, TheDirectionReadsTheLineSlotsOnly) {
  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  struct Case {
    TComp* relay;
    int oldImpedance;
    int oldAngle;
  };
  for (const Case& c : {Case{&mho, 20, 21}, Case{&polygon, 29, 30}}) {
    TComp& relay = *c.relay;
    SCOPED_TRACE(relay.GetName());
    const DistanceSlots& slots = SlotsOf(*DistanceKindOf(relay.GetName()));
    Measured(relay, {}, {TComplex{100.0f, 0.0f}, TComplex{}, TComplex{}});
    MhoZone(false, 1, 10.0f, 0.0f);
    Shape(90.0f, 0.0f, 0.0f, 90.0f, 1.0f);
    PolygonZone(false, 1, 2.0f, 5.0f, 0.0f);
    const auto text = [&] { return PhaseText(relay, Same({0.005f, 0.0f})); };
    relay.PutPar(slots.lineImpedance, 0.0f);
    relay.PutPar(c.oldImpedance, 50.0f);
    relay.PutPar(c.oldAngle, 180.0f);
    EXPECT_EQ(text(), kNoZoneText) << "no line impedance: not in the direction";
    relay.PutPar(slots.lineImpedance, 10.0f);
    EXPECT_EQ(text(), "1\xB0Z 0.0s");
    relay.PutPar(c.oldImpedance, 0.0f);
    relay.PutPar(c.oldAngle, 0.0f);
    EXPECT_EQ(text(), "1\xB0Z 0.0s");
    EXPECT_FLOAT_EQ(DistanceRelayDirection(relay, 1.0f).impedance, 10.0f);
    // The line angle turned away from the zones makes the relay look the other way.
    relay.PutPar(slots.lineAngle, relay.GetName() == kMhoDistanceRelay ? 180.0f : 270.0f);
    EXPECT_EQ(text(), kNoZoneText);
  }
}

TEST_F(ZoneEvaluation, MhoReachesOfThePlaneShown) {
  mho.PutPar(MhoPar::Zang, 75.0f);
  MhoZone(false, 2, 8.0f, 0.4f);
  MhoZone(true, 2, 6.0f, 0.4f);
  mho.PutPar(kMhoSlots.options, 1.0f);
  MhoReaches reaches = MhoZoneReaches(mho);
  EXPECT_EQ(reaches.angleDegrees, 75.0f);
  EXPECT_FALSE(reaches.residualPlane);
  EXPECT_EQ(reaches.reaches, (std::array<float, 5>{0.0f, -8.0f, 0.0f, 0.0f, 0.0f}));
  diagram.Settings().distancePlaneMode = "grnd";
  reaches = MhoZoneReaches(mho);
  EXPECT_TRUE(reaches.residualPlane);
  EXPECT_EQ(reaches.reaches[1], -6.0f);
}

// The plane a relay shows: the mode button, the last calculation's kind and the relay's
// alternative state.
TEST_F(ZoneEvaluation, ThePlaneFollowsTheModeAndTheAlternativeState) {
  struct Case {
    const char* mode;
    bool lineToEarth;
    bool alternative;
    bool residual;
  };
  const Case cases[] = {
      {"auto", true, false, true},  {"auto", true, true, false},   {"auto", false, false, false},
      {"auto", false, true, true},  {"grnd", false, false, true},  {"grnd", true, true, false},
      {"phase", false, true, true}, {"phase", true, false, false},
  };
  MhoZone(false, 1, 8.0f, 0.0f);
  MhoZone(true, 1, 6.0f, 0.0f);
  PolygonZone(false, 1, 1.0f, 8.0f, 0.0f);
  PolygonZone(true, 1, 1.0f, 6.0f, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.lineToEarth ? " after an earth fault" : "") +
                 (c.alternative ? ", alternative state" : ""));
    diagram.Settings().distancePlaneMode = c.mode;
    diagram.Calculation().groundLoopFlag = c.lineToEarth ? 1 : 0;
    mho.SetAltState(c.alternative);
    polygon.SetAltState(c.alternative);
    const MhoReaches reaches = MhoZoneReaches(mho);
    EXPECT_EQ(reaches.residualPlane, c.residual);
    EXPECT_EQ(reaches.reaches[0], c.residual ? 6.0f : 8.0f);
    const PolygonShape shape = ReadPolygonShape(polygon);
    EXPECT_EQ(shape.residualPlane, c.residual);
    EXPECT_EQ(shape.x[0], c.residual ? 6.0f : 8.0f);
  }
}

}  // namespace
}  // namespace netprot
