#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace netprot {

// Why a file was not read.
enum class FileReadFailure { None, Folder, NotRegular, TooLarge, Other };

struct RegularFileRead {
  FileReadFailure failure = FileReadFailure::None;
  std::string bytes;    // the whole file when it was read
  std::string problem;  // for the user when it was not: "it is a folder", the system's reason, ...
  bool ok() const { return failure == FileReadFailure::None; }
};

// Reads a whole regular file, or the one a link points to. Anything else (a folder, a pipe,
// a device, a socket) is refused: a pipe without a writer would block the program, and a
// device may never end. A file larger than `largest` bytes is refused as well.
RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::uintmax_t largest);

}  // namespace netprot
