#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// Time-current curves exported from a spreadsheet ("*.csv"), fields separated by ';' or
// ','. Description lines come first, the last of them names the curves; then a header line
// beginning "Current" or "current" and a separator (or a separator first: an empty first
// column, which shifts every field by one); then the data, curve k's current in field
// 2k - 2 and its time in field 2k - 1.

// Only this many lines are searched for the header.
inline constexpr int kCsvHeaderSearchLines = 12;

// What the first lines of a curve file say.
struct CurveCsvHead {
  std::vector<std::string> descriptions;  // every line before the header
  std::vector<std::string> curveNames;    // curve r + 1 is entry r
  int headerLine = 0;                     // 1-based; 0 without a header: data from line 1
  bool leadingSeparator = false;
};

// Reads the head from the file's lines. Without a header among the first 12 lines, each of
// them is a description and the last one names the curves.
CurveCsvHead ReadCurveCsvHead(std::span<const std::string> lines, char separator);

// The names of a names line: its non-empty fields that a separator ends.
std::vector<std::string> CsvCurveNames(std::string_view line, char separator);

// The file information: the first field of each description line (one leading separator
// skipped, leading blanks dropped unless they follow it); empty lines are skipped and the
// first line whose field is empty ends the list.
std::vector<std::string> CsvInfoLines(std::span<const std::string> descriptions, char separator);

struct CsvPoint {
  std::string current;
  std::string time;
};
// The points of curve k (1-based) from the data lines, the last line first. Lines shorter
// than 3 characters are skipped; the first line whose current or time is empty or a single
// blank ends the curve. Fields are taken whole.
std::vector<CsvPoint> ReadCsvCurvePoints(std::span<const std::string> lines, const CurveCsvHead& head, int k,
                                         char separator);

// The last folder name of a path (a trailing separator ignored); empty for paths shorter
// than 3 characters.
std::string LastPathComponent(std::string_view path);

// The folder tree of the curve-file browser: the root and its subfolders, at most 11
// levels deep, each folder's children by name. Names with a '.' are not searched for.
struct CsvFolder {
  std::filesystem::path path;
  std::string caption;
  int parent = -1;  // index of the parent folder; -1 for the root
};
std::vector<CsvFolder> CsvFolderTree(const std::filesystem::path& root);
// The "*.csv" files of a folder by name (the extension in any case).
std::vector<std::filesystem::path> ListCsvFiles(const std::filesystem::path& folder);

// The information line of curve `name` of a file: the path with a blank after each folder
// separator, a separator and a blank, the name.
std::string CsvCurveDescription(const std::filesystem::path& file, std::string_view name);

}  // namespace netprot
