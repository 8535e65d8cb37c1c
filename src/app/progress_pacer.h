#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace netprot {

// The rules of the progress window of a long calculation: the window appears half a second
// after the click that started the run (or after the run began, without one), the window
// system gets a turn at most every 100 ms (repaints, the window's Stop button), and a stop
// asked for ends the run at its next report or at its end, before its results stay. Runs
// nest: the outermost one counts.
class ProgressPacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kShowAfter{500};
  static constexpr std::chrono::milliseconds kTurnEvery{100};
  // A click older than this when a run begins started none (its command was refused).
  static constexpr std::chrono::milliseconds kClickHolds{3000};

  // What a report asks of the window.
  struct Turn {
    bool pump = false;  // give the window system a turn, showing the stage and share
    bool show = false;  // the progress window appears (first time in this run)
  };

  // The click whose run begins next: its half second counts from the click, since the
  // command prepares the diagram and waits for its timer before the run begins. A run's
  // beginning or end forgets it; a run beginning long after it does not count from it.
  void Clicked(Clock::time_point at) { clicked_ = at; }
  void Begin(Clock::time_point now);
  // True when the outermost run ended.
  bool End();
  Turn Report(Clock::time_point now);

  // The stage and share (0..1000) of the last report.
  void Note(std::string stage, int done, int total);
  const std::string& Stage() const { return stage_; }
  int PerMille() const { return perMille_; }

  bool Running() const { return depth_ > 0; }
  bool Shown() const { return shown_; }
  // The user asked to stop: the run's next report stops it.
  void AskToStop() { stopAsked_ = Running(); }
  bool StopAsked() const { return stopAsked_; }

 private:
  int depth_ = 0;
  std::optional<Clock::time_point> clicked_;
  Clock::time_point start_{};
  Clock::time_point lastTurn_{};
  bool shown_ = false;
  bool stopAsked_ = false;
  std::string stage_;
  int perMille_ = 0;
};

}  // namespace netprot
