#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/JsonValue.h"

namespace marvisto {

// What a JSON text holds, in reading order, so a reader can keep only what it needs.
class JsonEventHandler {
 public:
  virtual ~JsonEventHandler() = default;
  // A value that is not a container.
  virtual void Scalar(JsonValue value) = 0;
  virtual void StartObject() = 0;
  virtual void StartArray() = 0;
  // Valid only during the call.
  virtual void Key(std::string_view key) = 0;
  // The end of the innermost open container.
  virtual void End() = 0;
};

// Deep enough for any document; shallow enough that no reader of a tree can overflow the stack.
constexpr std::size_t jsonMaxDepth = 256;

// Feeds the handler, which may throw to stop. Throws FormatError for malformed text, a NUL byte
// anywhere (in the text or escaped in a string), or nesting deeper than jsonMaxDepth.
void ReadJsonEvents(std::string_view text, JsonEventHandler& handler);

}  // namespace marvisto
