// The activation test: operating time from current and current from time of a grid column.

#include "settings/element_timing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../solver/solver_fixture.h"
#include "overcurrent/curve_types.h"

namespace netprot {
namespace {

double IecStandardInverse(double b, double is, double current) {
  return b * 0.14 / (std::pow(current / is, 0.02) - 1.0);
}

// A PGQ relay column: IEC standard inverse, Is 5 A, B 0.01, tx 1 s, stages (10 A, 0.5 s)
// and (20 A, 0.1 s), entered in the grid in rising order.
class ElementTiming : public ::testing::Test, public testing::DiagramSketch {
 protected:
  ElementTiming() : relay(At("PGQrelay_d_img", "R", 1, 0, 0)) {
    s.pickups = {10.0f, 20.0f, 0.0f, 0.0f};
    s.delays = {0.5f, 0.1f, 0.0f, 0.0f};
    s.setCurrent = 5.0f;
    s.factor = 1.0f;
    s.timeMultiplier = 0.01f;
    s.minTime = 1.0f;
    s.curveGroup = 1;
    s.curve = 1;
  }
  float Time(float current, std::string_view show = "1") {
    return TimeFromCurrent(relay, s, current, 1, PartsOfShowText(show)).value;
  }

  TComp& relay;
  GridElementSettings s;
};

TEST_F(ElementTiming, StagesBeforeTheCurve) {
  ASSERT_LT(IecStandardInverse(0.01, 5, 25), 0.1) << "the curve alone would be faster";
  struct Row {
    float current;
    const char* show;
    float time;
  };
  const Row rows[] = {
      {15.0f, "1", 0.5f},                       // above the lower stage only
      {25.0f, "1", 0.1f},                       // the higher stage wins even where the curve is faster
      {8.0f, "1", 1.0f},                        // below every stage: the curve, raised to tx
      {15.0f, "2", 1.0f},                       // curve only: the stages count for nothing
      {8.0f, "3", -1.0f},                       // stages only
      {15.0f, "3", 0.5f}, {25.0f, "0", -1.0f},  // nothing shown, no test
      {4.0f, "1", -1.0f},                       // below the set current
      {0.0f, "1", -1.0f}, {20.0f, "1", 0.5f},   // at a pickup: that stage has not picked up
      {10.0f, "1", 1.0f},                       // at the lowest pickup: the curve
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.current << " A, show " << r.show);
    EXPECT_FLOAT_EQ(Time(r.current, r.show), r.time);
  }
  // The fault evaluation takes a current at the pickup as picked up.
  EXPECT_FLOAT_EQ(ElementOperatingTime(ModelElementSettings(relay, s, 1), 20.0f), 0.1f);
  // Without tx the curve's own time.
  s.minTime = 0.0f;
  EXPECT_NEAR(Time(8.0f), IecStandardInverse(0.01, 5, 8), 1e-5);
  const ElementTestResult at = TimeFromCurrent(relay, s, 8.0f, 1, {});
  EXPECT_FLOAT_EQ(at.multiple, 1.6f);
}

TEST_F(ElementTiming, GridOrderOfStagesDoesNotMatter) {
  const float before = Time(15.0f);
  s.pickups = {0.0f, 20.0f, 7.0f, 10.0f};
  s.delays = {0.2f, 0.1f, 0.0f, 0.5f};  // a stage without pickup, one without delay
  EXPECT_FLOAT_EQ(Time(15.0f), before);
  EXPECT_FLOAT_EQ(Time(8.0f), 1.0f) << "the 7 A stage has no delay";
  EXPECT_EQ(s.pickups[0], 0.0f) << "the caller's stages stay in their order";
}

// A curve setting that is not positive leaves only the stages.
TEST_F(ElementTiming, UnsetCurveGivesNoCurveTime) {
  for (int field = 0; field < 4; ++field) {
    GridElementSettings t = s;
    if (field == 0) t.curveGroup = 0;
    if (field == 1) t.curve = 0;
    if (field == 2) t.factor = 0.0f;
    if (field == 3) t.timeMultiplier = 0.0f;
    SCOPED_TRACE(field);
    EXPECT_FLOAT_EQ(TimeFromCurrent(relay, t, 8.0f, 1, {}).value, -1.0f);
    EXPECT_FLOAT_EQ(TimeFromCurrent(relay, t, 15.0f, 1, {}).value, 0.5f);
  }
}

// A curve that gives its no-trip time shows no time: 5000.5 s never reaches the grid.
TEST_F(ElementTiming, NoTripTimeIsNoTime) {
  s.pickups = {};
  s.delays = {};
  s.minTime = 0.0f;
  s.curveGroup = 2;  // IEEE: the no-trip time at or below the pickup
  for (const float current : {1.0f, 4.9f, 5.0f, 5.0001f}) {
    SCOPED_TRACE(current);
    const float t = Time(current);
    EXPECT_NE(t, NoTripTime);
    EXPECT_TRUE(t == -1.0f || t > 0.0f);
  }
  EXPECT_FLOAT_EQ(Time(5.0f), -1.0f);
}

TEST_F(ElementTiming, CurrentFromTime) {
  s.minTime = 0.0f;
  // The IEC standard inverse curve solved for the current.
  const auto curveAt = [](float t) { return 5.0f * std::pow(1.0f + 0.0014f / t, 1.0f / 0.02f); };
  struct Row {
    float time;
    const char* show;
    float current;
  };
  const Row rows[] = {
      {0.3f, "1", curveAt(0.3f)},                         // the 20 A stage operates within 0.3 s, the curve at less
      {0.3f, "3", 20.0f},           {0.05f, "1", -1.0f},  // below the shortest delay: no stage and no curve current
      {0.05f, "2", curveAt(0.05f)}, {2.0f, "1", std::min(10.0f, curveAt(2.0f))},
      {2.0f, "3", 10.0f},           {2.0f, "0", -1.0f},
      {0.0f, "1", -1.0f},  // no test time
      {0.0f, "2", -1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.time << " s, show " << r.show);
    const ElementTestResult got = CurrentFromTime(relay, s, r.time, 1, PartsOfShowText(r.show));
    EXPECT_NEAR(got.value, r.current, std::abs(r.current) * 1e-3);
    if (r.current > 0.0f) {
      EXPECT_NEAR(got.multiple, r.current / 5.0f, r.current * 1e-3);
    }
  }
}

TEST(ShowCell, Parts) {
  struct Row {
    const char* text;
    bool inverse;
    bool definite;
  };
  const Row rows[] = {{"1", true, true},   {"2", true, false}, {"3", false, true},
                      {"0", false, false}, {"", false, false}, {"12", false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const ElementParts p = PartsOfShowText(r.text);
    EXPECT_EQ(p.inverse, r.inverse);
    EXPECT_EQ(p.definite, r.definite);
  }
}

}  // namespace
}  // namespace netprot
