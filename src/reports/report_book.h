#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace netprot {

// One page of the report notebook: its caption and its lines.
struct ReportPage {
  std::string caption;
  std::vector<std::string> lines;
};

// The report's pages: the first page "First" (never deleted) and up to 19 sheets. The
// window shows and edits the lines; the book keeps the captions and the page rules.
class ReportBook {
 public:
  static constexpr int kMaxPages = 20;

  ReportBook();

  int PageCount() const { return static_cast<int>(pages_.size()); }
  const ReportPage& Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
  ReportPage& Page(int index) { return pages_[static_cast<std::size_t>(index)]; }
  bool Full() const { return PageCount() >= kMaxPages; }

  // Adds a sheet captioned with the page count plus one; none (false) once the book is full.
  bool AddPage(std::vector<std::string> lines);
  // A caption in use on another page gives the message `Caption "X"  already in use` and
  // changes nothing; an empty caption or one beginning with a blank changes nothing.
  struct RenameResult {
    bool renamed = false;
    std::string message;
  };
  RenameResult Rename(int index, std::string_view caption);
  // The first page is never deleted.
  bool Delete(int index);
  void DeleteAllSheets();

  // Every page's lines in order, each with CR LF, through a temporary file renamed over
  // the target. With only the first page nothing is written (ok, no file).
  FileWriteResult Write(const std::filesystem::path& path) const;
  bool HasSheets() const { return PageCount() > 1; }
  // What "Print active sheet" prints: the lines of the page on show (the first page's memo
  // for the first page), never the other pages; none for an index outside the book.
  const std::vector<std::string>& PrintedLines(int activePage) const;

 private:
  std::vector<ReportPage> pages_;
};

// The folder part of a path up to its last backslash or slash; empty when the path is
// shorter than 3 characters, has none, or it stands in the first two places.
std::string FolderOfPath(std::string_view path);

}  // namespace netprot
