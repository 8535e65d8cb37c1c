#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace netprot::testing {

// An empty folder of the running test, removed with its content afterwards. Its name
// carries the stem, the run's seed and the test's name, so that test binaries running side
// by side never share one.
class TempFolder {
 public:
  explicit TempFolder(std::string_view stem) {
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    path_ = std::filesystem::temp_directory_path() /
            (std::string(stem) + "_" + std::to_string(run.random_seed()) + "_" + run.current_test_info()->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace netprot::testing
