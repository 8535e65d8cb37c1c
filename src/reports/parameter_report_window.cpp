/*
 * Applies the window's rules: which buttons exclude each other, when a page may be added, and what
 * a save remembers and reports.
 */
#include "reports/parameter_report_window.h"

#include "platform/text_file.h"

namespace netprot {

void ParamWindow::SetDown(bool ParamButtons::*member, bool isDown) {
  down.*member = isDown;
  if (!isDown) return;
  if (member == &ParamButtons::ct) down.group = false;
  if (member == &ParamButtons::group) down.ct = false;
}

bool ParamWindow::NewPage(const TCompSet& diagram, ParamRequest request) {
  // Tested first, so no sheet is built for a full book.
  if (book.Full()) return false;
  request.buttons = down;
  return book.AddPage(BuildParamSheet(diagram, request));
}

std::filesystem::path ParamWindow::DefaultFolder() { return SystemTempPath("x").parent_path(); }

ParamWindow::SaveResult ParamWindow::Save(const std::filesystem::path& path) {
  SaveResult result;
  result.file = book.Write(path);
  const std::string folder = FolderOfPath(path.string());
  // Remembered even when the write failed; a folder of one character or none leaves the old one.
  if (folder.size() > 1) folder_ = folder;
  if (!result.file.ok) {
    result.message = result.file.error;
    return result;
  }
  if (!book.HasSheets()) return result;
  result.message = "Parameter report written to " + path.string();
  return result;
}

}  // namespace netprot
