#pragma once

#include <cstddef>
#include <string_view>

#include "model/JsonEvents.h"
#include "model/JsonValue.h"

namespace marvisto {

class JsonReader {
 public:
  static constexpr std::size_t maxDepth = jsonMaxDepth;

  // Throws FormatError for malformed text, a NUL anywhere, or nesting deeper than maxDepth.
  static JsonValue Parse(std::string_view text);
};

}  // namespace marvisto
