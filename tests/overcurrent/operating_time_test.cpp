// The one rule for an element's operating time at a current.

#include "overcurrent/operating_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/kinds/relays.h"
#include "overcurrent/inverse_time_curve.h"
#include "relay_network_fixture.h"

namespace netprot {
namespace {

// A PGQ element with the IEC standard inverse curve.
ElementSettings IecElement(float is, float tm, float factor = 0.0f) {
  ElementSettings s;
  s.curve = ElementCurve::Pgq;
  s.settings = {1.0f, 1.0f, is, tm, 0.0f, factor};
  return s;
}

double IecStandardInverse(double tm, double is, double current) {
  return tm * 0.14 / (std::pow(current / is, 0.02) - 1.0);
}

// The stages come first: a stage that picks up gives its delay even where the curve would
// be faster.
TEST(OperatingTime, DefiniteStagesBeforeTheCurve) {
  // TM chosen so that the curve gives 0.2 s at 1500 A.
  const float tm = 0.0317363f;
  ElementSettings s = IecElement(500.0f, tm);
  s.stages = {{1000.0f, 0.3f}};
  ASSERT_NEAR(CurveTimeAt(s, 1500.0f), 0.2f, 1e-4) << "the curve alone would be faster";
  EXPECT_FLOAT_EQ(ElementOperatingTime(s, 1500.0f), 0.3f);
  // At exactly the pickup the stage operates.
  EXPECT_FLOAT_EQ(ElementOperatingTime(s, 1000.0f), 0.3f);
  EXPECT_NEAR(ElementOperatingTime(s, 999.0f), IecStandardInverse(tm, 500, 999), 1e-4);
  // Parts switched off: the stage alone, or the curve alone.
  EXPECT_FLOAT_EQ(ElementOperatingTime(s, 900.0f, {.inverse = false}), -1.0f);
  EXPECT_NEAR(ElementOperatingTime(s, 1500.0f, {.definite = false}), 0.2f, 1e-4);
}

TEST(OperatingTime, StagesTestedFromTheLargestPickup) {
  ElementSettings s;
  s.stages = {{2000.0f, 0.05f}, {800.0f, 0.4f}, {0.0f, 0.0f}, {500.0f, 0.0f}};  // a stage without delay
  EXPECT_FLOAT_EQ(ElementOperatingTime(s, 2500.0f), 0.05f);
  EXPECT_FLOAT_EQ(ElementOperatingTime(s, 1200.0f), 0.4f);
  EXPECT_FLOAT_EQ(ElementOperatingTime(s, 600.0f), -1.0f);
}

// "Factor OR Start time" above 3 is a start time: the curve starts at Is, not at 5 Is.
TEST(OperatingTime, StartTimeIsNoStartFactor) {
  const ElementSettings startTime = IecElement(200.0f, 0.1f, 5.0f);
  EXPECT_FLOAT_EQ(MinimumOperatingCurrent(startTime), 200.0f);
  EXPECT_GT(ElementOperatingTime(startTime, 300.0f), 0.0f);
  EXPECT_LE(ElementOperatingTime(startTime, 300.0f), 5.0f) << "the start time caps the curve";
  const ElementSettings factor = IecElement(200.0f, 0.1f, 2.0f);
  EXPECT_FLOAT_EQ(MinimumOperatingCurrent(factor), 400.0f);
  EXPECT_EQ(ElementOperatingTime(factor, 300.0f), -1.0f) << "below factor x Is";
  EXPECT_GT(ElementOperatingTime(factor, 500.0f), 0.0f);
}

TEST(OperatingTime, MinimumResponseTime) {
  ElementSettings s = IecElement(100.0f, 0.05f);
  s.minTime = 0.2f;
  ASSERT_LT(CurveTimeAt(s, 3000.0f), 0.2f);
  EXPECT_FLOAT_EQ(ElementOperatingTime(s, 3000.0f), 0.2f);
}

// A curve that gives NoTripTime for a current never operates there, whatever the factor
// parameter holds: no operating time of 5000.5 s.
TEST(OperatingTime, NoTripTimeIsNoOperation) {
  ElementSettings s = IecElement(100.0f, 0.1f);
  s.settings.group = 2;  // IEEE: NoTripTime at or below the pickup in its own formula
  for (const float factor : {0.0f, 0.5f, 1.0f, 5.0f}) {
    SCOPED_TRACE(factor);
    s.settings.factor = factor;
    EXPECT_EQ(ElementOperatingTime(s, 90.0f), -1.0f);
    EXPECT_FALSE(Operates(ElementOperatingTime(s, 100.0f)));
  }
  EXPECT_FALSE(Operates(NoTripTime));
}

// A formula curve may give a finite time at or below the set current (the polynomial and
// power-law forms whose constant C is below 1); the element does not operate there, while
// the curve itself still reads the formula for the chart.
TEST(OperatingTime, FormulaCurvesDoNotOperateAtOrBelowTheSetCurrent) {
  struct Row {
    const char* name;
    float group;
    float curve;
  };
  for (const Row& r : {Row{"ANSI polynomial", 4, 1}, Row{"ABB recloser #8 power law", 3, 9}}) {
    SCOPED_TRACE(r.name);
    ElementSettings s = IecElement(100.0f, 1.0f);
    s.settings.group = r.group;
    s.settings.curve = r.curve;
    float formula = -1.0f;
    float current = 80.0f;
    InverseTimeCurve(CurveDirection::Time, false, current, formula, s.settings);
    EXPECT_TRUE(Operates(formula)) << "the formula's own time at 0.8 Is";
    EXPECT_EQ(ElementOperatingTime(s, 80.0f), -1.0f);
    EXPECT_EQ(ElementOperatingTime(s, 100.0f), -1.0f);
    EXPECT_GT(ElementOperatingTime(s, 150.0f), 0.0f);
  }
}

TEST(OperatingTime, PlainInverseRelayFormula) {
  EXPECT_NEAR(InverseTime(0.1f, 200.0f, 13.5f, 1.0f, 1000.0f), 0.1 * 13.5 / 4.0, 1e-5);
  EXPECT_EQ(InverseTime(0.1f, 200.0f, 0.14f, 0.02f, 200.0f), -1.0f);
  EXPECT_EQ(InverseTime(0.1f, 0.0f, 0.14f, 0.02f, 200.0f), -1.0f);
  EXPECT_EQ(InverseTime(0.1f, 200.0f, 0.14f, 0.0f, 400.0f), -1.0f);
}

class RelayElements : public ::testing::Test, public testing::RelayNetwork {};

// The parameters the settings of each kind are read from, element 1.
TEST_F(RelayElements, ParameterMapOfEachKind) {
  struct Row {
    const char* kind;
    RelayElementSlots slots;
    int setCurrent;
    int pickup[4];
    int delay[4];
    int show;
  };
  const Row rows[] = {
      {"PGQ, electromechanical", PgqElementSlots(1), 7, {28, 34, 40, 46}, {31, 37, 43, 49}, 67},
      {"recloser, user-defined", RecloserElementSlots(1), 7, {49, 61, 73, 85}, {55, 67, 79, 91}, 127},
      {"PGQ element 3", PgqElementSlots(3), 9, {30, 36, 42, 48}, {33, 39, 45, 51}, 69},
      {"recloser element 6", RecloserElementSlots(6), 12, {54, 66, 78, 90}, {60, 72, 84, 96}, 132},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    EXPECT_EQ(r.slots.setCurrent, r.setCurrent);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(r.slots.pickup[k], r.pickup[k]) << "stage " << k + 1;
      EXPECT_EQ(r.slots.delay[k], r.delay[k]) << "stage " << k + 1;
    }
    EXPECT_EQ(r.slots.showCurve, r.show);
  }
  EXPECT_EQ(PgqElementSlots(4).setCurrent, 0) << "no fourth element";
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(UserCurveTableSlot(k), 175 + 240 * (k - 1));
    EXPECT_EQ(UserCurveMarkedPointSlot(k), 1614 + k);
  }
}

// The settings as the relay keeps them, one element of each kind.
TEST_F(RelayElements, SettingsReadFromTheRelay) {
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  const RelayElementSlots q = PgqElementSlots(3);
  pgq.PutPar(q.setCurrent, 50.0f);
  pgq.PutPar(q.timeMultiplier, 0.2f);
  pgq.PutPar(q.curveGroup, 1.0f);
  pgq.PutPar(q.curve, 2.0f);
  pgq.PutPar(q.pickup[0], 400.0f);
  pgq.PutPar(q.delay[0], 0.1f);
  const ElementSettings s = RelayElementParams(pgq, 3);
  EXPECT_EQ(s.curve, ElementCurve::Pgq);
  EXPECT_EQ(s.settings.setCurrent, 50.0f);
  EXPECT_EQ(s.settings.curve, 2.0f);
  ASSERT_EQ(s.stages.size(), 4u);
  EXPECT_EQ(s.stages[0].pickup, 400.0f);
  EXPECT_EQ(s.stages[1].pickup, 0.0f) << "one stage fills the order; the repeats are empty";
  // Very inverse at 4 Is: 0.2 x 13.5 / 3.
  EXPECT_NEAR(ElementOperatingTime(s, 200.0f), 0.9, 1e-4);

  TComp& user = At("UDrelay_d_img", "UD", 1, 600, 600);
  const int table = UserCurveTableSlot(2);
  const float points[] = {2, 10, 4, 2, 8, 0.5f};
  for (int i = 0; i < 6; ++i) user.PutPar(table + i, points[i]);
  const RelayElementSlots u = RecloserElementSlots(2);
  user.PutPar(u.setCurrent, 100.0f);
  user.PutPar(u.timeMultiplier, 1.0f);
  const ElementSettings us = RelayElementParams(user, 2);
  EXPECT_EQ(us.curve, ElementCurve::UserDefined);
  EXPECT_NEAR(ElementOperatingTime(us, 400.0f), 2.0, 1e-4);
  EXPECT_FLOAT_EQ(MinimumOperatingCurrent(us), 200.0f) << "Is x the first point's multiple";
  EXPECT_EQ(ElementOperatingTime(us, 150.0f), -1.0f);

  TComp& plain = PlainRelay("Relay_a_img", "R", 700.0, 0.25);
  const ElementSettings ps = RelayElementParams(plain, 4);
  EXPECT_EQ(ps.curve, ElementCurve::None);
  EXPECT_FLOAT_EQ(ElementOperatingTime(ps, 700.0f), 0.25f);

  // An element the kind has not reads no settings (not element 1's): PGQ and
  // electromechanical relays curve 1 of group 1, every other value 0; it never operates.
  const RelayElementSlots p = PgqElementSlots(1);
  pgq.PutPar(p.setCurrent, 10.0f);
  pgq.PutPar(p.timeMultiplier, 0.1f);
  pgq.PutPar(p.pickup[0], 20.0f);
  pgq.PutPar(p.delay[0], 0.3f);
  ASSERT_GT(ElementOperatingTime(RelayElementParams(pgq, 1), 200.0f), 0.0f);
  const RelayElementSlots u1 = RecloserElementSlots(1);
  user.PutPar(u1.setCurrent, 100.0f);
  user.PutPar(u1.timeMultiplier, 1.0f);
  struct Outside {
    TComp* relay;
    int element;
    float groupAndCurve;
  };
  for (const Outside& o : {Outside{&pgq, 0, 1.0f}, Outside{&pgq, 4, 1.0f}, Outside{&user, 7, 0.0f}}) {
    SCOPED_TRACE(o.element);
    const ElementSettings outside = RelayElementParams(*o.relay, o.element);
    EXPECT_EQ(outside.settings.group, o.groupAndCurve);
    EXPECT_EQ(outside.settings.curve, o.groupAndCurve);
    EXPECT_EQ(outside.settings.setCurrent, 0.0f);
    EXPECT_EQ(outside.settings.timeMultiplier, 0.0f);
    EXPECT_EQ(outside.settings.factor, 0.0f);
    EXPECT_TRUE(outside.stages.empty());
    EXPECT_TRUE(outside.userPoints.empty());
    EXPECT_EQ(ElementOperatingTime(outside, 400.0f), -1.0f);
  }
}

}  // namespace
}  // namespace netprot
