#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "model/diagram/diagram_state.h"
#include "platform/text_file.h"

namespace netprot {

class TCompSet;

// The equation files ("*.equ") and the diagram's equation library: the raw lines of each
// equation (`DiagramFileLists::newEquationLists`) beside the relay model's equation objects
// built from them (`DiagramFileLists::equations`), position for position.

// The lines of an equation file; none when it cannot be read.
std::optional<TextList> ReadEquationFile(const std::filesystem::path& path);
// Writes the lines, each ended by CR LF, through a temporary file.
FileWriteResult WriteEquationFile(const std::filesystem::path& path, const TextList& lines);

// The "*.equ" files of the folder and of its direct subfolders (not those whose names
// begin with '.'), each folder's files by name.
std::vector<std::filesystem::path> FindEquationFiles(const std::filesystem::path& programFolder);
// Appends the lines of every equation file found to the library, one entry per file.
void LoadEquationFiles(TCompSet& diagram, const std::filesystem::path& programFolder);
// The relay model's equation objects built afresh for every library entry.
void RebuildEquationObjects(TCompSet& diagram);
// A new library entry and its equation object.
void AddLibraryEquation(TCompSet& diagram, const TextList& lines);
// Entry `index` (0-based) replaced and its equation object read again, so relays that use
// it see the new equation; nothing outside the library.
void ReplaceLibraryEquation(TCompSet& diagram, std::size_t index, const TextList& lines);

}  // namespace netprot
