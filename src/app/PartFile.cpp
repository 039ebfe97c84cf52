#include "app/PartFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "app/VideoExport.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

std::string HiddenTemplate(const fs::path& output) {
  return (PartFile::FolderOf(output) / ("." + output.filename().string() + ".XXXXXX.part")).string();
}

[[noreturn]] void Fail(const std::string& what, const fs::path& file, int error) {
  throw ExportError("cannot " + what + " '" + file.string() + "': " + std::strerror(error));
}

// A new empty file of the usual mode; mkstemps makes its files private.
fs::path MakeHidden(const fs::path& output) {
  std::string name = HiddenTemplate(output);
  const int file = mkstemps(name.data(), 5);
  if (file < 0) Fail("write in", PartFile::FolderOf(output), errno);
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(file, 0666 & ~mask);
  close(file);
  return name;
}

}  // namespace

fs::path PartFile::FolderOf(const fs::path& output) {
  const fs::path folder = output.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

PartFile::PartFile(const fs::path& output) : output(output) {
  unnamed = open(FolderOf(output).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  // Without /proc the unnamed file cannot be opened again by a path.
  const std::string procPath = "/proc/self/fd/" + std::to_string(unnamed);
  if (unnamed >= 0 && access(procPath.c_str(), W_OK) == 0) {
    writePath = procPath;
    return;
  }
  if (unnamed >= 0) close(unnamed);
  unnamed = -1;
  hidden = MakeHidden(output);
  writePath = hidden.string();
}

PartFile::~PartFile() {
  if (unnamed >= 0) close(unnamed);
  if (!committed && !hidden.empty()) {
    std::error_code ignored;
    fs::remove(hidden, ignored);
  }
}

void PartFile::Commit() {
  const int file = unnamed >= 0 ? unnamed : open(hidden.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = file >= 0 && fsync(file) == 0;
  const int syncError = errno;
  if (file >= 0 && file != unnamed) close(file);
  if (!synced) Fail("write", output, syncError);
  if (unnamed >= 0) {
    // A name for the unnamed file beside the output, then the output's own name in one step.
    for (int attempt = 0; hidden.empty(); ++attempt) {
      std::string name = HiddenTemplate(output);
      const int placeholder = mkstemps(name.data(), 5);
      if (placeholder < 0) Fail("write in", FolderOf(output), errno);
      close(placeholder);
      unlink(name.c_str());
      if (linkat(AT_FDCWD, writePath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        hidden = name;
      } else if (errno != EEXIST || attempt > 10) {
        Fail("write", output, errno);
      }
    }
  }
  std::error_code error;
  fs::rename(hidden, output, error);
  if (error) {
    fs::remove(hidden, error);
    throw ExportError("cannot write '" + output.string() + "': " + error.message());
  }
  committed = true;
}

}  // namespace marvisto
