/*
 * Decides when a long calculation gives the window system a turn and shows its window; callers
 * pass in the time.
 */
#include "app/progress_pacer.h"

#include <algorithm>
#include <utility>

namespace netprot {

void ProgressPacer::Begin(Clock::time_point now) {
  if (depth_++ > 0) return;
  // A click 2 s old makes the first report show the window at once; one 4 s old is ignored.
  const bool fromClick = clicked_ && *clicked_ <= now && now - *clicked_ <= kClickHolds;
  start_ = lastTurn_ = fromClick ? *clicked_ : now;
  clicked_.reset();
  shown_ = false;
  stopAsked_ = false;
  stage_.clear();
  perMille_ = 0;
}

bool ProgressPacer::End() {
  if (depth_ == 0) return false;
  if (--depth_ > 0) return false;
  clicked_.reset();
  shown_ = false;
  stopAsked_ = false;
  return true;
}

ProgressPacer::Turn ProgressPacer::Report(Clock::time_point now) {
  Turn turn;
  if (!Running() || now - lastTurn_ < kTurnEvery) return turn;
  turn.pump = true;
  lastTurn_ = now;
  if (!shown_ && now - start_ >= kShowAfter) shown_ = turn.show = true;
  return turn;
}

void ProgressPacer::Note(std::string stage, int done, int total) {
  stage_ = std::move(stage);
  // The long long factor keeps the product from overflowing int; 1 of 3 gives 333.
  perMille_ = total > 0 ? static_cast<int>(1000LL * std::clamp(done, 0, total) / total) : 0;
}

}  // namespace netprot
