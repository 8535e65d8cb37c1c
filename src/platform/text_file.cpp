#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/cp1252.h"
#include "platform/regular_file.h"

namespace netprot {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

FileWriteResult Failure(const fs::path& path, const std::string& reason) {
  return FileWriteResult{false, "Cannot write \"" + Utf8ToCp1252(path.string()) + "\": " + reason};
}

// Creates the temporary file anew: whatever has its name (the leftover of a save that was
// stopped, or a link put there) is removed, never written through. -1 and `error` when
// that fails.
int CreateTemp(const fs::path& tempPath, int& error) {
  error = 0;
  if (::unlink(tempPath.c_str()) != 0 && errno != ENOENT) {
    error = errno;
    return -1;
  }
  const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) error = errno;
  return fd;
}

// Writes and flushes everything to the disk; closes the file in any case.
bool WriteAndClose(int fd, std::string_view bytes, int& error) {
  error = 0;
  bool ok = true;
  while (ok && !bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      error = n < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // Without this a crash soon after the rename can leave an empty file in place of both.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok;
}

// The rename is in the folder: until the folder reaches the disk, a crash can bring the old
// file back. A folder that cannot be synced leaves that to the system.
void SyncFolder(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextLines(const fs::path& path) {
  const RegularFileRead read = ReadRegularFile(path, std::numeric_limits<std::uintmax_t>::max());
  if (!read.ok()) return std::nullopt;
  return SplitTextLines(read.bytes);
}

std::vector<std::string> SplitTextLines(std::string_view data) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    const std::size_t next = end == std::string::npos ? data.size() : end + 1;
    if (end == std::string::npos) end = data.size();
    std::string_view line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = next;
  }
  return lines;
}

std::vector<std::string> MemoTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      lines.push_back(std::exchange(line, {}));
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += ch;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

const std::string& LineReader::Peek() const {
  static const std::string kEmpty;
  return AtEnd() ? kEmpty : lines_[next_];
}

const std::string& LineReader::Next() {
  const std::string& line = Peek();
  if (!AtEnd()) ++next_;
  return line;
}

fs::path AtomicTempPath(const fs::path& target) {
  fs::path name = ".";
  name += target.filename();
  name += ".tmp";
  return target.parent_path() / name;
}

FileWriteResult WriteTextFileAtomic(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  fs::path target = path;
  // Through a link, replace the file it points to and keep the link.
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  if (target.filename().empty()) return Failure(path, "no file name");
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return Failure(path, "it is a folder");
  // A pipe or a device would be replaced by a file of that name.
  if (replacing && !S_ISREG(old.st_mode)) return Failure(path, "it is not a regular file");
  // Renaming over a file needs only the folder's permission: a read-only file must be
  // refused here, or a save would silently replace it. A file with no write permission for
  // anyone counts as read-only also for a user (root) whom the system would let write it.
  if (replacing && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0))
    return Failure(path, "the file is read-only");

  const fs::path tempPath = AtomicTempPath(target);
  int error = 0;
  const int fd = CreateTemp(tempPath, error);
  if (fd < 0) return Failure(path, ErrnoText(error));
  // A replaced file keeps its permissions.
  if (replacing) ::fchmod(fd, old.st_mode & 07777);

  if (!WriteAndClose(fd, bytes, error)) {
    ::unlink(tempPath.c_str());
    return Failure(path, ErrnoText(error));
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(tempPath.c_str());
    return Failure(path, ErrnoText(error));
  }
  SyncFolder(target);
  return FileWriteResult{true, {}};
}

void TextFileWriter::AddLine(std::string_view line) {
  bytes_.append(line);
  bytes_.append("\r\n");
}

FileWriteResult TextFileWriter::Commit(const fs::path& path) const { return WriteTextFileAtomic(path, bytes_); }

fs::path SystemTempPath(std::string_view fileName) {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  if (ec || folder.empty()) folder = "/tmp";
  return folder / fs::path(fileName).filename();
}

}  // namespace netprot
