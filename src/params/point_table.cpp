/*
 * Keeps a curve's points as texts in one flat vector, current and time alternating, and maps grid
 * cells onto them. Cell access and row edits go through PointAt, which turns a row and column into
 * a point number from 1, or 0 for no point. CurrentRef and TimeRef do not check their index, so
 * their callers must have a valid point first. File reading and writing use the same point order.
 */
#include "params/point_table.h"

#include <algorithm>
#include <optional>

#include "model/number_text.h"
#include "platform/text_file.h"

namespace netprot {

namespace {

// The getters return references, so their out-of-range answer must be an object that outlives the
// call.
const std::string kNoText;

// A run of spaces and tabs counts as one gap, and a blank line gives no words.
std::vector<std::string> PointFileWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

std::string WithLocaleSeparator(std::string word) {
  for (char& ch : word)
    if (ch == '.' || ch == ',') ch = GetDecimalSeparator();
  return word;
}

std::optional<float> PointFileNumber(std::string_view word) {
  if (CheckNumberText(word).code != 0) return std::nullopt;
  return ConvertNumberText(word);
}

}  // namespace

// At least 2 rows, hence at least 2 points: a row count of 0 becomes 2, which gives 4 texts.
// Capacity() reads rows_, so the texts are assigned in the body, after rows_ is set.
PointTable::PointTable(int rows) : rows_(std::max(rows, 2)) {
  texts_.assign(static_cast<std::size_t>(2 * Capacity()), "0");
}

const std::string& PointTable::Current(int p) const {
  if (p < 1 || p > Capacity()) return kNoText;
  return texts_[static_cast<std::size_t>(2 * (p - 1))];
}

const std::string& PointTable::Time(int p) const {
  if (p < 1 || p > Capacity()) return kNoText;
  return texts_[static_cast<std::size_t>(2 * (p - 1) + 1)];
}

void PointTable::SetPoint(int p, std::string_view current, std::string_view time) {
  if (p < 1 || p > Capacity()) return;
  CurrentRef(p) = current;
  TimeRef(p) = time;
}

int PointTable::PointAt(int row, int col) const {
  if (row < 1 || row > rows_ - 1 || !IsPointColumn(col)) return 0;
  // With 11 rows, row 3 is point 3 in columns 1-2 and point 3 + 11 - 1 = 13 in columns 4-5.
  return col <= 2 ? row : row + rows_ - 1;
}

const std::string& PointTable::Cell(int row, int col) const {
  const int p = PointAt(row, col);
  if (p == 0) return kNoText;
  return col == 1 || col == 4 ? Current(p) : Time(p);
}

void PointTable::SetCell(int row, int col, std::string_view text) {
  const int p = PointAt(row, col);
  if (p == 0) return;
  (col == 1 || col == 4 ? CurrentRef(p) : TimeRef(p)) = text;
}

void PointTable::ZeroFill() { std::fill(texts_.begin(), texts_.end(), "0"); }

void PointTable::InsertRow(int row, int col) {
  const int p = PointAt(row, col);
  if (p == 0) return;
  // Runs from the end backwards so that each point is copied on before it is overwritten. The last
  // point of columns 1-2 moves to the top of columns 4-5.
  for (int q = Capacity(); q > p; --q) SetPoint(q, Current(q - 1), Time(q - 1));
  SetPoint(p, "0", "0");
}

void PointTable::DeleteRow(int row, int col) {
  const int p = PointAt(row, col);
  if (p == 0) return;
  // Runs forwards, the opposite of InsertRow, because each point takes its successor's texts
  // before that successor changes.
  for (int q = p; q < Capacity(); ++q) SetPoint(q, Current(q + 1), Time(q + 1));
  SetPoint(Capacity(), "0", "0");
}

void PointTable::SwapColumns() {
  for (int p = 1; p <= Capacity(); ++p) std::swap(CurrentRef(p), TimeRef(p));
}

void PointTable::Exchange(int p, int q) {
  std::swap(CurrentRef(p), CurrentRef(q));
  std::swap(TimeRef(p), TimeRef(q));
}

void PointTable::FlipRows() {
  int last = 0;
  for (int p = 1; p <= Capacity(); ++p) {
    const auto used = [](const std::string& text) { return !text.empty() && text != "0"; };
    if (used(Current(p)) && used(Time(p))) last = p;
  }
  // With 5 as the last used point, 1 changes with 5 and 2 with 4, while 3 stays. Empty points
  // before the last one are turned along with the rest.
  for (int p = 1; p <= last / 2; ++p) Exchange(p, last - p + 1);
}

bool PointTable::ReadFile(const std::filesystem::path& path) {
  const std::optional<std::vector<std::string>> lines = ReadTextLines(path);
  if (!lines) return false;
  // Cleared only after the file has been read, so a failed read keeps the old points.
  ZeroFill();
  int read = 0;
  int firstCounted = 0, lastCounted = 0;
  float firstCurrent = 0.0f, lastCurrent = 0.0f;
  for (const std::string& line : *lines) {
    if (line.empty()) break;
    // A line without digits still takes a point number, so its point stays "0", "0" and the
    // following lines keep their places.
    const int p = ++read;
    if (line.find_first_of("0123456789") == std::string::npos) continue;
    const std::vector<std::string> words = PointFileWords(line);
    if (words.empty()) continue;
    if (p <= Capacity()) {
      CurrentRef(p) = WithLocaleSeparator(words[0]);
      if (words.size() > 1) TimeRef(p) = WithLocaleSeparator(words[1]);
    }
    const bool allNumbers =
        std::all_of(words.begin(), words.end(), [](const std::string& w) { return PointFileNumber(w).has_value(); });
    const float current = PointFileNumber(words[0]).value_or(0.0f);
    // Only lines made up wholly of numbers, with a current above zero, help to judge the order;
    // the texts of other lines with digits are stored all the same.
    if (!allNumbers || !(current > 0.0f)) continue;
    if (firstCounted == 0) {
      firstCounted = p;
      firstCurrent = current;
    }
    lastCounted = p;
    lastCurrent = current;
  }
  // Only the stored points take part in turning the table round.
  const int n = std::min(read, Capacity());
  // Compares just the first and last counted currents: 100, 50, 10 is turned round to 10, 50, 100.
  // One counted line alone never turns the table.
  if (firstCounted < lastCounted && lastCurrent < firstCurrent)
    for (int p = 1; p <= n / 2; ++p) Exchange(p, n - p + 1);
  return true;
}

bool PointTable::WriteFile(const std::filesystem::path& path) const {
  TextFileWriter file;
  for (int p = 1; p <= Capacity(); ++p) file.AddLine(Current(p) + "  " + Time(p));
  return file.Commit(path).ok;
}

}  // namespace netprot
