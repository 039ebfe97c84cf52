#pragma once

#include <stdexcept>
#include <string>

namespace marvisto {

// The message is the path alone, so callers can show it as it is; the reason says what was found.
class FileNotFoundError : public std::runtime_error {
 public:
  explicit FileNotFoundError(const std::string& path, std::string reason = "no such file");

  const std::string& Reason() const { return reason; }
  // The path and the reason, for a line of text.
  std::string Describe() const;

 private:
  std::string reason;
};

}  // namespace marvisto
