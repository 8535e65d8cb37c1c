#include "calc/fault_time_grid.h"

#include <gtest/gtest.h>

#include "model/diagram/diagram.h"

namespace netprot {
namespace {

// The grid of time points in single precision, as the diagram keeps it.
TEST(FaultTimeGrid, TimesOfThePoints) {
  TCompSet diagram;
  diagram.GetMemSingle(41);
  float t = 0.0f;
  for (int i = 1; i <= 41; ++i) t = StepTime(diagram, i, t);
  struct Row {
    int point;
    float time;
  };
  // clang-format off
  const Row rows[] = {
      {1, 0.0f}, {2, 0.001f}, {3, 0.002f}, {4, 0.005f}, {5, 0.007f}, {6, 0.01f},
      {7, 0.01375f},                  // 1.375 times the point before
      {21, 1.187245f}, {28, 11.03213f},
      {29, 15.16918f},                // the first point from 14 s on grows by 1.1875
      {41, 119.2794f},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.point);
    // Seven significant figures.
    EXPECT_NEAR(diagram.GetSingle(row.point), row.time, 5e-7f * row.time);
  }
  EXPECT_EQ(NextStepTime(0, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(NextStepTime(30, 14.0f), 14.0f * 1.1875f);
  EXPECT_FLOAT_EQ(NextStepTime(30, 13.9f), 13.9f * 1.375f);
}

TEST(FaultTimeGrid, RotorSubSteps) {
  struct Row {
    float interval, h0;
    int count;
    float h;
  };
  // clang-format off
  const Row rows[] = {
      {0.001f, 0.1f, 1, 0.001f},
      {0.25f,  0.1f, 3, 0.0833333f},   // no asynchronous machine: steps of at most 0.1 s
      {0.1f,   0.1f, 1, 0.1f},         // exactly h0 is one step
      {0.0f,   0.1f, 1, 0.0f},
      {19.0f,  0.1f, 191, 19.0f / 191.0f},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.interval);
    const RotorSubSteps steps = SubStepsOf(row.interval, row.h0);
    EXPECT_EQ(steps.count, row.count);
    EXPECT_NEAR(steps.h, row.h, 1e-6f);
  }
}

TEST(FaultTimeGrid, SubStepBoundFollowsTheLargestSlip) {
  EXPECT_FLOAT_EQ(SubStepBound(false, 0.2f), 0.1f);
  EXPECT_FLOAT_EQ(SubStepBound(true, 0.0f), 0.1f);
  EXPECT_FLOAT_EQ(SubStepBound(true, 0.2f), 0.01f);   // 1/160 s, raised to 0.01 s
  EXPECT_FLOAT_EQ(SubStepBound(true, 0.005f), 0.1f);  // 0.25 s, lowered to 0.1 s
  EXPECT_FLOAT_EQ(SubStepBound(true, 0.02f), 0.0625f);
}

}  // namespace
}  // namespace netprot
