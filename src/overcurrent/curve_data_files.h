#pragma once

#include <span>
#include <string_view>

namespace netprot {

// A file of data/curves as it was when the program was built.
struct CurveDataFile {
  std::string_view name;  // the file name, without folder
  std::string_view text;
};

// Every curve data file, by name in ascending order (the build writes this list).
std::span<const CurveDataFile> CurveDataFiles();

}  // namespace netprot
