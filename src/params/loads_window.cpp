/*
 * Edits the diagram's load scenario, its captions and the global load factor. Show copies the
 * captions and the factor into working texts, which reach the diagram only through Ok, whereas
 * ChooseScenario writes the scenario at once. Show therefore remembers the scenario it found, for
 * Cancel to put back and for Ok to detect a change.
 */
#include "params/loads_window.h"

#include <optional>

#include "model/diagram/diagram.h"
#include "model/diagram/load_scenarios.h"
#include "model/text/number_text.h"
#include "params/param_grid.h"
#include "params/scenario_window.h"

namespace netprot {

namespace {

// Indexed by scenario number, so the order must stay that of 0 for none and 1 to 3 for A to C.
constexpr char kLetters[LoadsWindow::kScenarios] = {'N', 'A', 'B', 'C'};

}  // namespace

LoadsWindow::LoadsWindow(TCompSet& diagram) : diagram_(diagram) {}

void LoadsWindow::SetView(LoadsWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

void LoadsWindow::Show() {
  const DiagramSettings& settings = diagram_.Settings();
  descriptions_ = settings.scenarioCaptions;
  scaling_ = FloatToEngText(settings.loadMultiplier);
  scalingYellow_ = false;
  // Cancel goes back to the scenario of the window's showing, not of a refill while it is up.
  if (!shown_) {
    shownScenario_ = Scenario();
    shown_ = true;
    view_->SetShown(true);
  }
  view_->Changed();
}

int LoadsWindow::Scenario() const { return ScenarioSet(diagram_.Settings().loadScenario); }

void LoadsWindow::ChooseScenario(int scenario) {
  // Index turns a number outside 0..3 into 0, so the setting gets one of the four letters.
  diagram_.Settings().loadScenario = kLetters[Index(scenario)];
  ScenarioChanged();
}

void LoadsWindow::ScenarioChanged() {
  RefreshLoadTexts(diagram_);
  if (scenarios_ != nullptr) scenarios_->ShowActiveScenario();
  view_->Changed();
}

void LoadsWindow::EditDescription(int k, std::string_view text) {
  descriptions_[static_cast<std::size_t>(Index(k))] = std::string(text);
}

void LoadsWindow::EditScaling(std::string_view text) {
  scaling_ = std::string(text);
  scalingYellow_ = !ReadCellNumber(text);
  view_->Changed();
}

bool LoadsWindow::Ok() {
  const std::optional<float> factor = ReadCellNumber(scaling_);
  if (!factor) {
    scalingYellow_ = true;
    view_->Changed();
    return false;
  }
  DiagramSettings& settings = diagram_.Settings();
  // Kept with the diagram: a change is a change of the diagram.
  if (settings.loadMultiplier != *factor || settings.scenarioCaptions != descriptions_ || Scenario() != shownScenario_)
    diagram_.SetModified(true);
  // Overwritten only after the comparison above, which needs the old values to tell whether the
  // diagram changed.
  settings.loadMultiplier = *factor;
  Hide();
  RefreshLoadTexts(diagram_);
  settings.scenarioCaptions = descriptions_;
  scalingYellow_ = false;
  view_->Changed();
  return true;
}

void LoadsWindow::Cancel() {
  // Put back before ScenarioChanged runs, so that the load texts and the scenario window follow
  // the restored scenario.
  diagram_.Settings().loadScenario = kLetters[Index(shownScenario_)];
  scalingYellow_ = false;
  Hide();
  ScenarioChanged();
}

void LoadsWindow::Close() {
  scalingYellow_ = false;
  Hide();
  view_->Changed();
}

void LoadsWindow::Hide() {
  // A second call does nothing, so the view is told once for each showing.
  if (!shown_) return;
  shown_ = false;
  view_->SetShown(false);
}

}  // namespace netprot
