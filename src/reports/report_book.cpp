/*
 * Holds the pages and decides what may happen to them: adding, renaming and deleting report
 * whether they were done, and the window follows that answer.
 */
#include "reports/report_book.h"

namespace netprot {

ReportBook::ReportBook() { pages_.push_back({"First", {}}); }

bool ReportBook::AddPage(std::vector<std::string> lines) {
  if (Full()) return false;
  // With only "First" in the book the count is 1 and the new sheet is captioned "2".
  pages_.push_back({std::to_string(PageCount() + 1), std::move(lines)});
  return true;
}

ReportBook::RenameResult ReportBook::Rename(int index, std::string_view caption) {
  if (index < 0 || index >= PageCount()) return {};
  // The page itself is left out, so giving it its own caption again succeeds.
  for (int i = 0; i < PageCount(); ++i)
    if (i != index && Page(i).caption == caption)
      return {false, "Caption \"" + std::string(caption) + "\"  already in use"};
  if (caption.empty() || caption.front() == ' ') return {};
  Page(index).caption = std::string(caption);
  return {true, {}};
}

bool ReportBook::Delete(int index) {
  if (index <= 0 || index >= PageCount()) return false;
  pages_.erase(pages_.begin() + index);
  return true;
}

void ReportBook::DeleteAllSheets() { pages_.resize(1); }

FileWriteResult ReportBook::Write(const std::filesystem::path& path) const {
  if (!HasSheets()) return {true, {}};
  TextFileWriter writer;
  for (const ReportPage& page : pages_)
    for (const std::string& line : page.lines) writer.AddLine(line);
  return writer.Commit(path);
}

const std::vector<std::string>& ReportBook::PrintedLines(int activePage) const {
  static const std::vector<std::string> kNone;
  if (activePage < 0 || activePage >= PageCount()) return kNone;
  return Page(activePage).lines;
}

// `C:\rep\a.txt` has its last separator at index 6 and gives `C:\rep`; `/a.txt` has it at index 0
// and gives an empty text.
std::string FolderOfPath(std::string_view path) {
  if (path.size() < 3) return {};
  const std::size_t last = path.find_last_of("\\/");
  if (last == std::string_view::npos || last < 2) return {};
  return std::string(path.substr(0, last));
}

}  // namespace netprot
