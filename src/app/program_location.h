#pragma once

#include <filesystem>
#include <string>

namespace netprot {

// Where the program keeps its files: the folder of the executable and the executable's
// name stem. The settings file and the help file are named after the stem.
struct ProgramLocation {
  std::filesystem::path folder;
  std::string stem;

  std::filesystem::path SettingsFile() const;  // stem + ".ini"
  std::filesystem::path HelpFile() const;      // stem + ".html"
};

ProgramLocation ProgramLocationOf(const std::filesystem::path& executable);

}  // namespace netprot
