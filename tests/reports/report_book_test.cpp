/*
 * Exercises ReportBook as a list of captioned text pages: numbering and deletion, renaming,
 * writing all pages to one file and picking the lines to print. Page indexes start at 0 while
 * default captions count from 1, so index 19 carries "20". Each test builds its own book; the one
 * that writes to disk does so inside a TempFolder and compares raw bytes.
 */
#include "reports/report_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "temp_folder.h"

namespace netprot {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
  // Binary mode keeps each \r\n pair as it is on disk; a text-mode read on Windows would turn it
  // into \n and the byte comparisons would fail.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ReportBook, PagesAreNumberedUpToTwenty) {
  ReportBook book;
  EXPECT_EQ(book.Page(0).caption, "First");
  ASSERT_TRUE(book.AddPage({}));
  EXPECT_EQ(book.Page(1).caption, "2");
  // AddPage ends the loop itself by returning false at the limit. The book already holds two pages
  // here, so 18 more go in.
  while (book.AddPage({})) {
  }
  EXPECT_EQ(book.PageCount(), 20);
  EXPECT_EQ(book.Page(19).caption, "20");
  // After deleting page "3" the next page is "20" again: captions count pages.
  EXPECT_TRUE(book.Delete(2));
  EXPECT_FALSE(book.Delete(0)) << "the first page stays";
  ASSERT_TRUE(book.AddPage({}));
  EXPECT_EQ(book.Page(19).caption, "20");
  book.DeleteAllSheets();
  EXPECT_EQ(book.PageCount(), 1);
}

TEST(ReportBook, RenameRefusesACaptionInUse) {
  ReportBook book;
  book.AddPage({});
  book.AddPage({});
  EXPECT_EQ(book.Rename(2, "2").message, "Caption \"2\"  already in use");
  EXPECT_EQ(book.Page(2).caption, "3");
  EXPECT_FALSE(book.Rename(2, " x").renamed);
  EXPECT_FALSE(book.Rename(2, "").renamed);
  EXPECT_TRUE(book.Rename(2, "Faults").renamed);
  EXPECT_EQ(book.Page(2).caption, "Faults");
  // The folder comes back without its closing backslash. "C:x" has no backslash at all, so the
  // result is empty and not "C:".
  EXPECT_EQ(FolderOfPath("C:\\temp\\report.txt"), "C:\\temp");
  EXPECT_EQ(FolderOfPath("C:x"), "");
}

TEST(ReportBook, SavesEveryPageInOrderAndKeepsTheOldFileOnFailure) {
  testing::TempFolder folder("report_book");
  const std::filesystem::path file = folder.path() / "report.txt";
  ReportBook book;
  book.Page(0).lines = {"memo"};
  // A true ok is no proof that a file exists: a book with nothing but its first page reports
  // success too.
  EXPECT_TRUE(book.Write(file).ok);
  EXPECT_FALSE(std::filesystem::exists(file)) << "only the first page: nothing written";
  book.AddPage({" ", "sheet 2"});
  book.AddPage({"sheet 3"});
  ASSERT_TRUE(book.Write(file).ok);
  // Pages follow each other with no caption or separator between them. Every line ends in \r\n,
  // the last one too, and a line of one blank keeps its blank.
  EXPECT_EQ(FileBytes(file), "memo\r\n \r\nsheet 2\r\nsheet 3\r\n");

  // Taking away write permission makes the next write fail. It has to follow the good write, which
  // creates the file and the content that must survive.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  book.AddPage({"more"});
  const FileWriteResult failed = book.Write(file);
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("report.txt"), std::string::npos) << failed.error;
  EXPECT_EQ(FileBytes(file), "memo\r\n \r\nsheet 2\r\nsheet 3\r\n");
  // Write access comes back before the test ends, because Windows refuses to delete a read-only
  // file.
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// Printing takes the page on show alone: not the empty first memo before it, nor the
// sheets after it.
TEST(ReportBook, PrintsTheActivePageOnly) {
  ReportBook book;
  book.AddPage({" ", "sheet 2"});
  book.AddPage({"sheet 3"});
  EXPECT_EQ(book.PrintedLines(1), (std::vector<std::string>{" ", "sheet 2"}));
  EXPECT_EQ(book.PrintedLines(2), (std::vector<std::string>{"sheet 3"}));
  EXPECT_TRUE(book.PrintedLines(0).empty()) << "the first page's memo, empty here";
  book.Page(0).lines = {"memo"};
  EXPECT_EQ(book.PrintedLines(0), (std::vector<std::string>{"memo"}));
  // An index past the last page gives no lines, just as -1 does.
  EXPECT_TRUE(book.PrintedLines(3).empty());
  EXPECT_TRUE(book.PrintedLines(-1).empty()) << "no page on show";
}

}  // namespace
}  // namespace netprot
