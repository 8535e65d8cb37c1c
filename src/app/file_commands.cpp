#include "app/file_commands.h"

#include <filesystem>
#include <optional>
#include <string>

#include "app/diagram_controls.h"
#include "editor/diagram_editor.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"
#include "model/diagram/diagram_file.h"
#include "model/diagram/load_scenarios.h"
#include "model/results/calculation_codes.h"
#include "model/types/model_type_procedures.h"
#include "platform/cp1252.h"

namespace netprot {

namespace {

// The folder of a chosen file, when it is one the dialogs can start in.
std::optional<std::filesystem::path> FolderOf(const std::filesystem::path& file) {
  std::string folder = DirectoryOfPath(file.string());
  if (folder.size() <= 1) return std::nullopt;
  return std::filesystem::path(std::move(folder));
}

}  // namespace

std::string NoDiagramMessage(const std::filesystem::path& file) {
  std::string text = "\"";
  text += Utf8ToCp1252(file.string());
  text += "\" holds no diagram: no component could be read from it. The diagram was left as it was.";
  return text;
}

FileCommands::FileCommands(TCompSet& diagram, DiagramEditor& editor, UserDialogs& dialogs)
    : diagram_(diagram), editor_(editor), dialogs_(dialogs) {}

void FileCommands::SetFolders(std::filesystem::path save, std::filesystem::path open, std::filesystem::path del) {
  saveFolder_ = std::move(save);
  openFolder_ = std::move(open);
  deleteFolder_ = std::move(del);
}

bool FileCommands::RemoveFile() {
  if (!chooser_) return false;
  FileDialogRequest request;
  request.remove = true;
  request.folder = deleteFolder_;
  const std::optional<std::filesystem::path> file = chooser_(request);
  if (!file) return false;
  if (dialogs_.Warn(kReallyRemoveFileQuestion, DialogButtons::YesNoCancel) != DialogAnswer::Yes) return false;
  std::error_code error;
  const bool removed = std::filesystem::remove(*file, error);
  if (!removed) dialogs_.Inform(kFileNotRemoved);
  return removed;
}

std::optional<std::filesystem::path> FileCommands::Choose(bool save) const {
  if (!chooser_) return std::nullopt;
  FileDialogRequest request;
  request.save = save;
  request.folder = save ? saveFolder_ : openFolder_;
  if (save) request.fileName = diagramPath_;
  return chooser_(request);
}

bool FileCommands::Save() {
  editor_.ClearActiveControl();
  editor_.Deactivate();
  const std::optional<std::filesystem::path> file = Choose(true);
  if (!file) return false;
  diagram_.Calculation().commandCode = CommandCodes::SaveDiagram;
  // A failed write leaves the old file as it was.
  if (const DiagramWriteResult written = WriteDiagramFile(*file, diagram_, &owners_); !written.ok) {
    dialogs_.Inform(written.message);
    return false;
  }
  diagram_.SetModified(false);
  if (const auto folder = FolderOf(*file)) saveFolder_ = *folder;
  diagramPath_ = *file;
  events.Notify(FileEvent::Saved);
  return true;
}

bool FileCommands::Open() {
  editor_.ClearActiveControl();
  editor_.Deactivate();
  const std::optional<std::filesystem::path> file = Choose(false);
  if (!file) {
    EndOpen();
    return false;
  }
  const DiagramFileLoad load = LoadDiagramFile(*file);
  if (!load.ok || !HasRestorableComponent(diagram_.GetPalette(), load.bytes)) {
    dialogs_.Inform(load.ok ? NoDiagramMessage(*file) : load.message);
    EndOpen();
    return false;
  }

  // Clearing, reading and the mark the diagram is left with are one change: a diagram read
  // into a cleared one ends as it began, not modified.
  std::optional<DiagramEdit> edit(std::in_place, diagram_);
  bool merged = false;
  if (diagram_.NumberOfComponents() > 0) {
    switch (dialogs_.Warn(kClearFirstQuestion, DialogButtons::YesNoCancel)) {
      case DialogAnswer::Yes:
        ClearDiagram();
        EndClear();
        break;
      case DialogAnswer::No:
        merged = true;
        break;
      default:
        return false;
    }
  }
  ComponentCounters& counters = diagram_.Counters();
  counters.merge = merged ? counters.merge + 1 : 0;
  // A diagram read on its own numbers its current transformers from 0 in file order, so its
  // plain relays' curves take the same colours at every opening.
  if (!merged) counters.nextCTNumber = 0;

  diagram_.SetApplOp(ApplOpCode::Opened);
  diagram_.Calculation().commandCode = CommandCodes::OpenDiagram;
  events.Notify(FileEvent::Reading);
  const DiagramReadResult read = ReadDiagramBytes(load.bytes, diagram_, &owners_);
  diagram_.SetModified(merged);
  edit.reset();
  if (const auto folder = FolderOf(*file)) {
    openFolder_ = *folder;
    saveFolder_ = *folder;
    deleteFolder_ = *folder;
  }
  diagramPath_ = *file;
  events.Notify(FileEvent::Read);
  EndOpen();
  if (!read.message.empty()) dialogs_.Inform(read.message);
  return true;
}

bool FileCommands::Clear() {
  editor_.ClearActiveControl();
  editor_.Deactivate();
  const bool cleared = dialogs_.Warn(kReallyDeleteQuestion, DialogButtons::YesCancel) == DialogAnswer::Yes;
  if (cleared) ClearDiagram();
  EndClear();
  return cleared;
}

void FileCommands::ClearDiagram() {
  const DiagramEdit edit(diagram_);
  editor_.Deactivate();
  events.Notify(FileEvent::ClearStarting);
  CalculationState& calculation = diagram_.Calculation();
  calculation.sequenceImpedances.fill(kSequenceImpedanceNotCalculated);
  editor_.HideDragImages();
  DiagramLists& lists = diagram_.Lists();
  lists.selection.clear();
  lists.lastPaste.clear();
  lists.previousSelection.clear();
  // The undo steps hold components: they go before the components do.
  diagram_.ClearUndoList();
  diagram_.ClearRedoList();
  diagram_.FreeSchComp();
  diagram_.ResetSchComp();
  diagram_.DeleteHiddenComp();
  // No unsymmetrical load is left: the commands closed to them open again.
  RecountUnsymmLoads(diagram_);
  diagram_.SetApplOp(ApplOpCode::Deleted);
  calculation.commandCode = CommandCodes::ClearDiagram;
  diagram_.SetModified(false);
  diagramPath_.clear();
  diagram_.FreeCoordLists();
  diagram_.FreeDistLists();
  diagram_.FreePolyLists();
  ForgetKeptFileSections(diagram_);
  // A title of the cleared diagram would otherwise be saved with the next one, and its
  // scenario and load factor would apply to the next one's loads.
  diagram_.FileLists().title.clear();
  ResetLoadScenarios(diagram_.Settings());
  diagram_.Warnings().Clear();
  events.Notify(FileEvent::Cleared);
}

void FileCommands::EndClear() {
  editor_.ClearActiveControl();
  events.Notify(FileEvent::ClearEnded);
}

void FileCommands::EndOpen() {
  editor_.ClearActiveControl();
  events.Notify(FileEvent::OpenEnded);
}

}  // namespace netprot
