#include "app/calculation_run.h"

#include <exception>

#include "model/diagram.h"
#include "model/message_button.h"
#include "model/result_snapshot.h"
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

bool RunCheckingResults(TCompSet& diagram, const std::function<bool()>& calculation) {
  ResultSnapshot before(diagram);
  std::vector<std::string>& said = diagram.Calculation().messages;
  bool& failed = diagram.Calculation().lastRunFailed;
  failed = true;
  bool solved = false;
  try {
    solved = calculation();
  } catch (...) {
    ShowAndClearMessages(said);
    throw;
  }
  ShowAndClearMessages(said);
  if (!solved) return false;
  const TComp* outOfRange = FirstNonFiniteResult(diagram);
  failed = outOfRange != nullptr;
  if (outOfRange == nullptr) return true;
  const std::string& label = outOfRange->GetLabel().Caption();
  const std::string name = label.empty() ? outOfRange->GetName() : label;
  before.Restore(diagram);
  RefreshAllResultBoxes(diagram);
  diagram.Events().results.Notify(ResultEvent::CurrentTransformerBoxes, nullptr);
  diagram.Events().results.Notify(ResultEvent::BusBoxes, nullptr);
  ShowButtonMessage(kResultsOutOfRange + name);
  return false;
}

}  // namespace netprot
