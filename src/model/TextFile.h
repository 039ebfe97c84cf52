#pragma once

#include <cstddef>
#include <string>

#include "model/ReplacementFile.h"

namespace marvisto {

// Whole-file reads and crash-safe replacement of a file's contents.
class TextFile {
 public:
  // Throws FileNotFoundError when there is no file at path (the reason says what is there instead),
  // FileRefusedError for anything but a regular file or one larger than maxBytes, and
  // std::system_error when it cannot be read. Never waits for a writer, as a FIFO would.
  static std::string Read(const std::string& path, std::size_t maxBytes);

  // Writes the text to a new file in the folder of the file that path names, following symbolic
  // links, syncs it and puts it in that file's place in one step, so a failed or killed write leaves
  // the old file as it was. The file keeps its mode, and its owner and group where the system
  // allows. Throws FileRefusedError when path names something other than a regular file, a
  // read-only file, or a file in a folder that cannot take the new one; std::system_error with the
  // OS message otherwise. Copies left beside it by a save that was killed are removed first.
  static void Replace(const std::string& path, const std::string& text);

  // Removes what saves killed before they were done left beside the file that path names.
  static void RemoveLeftovers(const std::string& path);

 private:
  static const ReplacementFile::HiddenName hiddenCopy;
};

}  // namespace marvisto
