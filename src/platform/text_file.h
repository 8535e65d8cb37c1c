#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// The lines of a text file as raw bytes, split on LF with a trailing CR removed from each
// line, so CR LF and LF files read alike. A last line without a line end is kept; an empty
// file has no lines. Nothing when the file cannot be read or is no regular file.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);
// The same split of bytes already read.
std::vector<std::string> SplitTextLines(std::string_view data);
// A memo's lines, split where a memo control breaks its text (CR LF, or a lone CR or LF):
// a last line end starts no line, and an empty text has none.
std::vector<std::string> MemoTextLines(std::string_view text);

// Reads lines one by one; past the end it gives empty lines and stays at the end.
class LineReader {
 public:
  explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  bool AtEnd() const { return next_ >= lines_.size(); }
  const std::string& Peek() const;
  const std::string& Next();
  // The 1-based number of the line last returned by Next (0 before the first).
  int LineNumber() const { return static_cast<int>(next_); }
  std::size_t LineCount() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

struct FileWriteResult {
  bool ok = false;
  std::string error;
};

// Writes `bytes` to a new file beside `path` and renames it over `path`, so a failure
// leaves the previous file as it was. Only a regular file (or one a link points to) is
// replaced: a folder, a pipe, a device or a read-only file is refused.
FileWriteResult WriteTextFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// The temporary file a write to `target` goes through: always the same beside the target,
// so the next write finds and removes what a write that was stopped left.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target);

// Collects lines and writes them, each followed by CR LF, in one atomic replacement.
class TextFileWriter {
 public:
  void AddLine(std::string_view line);
  const std::string& Bytes() const { return bytes_; }
  FileWriteResult Commit(const std::filesystem::path& path) const;

 private:
  std::string bytes_;
};

// `fileName` in the system's temporary folder, for the scratch files the program keeps.
// Only the last component of `fileName` is used, so the file stays in that folder.
std::filesystem::path SystemTempPath(std::string_view fileName);

}  // namespace netprot
