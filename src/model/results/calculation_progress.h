#pragma once

#include <exception>
#include <string_view>

namespace netprot {

// Thrown out of a calculation whose user asked it to stop: the run unwinds as a failed
// one does, and the results from before it come back.
class CalculationStopped final : public std::exception {
 public:
  const char* what() const noexcept override { return "stopped by the user"; }
};

// How a calculation's run ended: it succeeded, it failed, or its user stopped it (the results
// from before it are back).
enum class RunEnd { Succeeded, Failed, Stopped };

// What a long calculation tells while it runs: its stage and the share of it done. The
// calculation says so at the grain of its loops (a phase of a solution, an iteration, a
// time point, a batch of locations); the window side shows it once the run has lasted a
// while, gives the window system a turn now and then, and throws `CalculationStopped` from
// `Report` when the user asked to stop. The app that starts a calculation hands it the
// port in its arguments.
class CalculationProgress {
 public:
  virtual ~CalculationProgress() = default;

  // A run begins and ends (runs nest: the outermost one counts).
  virtual void Begin() = 0;
  virtual void End() = 0;
  // `done` of `total` steps of the stage are done; may throw `CalculationStopped`.
  virtual void Report(std::string_view stage, int done, int total) = 0;
  // The run's work is done and its results are about to stay: a stop asked for since its
  // last report still stops it (throws `CalculationStopped`).
  virtual void Finish() = 0;
};

// The port of a calculation nobody follows: it hears nothing and never stops.
inline CalculationProgress& NoCalculationProgress() {
  class None final : public CalculationProgress {
   public:
    void Begin() override {}
    void End() override {}
    void Finish() override {}
    void Report(std::string_view, int, int) override {}
  };
  static None none;
  return none;
}

// One run of a calculation on the port, from construction to destruction.
class ProgressRun {
 public:
  explicit ProgressRun(CalculationProgress& progress) : progress_(progress) { progress_.Begin(); }
  ProgressRun(const ProgressRun&) = delete;
  ProgressRun& operator=(const ProgressRun&) = delete;
  ~ProgressRun() { progress_.End(); }

 private:
  CalculationProgress& progress_;
};

}  // namespace netprot
