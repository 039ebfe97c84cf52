#include "model/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "model/FileNotFoundError.h"
#include "model/FileRefusedError.h"

namespace marvisto {

namespace {

[[noreturn]] void ThrowSystemError(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Closes on every path out, so errors can be raised without leaking the descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd; }

  // Returns the errno of a failed close, 0 on success.
  int Close() {
    const int result = ::close(fd);
    fd = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd;
};

// Returns the errno of the failure, 0 on success.
int WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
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

// A short name, so that a target whose own name is at the length limit can still be saved.
int CreateTemporaryIn(const std::filesystem::path& folder, const std::string& target, std::string& temporaryPath) {
  constexpr int attempts = 100;
  std::random_device random;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    char name[24];
    std::snprintf(name, sizeof name, ".cvn-%08x.tmp", static_cast<unsigned>(random()));
    temporaryPath = (folder.empty() ? std::filesystem::path(name) : folder / name).string();
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return fd;
    }
    if (errno == EACCES || errno == EPERM || errno == EROFS) {
      throw FileRefusedError(target,
                             "the folder does not let a safe copy be written next to the file, so it was left as it was");
    }
    if (errno != EEXIST) {
      ThrowSystemError(errno, "Cannot save " + target);
    }
  }
  ThrowSystemError(EEXIST, "Cannot save " + target);
}

// Saving through a link saves the file it points to; the link stays.
std::filesystem::path FollowLinks(const std::string& path) {
  constexpr int maxLinks = 40;
  std::filesystem::path current = path;
  for (int link = 0; link < maxLinks; ++link) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return current;
    }
    const std::filesystem::path target = std::filesystem::read_symlink(current);
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  ThrowSystemError(ELOOP, "Cannot save " + path);
}

// None when nothing is there yet.
std::optional<struct stat> ExistingTarget(const std::filesystem::path& target, const std::string& path) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) {
      return std::nullopt;
    }
    ThrowSystemError(errno, "Cannot save " + path);
  }
  if (!S_ISREG(status.st_mode)) {
    throw FileRefusedError(path, "not a regular file");
  }
  // Write bits are checked too, since the super-user passes every access check.
  if ((status.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
    throw FileRefusedError(path, "the file is read-only");
  }
  return status;
}

// A replaced file keeps the owner, group and permissions the user gave it.
void KeepAttributes(int fd, const std::optional<struct stat>& old) {
  if (!old) {
    return;
  }
  if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
    // Others may not give a file away, but may keep a group they belong to.
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
  }
  ::fchmod(fd, old->st_mode & 07777);
}

int WriteDurably(Descriptor& file, const std::string& text) {
  const int error = WriteAll(file.Get(), text);
  if (error != 0) {
    return error;
  }
  if (::fsync(file.Get()) != 0) {
    return errno;
  }
  return file.Close();
}

// Makes the rename itself survive a crash; a folder that cannot be synced is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
  Descriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() >= 0) {
    ::fsync(directory.Get());
  }
}

std::string MissingReason(const std::string& path) {
  struct stat status {};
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
    if (errno == ENOENT || errno == ENOTDIR) {
      throw FileNotFoundError(path, MissingReason(path));
    }
    ThrowSystemError(errno, "Cannot read " + path);
  }
  struct stat status {};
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

void TextFile::Replace(const std::string& path, const std::string& text) {
  const std::filesystem::path target = FollowLinks(path);
  const std::optional<struct stat> old = ExistingTarget(target, path);
  const std::filesystem::path folder = target.parent_path();
  std::string temporaryPath;
  Descriptor file(CreateTemporaryIn(folder, path, temporaryPath));
  KeepAttributes(file.Get(), old);
  int error = WriteDurably(file, text);
  if (error == 0 && ::rename(temporaryPath.c_str(), target.c_str()) == 0) {
    SyncFolder(folder);
    return;
  }
  if (error == 0) {
    error = errno;
  }
  ::unlink(temporaryPath.c_str());
  ThrowSystemError(error, "Cannot save " + path);
}

}  // namespace marvisto
