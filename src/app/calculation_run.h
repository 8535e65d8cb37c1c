#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/results/calculation_progress.h"

namespace netprot {

class ButtonMessages;
class StateBeforeClick;
class TCompSet;

// Runs a calculation inside the protected block of its timer: whatever happens, `always`
// runs afterwards (cursors back, warnings listed). A failure inside the calculation does
// not end the program: its message is returned for the report, none when it finished.
std::optional<std::string> RunProtected(const std::function<void()>& work, const std::function<void()>& always);

// How a calculation run by `RunProtected` ended, and the message of what ended it when it
// did not finish.
struct ProtectedRun {
  RunEnd end = RunEnd::Failed;
  std::optional<std::string> failure;
};
// `RunProtected` for a calculation that says whether it succeeded; a stop is told apart.
ProtectedRun RunProtectedCalculation(const std::function<bool()>& calculation, const std::function<void()>& always);

// Runs a calculation that says whether it succeeded, shows what it said on the message
// button (also when it throws), and checks what it handed out: a result that is infinite
// or not a number makes it fail. The results from before (as the click found them, below)
// then come back (boxes refreshed) and the message button names the first component with
// such a result, as "results out of range at " and its label. Until a run succeeds the
// diagram counts its last run as failed, so no report shows the numbers it holds. True
// when it succeeded. The run begins and ends on `progress`, the port the calculation tells
// how far it is; a stop asked there puts back the diagram's state from before the run, and
// the results and codes as the command's click found them (`beforeClick`, when it kept
// them; else the results from before the run).
bool RunCheckingResults(TCompSet& diagram, ButtonMessages& messages, CalculationProgress& progress,
                        const std::function<bool()>& calculation, StateBeforeClick* beforeClick = nullptr);

}  // namespace netprot
