#pragma once

#include <filesystem>
#include <string>

namespace marvisto {

// Where an export writes until the video is complete. Where the file system allows, a file without
// a name in the output's folder, so even a killed export leaves nothing behind; elsewhere a hidden
// file beside the output. Either is removed unless committed.
class PartFile {
 public:
  // Throws ExportError naming the folder when nothing can be created in it.
  explicit PartFile(const std::filesystem::path& output);
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  // The folder the output goes in ("." for a bare name).
  static std::filesystem::path FolderOf(const std::filesystem::path& output);

  // The path to write the file through.
  const std::string& WritePath() const { return writePath; }
  // Once everything is written: to disk, then under the output's name, replacing what was there.
  void Commit();

 private:
  std::filesystem::path output;
  int unnamed = -1;
  std::filesystem::path hidden;
  std::string writePath;
  bool committed = false;
};

}  // namespace marvisto
