/*
 * Moves equation texts between disk and the diagram's library, which keeps raw lines and equation
 * objects in two lists. Loading appends raw lines alone, so RebuildEquationObjects has to follow
 * before the two lists match again, while adding and replacing update both at once. A library
 * entry is known by its position, so the order in which files are found becomes the order of the
 * entries.
 */
#include "settings/equation_library.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "model/diagram/diagram.h"
#include "overcurrent/user_equation.h"
#include "settings/equation_formula.h"

namespace netprot {

namespace {

// An equation file is a few kilobytes; anything far larger is no equation file.
constexpr std::uintmax_t kLargestEquationFile = 16u << 20;
constexpr std::string_view kEquationExtension = ".equ";

// The error_code overloads make a missing or unreadable folder end the listing instead of
// throwing. The extension is compared exactly, so "a.EQU" is passed over.
std::vector<std::filesystem::path> EquationFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (path.extension() == kEquationExtension && it->is_regular_file(error)) files.push_back(path);
  }
  // Directory iteration has no defined order; sorting makes the library positions repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::optional<TextList> ReadEquationFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // The size is checked before the content is read, so an oversized file costs no memory.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kLargestEquationFile) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return SplitEquationFileLines(bytes);
}

FileWriteResult WriteEquationFile(const std::filesystem::path& path, const TextList& lines) {
  TextFileWriter file;
  for (const std::string& line : lines) file.AddLine(line);
  return file.Commit(path);
}

std::vector<std::filesystem::path> FindEquationFiles(const std::filesystem::path& programFolder) {
  std::vector<std::filesystem::path> files = EquationFilesIn(programFolder);
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  for (std::filesystem::directory_iterator it(programFolder, error), end; !error && it != end; it.increment(error))
    if (it->is_directory(error) && !it->path().filename().string().starts_with('.')) folders.push_back(it->path());
  std::sort(folders.begin(), folders.end());
  for (const std::filesystem::path& folder : folders) {
    const std::vector<std::filesystem::path> inner = EquationFilesIn(folder);
    files.insert(files.end(), inner.begin(), inner.end());
  }
  return files;
}

void LoadEquationFiles(TCompSet& diagram, const std::filesystem::path& programFolder) {
  for (const std::filesystem::path& file : FindEquationFiles(programFolder))
    if (std::optional<TextList> lines = ReadEquationFile(file))
      diagram.FileLists().newEquationLists.push_back(std::move(*lines));
}

void RebuildEquationObjects(TCompSet& diagram) {
  DiagramFileLists& files = diagram.FileLists();
  files.equations = RebuildEquationList(files.newEquationLists);
}

void AddLibraryEquation(TCompSet& diagram, const TextList& lines) {
  DiagramFileLists& files = diagram.FileLists();
  files.newEquationLists.push_back(lines);
  files.equations.push_back(BuildUserEquation(lines));
}

void ReplaceLibraryEquation(TCompSet& diagram, std::size_t index, const TextList& lines) {
  DiagramFileLists& files = diagram.FileLists();
  // An index past the end changes neither list.
  if (index >= files.newEquationLists.size()) return;
  files.newEquationLists[index] = lines;
  // RefillEquation counts from 1, so library index 0 is passed as 1.
  RefillEquation(files.equations, static_cast<int>(index) + 1, lines);
}

}  // namespace netprot
