/*
 * Reads time-current curves from separated text and finds such files on disk. The lines of a file
 * go to ReadCurveCsvHead first; the head it returns tells ReadCsvCurvePoints where the data starts
 * and whether the columns are shifted. The points stay text, no number is parsed here. The folder
 * functions list through error codes and sort by path, so a folder that can't be opened counts as
 * empty.
 */
#include "settings/curve_csv_file.h"

#include <algorithm>
#include <system_error>

namespace netprot {

namespace {

constexpr int kMostFolderLevels = 11;
constexpr std::size_t kShortestHeader = 12;
constexpr std::size_t kShortestDataLine = 3;

// The separator must follow the word directly, so "Currents;" or a bare "Current" is no header.
bool StartsWithHeaderWord(std::string_view line, char separator) {
  for (std::string_view word : {std::string_view("Current"), std::string_view("current")})
    if (line.size() > word.size() && line.substr(0, word.size()) == word && line[word.size()] == separator) return true;
  return false;
}

// The subfolders of a folder by name, names with a '.' left out.
std::vector<std::filesystem::path> SubfoldersByName(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.find('.') == std::string::npos && it->is_directory(error)) found.push_back(it->path());
  }
  // Directory iteration gives no set order; sorting keeps the tree the same from run to run.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

CurveCsvHead ReadCurveCsvHead(std::span<const std::string> lines, char separator) {
  CurveCsvHead head;
  const std::size_t searched = std::min(lines.size(), static_cast<std::size_t>(kCsvHeaderSearchLines));
  for (std::size_t i = 0; i < searched; ++i) {
    const std::string_view line = lines[i];
    if (line.size() >= kShortestHeader) {
      const bool leading = line.front() == separator && StartsWithHeaderWord(line.substr(1), separator);
      if (leading || StartsWithHeaderWord(line, separator)) {
        head.headerLine = static_cast<int>(i) + 1;
        head.leadingSeparator = leading;
        break;
      }
    }
    // Short lines land here too, so the entry at the back is the line directly above the header.
    head.descriptions.emplace_back(line);
  }
  if (!head.descriptions.empty()) head.curveNames = CsvCurveNames(head.descriptions.back(), separator);
  return head;
}

std::vector<std::string> CsvCurveNames(std::string_view line, char separator) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t end = line.find(separator); end != std::string_view::npos; end = line.find(separator, start)) {
    // Empty fields are skipped: "A;;B;;" gives A and B, one name per pair of columns, while text
    // after the last separator is dropped.
    if (end > start) names.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::vector<std::string> CsvInfoLines(std::span<const std::string> descriptions, char separator) {
  std::vector<std::string> info;
  for (const std::string& line : descriptions) {
    if (line.empty()) continue;
    std::size_t i = 0;
    if (line[0] == separator)
      i = 1;
    else
      while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t end = std::min(line.find(separator, i), line.size());
    // A line of blanks alone also ends the list: i reaches the line's end and equals end.
    if (end == i) break;
    info.push_back(line.substr(i, end - i));
  }
  return info;
}

std::vector<CsvPoint> ReadCsvCurvePoints(std::span<const std::string> lines, const CurveCsvHead& head, int k,
                                         char separator) {
  std::vector<CsvPoint> points;
  if (k < 1) return points;
  const int shift = head.leadingSeparator ? 1 : 0;
  // For k = 2 with a leading separator this is 2 * 2 - 2 + 1 = 3, so ";1;2;3;4" gives current "3"
  // and time "4".
  const int currentField = 2 * k - 2 + shift;
  // headerLine is 1-based, so used as an index it already points to the line after the header.
  const auto first = std::min(lines.size(), static_cast<std::size_t>(std::max(head.headerLine, 0)));
  for (std::size_t l = first; l < lines.size(); ++l) {
    const std::string& line = lines[l];
    if (line.size() < kShortestDataLine) continue;
    CsvPoint point;
    int field = 0;
    for (char c : line) {
      if (c == separator) {
        // Leaves only the character loop; the fields after the time aren't needed.
        if (++field > currentField + 1) break;
      } else if (field == currentField) {
        point.current += c;
      } else if (field == currentField + 1) {
        point.time += c;
      }
    }
    const auto missing = [](const std::string& text) { return text.empty() || text == " "; };
    if (missing(point.current) || missing(point.time)) break;
    points.push_back(std::move(point));
  }
  std::reverse(points.begin(), points.end());
  return points;
}

std::string LastPathComponent(std::string_view path) {
  if (path.size() < 3) return {};
  // "C:\" has three characters and gives "C:"; "/data/curves/" gives "curves".
  if (path.back() == '/' || path.back() == '\\') path.remove_suffix(1);
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<CsvFolder> CsvFolderTree(const std::filesystem::path& root) {
  std::vector<CsvFolder> tree{{root, LastPathComponent(root.string()), -1}};
  std::size_t passStart = 0;
  for (int level = 0; level < kMostFolderLevels && passStart < tree.size(); ++level) {
    // The end is fixed before children are added, so each pass handles one level and the new
    // entries wait for the next. Parents are kept as indices because push_back may move the
    // entries.
    const std::size_t passEnd = tree.size();
    for (std::size_t parent = passStart; parent < passEnd; ++parent)
      for (std::filesystem::path& folder : SubfoldersByName(tree[parent].path)) {
        // Taken before the path is moved into the entry.
        std::string caption = folder.filename().string();
        tree.push_back({std::move(folder), std::move(caption), static_cast<int>(parent)});
      }
    passStart = passEnd;
  }
  return tree;
}

std::vector<std::filesystem::path> ListCsvFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string extension = it->path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (extension == ".csv" && !it->is_directory(error)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string CsvCurveDescription(const std::filesystem::path& file, std::string_view name) {
  constexpr char kSeparator = std::filesystem::path::preferred_separator;
  std::string description;
  // With '/' as separator, "/a/b.csv" and "X" give "/ a/ b.csv/ X".
  for (char c : file.string()) {
    description += c;
    if (c == kSeparator) description += ' ';
  }
  description += kSeparator;
  description += ' ';
  description += name;
  return description;
}

}  // namespace netprot
