#include "app/calculation_run.h"

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/state_before_click.h"
#include "model/diagram/diagram.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_progress.h"
#include "model/results/component_results.h"
#include "model/results/result_snapshot.h"
#include "solver/network_solution.h"

namespace netprot {

std::optional<std::string> RunProtected(const std::function<void()>& work, const std::function<void()>& always) {
  std::optional<std::string> failure;
  try {
    if (work) work();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  if (always) always();
  return failure;
}

ProtectedRun RunProtectedCalculation(const std::function<bool()>& calculation, const std::function<void()>& always) {
  bool succeeded = false;
  bool stopped = false;
  ProtectedRun run;
  run.failure = RunProtected(
      [&] {
        try {
          succeeded = calculation();
        } catch (const CalculationStopped&) {
          stopped = true;
          throw;
        }
      },
      always);
  run.end = stopped ? RunEnd::Stopped : succeeded ? RunEnd::Succeeded : RunEnd::Failed;
  return run;
}

namespace {

// What a run may change besides the results, put back when it is stopped: the calculation
// state, the values the solver sets in components (tap offsets) and the components' in-use
// state.
class RunState {
 public:
  explicit RunState(const TCompSet& diagram) : calculation_(diagram.Calculation()) {
    const std::vector<CompHandle>& components = diagram.Lists().components;
    components_.reserve(components.size());
    for (const CompHandle c : components) components_.push_back({c, c->Results().GetZpar(), c->IsInUse()});
  }
  void Restore(TCompSet& diagram) {
    diagram.Calculation() = std::move(calculation_);
    const std::vector<CompHandle>& components = diagram.Lists().components;
    std::unordered_map<const TComp*, const Kept*> kept;
    kept.reserve(components_.size());
    for (const Kept& k : components_) kept.emplace(k.component, &k);
    for (const CompHandle c : components) {
      const auto found = kept.find(c);
      if (found == kept.end()) continue;
      c->Results().PutZpar(kZparAll, found->second->zpar);
      if (c->IsInUse() != found->second->inUse) c->ChangeInUseState();
    }
  }

 private:
  struct Kept {
    const TComp* component;
    std::array<float, 3> zpar;
    bool inUse;
  };
  CalculationState calculation_;
  std::vector<Kept> components_;
};

// A snapshot taken from those the runs before left, so that its buffers are reused (copying
// every component's results anew would cost an allocation each). Runs may nest: each
// takes its own.
class PooledSnapshot {
 public:
  explicit PooledSnapshot(const TCompSet& diagram) {
    std::vector<std::unique_ptr<ResultSnapshot>>& pool = Pool();
    if (pool.empty()) {
      snapshot_ = std::make_unique<ResultSnapshot>();
    } else {
      snapshot_ = std::move(pool.back());
      pool.pop_back();
    }
    snapshot_->Take(diagram);
  }
  PooledSnapshot(const PooledSnapshot&) = delete;
  PooledSnapshot& operator=(const PooledSnapshot&) = delete;
  ~PooledSnapshot() { Pool().push_back(std::move(snapshot_)); }
  void Restore(TCompSet& diagram) { snapshot_->Restore(diagram); }

 private:
  static std::vector<std::unique_ptr<ResultSnapshot>>& Pool() {
    static std::vector<std::unique_ptr<ResultSnapshot>> pool;
    return pool;
  }
  std::unique_ptr<ResultSnapshot> snapshot_;
};

// The results a stopped or failed run puts back: those its command's click found, else
// those before the run.
class ResultsBefore {
 public:
  ResultsBefore(const TCompSet& diagram, StateBeforeClick* beforeClick)
      : click_(beforeClick != nullptr ? beforeClick->Results() : nullptr) {
    if (click_ == nullptr) own_.emplace(diagram);
  }
  void Restore(TCompSet& diagram) { own_ ? own_->Restore(diagram) : click_->Restore(diagram); }

 private:
  ResultSnapshot* click_;
  std::optional<PooledSnapshot> own_;
};

void ShowResultsAgain(TCompSet& diagram) {
  RefreshAllResultBoxes(diagram);
  diagram.Events().results.Notify(ResultEvent::CurrentTransformerBoxes, nullptr);
  diagram.Events().results.Notify(ResultEvent::BusBoxes, nullptr);
}

}  // namespace

bool RunCheckingResults(TCompSet& diagram, ButtonMessages& messages, CalculationProgress& progress,
                        const std::function<bool()>& calculation, StateBeforeClick* beforeClick) {
  ResultsBefore before(diagram, beforeClick);
  RunState stateBefore(diagram);
  std::vector<std::string>& said = diagram.Calculation().messages;
  bool& failed = diagram.Calculation().lastRunFailed;
  failed = true;
  bool solved = false;
  try {
    const ProgressRun run(progress);
    solved = calculation();
    progress.Finish();
  } catch (const CalculationStopped&) {
    // What the stopped run said is no result of it; the boxes shown again read the codes of
    // the calculation before it.
    stateBefore.Restore(diagram);
    before.Restore(diagram);
    if (beforeClick != nullptr) beforeClick->PutBack(diagram);
    ShowResultsAgain(diagram);
    throw;
  } catch (...) {
    messages.ShowAndClear(said);
    throw;
  }
  messages.ShowAndClear(said);
  if (!solved) return false;
  const TComp* outOfRange = FirstNonFiniteResult(diagram);
  failed = outOfRange != nullptr;
  if (outOfRange == nullptr) return true;
  const std::string& label = outOfRange->GetLabel().Caption();
  const std::string name = label.empty() ? outOfRange->GetName() : label;
  before.Restore(diagram);
  ShowResultsAgain(diagram);
  messages.Show(kResultsOutOfRange + name);
  return false;
}

}  // namespace netprot
