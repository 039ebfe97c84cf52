#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace marvisto {

// A version of three dot-separated decimal numbers, compared number by number.
class VersionNumber {
 public:
  // Throws std::invalid_argument "invalid number of tokens: " and the count unless there are
  // three parts, and std::invalid_argument when a part is not a number that fits 32 bits.
  explicit VersionNumber(std::string text);

  bool IsNewerThan(const VersionNumber& other) const;
  const std::string& ToString() const { return version; }

  std::int32_t Major = 0;
  std::int32_t Minor = 0;
  std::int32_t Patch = 0;

 private:
  std::string version;
};

}  // namespace marvisto
