#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "checks.h"
#include "program_session.h"
#include "steps.h"
#include "window_catalogue.h"

namespace netprot::monkey {

// How much of a window to drive.
struct DriveOptions {
  // The results the window is driven with when its entry names none.
  std::vector<ResultsShown> results = {ResultsShown::None, ResultsShown::ThreePhase};
  // The starts (an opener with results) driven, at most; 0: as many as the time gives each
  // `startTime`, or all without a time. They are taken in turn over the openers and results,
  // from a place the seed chooses.
  int maxStarts = 0;
  std::chrono::milliseconds startTime{15000};
  // The one- and two-step sequences from every control; at most this many (0: none).
  int exhaustiveSequences = 1 << 30;
  // Random longer sequences afterwards, of 3 to `randomLength` steps; at most this many.
  int randomSequences = 1 << 30;
  int randomLength = 10;
  // The quit's questions answered each way after every `quitEvery`-th random sequence (0:
  // never).
  int quitEvery = 8;
  // The time the window may take (none: the counts above bound it).
  std::optional<std::chrono::milliseconds> time;
  std::uint64_t seed = 1;
  // Failures of a window and check ("TGridForm [b]") already known: kept as found, without
  // the replays that shorten their sequence.
  std::function<bool(const std::string& windowAndCheck)> known{};
  // Each window driven in a program started for it, as a user's new session: what an earlier
  // window left behind plays no part.
  bool freshProgram = false;
};

// A broken rule with the shortest sequence found that breaks it.
struct Failure {
  std::string window;
  std::string start;  // how the window was opened, with which results
  char check = '?';
  std::string detail;
  Sequence steps;
  std::string quitAnswer;  // for the quit's check: how its questions were answered
  // "window [check] start: steps" — the row of the known failures' table.
  std::string Key() const;
  std::string Text() const;
  // "window [check]".
  std::string WindowAndCheck() const;
};

struct WindowReport {
  std::string window;
  int starts = 0, sequences = 0, steps = 0;
  long exhaustiveDone = 0, exhaustiveTotal = 0;
  std::vector<Failure> failures;
  std::vector<std::string> problems;  // openers that open nothing
  std::string Line() const;
};

// Drives the windows of the catalogue in one running program, rebuilt whenever a step or a
// quit ends it.
class WindowDriver {
 public:
  // `diagram`: the diagram every sequence starts from (`EveryKindDiagram`).
  WindowDriver(std::filesystem::path diagram, std::ostream* log = nullptr);
  ~WindowDriver();
  WindowReport Drive(const WindowEntry& entry, const DriveOptions& options);
  // The rules broken on the way when the window, opened by its entry's opener `opener` with
  // the results on show, takes the steps; then the quit's, answered so, when asked for.
  std::vector<Finding> Breaks(const WindowEntry& entry, std::size_t opener, ResultsShown results, const Sequence& steps,
                              std::optional<Answer> quit = std::nullopt);

 private:
  struct Start {
    const WindowEntry* entry;
    Opener opener;
    ResultsShown results;
    std::string Text() const;
  };
  struct Found {
    Finding finding;
    int at = -1;  // the step it broke at (-1: the opening)
  };
  struct Run {
    bool opened = false;
    Sequence steps;  // as taken
    std::vector<Found> found;
    std::vector<Step> next;  // the steps from the state reached
  };
  // Chooses the step `index` from the steps available now; none ends the run.
  using Chooser = std::function<std::optional<Step>(int index, const std::vector<Step>& available)>;

  ProgramSession& Session();
  void Rebuild();
  Run Drive(const Start& start, const Chooser& choose, bool wantNext, bool stopAtFirst,
            std::optional<Answer> quit = std::nullopt);
  Run Replay(const Start& start, const Sequence& steps, bool wantNext, bool stopAtFirst,
             std::optional<Answer> quit = std::nullopt);
  std::optional<Finding> QuitCheck(Answer answer);
  // Records the run's findings, each with its shortest sequence.
  void Record(WindowReport& report, const Start& start, const Run& run, std::optional<Answer> quit,
              const DriveOptions& options);
  // The shortest sequence found that still breaks the check, and what it breaks.
  Sequence Shrink(const Start& start, Sequence steps, char check, std::optional<Answer> quit, std::string& detail);

  std::filesystem::path diagram_;
  std::ostream* log_;
  std::unique_ptr<ProgramSession> session_;
};

// A deterministic generator: the same seed gives the same numbers on every machine.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_;
};

}  // namespace netprot::monkey
