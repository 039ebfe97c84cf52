#pragma once

#include <cstddef>
#include <string_view>

#include "model/JsonValue.h"

namespace marvisto {

class JsonReader {
 public:
  // Deep enough for any document; shallow enough that no reader of the tree can overflow the
  // stack.
  static constexpr std::size_t maxDepth = 256;

  // Throws FormatError for malformed text or nesting deeper than maxDepth.
  static JsonValue Parse(std::string_view text);
};

}  // namespace marvisto
