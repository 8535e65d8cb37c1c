#pragma once

#include <filesystem>

namespace netprot {

// The user's home folder.
std::filesystem::path HomeFolder();

// The folder a file dialog starts in: `folder` when it is an existing folder, else the home
// folder. A dialog given a path that names no folder would offer that path as a file name.
std::filesystem::path DialogStartFolder(const std::filesystem::path& folder);

}  // namespace netprot
