/*
 * Reads whole files up to a size limit and replaces a file's contents through ReplacementFile.
 * Read opens the file first and then judges what it opened, sorting failures into missing, refused
 * and system errors. Replace clears old leftovers, writes the new version in full and only then
 * commits it.
 */
#include "model/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "model/FileNotFoundError.h"
#include "model/FileRefusedError.h"
#include "model/ReplacementFile.h"

namespace marvisto {

namespace {

[[noreturn]] void ThrowSystemError(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Closes on every path out, so errors can be raised without leaking the descriptor.
class Descriptor {
 public:
  // Takes over the descriptor; a negative one, from a failed open, is held but not closed.
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd; }

 private:
  int fd;
};

// Returns the errno of the failure, 0 on success.
int WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  // write may take fewer bytes than offered, so each round goes on after the last byte taken. An
  // interrupted call counts nothing and is repeated.
  while (written < text.size()) {
    const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count < 0 && errno != EINTR) {
      return errno;
    }
    if (count > 0) {
      written += static_cast<std::size_t>(count);
    }
  }
  return 0;
}

std::string MissingReason(const std::string& path) {
  struct stat status {};
  // open follows links, so its failure does not tell a dangling link from an absent name; lstat
  // looks at the link itself.
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    return "a symbolic link to a missing file";
  }
  return "no such file";
}

}  // namespace

std::string TextFile::Read(const std::string& path, std::size_t maxBytes) {
  if (path.empty()) {
    throw FileNotFoundError(path, "no file name given");
  }
  // Non-blocking, so that opening a FIFO returns at once and can be refused.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) {
    // ENOTDIR means that something used as a folder in the path is not one, so the file cannot
    // exist there either.
    if (errno == ENOENT || errno == ENOTDIR) {
      throw FileNotFoundError(path, MissingReason(path));
    }
    ThrowSystemError(errno, "Cannot read " + path);
  }
  struct stat status {};
  // Asks about the open descriptor, not the path, so the file judged is the one read even if the
  // name is given to another file meanwhile.
  if (::fstat(file.Get(), &status) != 0) {
    ThrowSystemError(errno, "Cannot read " + path);
  }
  if (S_ISDIR(status.st_mode)) {
    throw FileNotFoundError(path, "a folder, not a file");
  }
  if (!S_ISREG(status.st_mode)) {
    throw FileRefusedError(path, "not a regular file");
  }
  const auto tooLarge = [&] {
    // Shifting by 20 divides by 1048576, so a limit of 8388608 bytes is reported as 8 MiB.
    return FileRefusedError(path, "larger than " + std::to_string(maxBytes >> 20) + " MiB, too large to read");
  };
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    throw tooLarge();
  }
  std::string contents;
  contents.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    // Only end of file ends the loop, not the measured size, so a file that shrank meanwhile gives
    // a shorter result.
    if (count == 0) {
      return contents;
    }
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError(errno, "Cannot read " + path);
    }
    // The file may have grown since it was measured.
    if (contents.size() + static_cast<std::size_t>(count) > maxBytes) {
      throw tooLarge();
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
}

// Saving and cleaning up share this naming; with different names, a later save would not find what
// a killed one left.
const ReplacementFile::HiddenName TextFile::hiddenCopy{".cvn-", ".tmp"};

void TextFile::RemoveLeftovers(const std::string& path) { ReplacementFile::RemoveLeftovers(path, hiddenCopy); }

void TextFile::Replace(const std::string& path, const std::string& text) {
  RemoveLeftovers(path);
  ReplacementFile file(path, hiddenCopy);
  const int error = WriteAll(file.Descriptor(), text);
  // Throwing here skips Commit, the step that gives the new version the target's name, so the old
  // file stays in place.
  if (error != 0) {
    ThrowSystemError(error, "Cannot save " + path);
  }
  file.Commit();
}

}  // namespace marvisto
