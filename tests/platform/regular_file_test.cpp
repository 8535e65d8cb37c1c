/*
 * Runs ReadRegularFile on real file system entries made in a temporary folder and compares what it
 * returns: a failure kind, a problem text and the bytes. One test walks a table of path kinds,
 * with links resolved to what they point at. The other checks the size limit on both sides of its
 * boundary.
 */
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <string>

#include "temp_folder.h"

namespace netprot {
namespace {

namespace fs = std::filesystem;

// Only a regular file is read, also through a link; a pipe without a writer is refused at
// once instead of blocking, and so is a device.
TEST(ReadRegularFile, ReadsRegularFilesAndRefusesEverythingElse) {
  testing::TempFolder folder("netprot_regular_file");
  const fs::path file = folder.path() / "net.sld";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read. The CR LF in the middle must come back unchanged.
  std::ofstream(file, std::ios::binary) << "x\r\ny";
  const fs::path pipe = folder.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink(file, folder.path() / "to_file");
  fs::create_symlink(pipe, folder.path() / "to_pipe");
  // A symbolic link may be created without its target existing. Reading it then fails with the
  // same system message as a missing path.
  fs::create_symlink(folder.path() / "gone", folder.path() / "dangling");

  struct Case {
    const char* name;
    fs::path path;
    FileReadFailure failure;
    const char* problem;
  };
  std::vector<Case> cases = {
      {"file", file, FileReadFailure::None, ""},
      {"link to a file", folder.path() / "to_file", FileReadFailure::None, ""},
      {"folder", folder.path(), FileReadFailure::Folder, "it is a folder"},
      {"pipe", pipe, FileReadFailure::NotRegular, "it is not a regular file"},
      {"link to a pipe", folder.path() / "to_pipe", FileReadFailure::NotRegular, "it is not a regular file"},
      {"missing", folder.path() / "missing", FileReadFailure::Other, "No such file or directory"},
      {"dangling link", folder.path() / "dangling", FileReadFailure::Other, "No such file or directory"},
  };
  // A device of its own, where the system lets the test make one.
  const fs::path device = folder.path() / "null";
  // Making a device node usually needs privileges. When mknod fails, the case is left out and the
  // other seven still run.
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    cases.push_back({"device", device, FileReadFailure::NotRegular, "it is not a regular file"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RegularFileRead read = ReadRegularFile(c.path, 100);
    EXPECT_EQ(read.failure, c.failure);
    EXPECT_EQ(read.problem, c.problem);
    // A failed read must also hand back no bytes.
    EXPECT_EQ(read.bytes, c.failure == FileReadFailure::None ? "x\r\ny" : "");
  }
}

TEST(ReadRegularFile, RefusesAFileLargerThanTheLimit) {
  testing::TempFolder folder("netprot_regular_file");
  const fs::path file = folder.path() / "big.txt";
  // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9, without
  // returning the first nine.
  std::ofstream(file, std::ios::binary) << std::string(10, 'a');
  EXPECT_TRUE(ReadRegularFile(file, 10).ok());
  const RegularFileRead read = ReadRegularFile(file, 9);
  EXPECT_EQ(read.failure, FileReadFailure::TooLarge);
  EXPECT_TRUE(read.bytes.empty());
}

}  // namespace
}  // namespace netprot
