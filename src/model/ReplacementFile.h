#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

namespace marvisto {

// A new version of a file, written where nobody sees it and put in the file's place in one step.
// Where the file system allows, it has no name until then (O_TMPFILE), so a killed writer leaves
// nothing; elsewhere it is a hidden file beside the target, locked while in use, which the next
// RemoveLeftovers beside that file removes.
class ReplacementFile {
 public:
  // How the file is named while it has a name: prefix, a few random letters or digits, suffix.
  struct HiddenName {
    std::string prefix;
    std::string suffix;
  };

  // The file that path names once symbolic links are followed, and what is there now (none when
  // nothing is). Throws FileRefusedError for anything but a regular file that may be written.
  struct Target {
    std::filesystem::path path;
    std::optional<struct stat> existing;
  };
  static Target Check(const std::string& path);

  // Opens the new version in the target's folder; it takes the old file's owner, group and mode.
  // Throws FileRefusedError (see Check, or a folder that takes no new file) and std::system_error.
  ReplacementFile(const std::string& path, HiddenName hidden);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  int Descriptor() const { return fd; }
  // A path that opens this same file, for writers that want one.
  const std::string& WritePath() const { return writePath; }

  // Syncs the file and gives it the target's name, replacing what was there. Throws
  // std::system_error; the target is then left as it was.
  void Commit();

  // Removes the hidden files of this naming beside the file path names that no live writer holds.
  // Never fails: what cannot be removed is left.
  static void RemoveLeftovers(const std::string& path, const HiddenName& hidden);

 private:
  void OpenHidden();
  void LinkHidden();

  std::string path;
  HiddenName hiddenName;
  Target target;
  std::filesystem::path folder;
  int fd = -1;
  bool unnamed = false;
  std::filesystem::path hidden;
  std::string writePath;
  bool committed = false;
};

}  // namespace marvisto
