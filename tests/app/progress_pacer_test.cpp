#include "app/progress_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace netprot {
namespace {

using Clock = ProgressPacer::Clock;
using std::chrono::milliseconds;

// The window system gets a turn at most every 100 ms; the window appears at the first turn
// after half a second, once per run; nested runs count as one.
TEST(ProgressPacer, TurnsAndTheWindowFollowTheClock) {
  const Clock::time_point t0{};
  struct Step {
    int at;  // ms after the start
    bool pump, show;
  };
  const std::vector<Step> steps = {{0, false, false},    {99, false, false},  {100, true, false},
                                   {150, false, false},  {260, true, false},  {480, true, false},
                                   {560, false, false},  {580, true, true},   {700, true, false}};
  ProgressPacer pacer;
  EXPECT_FALSE(pacer.Report(t0).pump);  // outside a run nothing happens
  pacer.Begin(t0);
  pacer.Begin(t0 + milliseconds(50));  // a nested run changes nothing
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    const ProgressPacer::Turn turn = pacer.Report(t0 + milliseconds(s.at));
    EXPECT_EQ(turn.pump, s.pump);
    EXPECT_EQ(turn.show, s.show);
  }
  EXPECT_TRUE(pacer.Shown());
  EXPECT_FALSE(pacer.End());
  EXPECT_TRUE(pacer.Running());
  EXPECT_TRUE(pacer.End());
  EXPECT_FALSE(pacer.Shown());

  // A short run shows nothing.
  pacer.Begin(t0);
  EXPECT_FALSE(pacer.Report(t0 + milliseconds(120)).show);
  EXPECT_TRUE(pacer.End());
}

TEST(ProgressPacer, AStopAskedHoldsForTheRunOnly) {
  ProgressPacer pacer;
  pacer.AskToStop();
  EXPECT_FALSE(pacer.StopAsked());  // no run to stop
  pacer.Begin(Clock::time_point{});
  pacer.AskToStop();
  EXPECT_TRUE(pacer.StopAsked());
  pacer.End();
  EXPECT_FALSE(pacer.StopAsked());
  pacer.Begin(Clock::time_point{});
  EXPECT_FALSE(pacer.StopAsked());

  pacer.Note("Load flow", 3, 25);
  EXPECT_EQ(pacer.Stage(), "Load flow");
  EXPECT_EQ(pacer.PerMille(), 120);
  pacer.Note("Solving the network", 5, 4);
  EXPECT_EQ(pacer.PerMille(), 1000);
  pacer.Note("Solving the network", 1, 0);
  EXPECT_EQ(pacer.PerMille(), 0);
}

}  // namespace
}  // namespace netprot
