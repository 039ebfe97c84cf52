/*
 * Builds the exception text from the argument's name and keeps the name separately.
 */
#include "model/ArgumentMissingError.h"

namespace marvisto {

ArgumentMissingError::ArgumentMissingError(const std::string& argumentName)
    : std::invalid_argument("Missing argument: " + argumentName), argumentName(argumentName) {}

}  // namespace marvisto
