/*
 * Edits one transformer damage curve as a grid of current and time texts and writes it back as a
 * single blank-separated string. Open loads the string into the point table, the grid and row
 * tools change those texts, and Ok or Apply check and store them. Holding *Inom puts amperes into
 * that same table, so Apply, Copy, Paste and the row tools call InomUp first; otherwise amperes
 * would be taken for per-unit values. Cancel puts back the string that Open kept.
 */
#include "params/damage_curve_editor.h"

#include <optional>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/ports/parameter_windows.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "numeric/complex.h"
#include "platform/cp1252.h"
#include "platform/ports.h"

namespace netprot {

namespace {

struct StandardPoint {
  float current, time;
};
constexpr StandardPoint kAirCurve[] = {{3.5f, 100.0f}, {11.2f, 10.0f}, {25.0f, 2.0f}};
constexpr StandardPoint kOilCurve[] = {{2.0f, 1800.0f}, {3.0f, 300.0f}, {4.75f, 60.0f}, {6.3f, 30.0f},
                                       {11.3f, 10.0f},  {25.0f, 2.0f},  {35.0f, 1.02f}, {40.0f, 0.78f}};

// The word a cell stores: "0" for a blank cell, the number's one word, none when the
// cell is no number (a stored text of two words would shift every later point).
std::optional<std::string> StoredWord(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "0";
  const std::size_t last = text.find_last_not_of(' ');
  const std::string_view word = text.substr(first, last - first + 1);
  const NumberCheck check = CheckNumberText(word);
  if (check.code != 0 || word.find(' ') != std::string_view::npos) return std::nullopt;
  return check.normalised;
}

}  // namespace

DamageCurveEditor::DamageCurveEditor(TCompSet& diagram, const ParameterWindows& live) : diagram_(diagram), live_(live) {
  copied_.fill("0");
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) {
    if (transformer_.Of(&c)) Dismiss();
  });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] { Dismiss(); });
}

void DamageCurveEditor::Open(TComp& transformer, int k) {
  // A held *Inom must end before the new curve is loaded: a later InomUp would otherwise write the
  // previous curve's currents over it.
  InomUp();
  transformer_ = ComponentKey(&transformer);
  curve_ = k >= 1 && k <= 3 ? k : 1;
  shown_ = true;
  yellow_ = false;
  selRow_ = selCol_ = 1;
  selText_ = "0";
  Load(transformer);
  shownChanged.Notify();
}

void DamageCurveEditor::Load(const TComp& transformer) {
  found_ = transformer.GetStringPar(curve_);
  const std::vector<std::string> words = SplitBlankWords(found_);
  const auto word = [&words](std::size_t i) { return i < words.size() ? words[i] : std::string("0"); };
  for (int p = 1; p <= kDamagePoints; ++p) {
    // Point 3, for example, takes words 4 and 5, counted from 0; a text that ends early leaves "0"
    // in the remaining cells.
    const auto i = static_cast<std::size_t>(2 * (p - 1));
    points_.SetPoint(p, word(i), word(i + 1));
  }
}

std::string DamageCurveEditor::Cell(int row, int col) const {
  if (row == 0) return col == 1 || col == 4 ? " pu-current" : col == 2 || col == 5 ? "  Time" : "";
  if (row < 0 || row >= kDamageGridRows) return {};
  if (col == 0) return "   " + std::to_string(row);
  if (col == 3) return std::to_string(row + kDamageGridRows - 1);
  return points_.At(col, row);
}

// Restoring comes before the Editable test, so a click on a heading also removes a bad entry,
// while the selection stays where it was.
void DamageCurveEditor::SelectCell(int row, int col) {
  if (yellow_) {
    points_.SetAt(selCol_, selRow_, selText_);
    yellow_ = false;
  }
  if (!Editable(row, col)) return;
  selRow_ = row;
  selCol_ = col;
  selText_ = points_.At(col, row);
}

void DamageCurveEditor::EditCell(std::string_view text) {
  if (!Editable(selRow_, selCol_)) return;
  // The typed text goes in even when it is no number, so the grid shows it; selText_ keeps the
  // last good one for SelectCell to put back. A blank text counts as good.
  points_.SetAt(selCol_, selRow_, std::string(text));
  yellow_ = !StoredWord(text).has_value();
  if (!yellow_) selText_ = text;
}

// Builds the words in the order Load reads them, current then time, so a blank pair becomes "0 0
// ". On false, text holds just the words before the bad cell and must not be stored.
bool DamageCurveEditor::CurveText(std::string& text) {
  text.clear();
  for (int p = 1; p <= kDamagePoints; ++p) {
    for (const std::string* cell : {&points_.Current(p), &points_.Time(p)}) {
      const std::optional<std::string> word = StoredWord(*cell);
      if (!word) {
        yellow_ = true;
        return false;
      }
      text += *word + ' ';
    }
  }
  return true;
}

void DamageCurveEditor::Store(std::string_view text) {
  TComp* transformer = Component();
  if (transformer == nullptr) return;
  if (transformer->GetStringPar(curve_) != text) diagram_.SetModified(true);
  transformer->PutStringPar(curve_, text);
}

void DamageCurveEditor::RefreshChart() {
  if (const TComp* transformer = Component();
      transformer != nullptr && diagram_.FileLists().damageCurveTransformer == transformer)
    diagram_.Events().chartCurvesChanged.Notify();
}

bool DamageCurveEditor::Apply() {
  if (Component() == nullptr) return false;
  // The per-unit texts, not the amperes on show, are the curve.
  InomUp();
  std::string text;
  // A bad cell stops here, before the transformer is touched, and Ok then keeps the window open.
  if (!CurveText(text)) return false;
  Store(text);
  RefreshChart();
  return true;
}

bool DamageCurveEditor::Ok() {
  if (!Apply()) return false;
  shown_ = false;
  shownChanged.Notify();
  return true;
}

void DamageCurveEditor::Cancel() {
  InomUp();
  if (Component() != nullptr) {
    Store(found_);
    RefreshChart();
  }
  yellow_ = false;
  shown_ = false;
  shownChanged.Notify();
}

void DamageCurveEditor::Dismiss() {
  const bool wasShown = shown_;
  // The flag is dropped without putting the per-unit texts back; the next Open loads the points
  // afresh.
  inomHeld_ = false;
  shown_ = false;
  yellow_ = false;
  transformer_ = {};
  if (wasShown) shownChanged.Notify();
}

bool DamageCurveEditor::Clear(UserDialogs& dialogs) {
  InomUp();
  if (dialogs.Confirm("Really clear the data?", DialogButtons::YesNo) != DialogAnswer::Yes) return false;
  points_.ZeroFill();
  yellow_ = false;
  selText_ = points_.At(selCol_, selRow_);
  return true;
}

void DamageCurveEditor::Standard(UserDialogs& dialogs) {
  const TComp* transformer = Component();
  // Clearing first leaves zeros behind the standard points, which fill just 3 (air) or 8 (oil)
  // places. A No ends the method with the points kept.
  if (transformer == nullptr || !Clear(dialogs)) return;
  const bool air = live_.LiveParam(*transformer, DamageOilAirParameter(curve_)) != 0.0f;
  int p = 0;
  const auto put = [this, &p](const StandardPoint& point) {
    points_.SetPoint(++p, FloatToText12(point.current), FloatToText12(point.time));
  };
  if (air)
    for (const StandardPoint& point : kAirCurve) put(point);
  else
    for (const StandardPoint& point : kOilCurve) put(point);
  selText_ = points_.At(selCol_, selRow_);
}

float DamageCurveEditor::RatedCurrent() const {
  const TComp* transformer = Component();
  if (transformer == nullptr) return 1.0f;
  const float v1 = live_.LiveParam(*transformer, 1);
  // For example, 1,000,000 VA at 10,000 V gives about 57.7 A. A voltage that is not above 0 gives
  // 1, which avoids the division and leaves the currents at their per-unit size.
  return v1 > 0.0f ? LiveTrafoVAn(live_, *transformer) / (v1 * kSqrt3) : 1.0f;
}

void DamageCurveEditor::InomDown() {
  // A second press while held would save the amperes as if they were the per-unit texts.
  if (inomHeld_ || Component() == nullptr) return;
  const float inom = RatedCurrent();
  inomHeld_ = true;
  for (int row = 1; row < kDamageGridRows; ++row) {
    for (int pair = 0; pair < 2; ++pair) {
      const int col = pair == 0 ? 1 : 4;
      const std::string& text = points_.At(col, row);
      // Row 3, column 4 lands in slot 2 * 2 + 1 = 5. The text itself is saved because dividing the
      // amperes back could change its digits.
      perUnitTexts_[static_cast<std::size_t>(2 * (row - 1) + pair)] = text;
      float value = 0.0f;
      if (ReadNumber(text, value)) points_.SetAt(col, row, FloatToText12(value * inom));
    }
  }
}

void DamageCurveEditor::InomUp() {
  if (!inomHeld_) return;
  inomHeld_ = false;
  for (int row = 1; row < kDamageGridRows; ++row)
    for (int pair = 0; pair < 2; ++pair)
      points_.SetAt(pair == 0 ? 1 : 4, row, perUnitTexts_[static_cast<std::size_t>(2 * (row - 1) + pair)]);
}

void DamageCurveEditor::InsertRow() {
  InomUp();
  points_.InsertRow(selRow_, selCol_);
}

void DamageCurveEditor::DeleteRow() {
  InomUp();
  points_.DeleteRow(selCol_, selRow_);
}

void DamageCurveEditor::FlipRows() {
  InomUp();
  points_.FlipRows();
}

void DamageCurveEditor::SwapColumns() {
  InomUp();
  points_.SwapColumns();
}

void DamageCurveEditor::Copy() {
  InomUp();
  // Paste walks rows and columns in this same order. The copy outlives Open, so a curve can be
  // carried to another curve or transformer.
  std::size_t i = 0;
  for (int row = 1; row < kDamageGridRows; ++row)
    for (int col : {1, 2, 4, 5}) copied_[i++] = points_.At(col, row);
}

void DamageCurveEditor::Paste() {
  InomUp();
  std::size_t i = 0;
  for (int row = 1; row < kDamageGridRows; ++row)
    for (int col : {1, 2, 4, 5}) points_.SetAt(col, row, copied_[i++]);
  yellow_ = false;
  selText_ = points_.At(selCol_, selRow_);
}

bool DamageCurveEditor::ReadFile(const std::filesystem::path& path, UserDialogs& dialogs) {
  InomUp();
  const std::optional<PointTableRead> read = ReadPointTableFile(points_, path);
  if (!read) {
    dialogs.Inform("Cannot read " + Utf8ToCp1252(path.string()));
    return false;
  }
  if (read->refusedLine != 0) {
    dialogs.Inform(PointTableRefusal(Utf8ToCp1252(path.string()), read->refusedLine));
    return false;
  }
  yellow_ = false;
  selText_ = points_.At(selCol_, selRow_);
  // A file that was cut to the table's capacity still counts as read; the user is told after the
  // points are in.
  if (read->cut) dialogs.Inform(PointTableCutWarning(read->linesRead, points_.Capacity()));
  return true;
}

bool DamageCurveEditor::WriteFile(const std::filesystem::path& path, UserDialogs& dialogs) const {
  const FileWriteResult written = WritePointTableFile(points_, path);
  if (!written.ok) dialogs.Inform(written.error);
  return written.ok;
}

}  // namespace netprot
