#include "model/ReplacementFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

#include "model/FileRefusedError.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowSystemError(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Writing through a link writes the file it points to; the link stays.
fs::path FollowLinks(const std::string& path) {
  constexpr int maxLinks = 40;
  fs::path current = path;
  for (int link = 0; link < maxLinks; ++link) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    const fs::path target = fs::read_symlink(current);
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  ThrowSystemError(ELOOP, "Cannot save " + path);
}

// The replaced file keeps the owner, group and permissions the user gave it.
void KeepAttributes(int fd, const std::optional<struct stat>& old) {
  if (!old) return;
  if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
    // Others may not give a file away, but may keep a group they belong to.
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
  }
  ::fchmod(fd, old->st_mode & 07777);
}

// Makes the rename itself survive a crash; a folder that cannot be synced is no reason to fail.
void SyncFolder(const fs::path& folder) {
  const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  ::fsync(directory);
  ::close(directory);
}

bool Refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

[[noreturn]] void Refuse(const std::string& path) {
  throw FileRefusedError(path, "the folder does not let a safe copy be written next to the file, so it was left as it was");
}

// Short, so that a target whose own name is at the length limit can still be replaced.
std::string RandomName(const ReplacementFile::HiddenName& naming) {
  static std::random_device random;
  char letters[9];
  std::snprintf(letters, sizeof letters, "%08x", static_cast<unsigned>(random()));
  return naming.prefix + letters + naming.suffix;
}

bool IsHiddenName(const std::string& name, const ReplacementFile::HiddenName& naming) {
  const std::size_t fixed = naming.prefix.size() + naming.suffix.size();
  if (name.size() < fixed + 6 || name.size() > fixed + 8) return false;
  if (!name.starts_with(naming.prefix) || !name.ends_with(naming.suffix)) return false;
  for (std::size_t i = naming.prefix.size(); i < name.size() - naming.suffix.size(); ++i) {
    if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

// A writer holds its file locked until it is done, and a killed one no longer does.
void RemoveIfAbandoned(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
    ::unlink(file.c_str());
  }
  ::close(fd);
}

fs::path FolderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

ReplacementFile::Target ReplacementFile::Check(const std::string& path) {
  Target target{.path = FollowLinks(path), .existing = std::nullopt};
  struct stat status {};
  if (::stat(target.path.c_str(), &status) != 0) {
    if (errno == ENOENT) return target;
    ThrowSystemError(errno, "Cannot save " + path);
  }
  if (!S_ISREG(status.st_mode)) throw FileRefusedError(path, "not a regular file");
  // Write bits are checked too, since the super-user passes every access check.
  if ((status.st_mode & 0222) == 0 || ::access(target.path.c_str(), W_OK) != 0) {
    throw FileRefusedError(path, "the file is read-only");
  }
  target.existing = status;
  return target;
}

ReplacementFile::ReplacementFile(const std::string& path, HiddenName hidden)
    : path(path), hiddenName(std::move(hidden)), target(Check(path)), folder(FolderOf(target.path)) {
  fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd >= 0) {
    // Without /proc the unnamed file cannot be linked or opened again by a path.
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    if (::access(procPath.c_str(), W_OK) == 0) {
      unnamed = true;
      writePath = procPath;
    } else {
      ::close(fd);
      fd = -1;
    }
  } else if (Refused(errno)) {
    Refuse(path);
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    ThrowSystemError(errno, "Cannot save " + path);
  }
  if (unnamed) {
    // Held while the file has a name on its way into place, so no other writer takes it for a leftover.
    ::flock(fd, LOCK_EX);
  } else {
    OpenHidden();
  }
  KeepAttributes(fd, target.existing);
}

void ReplacementFile::OpenHidden() {
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    hidden = folder / RandomName(hiddenName);
    fd = ::open(hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (Refused(errno)) Refuse(path);
      if (errno != EEXIST) ThrowSystemError(errno, "Cannot save " + path);
      continue;
    }
    ::flock(fd, LOCK_EX);
    // Another writer may have taken it for a leftover before it was locked.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && status.st_nlink > 0) {
      writePath = hidden.string();
      return;
    }
    ::close(fd);
    fd = -1;
  }
  hidden.clear();
  ThrowSystemError(EEXIST, "Cannot save " + path);
}

ReplacementFile::~ReplacementFile() {
  if (!committed && !hidden.empty()) ::unlink(hidden.c_str());
  if (fd >= 0) ::close(fd);
}

// The only way an unnamed file replaces another: a hidden name first, then a rename over it.
void ReplacementFile::LinkHidden() {
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const fs::path name = folder / RandomName(hiddenName);
    if (::linkat(AT_FDCWD, writePath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      hidden = name;
      return;
    }
    if (errno != EEXIST) ThrowSystemError(errno, "Cannot save " + path);
  }
  ThrowSystemError(EEXIST, "Cannot save " + path);
}

void ReplacementFile::Commit() {
  if (::fsync(fd) != 0) ThrowSystemError(errno, "Cannot save " + path);
  if (unnamed && !target.existing) {
    // Nothing to replace: the file gets its name in one step and never has another.
    if (::linkat(AT_FDCWD, writePath.c_str(), AT_FDCWD, target.path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      committed = true;
      SyncFolder(folder);
      return;
    }
    if (errno != EEXIST) ThrowSystemError(errno, "Cannot save " + path);
  }
  if (unnamed) LinkHidden();
  if (::rename(hidden.c_str(), target.path.c_str()) != 0) ThrowSystemError(errno, "Cannot save " + path);
  committed = true;
  SyncFolder(folder);
}

void ReplacementFile::RemoveLeftovers(const std::string& path, const HiddenName& hidden) {
  fs::path folder;
  try {
    folder = FolderOf(FollowLinks(path));
  } catch (const std::exception&) {
    return;
  }
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path& file = entry->path();
    if (IsHiddenName(file.filename().string(), hidden)) RemoveIfAbandoned(file);
  }
}

}  // namespace marvisto
