/*
 * Passes the message on unchanged, so what() returns that text.
 */
#include "model/FormatError.h"

namespace marvisto {

FormatError::FormatError(const std::string& message) : std::runtime_error(message) {}

}  // namespace marvisto
