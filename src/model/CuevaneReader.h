#pragma once

#include <memory>
#include <string_view>

#include "model/Cuevane.h"

namespace marvisto {

// Reads a .cvn text into a document as it is parsed. Keys match exactly, else ignoring ASCII case;
// unknown keys are skipped unread; a later key overwrites an earlier one.
class CuevaneReader {
 public:
  // None when the text is the JSON literal null. Throws FormatError for malformed text or a value
  // of the wrong kind.
  static std::shared_ptr<Cuevane> Parse(std::string_view text);
};

}  // namespace marvisto
