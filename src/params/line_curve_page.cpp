/*
 * Edits a line's damage-curve parameters as a column of text cells. Fill comes first: it loads the
 * cells and keeps the values that Restore puts back. EditRow and ChooseColour change only the
 * cells, and Store writes them to the line once all numbers can be read. Send acts at once on the
 * line and on the diagram's choice of chart line, so Restore has to bring back that choice too.
 */
#include "params/line_curve_page.h"

#include <optional>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/text/number_text.h"
#include "params/param_grid.h"

namespace netprot {

namespace {

namespace lc = line_curve_row;

// Rows map to consecutive parameters from here on, so the row constants, the labels, the defaults
// and the parameter order must agree.
constexpr int kFirstParameter = Slot(LinePar::DamageCurrent);
constexpr int kColours = 16;
constexpr float kThickest = 4.0f;

constexpr std::array<std::string_view, kLineCurveRows> kLabels = {
    "Damage curr.(A)", "Damage time (s)", "Min. time (s)", "Max. time (s)", "name",
    "color",           "line thickness",  "Voltage",       "In Use"};
constexpr std::array<std::string_view, kLineCurveRows> kDefaults = {"100", "1", "0.01", "10", "", "1", "1", "100", "0"};

int ParameterOfRow(int row) { return kFirstParameter + row; }
float PositiveOr(float value, float otherwise) { return value > 0 ? value : otherwise; }

}  // namespace

std::string_view LineCurvePage::Default(int row) {
  return row >= 0 && row < kLineCurveRows ? kDefaults[static_cast<std::size_t>(row)] : std::string_view();
}

std::string_view LineCurvePage::Label(int row) {
  return row >= 0 && row < kLineCurveRows ? kLabels[static_cast<std::size_t>(row)] : std::string_view();
}

const std::string& LineCurvePage::Cell(int row) const {
  // Gives rows out of range a string that outlives the call, since the method returns a reference.
  static const std::string kNone;
  return row >= 0 && row < kLineCurveRows ? cells_[static_cast<std::size_t>(row)] : kNone;
}

bool LineCurvePage::Editable(int row) {
  // The three excluded rows are set by other means: the colour by ChooseColour, the voltage by
  // Fill and the in-use flag by Send.
  return row >= 0 && row < kLineCurveRows && row != lc::Color && row != lc::Voltage && row != lc::InUse;
}

void LineCurvePage::Put(int row, float value) { cells_[static_cast<std::size_t>(row)] = FloatToText12(value); }

void LineCurvePage::Fill(TComp& line) {
  std::array<float, kLineCurveRows> v{};
  for (int row = 0; row < kLineCurveRows; ++row) v[static_cast<std::size_t>(row)] = line.GetPar(ParameterOfRow(row));
  // Values out of range are replaced in the page only; the line keeps its own until Store.
  v[lc::Current] = PositiveOr(v[lc::Current], 1.0f);
  v[lc::Time] = PositiveOr(v[lc::Time], 1.0f);
  v[lc::MinTime] = PositiveOr(v[lc::MinTime], 0.01f);
  v[lc::MaxTime] = PositiveOr(v[lc::MaxTime], 10.0f);
  v[lc::Name] = 0;
  // Written as a negated range test so that NaN falls back to 1 as well.
  if (!(v[lc::Color] >= 1 && v[lc::Color] <= kColours)) v[lc::Color] = 1;
  if (!(v[lc::Thickness] > 0 && v[lc::Thickness] <= kThickest)) v[lc::Thickness] = 1;
  // A voltage level from the results takes precedence over the stored one.
  v[lc::Voltage] = line.Results().GetVoltlev() > 0 ? line.Results().GetVoltlev() : PositiveOr(v[lc::Voltage], 1.0f);
  // This correction goes into the line at once, because Send reads the flag from the line and not
  // from the cell.
  if (v[lc::InUse] != 0 && v[lc::InUse] != 1) {
    v[lc::InUse] = 0;
    line.PutPar(LinePar::DamageInUse, 0);
  }
  for (int row = 0; row < kLineCurveRows; ++row) Put(row, v[static_cast<std::size_t>(row)]);
  loadedName_ = line.GetTextPar(Slot(LinePar::DamageName));
  cells_[lc::Name] = loadedName_;
  loaded_ = v;
  // Kept as a key, not a pointer, so that Restore can tell whether that line is still in the
  // diagram.
  keptLine_ = ComponentKey(diagram_.FileLists().damageCurveLine);
  problems_.ClearSheet(InputSheet::LineCurve);
}

void LineCurvePage::Defaults(std::string_view label) {
  for (int row = 0; row < kLineCurveRows; ++row) cells_[static_cast<std::size_t>(row)] = std::string(Default(row));
  cells_[lc::Name] = std::string(label);
  problems_.ClearSheet(InputSheet::LineCurve);
}

bool LineCurvePage::EditRow(int row, std::string_view text) {
  if (!Editable(row)) return false;
  if (row == lc::Name) {
    // The semicolon separates the stored texts, so a name holding one is refused and the cell
    // keeps its old text.
    if (text.find(';') != std::string_view::npos) return false;
    cells_[lc::Name] = std::string(text);
    return true;
  }
  // Unreadable text stays in the cell for correction; the mark is what makes Store refuse it.
  cells_[static_cast<std::size_t>(row)] = std::string(text);
  const InputCell cell{InputSheet::LineCurve, 0, row};
  if (ReadCellNumber(text))
    problems_.Clear(cell);
  else
    problems_.Mark(cell, NotANumber(Label(row)));
  return true;
}

void LineCurvePage::ChooseColour(int col, int row) {
  if (col < 0 || col > 3 || row < 0 || row > 3) return;
  // The palette counts down its columns: column 2, row 1 gives 4 * 2 + 1 + 1 = 10, and the whole
  // range is 1 to 16.
  Put(lc::Color, static_cast<float>(4 * col + row + 1));
}

void LineCurvePage::RefreshChart() { diagram_.Events().chartCurvesChanged.Notify(); }

void LineCurvePage::Send(TComp& line) {
  // A reference, so the assignments below change the diagram's own record of the chart line.
  CompHandle& chartLine = diagram_.FileLists().damageCurveLine;
  if (line.GetPar(LinePar::DamageInUse) != 0) {
    chartLine = nullptr;
    line.PutPar(LinePar::DamageInUse, 0);
    Put(lc::InUse, 0);
  } else {
    // Only one line at a time has its curve in the chart, so the previous one loses its flag,
    // provided the diagram still owns it.
    if (chartLine != nullptr && chartLine != &line && diagram_.Owns(chartLine))
      chartLine->PutPar(LinePar::DamageInUse, 0);
    chartLine = &line;
    line.PutPar(LinePar::DamageInUse, 1);
    Put(lc::InUse, 1);
  }
  line.PutPar(LinePar::DamageReset1, -1);
  line.PutPar(LinePar::DamageReset2, -1);
  diagram_.SetModified(true);
  RefreshChart();
}

bool LineCurvePage::Store(TComp& line) {
  // All numbers are checked before any is written, so a refused store leaves the line untouched.
  // The second loop relies on this when it dereferences the parsed value.
  for (int row = 0; row < kLineCurveRows; ++row) {
    if (row == lc::Name) continue;
    if (!ReadCellNumber(Cell(row))) problems_.Mark({InputSheet::LineCurve, 0, row}, NotANumber(Label(row)));
  }
  if (problems_.Any(InputSheet::LineCurve)) return false;
  bool modified = false;
  for (int row = 0; row < kLineCurveRows; ++row) {
    const int i = ParameterOfRow(row);
    if (row == lc::Name) {
      // An equal name is still written when the parameter does not hold a text yet.
      if (!line.IsTextPar(i) || line.GetTextPar(i) != cells_[lc::Name]) {
        line.PutTextPar(i, cells_[lc::Name]);
        modified = true;
      }
      continue;
    }
    const float value = *ReadCellNumber(Cell(row));
    if (line.GetPar(i) != value) {
      line.PutPar(i, value);
      modified = true;
    }
  }
  if (modified) diagram_.SetModified(true);
  return true;
}

void LineCurvePage::Restore(TComp& line) {
  for (int row = 0; row < kLineCurveRows; ++row)
    if (row != lc::Name) line.PutPar(ParameterOfRow(row), loaded_[static_cast<std::size_t>(row)]);
  line.PutTextPar(Slot(LinePar::DamageName), loadedName_);
  CompHandle& chartLine = diagram_.FileLists().damageCurveLine;
  // Undoes a Send: the earlier chart line is looked up again and gets its flag back after the
  // values are restored. If it has left the diagram, the chart has no line.
  chartLine = keptLine_.In(diagram_);
  if (chartLine != nullptr) chartLine->PutPar(LinePar::DamageInUse, 1);
  problems_.ClearSheet(InputSheet::LineCurve);
  RefreshChart();
}

}  // namespace netprot
