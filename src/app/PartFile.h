#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace marvisto {

class ReplacementFile;

// Where an export writes until the video is complete: a ReplacementFile of the output, so it
// writes through a symbolic link to the file it names, and a killed export leaves nothing behind
// where the file system has unnamed files (elsewhere the next export to that output removes it).
// It is removed unless committed.
class PartFile {
 public:
  // Throws ExportError naming the output when nothing can be created in its folder.
  explicit PartFile(const std::filesystem::path& output);
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  // The folder the output goes in ("." for a bare name).
  static std::filesystem::path FolderOf(const std::filesystem::path& output);
  // Refuses, with an ExportError, an output that is there but is not a regular file that may be
  // written once links are followed.
  static void CheckReplaceable(const std::filesystem::path& output);

  // The path to write the file through.
  const std::string& WritePath() const;
  // Once everything is written: to disk, then under the output's name, replacing what was there.
  void Commit();

 private:
  std::filesystem::path output;
  std::unique_ptr<ReplacementFile> file;
};

}  // namespace marvisto
