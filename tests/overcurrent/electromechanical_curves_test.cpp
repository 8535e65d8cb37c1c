#include "overcurrent/electromechanical_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "overcurrent/curve_catalogue.h"

#include "curve_reference.h"
// Its own namespace: the curve tests name their helpers alike (Time, Current).
namespace netprot::em_curves_test {
namespace {

using testing::LogLog;

float Time(float family, float model, float dial, float is, float current, float adder = 0) {
  float time = -99;
  EMCurveTime(CurveDirection::Time, current, time, {family, model, is, dial, adder, 0});
  return time;
}

float Current(float family, float model, float dial, float is, float time, float adder = 0) {
  float current = -99;
  EMCurveTime(CurveDirection::Current, current, time, {family, model, is, dial, adder, 0});
  return current;
}

TEST(ElectromechanicalCurves, ReferenceCurveBothWays) {
  // "IAC 11" at dial 0.5: 0.74 s at 1.5, 0.522 at 2, 0.39 at 3, ..., 0.1165 at 50.
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 100, 150), 0.74f);
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 100, 200), 0.522f);
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 100, 145), 0.74f);  // within 0.1 below the first multiple
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 100, 130), -1);
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 100, 6000), 0.1165f);  // flat beyond the last multiple
  EXPECT_NEAR(Time(1, 1, 0.5f, 100, 250), LogLog(2.5, 2, 0.522, 3, 0.39), 1e-6);
  EXPECT_NEAR(Time(1, 1, 0.5f, 100, 250, 0.2f), LogLog(2.5, 2, 0.522, 3, 0.39) + 0.2, 1e-6);

  EXPECT_NEAR(Current(1, 1, 0.5f, 100, 0.522f), 200, 0.01);
  EXPECT_NEAR(Current(1, 1, 0.5f, 100, 0.722f, 0.2f), 200, 0.01);
  EXPECT_NEAR(Current(1, 1, 0.5f, 100, 0.45f), 100 * LogLog(0.45, 0.522, 2, 0.39, 3), 1e-3);
  EXPECT_FLOAT_EQ(Current(1, 1, 0.5f, 100, 1.0f), 0);  // slower than the curve's start
  EXPECT_FLOAT_EQ(Current(1, 1, 0.5f, 100, 0.1f), 0);  // faster than its end
  // Dial 10: 13.0 s at 1.5 and 1.61 at 50.
  EXPECT_FLOAT_EQ(Time(1, 1, 10, 100, 150), 13.0f);
  EXPECT_FLOAT_EQ(Time(1, 1, 10, 100, 5000), 1.61f);
}

// The curve is scaled by the set current from 1 A up; a set current below 1 A scales it as
// 1 A does, so a 0.5 A setting reads multiples of 1 A in both directions.
TEST(ElectromechanicalCurves, SetCurrentBelowOneAmpereScalesTheCurveAsOneAmpere) {
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 0.5f, 2.0f), 0.522f);  // M = 2 / 1, not 2 / 0.5
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 0.5f, 1.5f), 0.74f);   // M = 1.5
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 0.5f, 1.0f), -1);      // M = 1: below the curve
  EXPECT_NEAR(Current(1, 1, 0.5f, 0.5f, 0.522f), 2.0, 1e-4);
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 0.0001f, 2.0f), 0.522f);
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 0, 2.0f), 0.522f);
  // From 1 A up the set current is the multiplier.
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 1.0f, 2.0f), 0.522f);
  EXPECT_FLOAT_EQ(Time(1, 1, 0.5f, 1.25f, 2.5f), 0.522f);
}

TEST(ElectromechanicalCurves, SelectionOfFamilyModelAndDial) {
  struct Case {
    float family, model, dial;
    int wantFamily, wantModel;
    float wantDial;
  };
  const std::vector<Case> cases = {
      {1, 1, 2.74f, 1, 1, 2.5f}, {1, 1, 2.96f, 1, 1, 3.0f},   {1, 1, 12, 1, 1, 10},      {1, 1, 0.2f, 1, 1, 0.5f},
      {1, 9, 1, 1, 1, 1},        {1, 8, 1, 1, 8, 1},          {1, 0, 1, 1, 1, 1},        {2, 1, 3, 2, 1, 3},
      {2, 2, 3, 2, 1, 3},        {3, 6, 10.8f, 3, 6, 10.5f},  {3, 7, 12, 3, 1, 11},      {4, 3, 0.37f, 4, 3, 0.35f},
      {4, 4, 0.05f, 4, 4, 0.1f}, {4, 5, 2, 4, 1, 1},          {5, 3, 7, 1, 3, 0.5f},     {0, 2, 11, 1, 2, 10},
      {2.5f, 1, 1, 2, 1, 1},     {3.5f, 2, 0.5f, 4, 2, 0.5f}, {1, 1, 2.75f, 1, 1, 2.5f}, {1, 1, 2.25f, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.family) + " " + std::to_string(c.model) + " " + std::to_string(c.dial));
    const EMCurveChoice choice = EMCurveSelect(c.family, c.model, c.dial);
    EXPECT_EQ(choice.family, c.wantFamily);
    EXPECT_EQ(choice.model, c.wantModel);
    EXPECT_FLOAT_EQ(choice.dial, c.wantDial);
  }
}

TEST(ElectromechanicalCurves, DialStepsAndCurvesOfADial) {
  struct Steps {
    int family;
    float step, lowest;
    int count;
  };
  for (const Steps& s : {Steps{1, 0.5f, 0.5f, 20}, Steps{2, 0.5f, 0.5f, 20}, Steps{3, 0.5f, 0.5f, 22},
                         Steps{4, 0.05f, 0.1f, 19}, Steps{7, 0.5f, 0.5f, 20}}) {
    SCOPED_TRACE(s.family);
    const CatalogueSteps got = CatalogueSettingSteps(s.family);
    EXPECT_FLOAT_EQ(got.step, s.step);
    EXPECT_FLOAT_EQ(got.lowestDial, s.lowest);
    EXPECT_EQ(got.dialCount, s.count);
  }
  // "CDG 13/23": 1.4 s at 2 and 0.115 at 40 at dial 0.1; 17.0 s and 1.0 at dial 1.0.
  const CatalogueCurve low = CatalogueCurvePoints(4, 3, 0.1f);
  ASSERT_EQ(low.times.size(), 39u);
  EXPECT_FLOAT_EQ(low.firstMultiple, 2);
  EXPECT_FLOAT_EQ(low.times.front(), 1.4f);
  EXPECT_FLOAT_EQ(low.times[1], 0.55f);
  EXPECT_FLOAT_EQ(low.times.back(), 0.115f);
  const CatalogueCurve high = CatalogueCurvePoints(4, 3, 1.0f);
  EXPECT_FLOAT_EQ(high.times.front(), 17.0f);
  EXPECT_FLOAT_EQ(high.times[1], 6.4f);
  EXPECT_FLOAT_EQ(high.times.back(), 1.0f);
  // Any family other than 2, 3, 4 reads family 1.
  EXPECT_EQ(CatalogueCurvePoints(9, 1, 0.5f).times.data(), CatalogueCurvePoints(1, 1, 0.5f).times.data());
  EXPECT_FLOAT_EQ(Time(4, 3, 1.0f, 1, 40), 1.0f);
}

TEST(ElectromechanicalCurves, ModelsWithoutDataGiveNoTime) {
  struct Unavailable {
    int family, model;
    float firstMultiple;
  };
  for (const Unavailable& u : {Unavailable{1, 8, 1.1f}, Unavailable{2, 1, 1.5f}, Unavailable{4, 2, 2.0f}}) {
    SCOPED_TRACE(std::to_string(u.family) + " " + std::to_string(u.model));
    EXPECT_FALSE(EMCurveAvailable(u.family, u.model));
    EXPECT_EQ(EMCurveCaption(u.family, u.model),
              "No public data for this curve; enter it as a user table from the maker's sheet.");
    EXPECT_FLOAT_EQ(Time(u.family, u.model, 1, 100, 500), -1);
    EXPECT_FLOAT_EQ(Current(u.family, u.model, 1, 100, 1), -1);
    EXPECT_TRUE(CatalogueCurvePoints(u.family, u.model, 1).times.empty());
    const CurveFirstPoint first = EMCurveFirstPoint(u.family, u.model, 1);
    EXPECT_FLOAT_EQ(first.multiple, u.firstMultiple);
    EXPECT_FLOAT_EQ(first.time, 1.0f);
  }
  EXPECT_TRUE(EMCurveAvailable(3, 6));
  EXPECT_EQ(EMCurveCaption(1, 2), "approximate (published fit)");
  EXPECT_EQ(EMCurveCaption(1, 5), "approximate (IAC shape)");
  const CurveFirstPoint first = EMCurveFirstPoint(1, 1, 0.5f);
  EXPECT_FLOAT_EQ(first.multiple, 1.5f);
  EXPECT_FLOAT_EQ(first.time, 0.74f);
}

TEST(ElectromechanicalCurves, CurveThatStartsLate) {
  // The first two points do not exist yet: the curve starts at its third point, multiple 3.
  const std::vector<float> times = {0, 0, 4.0f, 2.0f, 1.0f, 0.8f};
  const CatalogueCurve curve{times, 1.5f};
  EXPECT_FLOAT_EQ(CatalogueTimeAt(curve, 0, 2.8f), -1);
  EXPECT_FLOAT_EQ(CatalogueTimeAt(curve, 0, 2.95f), 4.0f);
  EXPECT_NEAR(CatalogueTimeAt(curve, 0, 3.5f), LogLog(3.5, 3, 4, 4, 2), 1e-6);
  EXPECT_NEAR(CatalogueTimeAt(curve, 0.1f, 4.5f), LogLog(4.5, 4, 2, 5, 1) + 0.1, 1e-6);
  EXPECT_FLOAT_EQ(CatalogueTimeAt(curve, 0, 5.95f), 0.8f);
  EXPECT_FLOAT_EQ(CatalogueCurrentAt(curve, 0, 4.0f), 3);
  EXPECT_NEAR(CatalogueCurrentAt(curve, 0, 3.0f), LogLog(3, 4, 3, 2, 4), 1e-5);
  EXPECT_NEAR(CatalogueCurrentAt(curve, 0, 0.9f), LogLog(0.9, 1, 5, 0.8, 6), 1e-5);
  EXPECT_FLOAT_EQ(CatalogueCurrentAt(curve, 0, 4.5f), 0);
  EXPECT_FLOAT_EQ(CatalogueCurrentAt(curve, 0, 0.7f), 0);
  // A first multiple below 2 (1.1): the first interval runs from 1.1 to 2.
  const std::vector<float> early = {5, 3, 2};
  const CatalogueCurve second{early, 1.1f};
  EXPECT_NEAR(CatalogueTimeAt(second, 0, 1.5f), LogLog(1.5, 1.1, 5, 2, 3), 1e-6);
  EXPECT_NEAR(CatalogueCurrentAt(second, 0, 4), LogLog(4, 5, 1.1, 3, 2), 1e-5);
  // No positive point at all.
  const std::vector<float> none = {0, 0};
  EXPECT_FLOAT_EQ(CatalogueTimeAt({none, 1.5f}, 0, 3), -1);
  EXPECT_FLOAT_EQ(CatalogueCurrentAt({none, 1.5f}, 0, 3), 0);
}

}  // namespace
}  // namespace netprot::em_curves_test
