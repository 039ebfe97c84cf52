/*
 * Signals an absent argument by name; code catching std::invalid_argument or std::logic_error
 * catches it too.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace marvisto {

class ArgumentMissingError : public std::invalid_argument {
 public:
  explicit ArgumentMissingError(const std::string& argumentName);

  const std::string& ArgumentName() const { return argumentName; }

 private:
  std::string argumentName;
};

}  // namespace marvisto
