/*
 * Asks the user what to write, builds the lines of currents or impedances and commits them to a
 * text file. The save dialog and the quick button differ in where the path comes from; both end in
 * `Write`, which puts the question and reports a failed commit. The folder last chosen is held per
 * kind, so the two dialogs do not disturb each other.
 */
#include "app/result_file_commands.h"

#include "platform/cp1252.h"
#include "platform/home_folder.h"
#include "platform/ports.h"
#include "platform/text_file.h"

namespace netprot {

ResultFileCommands::ResultFileCommands(TCompSet& diagram, UserDialogs& dialogs, RequestSource request,
                                       Chooser chooser, WrittenNotice notice)
    : diagram_(diagram),
      dialogs_(dialogs),
      request_(std::move(request)),
      chooser_(std::move(chooser)),
      notice_(std::move(notice)) {}

// False stands for a cancelled question as well as a failed write; the user gets a message just
// for the failure.
bool ResultFileCommands::Write(ResultFileKind kind, const std::filesystem::path& file) {
  const DialogAnswer answer = dialogs_.Confirm(kResultFileQuestion, DialogButtons::YesNoCancel);
  if (answer == DialogAnswer::Cancel) return false;
  // Without a source the request keeps its defaults. The answer is set after the call, so it
  // overrides whatever the source put into `selectedOnly`.
  ResultFileRequest request = request_ ? request_() : ResultFileRequest{};
  request.selectedOnly = answer == DialogAnswer::No;
  TextFileWriter writer;
  const std::vector<std::string> lines =
      kind == ResultFileKind::Currents ? CurrentFileLines(diagram_, request) : ImpedanceFileLines(diagram_, request);
  for (const std::string& line : lines) writer.AddLine(line);
  const FileWriteResult result = writer.Commit(file);
  if (!result.ok) dialogs_.Inform(result.error);
  return result.ok;
}

bool ResultFileCommands::SaveWithTime(ResultFileKind kind) {
  if (!chooser_) return false;
  const std::optional<std::filesystem::path> file = chooser_(kind, DialogStartFolder(Folder(kind)));
  if (!file || file->empty()) return false;
  // Stored before the write, so the folder is kept even if the question is then cancelled or the
  // write fails.
  SetFolder(kind, file->parent_path());
  return Write(kind, *file);
}

bool ResultFileCommands::WriteQuickCurrents() {
  std::string error;
  if (!MakeQuickFileFolder(error)) {
    dialogs_.Inform(error);
    return false;
  }
  const std::filesystem::path file = QuickFileFolder() / kQuickCurrentFile;
  if (!Write(ResultFileKind::Currents, file)) return false;
  if (notice_) notice_("Written: " + Utf8ToCp1252(file.string()));
  return true;
}

const std::filesystem::path& ResultFileCommands::Folder(ResultFileKind kind) const {
  return kind == ResultFileKind::Currents ? currentsFolder_ : impedancesFolder_;
}

void ResultFileCommands::SetFolder(ResultFileKind kind, std::filesystem::path folder) {
  (kind == ResultFileKind::Currents ? currentsFolder_ : impedancesFolder_) = std::move(folder);
}

}  // namespace netprot
