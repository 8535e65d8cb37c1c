/*
 * Leads from folder to file to curve and keeps the open table in step. A new folder or file first
 * drops the head read before, so curve names of an earlier file can't be chosen. Open takes the
 * snapshot that Cancel puts back, so Open must run first.
 */
#include "settings/curve_file_browser.h"

#include "platform/text_file.h"

namespace netprot {

CurveFileBrowser::CurveFileBrowser(UserCharacteristics& table, const std::filesystem::path& programFolder)
    : table_(table), folders_(CsvFolderTree(programFolder)) {}

// Reads from disk on each call; a file that can't be read gives no lines, hence no curve names.
std::vector<std::string> CurveFileBrowser::ChosenFileLines() const {
  if (file_.empty()) return {};
  return ReadTextLines(file_).value_or(std::vector<std::string>{});
}

void CurveFileBrowser::SelectDirectory(int folder) {
  okEnabled_ = false;
  if (folder < 0 || folder >= static_cast<int>(folders_.size())) return;
  files_ = ListCsvFiles(folders_[static_cast<std::size_t>(folder)].path);
  head_ = {};
  markedFolder_ = folder;
  markedFile_ = -1;
  table_.ClearUserTableAndApply();
}

void CurveFileBrowser::SelectFile(int file) {
  okEnabled_ = false;
  head_ = {};
  markedFile_ = -1;
  if (file >= 0 && file < static_cast<int>(files_.size())) {
    file_ = files_[static_cast<std::size_t>(file)];
    head_ = ReadCurveCsvHead(ChosenFileLines(), separator_);
    markedFile_ = file;
  }
  table_.ClearUserTableAndApply();
}

void CurveFileBrowser::ChooseCurve(int row) {
  okEnabled_ = true;
  if (row < 0 || row >= static_cast<int>(head_.curveNames.size()) || file_.empty()) return;
  chosenRow_ = row;
  // Rows count from 0, curves from 1.
  points_ = ReadCsvCurvePoints(ChosenFileLines(), head_, row + 1, separator_);
  table_.CsvCurveToUserTable(points_);
  const std::string description = CsvCurveDescription(file_, head_.curveNames[static_cast<std::size_t>(row)]);
  table_.SetCurveInfoLine(description);
  table_.SetFuseCode(kCurveFileCode);
  table_.ShowCurveSource(description);
}

void CurveFileBrowser::Open() {
  if (open_) return;
  open_ = true;
  backup_ = table_.Snapshot();
}

void CurveFileBrowser::Cancel() {
  table_.PutBack(backup_);
  Hidden();
}

void CurveFileBrowser::Hidden() {
  open_ = false;
  // Only the names go; ChooseCurve then leaves the table alone until a file is selected again.
  head_.curveNames.clear();
  markedFile_ = -1;
}

}  // namespace netprot
