#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "params/invalid_inputs.h"

namespace netprot {

// The run of edits of one cell of a window: the texts the cell has had since the user began
// typing into it, each with the window's values it left. A text the cell had before is
// not worked out again from its digits: the values it left come back exactly. So the
// cell's text from before the run given back, as Escape does, changes nothing, and after
// a Return and more typing, Escape puts back what the Return left. The run lasts while the
// window holds the values of the run's last text; anything else that changes them ends it.
// `Values` is everything an edit of the window can change, copied and compared.
template <typename Values>
class CellEditRun {
 public:
  // A text typed into `cell`, which shows `shown`: the values it left before are put back
  // (`restore`), or `work` works it out. `save` gives the window's values.
  template <typename Save, typename Restore, typename Work>
  void Type(const InputCell& cell, std::string_view shown, std::string_view text, Save save, Restore restore,
            Work work) {
    const Step step = Take(cell, shown, text, save());
    if (step.restore != nullptr) restore(*step.restore);
    if (!step.done) work();
    Worked(save());
  }
  void End() { run_.reset(); }

 private:
  struct Step {
    const Values* restore = nullptr;
    bool done = false;
  };
  Step Take(const InputCell& cell, std::string_view shown, std::string_view text, const Values& now) {
    if (!run_ || run_->cell != cell || !(run_->after == now)) {
      run_.reset();
      run_.emplace(Run{cell, {}, now, {}});
      run_->left.emplace(std::string(shown), now);
    }
    run_->text = std::string(text);
    const auto seen = run_->left.find(run_->text);
    if (seen == run_->left.end()) return {};
    run_->after = seen->second;
    return {&seen->second, true};
  }
  // The values the text just taken left.
  void Worked(const Values& now) {
    if (!run_) return;
    run_->after = now;
    run_->left.emplace(run_->text, now);
  }

  struct Run {
    InputCell cell;
    std::map<std::string, Values, std::less<>> left;
    Values after;
    std::string text;
  };
  std::optional<Run> run_;
};

}  // namespace netprot
