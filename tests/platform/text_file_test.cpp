/*
 * Exercises reading text as lines, stepping through them with LineReader, and replacing files
 * atomically, on real files in a temporary folder. The file tests plant raw bytes, call the
 * function and compare raw bytes again, so that a changed line end shows. Many write tests also
 * compare the folder's listing, which exposes a temporary file left behind. A write must either
 * replace the target's content or report an error and leave the target as it was.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace netprot {
namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture object for each test, so the listings compared below hold just
// what that test created.
class TextFileTest : public ::testing::Test {
 protected:
  // The name may contain a folder part, as in "folder/inside.txt", but that folder must exist
  // already, because the stream does not create it. The file is closed before the path is
  // returned.
  fs::path WriteRaw(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // Stream buffer iterators copy each byte, white space and line ends included. A file that cannot
  // be opened reads as an empty string.
  static std::string ReadRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Gives bare names of the top level only, sorted because directory_iterator promises no order.
  std::vector<fs::path> FolderEntries() const {
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(dir_)) entries.push_back(e.path().filename());
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  // Must stay declared before dir_: members are initialized in order of declaration, and dir_
  // refers to the path that folder_ provides.
  const testing::TempFolder folder_{"netprot_text_file"};
  const fs::path& dir_ = folder_.path();
};

TEST_F(TextFileTest, ReadsCrLfAndLfAlike) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    Lines expected;
  };
  // A line end closes a line and does not open another: "one\ntwo\n" gives two lines, and
  // "\r\n\r\nx\n\n" gives four. A CR is dropped only at the end of a line, including a last line
  // that has no LF.
  const std::vector<Case> cases = {
      {"empty file", "", {}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF", "one\ntwo\n", {"one", "two"}},
      {"mixed", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
      {"last line without line end", "one\r\ntwo", {"one", "two"}},
      {"trailing CR only", "one\r", {"one"}},
      {"empty lines kept", "\r\n\r\nx\n\n", {"", "", "x", ""}},
      {"inner CR stays", "a\rb\r\n", {"a\rb"}},
      {"high bytes untouched", "\xA4\x80\xFF\r\n", {"\xA4\x80\xFF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = ReadTextLines(WriteRaw("in.txt", c.bytes));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.expected);
  }
}

TEST_F(TextFileTest, UnreadableFileGivesNothing) {
  EXPECT_FALSE(ReadTextLines(dir_ / "missing.txt").has_value());
  // On Linux a folder can be opened for reading and fails only when it is read, so this is a
  // different failure from the missing path.
  EXPECT_FALSE(ReadTextLines(dir_).has_value());
}

// LineNumber counts the lines handed out by Next: 0 before the first, 1 after "a". Peek leaves the
// position alone.
TEST(LineReaderTest, ReadsInOrderAndStaysSafeAtEnd) {
  LineReader reader({"a", "b"});
  EXPECT_EQ(reader.LineNumber(), 0);
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.Peek(), "a");
  EXPECT_EQ(reader.Next(), "a");
  EXPECT_EQ(reader.LineNumber(), 1);
  EXPECT_EQ(reader.Next(), "b");
  EXPECT_EQ(reader.LineNumber(), 2);
  EXPECT_TRUE(reader.AtEnd());
  // Past the end the reader keeps giving empty strings and the count stays at 2. An empty string
  // can also be a real line, so a loop has to test AtEnd and not the text.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reader.Peek(), "");
    EXPECT_EQ(reader.Next(), "");
    EXPECT_EQ(reader.LineNumber(), 2);
  }

  LineReader empty({});
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_EQ(empty.Next(), "");
}

TEST_F(TextFileTest, WriterWritesCrLfBytesExactly) {
  TextFileWriter writer;
  writer.AddLine("first");
  writer.AddLine("");
  writer.AddLine("\xA4 end");
  const fs::path target = dir_ / "out.txt";
  const FileWriteResult result = writer.Commit(target);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadRaw(target), "first\r\n\r\n\xA4 end\r\n");
  // The target alone is listed, so nothing temporary remains after a successful commit.
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{"out.txt"});

  // Replacing an existing file.
  TextFileWriter second;
  second.AddLine("new");
  ASSERT_TRUE(second.Commit(target).ok);
  EXPECT_EQ(ReadRaw(target), "new\r\n");
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{"out.txt"});
}

TEST_F(TextFileTest, FailedCommitReportsAndKeepsTheOldFile) {
  TextFileWriter writer;
  writer.AddLine("new");

  // Target folder missing.
  const FileWriteResult missing = writer.Commit(dir_ / "no_such_folder" / "out.txt");
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());

  // Target is a folder: it stays a folder, with its contents, and no temporary is left.
  const fs::path folder = dir_ / "folder";
  fs::create_directory(folder);
  // The file inside makes it visible if the folder were emptied or replaced.
  WriteRaw("folder/inside.txt", "old");
  const FileWriteResult onFolder = writer.Commit(folder);
  EXPECT_FALSE(onFolder.ok);
  EXPECT_FALSE(onFolder.error.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(ReadRaw(folder / "inside.txt"), "old");
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{"folder"});
}

TEST_F(TextFileTest, WriteKeepsPermissionsOfTheReplacedFile) {
  const fs::path target = WriteRaw("perm.txt", "old");
  // These bits are narrower than what a new file gets under a common umask, so a replacement that
  // ignored the old mode would show.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteTextFileAtomic(target, "new").ok);
  EXPECT_EQ(ReadRaw(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(TextFileTest, WriteRefusesAReadOnlyFileAndKeepsIt) {
  const fs::path target = WriteRaw("locked.sld", "old");
  // On POSIX, renaming over a file needs write permission on its folder, not on the file. The
  // refusal therefore cannot be left to a rename; the file's own mode has to count.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  const FileWriteResult result = WriteTextFileAtomic(target, "new");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("locked.sld"), std::string::npos);
  EXPECT_NE(result.error.find("read-only"), std::string::npos);
  EXPECT_EQ(ReadRaw(target), "old");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{"locked.sld"});
}

TEST_F(TextFileTest, WriteThroughALinkReplacesTheLinkedFile) {
  const fs::path real = WriteRaw("real.txt", "old");
  const fs::path link = dir_ / "link.txt";
  fs::create_symlink(real, link);
  ASSERT_TRUE(WriteTextFileAtomic(link, "new").ok);
  // Renaming onto the link's own path would turn the link into a regular file and leave real.txt
  // with "old".
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadRaw(real), "new");
}

// Only a regular file is replaced: a pipe or a device stays what it is, also behind a link.
TEST_F(TextFileTest, WriteRefusesWhatIsNoRegularFile) {
  const fs::path pipe = dir_ / "pipe.sld";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink(pipe, dir_ / "to_pipe.sld");
  std::vector<fs::path> targets = {pipe, dir_ / "to_pipe.sld"};
  // A device of its own, where the system lets the test make one.
  const fs::path device = dir_ / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) targets.push_back(device);
  // Taken after the pipe, the link and the optional device exist, so a later difference comes from
  // the writes.
  const std::vector<fs::path> before = FolderEntries();
  for (const fs::path& target : targets) {
    SCOPED_TRACE(target.filename().string());
    const FileWriteResult result = WriteTextFileAtomic(target, "new");
    EXPECT_FALSE(result.ok);
    // The message names the path the caller passed: for the link, that is the link's path and not
    // the pipe's.
    EXPECT_EQ(result.error, "Cannot write \"" + target.string() + "\": it is not a regular file");
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  // A third target is present only if mknod succeeded.
  if (targets.size() > 2) {
    EXPECT_TRUE(fs::is_character_file(device));
  }
  EXPECT_EQ(FolderEntries(), before);
}

// A write that was stopped leaves its temporary file beside the target: the next write of
// the same file removes it. A link put under that name is removed, not written through.
TEST_F(TextFileTest, WriteRemovesWhatAStoppedWriteLeft) {
  const fs::path target = dir_ / "net.sld";
  // The name must be the same on each call for one target; otherwise a later write could not find
  // what a stopped one left. It lies in the target's folder, where a rename stays within one file
  // system.
  const fs::path temp = AtomicTempPath(target);
  EXPECT_EQ(temp.parent_path(), dir_);
  EXPECT_NE(temp, target);
  const fs::path other = WriteRaw("other.txt", "keep");

  WriteRaw(temp.filename().string(), "half a diagram");
  ASSERT_TRUE(WriteTextFileAtomic(target, "first").ok);
  EXPECT_EQ(ReadRaw(target), "first");
  EXPECT_EQ(FolderEntries(), (std::vector<fs::path>{"net.sld", "other.txt"}));

  // The name is free again because the first write removed its temporary; create_symlink would
  // throw if it were still taken. Writing through this link would put "second" into other.txt.
  fs::create_symlink(other, temp);
  ASSERT_TRUE(WriteTextFileAtomic(target, "second").ok);
  EXPECT_EQ(ReadRaw(other), "keep");
  EXPECT_EQ(ReadRaw(target), "second");
  // symlink_status does not follow links, so this also fails if the planted link itself had been
  // moved onto the target.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
  EXPECT_EQ(FolderEntries(), (std::vector<fs::path>{"net.sld", "other.txt"}));
}

TEST(SystemTempPathTest, StaysInTheTemporaryFolder) {
  const fs::path temp = fs::temp_directory_path();
  EXPECT_EQ(SystemTempPath("netprot.tmp"), temp / "netprot.tmp");
  // Only the last path component is kept, so "../etc/x.txt" becomes "x.txt" in the temporary
  // folder.
  EXPECT_EQ(SystemTempPath("../etc/x.txt"), temp / "x.txt");
}

}  // namespace
}  // namespace netprot
