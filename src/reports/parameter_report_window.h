#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "reports/param_report.h"
#include "reports/report_book.h"

namespace netprot {

class TCompSet;

// What the parameter report window's empty first page shows until something is typed
// there; never a line of the page: the parameters are written on pages of their own.
inline constexpr char kParamFirstPageHint[] =
    "No parameters are written on this page.\n\n"
    "Choose the kinds of components with the buttons above, then choose File, New page: each time a "
    "page of the diagram's parameters is written, on a tab of its own (\"2\", \"3\", ...). The window keeps this page "
    "in view: click a tab to read another.";

// The rules of the parameter report window: its buttons, its pages and where its save
// dialog starts. The Qt window shows them and calls them.
class ParamWindow {
 public:
  ParamButtons down;
  ReportBook book;

  // Presses or releases a button; the current-transformer and group buttons release each
  // other.
  void SetDown(bool ParamButtons::*member, bool isDown);
  // The group button's caption: "All" while down, "Act" while up.
  const char* GroupCaption() const { return down.group ? "All" : "Act"; }

  // A new sheet from the diagram with the buttons as they are; false when the book is full.
  bool NewPage(const TCompSet& diagram, ParamRequest request);

  // The save dialog's folder: the system's temporary folder until the settings file's
  // (line 14) is given, which replaces it even when empty; the dialog then starts in the
  // home folder, and nothing but a save puts a folder back into the file.
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& Folder() const { return folder_; }

  // Writes every page through the atomic writer. The message names the file written, or
  // the failure (the old file stays); none when only the first page exists.
  struct SaveResult {
    FileWriteResult file;
    std::string message;
  };
  SaveResult Save(const std::filesystem::path& path);

 private:
  std::filesystem::path folder_ = DefaultFolder();
  static std::filesystem::path DefaultFolder();
};

}  // namespace netprot
