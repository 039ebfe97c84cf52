#include "model/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "model/FileNotFoundError.h"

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

// Created with O_EXCL under a random name, so it never clobbers anything.
int CreateTemporaryNear(const std::string& path, std::string& temporaryPath) {
  constexpr int attempts = 100;
  std::random_device random;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
    temporaryPath = path + suffix + ".tmp";
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return fd;
    }
    if (errno != EEXIST) {
      ThrowSystemError(errno, "Cannot save " + path);
    }
  }
  ThrowSystemError(EEXIST, "Cannot save " + path);
}

// A replaced file keeps the permissions the user gave it.
void KeepPermissions(int fd, const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    ::fchmod(fd, status.st_mode & 07777);
  }
}

int WriteDurably(Descriptor& file, const std::string& path, const std::string& text) {
  KeepPermissions(file.Get(), path);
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
void SyncFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  Descriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() >= 0) {
    ::fsync(directory.Get());
  }
}

}  // namespace

std::string TextFile::Read(const std::string& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      throw FileNotFoundError(path);
    }
    ThrowSystemError(errno, "Cannot read " + path);
  }
  struct stat status {};
  if (::fstat(file.Get(), &status) == 0 && S_ISDIR(status.st_mode)) {
    throw FileNotFoundError(path);
  }
  std::string contents;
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
    contents.append(buffer, static_cast<std::size_t>(count));
  }
}

void TextFile::Replace(const std::string& path, const std::string& text) {
  std::string temporaryPath;
  Descriptor file(CreateTemporaryNear(path, temporaryPath));
  int error = WriteDurably(file, path, text);
  if (error == 0 && ::rename(temporaryPath.c_str(), path.c_str()) == 0) {
    SyncFolderOf(path);
    return;
  }
  if (error == 0) {
    error = errno;
  }
  ::unlink(temporaryPath.c_str());
  ThrowSystemError(error, "Cannot save " + path);
}

}  // namespace marvisto
