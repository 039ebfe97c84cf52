#pragma once

#include <string>

namespace marvisto {

// Whole-file reads and crash-safe replacement of a file's contents.
class TextFile {
 public:
  // Throws FileNotFoundError when there is no file at path, std::system_error when it cannot be read.
  static std::string Read(const std::string& path);

  // Writes a temporary file next to the target, syncs it and renames it over the target, so a failed
  // write leaves the old file as it was. Throws std::system_error with the OS message.
  static void Replace(const std::string& path, const std::string& text);
};

}  // namespace marvisto
