#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "settings/curve_csv_file.h"
#include "settings/user_characteristics.h"

namespace netprot {

// The rules of "Select curve (relay or fuse)": the program's folder and its subfolders,
// the "*.csv" files of a chosen folder, the curves of a chosen file; a chosen curve goes
// into the table open in the user characteristics window.
class CurveFileBrowser {
 public:
  static constexpr std::string_view kCaption = "Select curve (relay or fuse)";
  static constexpr int kCurveFileCode = 5000;

  CurveFileBrowser(UserCharacteristics& table, const std::filesystem::path& programFolder);

  const std::vector<CsvFolder>& Folders() const { return folders_; }
  const std::vector<std::filesystem::path>& Files() const { return files_; }
  const std::vector<std::string>& CurveNames() const { return head_.curveNames; }
  std::vector<std::string> InfoLines() const { return CsvInfoLines(head_.descriptions, separator_); }
  const std::vector<CsvPoint>& Points() const { return points_; }
  int ChosenRow() const { return chosenRow_; }
  bool OkEnabled() const { return okEnabled_; }
  // The red markers beside the chosen folder of the tree and the chosen file of the list
  // (indices as above); -1 where none shows. Another folder takes the file marker away,
  // and so does hiding the window.
  int MarkedFolder() const { return markedFolder_; }
  int MarkedFile() const { return markedFile_; }

  char Separator() const { return separator_; }
  // Applies to the next file read.
  void SetSeparator(char separator) { separator_ = separator == ',' ? ',' : ';'; }

  // A folder of the tree (index into Folders): its files listed, the curves forgotten,
  // the open table zero-filled and applied.
  void SelectDirectory(int folder);
  // A file of the list (index into Files): its head read, the table zero-filled and applied.
  void SelectFile(int file);
  // A row of the curve list: its points read from the chosen file and copied into the
  // table; the description and the curve code 5000 follow.
  void ChooseCurve(int row);
  // "file.." of the user characteristics window opens the browser: the open table is kept
  // as it is for "cancel" (pressed again while the browser shows, it keeps the first).
  void Open();
  bool IsOpen() const { return open_; }
  // "cancel": the table put back as "file.." found it and applied. The window hides.
  void Cancel();
  // Hiding: the curve list is emptied, the chosen file kept.
  void Hidden();

 private:
  std::vector<std::string> ChosenFileLines() const;

  UserCharacteristics& table_;
  std::vector<CsvFolder> folders_;
  std::vector<std::filesystem::path> files_;
  std::filesystem::path file_;
  CurveCsvHead head_;
  std::vector<CsvPoint> points_;
  char separator_ = ';';
  int chosenRow_ = 0;
  bool okEnabled_ = false;
  int markedFolder_ = -1;
  int markedFile_ = -1;
  bool open_ = false;
  UserCharacteristics::TableSnapshot backup_;
};

}  // namespace netprot
