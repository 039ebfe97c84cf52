#pragma once

#include <filesystem>
#include <string_view>

namespace marvisto {

// A fresh, empty folder for the running test, removed again when the test ends.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path File(std::string_view name) const { return path / name; }

 private:
  std::filesystem::path path;
};

std::filesystem::path DataFile(std::string_view name);

}  // namespace marvisto
