#pragma once

#include <stdexcept>
#include <string>

namespace marvisto {

// Malformed JSON, or a value of the wrong kind for the member it fills.
class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& message);
};

}  // namespace marvisto
