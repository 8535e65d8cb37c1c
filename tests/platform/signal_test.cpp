/*
 * Pins down how a Signal and the Subscription handles it gives out work together. Subscribe
 * returns a handle that keeps the listener registered, and Notify passes its arguments to the
 * registered listeners in order of subscription. Destroying, resetting or overwriting the handle
 * ends the registration. The later tests change the list from inside a running Notify and let a
 * handle outlive its signal.
 */
#include "platform/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace netprot {
namespace {

TEST(Signal, ListenersHearEveryNotificationInTheOrderTheySubscribed) {
  Signal<int, const std::string&> signal;
  std::vector<std::string> heard;
  // The returned handle has to be kept: a discarded one would be destroyed at once, and its
  // listener would hear nothing.
  Subscription first =
      signal.Subscribe([&](int n, const std::string& s) { heard.push_back("a" + s + std::to_string(n)); });
  Subscription second =
      signal.Subscribe([&](int n, const std::string& s) { heard.push_back("b" + s + std::to_string(n)); });
  signal.Notify(1, "x");
  signal.Notify(2, "y");
  EXPECT_EQ(heard, (std::vector<std::string>{"ax1", "bx1", "ay2", "by2"}));
  EXPECT_EQ(signal.ListenerCount(), 2u);
}

TEST(Signal, AnEndedSubscriptionHearsNothingMore) {
  Signal<> signal;
  int calls = 0;
  {
    Subscription scoped = signal.Subscribe([&] { ++calls; });
    signal.Notify();
  }
  signal.Notify();
  EXPECT_EQ(calls, 1) << "destroyed";

  Subscription reset = signal.Subscribe([&] { ++calls; });
  EXPECT_TRUE(reset.Connected());
  reset.Reset();
  EXPECT_FALSE(reset.Connected());
  signal.Notify();
  EXPECT_EQ(calls, 1) << "reset";

  // Moved, the subscription keeps listening under its new owner; assigned over, the old
  // one ends.
  Subscription moved = signal.Subscribe([&] { ++calls; });
  Subscription owner = std::move(moved);
  EXPECT_FALSE(moved.Connected());
  signal.Notify();
  EXPECT_EQ(calls, 2);
  // Overwriting ends the listener that adds 1, so the next round takes calls from 2 to 12 and not
  // to 13.
  owner = signal.Subscribe([&] { calls += 10; });
  signal.Notify();
  EXPECT_EQ(calls, 12);
  EXPECT_EQ(signal.ListenerCount(), 1u);
}

// A listener that ends another's subscription (or its own) while the round runs: the ended
// one is not called; one that subscribes meanwhile joins from the next round on.
TEST(Signal, ListenersMayChangeTheListWhileTheyAreCalled) {
  Signal<> signal;
  std::vector<std::string> heard;
  // Declared ahead of the first listener, whose lambda captures both by reference, and filled in
  // later. The optional makes that listener subscribe just once, in the first round.
  Subscription second;
  std::optional<Subscription> late;
  Subscription first = signal.Subscribe([&] {
    heard.push_back("first");
    second.Reset();
    if (!late) late = signal.Subscribe([&] { heard.push_back("late"); });
  });
  second = signal.Subscribe([&] { heard.push_back("second"); });
  // Declared apart from its assignment so that the lambda can capture the very handle it resets
  // during its own call.
  Subscription self;
  self = signal.Subscribe([&] {
    heard.push_back("self");
    self.Reset();
  });
  signal.Notify();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "self"}));
  heard.clear();
  signal.Notify();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
}

TEST(Signal, ASubscriptionMayOutliveItsSignal) {
  Subscription kept;
  {
    auto signal = std::make_unique<Signal<>>();
    kept = signal->Subscribe([] {});
    EXPECT_TRUE(kept.Connected());
  }
  EXPECT_FALSE(kept.Connected());
  // Resetting a handle whose signal is gone must simply return; reaching the end of the test is
  // the check.
  kept.Reset();
}

}  // namespace
}  // namespace netprot
