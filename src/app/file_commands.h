#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/ports.h"
#include "platform/signal.h"
#include "app/program_file_owners.h"

namespace netprot {

class DiagramEditor;
class TCompSet;

inline constexpr char kClearFirstQuestion[] = "Clear diagram first? (CANNOT BE UNDONE!!)";
inline constexpr char kReallyDeleteQuestion[] = "Really delete the diagram? (CANNOT BE UNDONE!!)";
inline constexpr char kReallyRemoveFileQuestion[] = "Really remove (DELETE) the file ?";
inline constexpr char kFileNotRemoved[] = "NOT deleted ??";

// The message of a file without a component record: "<file>" holds no diagram...
std::string NoDiagramMessage(const std::filesystem::path& file);

// What a file dialog is asked for: a file to save (else one to open), the folder it starts
// in and the name it proposes.
struct FileDialogRequest {
  bool save = false;
  bool remove = false;  // an existing diagram file to remove (delete)
  std::filesystem::path folder;
  std::filesystem::path fileName;  // the diagram's file when saving one that has a file
};

// What the file commands announce, in the order a command passes them.
enum class FileEvent {
  ClearStarting,  // the diagram is about to be cleared: windows that show components let them go
  Cleared,        // the diagram is empty; its file, title, notes and warnings are gone
  ClearEnded,     // the clear command ended, also when it was cancelled
  Reading,        // a file is about to be read into the diagram
  Read,           // a file was read (into the diagram cleared first, or merged)
  OpenEnded,      // the open command ended, also when no file was read
  Saved,          // the diagram was written to its file
};

// The main window's commands that open, save and clear the diagram: the questions, the
// merge, the dialog folders and the diagram's file. The diagram file's reader and writer
// do the file work; what they have to say is shown through the dialogs. Windows follow a
// command by subscribing to `events`.
class FileCommands {
 public:
  // Asks for a diagram file to save or to open; nothing when the user cancels.
  using FileChooser = std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)>;

  FileCommands(TCompSet& diagram, DiagramEditor& editor, UserDialogs& dialogs);
  FileCommands(const FileCommands&) = delete;
  FileCommands& operator=(const FileCommands&) = delete;

  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
  // The owner of the graphical elements in the diagram file (none: kept as read).
  void SetGraphicsOwners(DiagramFileOwners* graphics) { owners_.SetGraphics(graphics); }

  // "Save diagram to file": true when the diagram was written.
  bool Save();
  // "Load diagram from file": the file is chosen, taken whole and checked before anything
  // is cleared, so a cancelled dialog, an unreadable file or a file that holds no diagram
  // leaves the diagram as it was. A diagram with components is cleared first (Yes), merged
  // with the file (No) or kept (Cancel). True when a file was read.
  bool Open();
  // "delete diagram": true when the user confirmed and the diagram was cleared.
  bool Clear();
  // "&Remove (delete) file": a diagram file is chosen and, only when the user answers Yes,
  // removed; a failed removal is reported. True when the file was removed.
  bool RemoveFile();

  // The file the diagram was last opened from or saved to; empty after a clear.
  const std::filesystem::path& DiagramPath() const { return diagramPath_; }
  // Where the file dialogs start: an open moves all three, a save only its own. The
  // program starts them where the settings file says.
  void SetFolders(std::filesystem::path save, std::filesystem::path open, std::filesystem::path del);
  const std::filesystem::path& OpenFolder() const { return openFolder_; }
  const std::filesystem::path& SaveFolder() const { return saveFolder_; }
  const std::filesystem::path& DeleteFolder() const { return deleteFolder_; }

  Signal<FileEvent> events;

 private:
  std::optional<std::filesystem::path> Choose(bool save) const;
  void ClearDiagram();
  void EndClear();
  void EndOpen();

  TCompSet& diagram_;
  DiagramEditor& editor_;
  UserDialogs& dialogs_;
  FileChooser chooser_;
  ProgramFileOwners owners_;
  std::filesystem::path diagramPath_;
  std::filesystem::path openFolder_;
  std::filesystem::path saveFolder_;
  std::filesystem::path deleteFolder_;
};

}  // namespace netprot
