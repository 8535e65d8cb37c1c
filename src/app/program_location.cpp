/*
 * Builds the paths of the program's own files from the executable's path: "prog.exe" in a folder
 * gives "prog.html" beside it as the help file.
 */
#include "app/program_location.h"

#include "app/program_lifecycle.h"
#include "app/settings_file.h"

namespace netprot {

std::filesystem::path ProgramLocation::SettingsFile() const { return SettingsFilePath(folder, stem); }

std::filesystem::path ProgramLocation::HelpFile() const { return folder / (stem + ".html"); }

ProgramLocation ProgramLocationOf(const std::filesystem::path& executable) {
  return {executable.parent_path(), ProgramNameStem(executable.filename().string())};
}

}  // namespace netprot
