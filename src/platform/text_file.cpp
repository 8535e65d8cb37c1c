#include "platform/text_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#if defined(__unix__)
#include <unistd.h>
#endif

#include "platform/cp1252.h"

namespace netprot {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

FileWriteResult Failure(const fs::path& path, const std::string& reason) {
  return FileWriteResult{false, "Cannot write \"" + Utf8ToCp1252(path.string()) + "\": " + reason};
}

std::string UniqueSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  static const char kDigits[] = "0123456789abcdef";
  std::uint64_t value = generator();
  std::string suffix;
  for (int i = 0; i < 12; ++i, value >>= 4) suffix += kDigits[value & 0xF];
  return suffix;
}

// Creates a new file of a fresh name beside `target`; never opens an existing file.
std::FILE* CreateTempBeside(const fs::path& target, fs::path& tempPath, int& error) {
  error = 0;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += UniqueSuffix();
    name += ".tmp";
    tempPath = target.parent_path() / name;
    errno = 0;
    if (std::FILE* file = std::fopen(tempPath.c_str(), "wbx")) return file;
    error = errno;
    if (error != EEXIST) break;
  }
  return nullptr;
}

// Writes and flushes everything to the disk; closes the file in any case.
bool WriteAndClose(std::FILE* file, std::string_view bytes, int& error) {
  error = 0;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (ok && std::fflush(file) != 0) ok = false;
  if (!ok) error = errno;
#if defined(__unix__)
  // Without this a crash soon after the rename can leave an empty file in place of both.
  if (ok && ::fsync(::fileno(file)) != 0) {
    ok = false;
    error = errno;
  }
#endif
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok;
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextLines(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;

  std::string data;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) data.append(buffer, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return SplitTextLines(data);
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

const std::string& LineReader::Peek() const {
  static const std::string kEmpty;
  return AtEnd() ? kEmpty : lines_[next_];
}

const std::string& LineReader::Next() {
  const std::string& line = Peek();
  if (!AtEnd()) ++next_;
  return line;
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
  if (fs::is_directory(target, ec)) return Failure(path, "it is a folder");
  // Renaming over a file needs only the folder's permission: a read-only file must be
  // refused here, or a save would silently replace it. A file with no write permission for
  // anyone counts as read-only also for a user (root) whom the system would let write it.
  if (fs::exists(target, ec)) {
    const fs::perms mode = fs::status(target, ec).permissions();
    const bool noWriteBits =
        (mode & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
    if (noWriteBits || ::access(target.c_str(), W_OK) != 0) return Failure(path, "the file is read-only");
  }

  fs::path tempPath;
  int error = 0;
  std::FILE* file = CreateTempBeside(target, tempPath, error);
  if (file == nullptr) return Failure(path, ErrnoText(error));

  if (!WriteAndClose(file, bytes, error)) {
    fs::remove(tempPath, ec);
    return Failure(path, ErrnoText(error));
  }

  // A replaced file keeps its permissions.
  const fs::file_status oldStatus = fs::status(target, ec);
  if (!ec && fs::is_regular_file(oldStatus)) fs::permissions(tempPath, oldStatus.permissions(), ec);

  fs::rename(tempPath, target, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::remove(tempPath, ec);
    return Failure(path, reason);
  }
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
