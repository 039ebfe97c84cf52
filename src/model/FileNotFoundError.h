#pragma once

#include <stdexcept>
#include <string>

namespace marvisto {

// The message is the path alone, so callers can show it as it is.
class FileNotFoundError : public std::runtime_error {
 public:
  explicit FileNotFoundError(const std::string& path);
};

}  // namespace marvisto
