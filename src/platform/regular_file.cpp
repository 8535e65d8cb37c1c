/*
 * Reads a whole regular file into memory, up to a size the caller sets. The path is checked first,
 * then the opened file is checked again, and only then are its bytes collected block by block.
 * Failures come back as a result carrying a kind and a short reason, without the bytes read so
 * far.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace netprot {

namespace {

RegularFileRead Refused(FileReadFailure failure, std::string problem) {
  RegularFileRead read;
  read.failure = failure;
  read.problem = std::move(problem);
  return read;
}

RegularFileRead SystemFailure(int error) {
  return Refused(FileReadFailure::Other, std::generic_category().message(error));
}

RegularFileRead TooLarge() { return Refused(FileReadFailure::TooLarge, "it is too large"); }

// Nothing when the file is a regular one.
FileReadFailure KindFailure(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return FileReadFailure::Folder;
  if (!S_ISREG(info.st_mode)) return FileReadFailure::NotRegular;
  return FileReadFailure::None;
}

RegularFileRead NotAFile(FileReadFailure failure) {
  return Refused(failure, failure == FileReadFailure::Folder ? "it is a folder" : "it is not a regular file");
}

// Owns an open descriptor and closes it on every way out of the reader. Copying is disabled
// because two owners would close the same number twice; a negative value from a failed open is not
// closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::uintmax_t largest) {
  // Looked at before opening: opening some devices already does something.
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (::stat(path.c_str(), &info) != 0) return SystemFailure(errno);
  if (const FileReadFailure failure = KindFailure(info); failure != FileReadFailure::None) return NotAFile(failure);
  // Without waiting, in case a pipe took the file's place since.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return SystemFailure(errno);
  // This asks about the file actually opened, which may differ from the one the path named a
  // moment ago.
  if (::fstat(file.get(), &info) != 0) return SystemFailure(errno);
  if (const FileReadFailure failure = KindFailure(info); failure != FileReadFailure::None) return NotAFile(failure);
  // A file of exactly the largest size still passes.
  if (static_cast<std::uintmax_t>(info.st_size) > largest) return TooLarge();

  RegularFileRead read;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    // A signal interrupted the read before it delivered anything, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemFailure(errno);
    if (n == 0) break;
    // The file may have grown since its size was taken.
    if (read.bytes.size() + static_cast<std::size_t>(n) > largest) return TooLarge();
    read.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return read;
}

}  // namespace netprot
