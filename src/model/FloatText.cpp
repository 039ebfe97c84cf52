/*
 * Converts a float to text, handling NaN and the infinities before the digits.
 */
#include "model/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace marvisto {

std::string FloatText(float value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-Infinity" : "Infinity";
  }
  // The shortest form of a float fits well within 32 characters.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace marvisto
