#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// A line of a label list file counts only when it starts with an ASCII digit or letter.
bool LabelLineCounts(std::string_view line);
// The line names the label: equal, or one of the two followed by the filter mark.
bool LabelMatchesLine(std::string_view label, std::string_view line);

// The lines of a label list file that count, read whole before anything acts on them
// (CR stripped, bytes kept as Windows-1252); none when the file cannot be read.
std::optional<std::vector<std::string>> ReadLabelList(const std::filesystem::path& file);

}  // namespace netprot
