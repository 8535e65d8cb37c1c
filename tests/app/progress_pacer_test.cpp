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

// The window appears half a second after the click that started the run, however long the
// command prepared before the run began; a click long before a run began started none (its
// command was refused) and a click counts for one run only.
TEST(ProgressPacer, TheHalfSecondCountsFromTheClick) {
  const Clock::time_point t0 = Clock::time_point{} + milliseconds(10000);
  // A run begun at t0, reporting every 10 ms: when its window first shows, ms after t0.
  const auto shownAt = [&](ProgressPacer& pacer) {
    pacer.Begin(t0);
    int at = -1;
    for (int ms = 0; ms <= 1000 && at < 0; ms += 10)
      if (pacer.Report(t0 + milliseconds(ms)).show) at = ms;
    pacer.End();
    return at;
  };
  struct Row {
    const char* name;
    int clickedBefore;  // ms before t0; -1 no click
    int shownAt;
  };
  const Row rows[] = {{"no click", -1, 500},
                      {"clicked 300 ms before the run began", 300, 200},
                      {"clicked 650 ms before the run began", 650, 0},
                      {"a click that started no run", 5000, 500}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgressPacer pacer;
    if (row.clickedBefore >= 0) pacer.Clicked(t0 - milliseconds(row.clickedBefore));
    EXPECT_EQ(shownAt(pacer), row.shownAt);
    EXPECT_EQ(shownAt(pacer), 500) << "the next run without a click";
  }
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
