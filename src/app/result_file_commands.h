#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "reports/result_time_files.h"

namespace netprot {

class TCompSet;
class UserDialogs;

enum class ResultFileKind { Currents, Impedances };

inline constexpr char kResultFileQuestion[] =
    "Write all (Yes) or selected only (No)?(Right-click the label to select)";
inline constexpr char kResultFileFilter[] = "text files (*.txt);;all files (*.*)";
// The file of the "F" button in the user's quick-file folder.
inline constexpr char kQuickCurrentFile[] = "curr.txt";

// "Save Currents with Time...", "Save Impedances with Time" and the "F" button: each asks
// whether all or only the selected components are written, then writes the file in one
// replacement, so a failed write leaves the old file and is reported.
class ResultFileCommands {
 public:
  // The save dialog of the kind started in `folder`; none when cancelled.
  using Chooser = std::function<std::optional<std::filesystem::path>(ResultFileKind, const std::filesystem::path&)>;
  // The title, the moment and the distance-equation button as the window shows them.
  using RequestSource = std::function<ResultFileRequest()>;
  // Shows the name of a file written under a fixed name.
  using WrittenNotice = std::function<void(std::string_view)>;

  ResultFileCommands(TCompSet& diagram, UserDialogs& dialogs, RequestSource request, Chooser chooser,
                     WrittenNotice notice);

  // True when a file was written.
  bool Write(ResultFileKind kind, const std::filesystem::path& file);
  // The dialog, then `Write`; the chosen file's folder becomes the dialog's next folder.
  bool SaveWithTime(ResultFileKind kind);
  // "F": the currents into the quick-file folder, made when missing; the name is shown.
  bool WriteQuickCurrents();

  void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }
  // The dialogs' folders, kept in the settings file.
  const std::filesystem::path& Folder(ResultFileKind kind) const;
  void SetFolder(ResultFileKind kind, std::filesystem::path folder);

 private:
  TCompSet& diagram_;
  UserDialogs& dialogs_;
  RequestSource request_;
  Chooser chooser_;
  WrittenNotice notice_;
  std::filesystem::path currentsFolder_;
  std::filesystem::path impedancesFolder_;
};

}  // namespace netprot
