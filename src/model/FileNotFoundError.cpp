#include "model/FileNotFoundError.h"

namespace marvisto {

FileNotFoundError::FileNotFoundError(const std::string& path) : std::runtime_error(path) {}

}  // namespace marvisto
