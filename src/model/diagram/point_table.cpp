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
    const ParsedLine words = ParseNumbersLine(line, 1, false);
    std::pair<std::string, std::string> point{std::string(kZero), std::string(kZero)};
    if (words.count >= 1) point.first = words.text[0];
    if (words.count >= 2) point.second = words.text[1];
    points.push_back(std::move(point));
    const int number = static_cast<int>(points.size());
    if (HoldsControlCharacter(points.back().first) || HoldsControlCharacter(points.back().second)) {
      read.refusedLine = number;
      return read;
    }
    if (words.count >= 1 && words.errorSum == 0 && words.value[0] > 0) {
      if (firstCounted == 0) {
        firstCounted = number;
        firstCurrent = words.value[0];
      }
      lastCounted = number;
      lastCurrent = words.value[0];
    }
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
  for (int p = 1; p <= table.Capacity(); ++p) lines.push_back(table.Current(p) + "  " + table.Time(p));
  return lines;
}

FileWriteResult WritePointTableFile(const PointTable& table, const std::filesystem::path& path) {
  TextFileWriter writer;
  for (const std::string& line : PointTableLines(table)) writer.AddLine(line);
  return writer.Commit(path);
}

std::string PointTableRefusal(std::string_view file, int line) {
  return "\"" + std::string(file) + "\" was not read: line " + std::to_string(line) +
         " holds a control character where a number belongs.";
}

std::string PointTableCutWarning(int capacity) {
  return "The file holds more than " + std::to_string(capacity) + " points: only " + std::to_string(capacity) +
         " were read.";
}

}  // namespace netprot
