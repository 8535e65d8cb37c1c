#include "platform/home_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace netprot {
namespace {

namespace fs = std::filesystem;

// A dialog starts in an existing folder; a path that is no folder (none given, one of
// another system, a file, one since removed) is never offered, the home folder is.
TEST(DialogStartFolder, IsTheFolderGivenOrElseTheHomeFolder) {
  testing::TempFolder folder("netprot_home_folder");
  const fs::path file = folder.path() / "net.sld";
  fs::create_directory(file.parent_path() / "sub");
  { std::ofstream(file) << "x"; }
  EXPECT_EQ(DialogStartFolder(folder.path()), folder.path());
  EXPECT_EQ(DialogStartFolder(folder.path() / "sub"), folder.path() / "sub");
  for (const fs::path& other : {fs::path(), fs::path("C:\\temp"), file, folder.path() / "gone"}) {
    SCOPED_TRACE(other.string());
    EXPECT_EQ(DialogStartFolder(other), HomeFolder());
  }
  EXPECT_TRUE(fs::is_directory(HomeFolder()));
}

}  // namespace
}  // namespace netprot
