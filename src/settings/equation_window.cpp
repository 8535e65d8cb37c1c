/*
 * Turns a drawn formula and a small table of variables into a time, a curve and library or file
 * entries. The elements become an expression text, the table's texts become floats in checked_,
 * and the parser looks its variables up there, so Construct and CheckValues have to run before
 * Evaluate. Label positions become rows in CollectRoles, and storing an equation passes through
 * PrepareEquation, which hands expression, variables and roles to formula_. Loading goes the other
 * way: the window is emptied, formula_ reads the lines, and the grid and name are filled from it.
 */
#include "settings/equation_window.h"

#include <algorithm>
#include <cmath>

#include "model/diagram/diagram.h"
#include "model/text/deck_number_text.h"
#include "model/text/number_text.h"
#include "overcurrent/ascii_case.h"
#include "overcurrent/math_parser.h"
#include "overcurrent/user_equation.h"
#include "settings/equation_library.h"
#include "settings/linear_expression.h"

namespace netprot {

namespace {

constexpr int kRowPitch = kEquationRowHeight + kEquationGridLine;
// A label whose left edge lies this far around the grid's right edge stands beside a row.
constexpr int kDropBefore = 4;
constexpr int kDropAfter = 20;
constexpr int kGreenWithin = 16;
// Where "Clear equation" puts the labels back, 8 pixels apart.
constexpr int kLabelHomeLeft = 266;
constexpr int kLabelGap = 8;
constexpr int kLabelStartLeft = 268;
constexpr int kLabelStartTops[3] = {208, 232, 256};
constexpr int kLabelHeight = 16;
constexpr int kGeneralDigits = 15;
constexpr float kFirstCurrent = 1.01f;
// A twentieth of a decade, about 1.122; the 40 steps after the first point lead from 1 to about
// 100.
const float kCurveStep = static_cast<float>(std::pow(10.0, 0.05));
constexpr std::string_view kNameTagLine = "13";

bool HasAsciiLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The "13" value of a library entry.
std::optional<std::string> EntryName(const TextList& entry) {
  // An entry alternates tag lines and value lines, hence the step of 2; a last tag without a value
  // is not looked at.
  for (std::size_t j = 0; j + 1 < entry.size(); j += 2)
    if (entry[j] == kNameTagLine) return entry[j + 1];
  return std::nullopt;
}

std::string GeneralText(double value) { return FormatGeneral(value, 0, kGeneralDigits); }

// The pixel of a logarithmic value; a value that is not positive counts as 1.
int LogPixel(double value, double pixelsPerDecade, double decadesBelow) {
  // At 204.5 pixels per decade the value 1 gives pixel 1 and 10 gives 205. A time that is not
  // positive lands on the 1 s line.
  const double log = value > 0 ? std::log10(value) : 0.0;
  return static_cast<int>(std::lround((log + decadesBelow) * pixelsPerDecade + 0.5));
}

}  // namespace

EquationWindow::EquationWindow(TCompSet& diagram, UserDialogs& dialogs) : diagram_(diagram), dialogs_(dialogs) {
  const std::string_view captions[3] = {kCurrentMultipleCaption, kTimeMultiplierCaption, kTimeAdderCaption};
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i].caption = std::string(captions[i]);
    labels_[i].left = kLabelStartLeft;
    labels_[i].top = kLabelStartTops[i];
    labels_[i].height = kLabelHeight;
    labels_[i].width = static_cast<int>(captions[i].size()) * 6;
  }
  cells_[0][0] = "M";
  cells_[1][0] = "1.01";
  checked_.fill(1.0f);
  // This is what puts the labels beside their rows while formula_ loads an equation; the loading
  // methods below do not place them.
  formula_.SetOnRoleRead([this] { PlaceRoleFromFormula(); });
}

const std::string& EquationWindow::Cell(int column, int row) const {
  // Static, because the caller gets a reference that has to outlive the call.
  static const std::string kNone;
  if (column < 0 || column > 1 || row < 0 || row >= kEquationGridRows) return kNone;
  return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

void EquationWindow::SetCell(int column, int row, std::string text) {
  if (column < 0 || column > 1 || row < 0 || row >= kEquationGridRows) return;
  cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = std::move(text);
}

void EquationWindow::SetName(std::string name) {
  if (name.size() > static_cast<std::size_t>(kEquationNameLength)) name.resize(kEquationNameLength);
  name_ = std::move(name);
  formula_.SetFormulaName(name_);
}

float EquationWindow::CheckedValue(int row) const {
  if (row < 0 || row >= kEquationGridRows) return 0.0f;
  return checked_[static_cast<std::size_t>(row)];
}

// Changes place and colour; the label's row stays what it was until CollectRoles runs.
void EquationWindow::DragLabel(EquationRole role, int left, int top) {
  RoleLabel& label = Label(role);
  label.left = left;
  label.top = top;
  label.green = left < kEquationGridRight + kGreenWithin;
}

void EquationWindow::CollectRoles() {
  formula_.Roles().clear();
  for (RoleLabel& label : labels_) {
    if (label.left >= kEquationGridRight - kDropBefore && label.left <= kEquationGridRight + kDropAfter) {
      // The label's vertical centre picks the row: top 232 and height 16 give (232 + 8 - 208) / 19
      // = 1. The result is not limited to the grid, which is why CurvePoints and PrepareEquation
      // compare it with kEquationGridRows.
      label.row = (label.top + label.height / 2 - kEquationGridTop) / kRowPitch;
      formula_.Roles().push_back(label.caption + ";" + std::to_string(label.row));
    } else {
      label.row = -1;
    }
  }
  if (RoleRow(EquationRole::Current) < 0)
    warning_ = std::string(kNoCurrentRoleWarning);
  else
    warning_.reset();
}

Rect EquationWindow::RoleDropArea() const {
  int width = 0;
  int height = 0;
  for (const RoleLabel& label : labels_) {
    width = std::max(width, label.width);
    height = std::max(height, label.height);
  }
  return {kEquationGridRight - kDropBefore, kEquationGridTop - height / 2, kEquationGridRight + kDropAfter + width,
          kEquationGridTop + kEquationGridRows * kRowPitch + height / 2};
}

// Handles the newest entry of the role list, of the form "caption;row"; one without a whole number
// after the semicolon moves no label.
void EquationWindow::PlaceRoleFromFormula() {
  if (formula_.Roles().empty()) return;
  const std::vector<std::string> parts = SplitAtSemicolons(formula_.Roles().back());
  int row = 0;
  if (parts.size() < 2 || !IsIntegerText(parts[1], row)) return;
  for (RoleLabel& label : labels_) {
    if (label.caption != parts[0]) continue;
    label.row = row;
    // Left edge 141 lies within the range CollectRoles accepts, and the top leads back to the same
    // row: row 3 gives top 265, and (265 + 8 - 208) / 19 = 3.
    label.left = kEquationGridRight + 1;
    label.top = kEquationGridTop + row * kRowPitch;
    label.green = true;
  }
}

void EquationWindow::Construct() {
  expression_.clear();
  expression_ = ConstructExpression(formula_.Elements(), textHeight_);
}

// Fills checked_ for the whole grid. A blank value counts as 1 without complaint; a text that does
// not parse also counts as 1 but turns the grid yellow, so a calculation goes on either way.
void EquationWindow::CheckValues() {
  gridYellow_ = false;
  for (int row = 0; row < kEquationGridRows; ++row) {
    const std::string text = TrimBlanks(Cell(1, row));
    float value = 1.0f;
    if (!text.empty()) {
      const ParsedLine parsed = ParseNumbersLine(text, 1, false);
      if (parsed.count >= 1 && parsed.errorSum == 0)
        value = parsed.value[0];
      else
        gridYellow_ = true;
    }
    checked_[static_cast<std::size_t>(row)] = value;
  }
}

// The parser asks for variables by name. The search ignores case and stops at the first match, so
// the upper of two rows with the same name wins. Values come from checked_, not from the cell
// texts, which lets CurvePoints vary the current without touching the grid.
std::optional<float> EquationWindow::Evaluate() {
  TMathParser parser;
  parser.SetOnGetVar([this](std::string_view name, long double& value, bool& found) {
    for (int row = 0; row < kEquationGridRows && !found; ++row)
      if (EqualsIgnoringCase(Cell(0, row), name)) {
        found = true;
        value = checked_[static_cast<std::size_t>(row)];
      }
  });
  parser.SetParseString(expression_);
  parser.ParseAndEvaluate();
  if (parser.HasError()) return std::nullopt;
  return static_cast<float>(parser.ResultValue());
}

void EquationWindow::Calculate() {
  Construct();
  CheckValues();
  const std::optional<float> value = Evaluate();
  result_ = value ? GeneralText(*value) : std::string(kResultError);
}

// Evaluates the expression for a series of current multiples, writing the multiple into the
// current role's slot of checked_. CheckValues must come before the first write because it refills
// that slot from the grid. Afterwards the slot keeps the last multiple, about 100, until
// CheckValues runs again.
std::optional<std::vector<CurvePoint>> EquationWindow::CurvePoints() {
  Construct();
  CheckValues();
  CollectRoles();
  const int row = RoleRow(EquationRole::Current);
  if (row < 0) return std::nullopt;
  const auto setCurrent = [&](float m) {
    if (row < kEquationGridRows) checked_[static_cast<std::size_t>(row)] = m;
  };
  const auto point = [&](float m) -> CurvePoint {
    const std::optional<float> t = Evaluate();
    if (!t) {
      result_ = std::string(kResultError);
      // A failed point becomes (1, 1), so the curve keeps its 41 points.
      return {1.0f, 1.0f};
    }
    return {m, *t};
  };
  std::vector<CurvePoint> points;
  setCurrent(kFirstCurrent);
  points.push_back(point(kFirstCurrent));
  // A failed first point has current 1, so this comparison tells whether its time may be shown.
  if (points.front().current == kFirstCurrent) result_ = GeneralText(points.front().time);
  // Starts from 1 and not from 1.01, so that the steps meet the decades: k = 20 gives about 10.
  float m = 1.0f;
  for (int k = 1; k < kCurvePoints; ++k) {
    m *= kCurveStep;
    setCurrent(m);
    points.push_back(point(m));
  }
  return points;
}

bool EquationWindow::DrawCurve(Canvas& image) {
  const std::optional<std::vector<CurvePoint>> points = CurvePoints();
  if (!points) return false;
  DrawEquationCurve(image, *points);
  curveCleared_ = false;
  return true;
}

// The common gate of adding, replacing and saving; it returns false when the current role has no
// row, before expression or variables reach formula_.
bool EquationWindow::PrepareEquation() {
  CollectRoles();
  if (warning_) return false;
  Construct();
  formula_.SetFormulaExpression(expression_);
  // Rows without a name are left out; the roles follow their variables to the rows written.
  std::array<int, kEquationGridRows> written{};
  TextList& variables = formula_.Variables();
  variables.clear();
  for (int row = 0; row < kEquationGridRows; ++row) {
    // Example: names in rows 0 and 2 with row 1 blank give 0, -1, 1, so a label beside row 2 is
    // stored with row 1.
    written[static_cast<std::size_t>(row)] = -1;
    if (TrimBlanks(Cell(0, row)).empty()) continue;
    written[static_cast<std::size_t>(row)] = static_cast<int>(variables.size());
    const std::string value = TrimBlanks(Cell(1, row)).empty() ? std::string("1") : Cell(1, row);
    variables.push_back(Cell(0, row) + ";" + value);
  }
  TextList& roles = formula_.Roles();
  // CollectRoles stored grid rows; they are replaced here by rows of the shortened variable list,
  // and a label beside a blank row or outside the grid is dropped.
  roles.clear();
  for (const RoleLabel& label : labels_) {
    if (label.row < 0 || label.row >= kEquationGridRows || written[static_cast<std::size_t>(label.row)] < 0) continue;
    roles.push_back(label.caption + ";" + std::to_string(written[static_cast<std::size_t>(label.row)]));
  }
  return true;
}

void EquationWindow::AddToLibrary() {
  if (name_.empty()) {
    dialogs_.Warn("Equation must have a name. CAN NOT ADD");
    return;
  }
  if (!HasAsciiLetter(name_)) {
    dialogs_.Warn("Equation must have a reasonable name. CAN NOT ADD");
    return;
  }
  for (const TextList& entry : diagram_.FileLists().newEquationLists)
    if (EntryName(entry) == name_) {
      dialogs_.Warn("Equation with the same name exists. CAN NOT ADD");
      return;
    }
  if (!PrepareEquation()) return;
  TextList entry;
  formula_.FillListFromFormula(entry);
  AddLibraryEquation(diagram_, entry);
  dialogs_.Warn("Equation added to internal list (NOT saved to file!). ");
}

void EquationWindow::ReplaceInLibrary() {
  if (dialogs_.Warn("really replace equation with this new one?", DialogButtons::YesCancel) != DialogAnswer::Yes ||
      dialogs_.Warn("This may change existing relays. Continue?", DialogButtons::YesCancel) != DialogAnswer::Yes)
    return;
  CollectRoles();
  // Tested ahead of PrepareEquation to give this case its message box.
  if (RoleRow(EquationRole::Current) < 0) {
    dialogs_.Inform("table of variables not complete, cannot put equation back");
    return;
  }
  if (!PrepareEquation()) return;
  if (!selected_ || *selected_ >= diagram_.FileLists().newEquationLists.size()) {
    dialogs_.Inform("equation not read from list, cannot put equation back");
    return;
  }
  TextList entry = diagram_.FileLists().newEquationLists[*selected_];
  formula_.FillListFromFormula(entry);
  ReplaceLibraryEquation(diagram_, *selected_, entry);
}

// Entries without a name are left out, so an item's position can differ from its entry's: with
// only entry 0 unnamed, the first item has entry 1.
std::vector<EquationWindow::LibraryItem> EquationWindow::LibraryItems() const {
  std::vector<LibraryItem> items;
  const std::vector<TextList>& library = diagram_.FileLists().newEquationLists;
  for (std::size_t i = 0; i < library.size(); ++i)
    if (std::optional<std::string> name = EntryName(library[i])) items.push_back({std::move(*name), i});
  return items;
}

void EquationWindow::SelectEquation(std::string_view text) {
  for (const LibraryItem& item : LibraryItems()) {
    if (item.name != text) continue;
    // Emptying has to come first, as it deletes the elements and cells that the next steps fill.
    // Of several items with the same name the first is taken.
    ClearForSelection();
    selected_ = item.entry;
    formula_.LoadFormulaFromList(diagram_.FileLists().newEquationLists[item.entry]);
    FillFromFormula();
    return;
  }
}

// Reads the variables as alternating names and values, so items 4 and 5 fill row 2; pairs beyond
// the grid's ten rows are left out.
void EquationWindow::FillFromFormula() {
  const TextList& variables = formula_.Variables();
  for (std::size_t i = 0; i + 1 < variables.size() && i / 2 < static_cast<std::size_t>(kEquationGridRows); i += 2) {
    SetCell(0, static_cast<int>(i / 2), variables[i]);
    SetCell(1, static_cast<int>(i / 2), variables[i + 1]);
  }
  SetName(formula_.GetFormulaName());
}

void EquationWindow::Open() {
  // The equation being written is given up for a file the user chose, not for a cancel.
  const std::optional<std::filesystem::path> path = chooser_ ? chooser_(false) : std::nullopt;
  if (!path) return;
  ClearForSelection();
  const std::optional<TextList> lines = ReadEquationFile(*path);
  if (!lines) return;
  formula_.LoadFormulaFromList(*lines);
  FillFromFormula();
}

void EquationWindow::Save() {
  if (dialogs_.Confirm("Should be a unique equation and equation name. Continue?", DialogButtons::YesCancel) !=
      DialogAnswer::Yes)
    return;
  // Prepared before the path is asked for, so no file dialog opens for an equation without a
  // current variable.
  if (!PrepareEquation()) return;
  const std::optional<std::filesystem::path> path = chooser_ ? chooser_(true) : std::nullopt;
  if (!path) return;
  formula_.WriteEquationLines();
  if (formula_.Lines().size() <= 3) return;
  if (const FileWriteResult written = WriteEquationFile(*path, formula_.Lines()); !written.ok)
    dialogs_.Inform(written.error);
}

// Unlike Clear, it asks nothing, leaves the grid without the "M" row and does not move the labels.
void EquationWindow::ClearForSelection() {
  SetName({});
  expression_.clear();
  result_.clear();
  formula_.DeleteAllElements();
  curveCleared_ = true;
  for (auto& column : cells_) column.fill({});
}

// With 16-pixel labels the tops come out as 208, 232 and 256. Left edge 266 lies outside the range
// beside the grid, so CollectRoles finds no row for them.
void EquationWindow::ResetLabels() {
  int top = kEquationGridTop;
  for (RoleLabel& label : labels_) {
    label.left = kLabelHomeLeft;
    label.top = top;
    label.green = false;
    label.row = -1;
    top += label.height + kLabelGap;
  }
}

void EquationWindow::Clear() {
  if (dialogs_.Confirm("Really clear the equation etc ?", DialogButtons::YesCancel) != DialogAnswer::Yes) return;
  formula_.DeleteAllElements();
  for (auto& column : cells_) column.fill({});
  SetName({});
  expression_.clear();
  warning_.reset();
  result_.clear();
  cells_[0][0] = "M";
  cells_[1][0] = "1.01";
  ResetLabels();
}

void DrawEquationCurve(Canvas& image, std::span<const CurvePoint> points) {
  const int w = kCurveImageWidth;
  const int h = kCurveImageHeight;
  const double xPerDecade = w / 2.0;
  const double yPerDecade = h / 5.0;
  image.brush = {clWhite, BrushStyle::Solid};
  image.FillRect({0, 0, w, h});
  image.pen = {clSilver, 1, PenStyle::Solid};
  image.brush.style = BrushStyle::Clear;
  image.font = Font{};
  // Current multiples 1..100, two decades.
  for (int decade = 0; decade < 2; ++decade)
    for (int i = 1; i <= 9; ++i) {
      const int x = LogPixel(i * std::pow(10.0, decade), xPerDecade, 0.0);
      image.MoveTo(x, 0);
      image.LineTo(x, h);
      // The number belongs to the next decade line: the 9 line lies at x = 196, so "10" is written
      // from 186, ahead of the line at 205.
      if (i == 9) image.TextOut(x - 10, h - 16, decade == 0 ? "10" : "100");
    }
  // Times 0.01..1000 s, five decades.
  for (int decade = -2; decade < 3; ++decade)
    for (int i = 1; i <= 9; ++i) {
      // Canvas y grows downward, hence the subtraction: 1 s lies 113 pixels above the bottom, at y
      // = 168.
      const int y = h - LogPixel(i * std::pow(10.0, decade), yPerDecade, 2.0);
      image.MoveTo(0, y);
      image.LineTo(w, y);
      if (i != 9) continue;
      const float label = static_cast<float>(std::pow(10.0, decade + 1));
      // 0.95 separates 0.1, which needs decimals, from 1, 10, 100 and 1000 without testing a float
      // for equality.
      image.TextOut(0, y, label < 0.95f ? FloatToText2Dec(label) : std::to_string(std::lround(label)));
    }
  std::vector<Point> line;
  for (const CurvePoint& p : points)
    line.push_back({LogPixel(p.current, xPerDecade, 0.0), h - LogPixel(p.time, yPerDecade, 2.0)});
  image.pen = {clBlue, 1, PenStyle::Solid};
  if (!line.empty()) image.Polyline(line);
}

}  // namespace netprot
