#include "model/diagram/point_table.h"

#include <algorithm>
#include <utility>

#include "model/text/number_text.h"

namespace netprot {

namespace {

const std::string kNoText;
constexpr std::string_view kZero = "0";

bool IsSetText(const std::string& text) { return !text.empty() && text != kZero; }

// A cell is a number text: a control character in it is no part of any number, and it
// could neither be shown in a grid cell nor written back as read.
bool HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What one line of a file holds.
struct LinePoint {
  std::string current{kZero};
  std::string time{kZero};
  // Current and time are numbers and the current is positive: the line takes part in the
  // order test.
  bool ordered = false;
  float currentValue = 0;
};

// Only the line's first two words count, the current and the time: the words after them
// decide neither whether the line holds a point nor whether it takes part in the order
// test, so that a table saved (two words a line) reads back as it was read. A line whose
// current and time hold no digit (a title) holds no point.
LinePoint ReadPointLine(std::string_view line) {
  const ParsedLine words = ParseNumbersLine(line, 1, false);
  const int kept = std::min(words.count, 2);
  LinePoint point;
  if (std::none_of(words.text, words.text + kept, [](const std::string& word) { return HasDigit(word); })) return point;
  point.current = words.text[0];
  if (kept == 2) point.time = words.text[1];
  const bool numbers = std::all_of(words.text, words.text + kept,
                                   [](const std::string& word) { return CheckNumberText(word).code == 0; });
  point.ordered = numbers && words.value[0] > 0;
  point.currentValue = words.value[0];
  return point;
}

std::string PointLine(const PointTable& table, int point) { return table.Current(point) + "  " + table.Time(point); }

// The first point whose line would not read back as the two texts it holds (an empty cell,
// a blank or a control character in one, the other decimal separator, no digit in
// either); 0 when every point's line does.
int FirstPointNotReadBack(const PointTable& table) {
  for (int p = 1; p <= table.Capacity(); ++p) {
    const std::string& current = table.Current(p);
    const std::string& time = table.Time(p);
    const LinePoint back = ReadPointLine(PointLine(table, p));
    if (back.current != current || back.time != time || HoldsControlCharacter(current) || HoldsControlCharacter(time))
      return p;
  }
  return 0;
}

}  // namespace

PointTable::PointTable(int rowCount) : rows_(std::max(rowCount, 2)) {
  currents_.assign(static_cast<std::size_t>(Capacity()), std::string(kZero));
  times_ = currents_;
}

PointTable::Cell PointTable::PointCell(int lastRow, int point) {
  if (point <= lastRow) return {point, 1, 2};
  return {point - lastRow, 4, 5};
}

const std::string& PointTable::Current(int point) const {
  return point >= 1 && point <= Capacity() ? currents_[Index(point)] : kNoText;
}

const std::string& PointTable::Time(int point) const {
  return point >= 1 && point <= Capacity() ? times_[Index(point)] : kNoText;
}

void PointTable::SetPoint(int point, std::string current, std::string time) {
  if (point < 1 || point > Capacity()) return;
  currents_[Index(point)] = std::move(current);
  times_[Index(point)] = std::move(time);
}

int PointTable::PointAt(int column, int row) const {
  if (row < 1 || row > rows_ - 1 || !IsPointColumn(column)) return 0;
  return column <= 2 ? row : row + rows_ - 1;
}

const std::string& PointTable::At(int column, int row) const {
  const int point = PointAt(column, row);
  if (point == 0) return kNoText;
  return column == 1 || column == 4 ? currents_[Index(point)] : times_[Index(point)];
}

void PointTable::SetAt(int column, int row, std::string text) {
  const int point = PointAt(column, row);
  if (point == 0) return;
  (column == 1 || column == 4 ? currents_ : times_)[Index(point)] = std::move(text);
}

void PointTable::ZeroFill() {
  std::fill(currents_.begin(), currents_.end(), std::string(kZero));
  std::fill(times_.begin(), times_.end(), std::string(kZero));
}

void PointTable::InsertRow(int row, int column) {
  const int point = PointAt(column, row);
  if (point == 0) return;
  for (auto* texts : {&currents_, &times_}) {
    std::rotate(texts->begin() + point - 1, texts->end() - 1, texts->end());
    (*texts)[Index(point)] = std::string(kZero);
  }
}

void PointTable::DeleteRow(int column, int row) {
  const int point = PointAt(column, row);
  if (point == 0) return;
  for (auto* texts : {&currents_, &times_}) {
    std::rotate(texts->begin() + point - 1, texts->begin() + point, texts->end());
    texts->back() = std::string(kZero);
  }
}

void PointTable::SwapColumns() { std::swap(currents_, times_); }

void PointTable::FlipRows() {
  int last = Capacity();
  while (last > 0 && !(IsSetText(currents_[Index(last)]) && IsSetText(times_[Index(last)]))) --last;
  std::reverse(currents_.begin(), currents_.begin() + last);
  std::reverse(times_.begin(), times_.begin() + last);
}

PointTableRead ReadPointTable(PointTable& table, std::span<const std::string> lines) {
  PointTableRead read;
  std::vector<std::pair<std::string, std::string>> points;
  // The first and last line of positive numbers, for the order test.
  int firstCounted = 0, lastCounted = 0;
  float firstCurrent = 0, lastCurrent = 0;
  for (const std::string& line : lines) {
    if (line.empty()) break;
    LinePoint point = ReadPointLine(line);
    const int number = static_cast<int>(points.size()) + 1;
    if (HoldsControlCharacter(point.current) || HoldsControlCharacter(point.time)) {
      read.refusedLine = number;
      return read;
    }
    if (point.ordered) {
      if (firstCounted == 0) {
        firstCounted = number;
        firstCurrent = point.currentValue;
      }
      lastCounted = number;
      lastCurrent = point.currentValue;
    }
    points.emplace_back(std::move(point.current), std::move(point.time));
  }
  read.linesRead = static_cast<int>(points.size());
  if (firstCounted < lastCounted && lastCurrent < firstCurrent) {
    std::reverse(points.begin(), points.end());
    read.reversed = true;
  }
  read.cut = read.linesRead > table.Capacity();
  table.ZeroFill();
  const int stored = std::min(read.linesRead, table.Capacity());
  for (int p = 1; p <= stored; ++p) {
    auto& [current, time] = points[static_cast<std::size_t>(p - 1)];
    table.SetPoint(p, std::move(current), std::move(time));
  }
  return read;
}

std::optional<PointTableRead> ReadPointTableFile(PointTable& table, const std::filesystem::path& path) {
  const std::optional<std::vector<std::string>> lines = ReadTextLines(path);
  if (!lines) return std::nullopt;
  return ReadPointTable(table, *lines);
}

std::vector<std::string> PointTableLines(const PointTable& table) {
  std::vector<std::string> lines;
  for (int p = 1; p <= table.Capacity(); ++p) lines.push_back(PointLine(table, p));
  return lines;
}

FileWriteResult WritePointTableFile(const PointTable& table, const std::filesystem::path& path) {
  if (const int point = FirstPointNotReadBack(table); point != 0) return {false, PointTableSaveRefusal(point)};
  // Each line reads back as it stands; the file as a whole must too: the order test of
  // opening would turn a table whose first current is larger than its last round.
  const std::vector<std::string> lines = PointTableLines(table);
  PointTable back(table.RowCount());
  const PointTableRead read = ReadPointTable(back, lines);
  const std::vector<std::string> readBack = PointTableLines(back);
  if (readBack != lines) {
    if (read.reversed) return {false, PointTableOrderRefusal()};
    const auto differs = std::mismatch(lines.begin(), lines.end(), readBack.begin(), readBack.end());
    return {false, PointTableSaveRefusal(static_cast<int>(differs.first - lines.begin()) + 1)};
  }
  TextFileWriter writer;
  for (const std::string& line : lines) writer.AddLine(line);
  return writer.Commit(path);
}

std::string PointTableRefusal(std::string_view file, int line) {
  return "\"" + std::string(file) + "\" was not read: line " + std::to_string(line) +
         " holds a control character where a number belongs.";
}

std::string PointTableSaveRefusal(int point) {
  return "The table was not saved: point " + std::to_string(point) +
         " would not read back as it stands. Give each of its cells a number.";
}

std::string PointTableOrderRefusal() {
  return "The table was not saved: its first current is larger than its last, so it would open turned round. "
         "Give the points increasing currents, or press the flip button (\"First to last. Last to first\") "
         "before saving.";
}

std::string PointTableCutWarning(int points, int capacity) {
  return "The file holds " + std::to_string(points) + " points and the table " + std::to_string(capacity) + ": " +
         std::to_string(capacity) + " points were read and " + std::to_string(points - capacity) + " dropped.";
}

}  // namespace netprot
