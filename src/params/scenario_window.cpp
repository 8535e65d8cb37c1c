/*
 * Holds the three scenario sets as text in two grids, the parameters and their form in the chosen
 * input mode, until Ok writes them to the load. Open fills the parameter grid from the load's
 * stored lines. An edited parameter is carried to its other unit and, through convert_, to the
 * mode grid; an edited mode cell goes through convert_ as well. problems_ collects the cells that
 * do not read, and Ok refuses while it holds any.
 */
#include "params/scenario_window.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/load_scenarios.h"
#include "model/ports/message_button.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"

namespace netprot {

namespace {

constexpr std::string_view kPhysicalHeading = "units: VA, V";
constexpr std::string_view kPerUnitHeading = "per unit";
constexpr int kOffset = ScenarioWindow::kSets;

}  // namespace

ScenarioWindow::ScenarioWindow(TCompSet& diagram, const ParamGrid& parameterGrid)
    : diagram_(diagram), source_(parameterGrid), convert_(params_, modes_, kOffset, parameterGrid.Bases(), nullptr) {
  for (int s = 1; s <= kSets; ++s) {
    params_.SetCell(s, 0, kPhysicalHeading);
    params_.SetCell(s + kOffset, 0, kPerUnitHeading);
  }
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) {
    if (load_.Of(&c)) {
      load_ = {};
      Hide();
    }
  });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] {
    load_ = {};
    Hide();
  });
}

// A null view brings back the default one, so view_ can be called without a check.
void ScenarioWindow::SetView(ScenarioWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

void ScenarioWindow::Notify() { view_->Changed(); }

// The row's kind is read from its name: names starting with VA scale with sbase * 1e6, other names
// starting with V with vbase * 1000, and the rest give 0. Physical values are divided by the
// factor: with vbase 20, 10000 V becomes 10000 / 20000 = 0.5.
float ScenarioWindow::PerUnitFactor(int row) const {
  const std::string& name = params_.Cell(0, row);
  if (name.empty() || name[0] != 'V') return 0.0f;
  const PerUnitBases& b = source_.Bases();
  return name.size() > 1 && name[1] == 'A' ? b.sbase * 1e6f : b.vbase * 1000.0f;
}

void ScenarioWindow::Open(TComp& load, const GridCells& modeNames) {
  load_ = ComponentKey(&load);
  caption_ = load.GetLabel().Caption();
  problems_.ClearAll();
  // The names come first, as PerUnitFactor reads them from column 0 further down.
  for (int row = 1; row < kParamRows; ++row) params_.SetCell(0, row, source_.Cell(kNameCol, row));
  for (int row = 0; row < 2; ++row) modes_.SetCell(0, row, modeNames.Cell(kNameCol, row));
  const int n = std::min(load.GetNpar(), kParamRows - 1);
  for (int s = 1; s <= kSets; ++s) {
    const std::vector<std::string> words = SplitBlankWords(load.GetDescrP1(s));
    for (int j = 1; j < kParamRows; ++j) {
      // A row past the load's parameter count or past the stored words gets an empty word; a word
      // that gives no number puts 1 in both units.
      const std::string word = j <= n && j <= static_cast<int>(words.size()) ? words[j - 1] : std::string();
      const std::optional<float> value = ReadCellNumber(word);
      if (!value) {
        params_.SetCell(s, j, "1");
        params_.SetCell(s + kOffset, j, "1");
        continue;
      }
      params_.SetCell(s, j, word);
      const float factor = PerUnitFactor(j);
      params_.SetCell(s + kOffset, j, factor > 0 ? FloatToEngText(*value / factor) : word);
    }
  }
  shown_ = true;
  copyEnabled_ = true;
  RefillModes();
  view_->SetShown(true);
  ShowActiveScenario();
}

void ScenarioWindow::RefillModes() {
  for (int c = 1; c <= kSets; ++c) convert_.LoadToModeGrid(c);
  convert_.LabelModeRows(2);
  problems_.ClearSheet(InputSheet::ScenarioModes);
}

// Writes the typed number to its partner column in the other unit. Column 5 pairs with 2: per unit
// 0.5 with factor 20000 gives 10000. A cell that does not read is marked and its partner keeps the
// old value.
void ScenarioWindow::ConvertParamCell(int col, int row) {
  const InputCell cell{InputSheet::Scenarios, col, row};
  const std::optional<float> value = params_.Number(col, row);
  if (!value) {
    problems_.Mark(cell, NotANumber(params_.Cell(0, row)));
    return;
  }
  problems_.Clear(cell);
  const float factor = PerUnitFactor(row);
  const bool perUnit = col > kOffset;
  const int other = perUnit ? col - kOffset : col + kOffset;
  // Rows with factor 0 are the same in both units, so the text itself is copied.
  if (factor > 0)
    params_.SetCell(other, row, FloatToEngText(perUnit ? *value * factor : *value / factor));
  else
    params_.SetCell(other, row, params_.Cell(col, row));
  problems_.Clear({InputSheet::Scenarios, other, row});
}

void ScenarioWindow::EditParam(int col, int row, std::string_view text) {
  if (Component() == nullptr || col < 1 || col >= kCols || row < 1 || row >= kParamRows) return;
  TakeCellText({InputSheet::Scenarios, col, row}, params_.Cell(col, row), text, [&] {
    params_.SetCell(col, row, text);
    ConvertParamCell(col, row);
    if (problems_.Has({InputSheet::Scenarios, col, row})) return;
    const int set = col > kOffset ? col - kOffset : col;
    const std::string problem = convert_.LoadToModeGrid(set);
    problems_.ClearSheet(InputSheet::ScenarioModes);
    (void)problem;  // the mode grid shows what the parameters give
  });
  Notify();
}

template <typename Work>
void ScenarioWindow::TakeCellText(InputCell cell, const std::string& shown, std::string_view text, Work work) {
  // A snapshot covers both grids and the marks, because a single edit can alter cells of either
  // grid; restoring assigns into the same objects that convert_ was given.
  const auto save = [this] { return Values{params_, modes_, problems_}; };
  const auto restore = [this](const Values& v) {
    params_ = v.params;
    modes_ = v.modes;
    problems_ = v.problems;
  };
  cellRun_.Type(cell, shown, text, save, restore, work);
}

void ScenarioWindow::EditMode(int col, int row, std::string_view text) {
  if (Component() == nullptr || col < 1 || col >= kCols || row < 0 || row > 1) return;
  const InputCell cell{InputSheet::ScenarioModes, col, row};
  TakeCellText(cell, modes_.Cell(col, row), text, [&] {
    modes_.SetCell(col, row, text);
    if (!ReadCellNumber(text)) {
      problems_.Mark(cell, NotANumber(modes_.Cell(0, row)));
      return;
    }
    const int set = col > kOffset ? col - kOffset : col;
    const std::string problem = convert_.ModeCellEdited(set, row, col > kOffset, false);
    if (problem.empty()) {
      problems_.ClearSheet(InputSheet::ScenarioModes);
      // An accepted mode value also drops the marks on the set's VA and Pf in both units, four
      // cells in all.
      for (int r : {load_row::VA, load_row::Pf})
        for (int c : {set, set + kOffset}) problems_.Clear({InputSheet::Scenarios, c, r});
    } else {
      problems_.Mark(cell, problem);
    }
  });
  Notify();
}

void ScenarioWindow::ChooseMode(LoadInputMode mode) {
  if (mode == LoadInputMode::Scos) return;
  convert_.SetMode(mode);
  RefillModes();
  Notify();
}

void ScenarioWindow::SetCopyEnabled(bool enabled) {
  copyEnabled_ = enabled;
  Notify();
}

void ScenarioWindow::CopyParameters(int set) {
  const TComp* load = Component();
  if (!copyEnabled_ || load == nullptr || set < 1 || set > kSets) return;
  const int n = std::min(load->GetNpar(), kParamRows - 1);
  // Both units are copied as text instead of being converted, and rows past the load's parameter
  // count keep what they held.
  for (int row = 1; row <= n; ++row) {
    params_.SetCell(set, row, source_.Cell(kPhysicalCol, row));
    params_.SetCell(set + kOffset, row, source_.Cell(kPerUnitCol, row));
    problems_.Clear({InputSheet::Scenarios, set, row});
    problems_.Clear({InputSheet::Scenarios, set + kOffset, row});
  }
  convert_.LoadToModeGrid(set);
  Notify();
}

int ScenarioWindow::ActiveSet() const { return ScenarioSet(diagram_.Settings().loadScenario); }

void ScenarioWindow::ShowActiveScenario() {
  Notify();
  if (activeShown_) activeShown_();
}

// Expects source_ to hold the new bases already. When vbase goes from 20 to 10, a kept 0.5 per
// unit becomes 5000 V, while a kept 10000 V becomes 1 per unit.
void ScenarioWindow::BasesChanged(bool perUnitKept) {
  if (!shown_) return;
  for (int s = 1; s <= kSets; ++s)
    for (int row = 1; row < kParamRows; ++row) {
      const float factor = PerUnitFactor(row);
      if (!(factor > 0)) continue;
      const int from = perUnitKept ? s + kOffset : s;
      const int to = perUnitKept ? s : s + kOffset;
      if (const std::optional<float> v = params_.Number(from, row))
        params_.SetCell(to, row, FloatToEngText(perUnitKept ? *v * factor : *v / factor));
    }
  if (perUnitKept)
    for (int s = 1; s <= kSets; ++s) convert_.PerUnitToModeGrid(s, 0);
  else
    RefillModes();
  Notify();
}

bool ScenarioWindow::Ok() {
  if (!shown_) return true;
  TComp* load = Component();
  if (load == nullptr) {
    Hide();
    return true;
  }
  // Each cell's number, whatever else it holds: a set is a line of numbers in parameter order.
  const int n = std::min(load->GetNpar(), kParamRows - 1);
  // Each physical cell is read here as well, since copied cells arrive without a check; the scan
  // stops at the first one that fails.
  for (int s = 1; s <= kSets && !problems_.Any(); ++s)
    for (int row = 1; row <= n; ++row)
      if (!params_.Number(s, row)) {
        problems_.Mark({InputSheet::Scenarios, s, row}, NotANumber(params_.Cell(0, row)));
        break;
      }
  if (problems_.Any()) {
    refusal_.Show(*messages_, problems_.FirstReason());
    Notify();
    return false;
  }
  refusal_.Withdraw(*messages_);
  for (int s = 1; s <= kSets; ++s) {
    std::string line;
    for (int row = 1; row <= n; ++row) line += FloatToFileText(*params_.Number(s, row)) + ' ';
    // Comparing first avoids marking the diagram as modified when the stored text is already the
    // same.
    if (load->GetDescrP1(s) != line) {
      load->PutDescrP1(s, line);
      diagram_.SetModified(true);
    }
  }
  Hide();
  RefreshLoadTexts(diagram_);
  return true;
}

void ScenarioWindow::Cancel() {
  problems_.ClearAll();
  refusal_.Withdraw(*messages_);
  Hide();
}

// Notify runs even if the window was already hidden. load_ is kept, so Component() still finds the
// load after OK or Cancel.
void ScenarioWindow::Hide() {
  if (shown_) {
    shown_ = false;
    view_->SetShown(false);
  }
  Notify();
}

}  // namespace netprot
