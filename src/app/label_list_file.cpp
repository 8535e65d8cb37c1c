/*
 * Reads a label list file, drops the lines that cannot name a label, and compares the remaining
 * ones with labels, tolerating a filter mark on either side.
 */
#include "app/label_list_file.h"

#include "model/component/component_label.h"
#include "platform/text_file.h"

namespace netprot {

namespace {

// Explicit ranges keep the test independent of the locale, and accented Windows-1252 bytes fail
// it.
bool IsAsciiAlnum(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// `longer` is `shorter` followed by the filter mark.
bool IsMarkedForm(std::string_view longer, std::string_view shorter) {
  // The length test comes first, so back() is never called on an empty text.
  return longer.size() == shorter.size() + 1 && longer.back() == kFilterMark && longer.starts_with(shorter);
}

}  // namespace

bool LabelLineCounts(std::string_view line) { return !line.empty() && IsAsciiAlnum(line.front()); }

bool LabelMatchesLine(std::string_view label, std::string_view line) {
  return line == label || IsMarkedForm(line, label) || IsMarkedForm(label, line);
}

std::optional<std::vector<std::string>> ReadLabelList(const std::filesystem::path& file) {
  std::optional<std::vector<std::string>> lines = ReadTextLines(file);
  if (!lines) return std::nullopt;
  // A readable file without a usable line gives an empty list, not the nullopt of a failed read.
  std::erase_if(*lines, [](const std::string& line) { return !LabelLineCounts(line); });
  return lines;
}

}  // namespace netprot
