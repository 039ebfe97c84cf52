/*
 * Joins path and reason into the one message what() returns.
 */
#include "model/FileRefusedError.h"

namespace marvisto {

FileRefusedError::FileRefusedError(const std::string& path, const std::string& reason)
    : std::runtime_error(path + ": " + reason) {}

}  // namespace marvisto
