#pragma once

#include <filesystem>
#include <string>

namespace netprot {

// The user's home folder.
std::filesystem::path HomeFolder();

// The folder a file dialog starts in: `folder` when it is an existing folder, else the home
// folder. A dialog given a path that names no folder would offer that path as a file name.
std::filesystem::path DialogStartFolder(const std::filesystem::path& folder);

// The user's own folder for the files the quick buttons write under fixed names
// ("netprot" in the home folder), made when it is missing; false and `error` when it cannot be.
std::filesystem::path QuickFileFolder();
bool MakeQuickFileFolder(std::string& error);

}  // namespace netprot
