#pragma once

#include <stdexcept>
#include <string>

namespace marvisto {

// A file that is there but is not one we may read or replace: the message names it and says why.
class FileRefusedError : public std::runtime_error {
 public:
  FileRefusedError(const std::string& path, const std::string& reason);
};

}  // namespace marvisto
