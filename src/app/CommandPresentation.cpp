/*
 * Loads a presentation for the commands and, when its format is refused, looks at the start of the
 * file to choose between the reader's own error and a plainer one. Other failures pass through
 * unchanged.
 */
#include "app/CommandPresentation.h"

#include <fstream>

#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"
#include "model/FormatError.h"

namespace marvisto {
namespace {

// Only the start is read: the reader has already refused the file, this only tells why.
bool BeginsAsAPresentation(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string start(4096, '\0');
  // A file shorter than the buffer makes read fail, yet gcount still tells how many bytes arrived;
  // the resize below drops the unused rest.
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(file.gcount()));
  // A UTF-8 byte order mark may stand before the brace and is neither space nor text.
  if (start.starts_with("\xEF\xBB\xBF")) start.erase(0, 3);
  const std::size_t first = start.find_first_not_of(" \t\r\n");
  return first != std::string::npos && start[first] == '{';
}

}  // namespace

NotAPresentationError::NotAPresentationError(const std::string& path)
    : std::runtime_error("'" + path + "' is not a presentation") {}

std::shared_ptr<Cuevane> LoadCommandPresentation(const std::string& path) {
  std::shared_ptr<Cuevane> loaded;
  try {
    // The document arrives through a callback, and the return below relies on that callback having
    // run before Load returns.
    CuevaneFileService(false).Load(path, [&](std::shared_ptr<Cuevane> document) { loaded = std::move(document); });
  } catch (const FormatError&) {
    if (!BeginsAsAPresentation(path)) throw NotAPresentationError(path);
    throw;
  }
  return loaded;
}

}  // namespace marvisto
