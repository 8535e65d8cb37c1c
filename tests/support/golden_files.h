#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace netprot::testing {

// Golden files: bytes recorded from the program, compared byte for byte. Run a test with
// NETPROT_UPDATE_GOLDEN=1 to record them again after an intended change.

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool UpdatingGoldenFiles() {
  const char* flag = std::getenv("NETPROT_UPDATE_GOLDEN");
  return flag != nullptr && std::string_view(flag) == "1";
}

// The first line where the texts differ, for a readable failure.
inline std::string FirstDifference(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "identical";
    if (!moreA || !moreB || la != lb)
      return "line " + std::to_string(line) + ": got '" + (moreA ? la : "<end>") + "', want '" +
             (moreB ? lb : "<end>") + "'";
  }
}

}  // namespace netprot::testing
