/*
 * Keeps the path as the exception message and the reason beside it.
 */
#include "model/FileNotFoundError.h"

#include <utility>

namespace marvisto {

FileNotFoundError::FileNotFoundError(const std::string& path, std::string reason)
    : std::runtime_error(path), reason(std::move(reason)) {}

std::string FileNotFoundError::Describe() const {
  const std::string path = what();
  // An empty path gives the reason alone, without a leading colon.
  return path.empty() ? reason : path + ": " + reason;
}

}  // namespace marvisto
