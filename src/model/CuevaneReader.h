#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "model/Cuevane.h"

namespace marvisto {

// Reads a .cvn text into a document as it is parsed. Keys match exactly, else ignoring ASCII case;
// unknown keys are skipped unread; a later key overwrites an earlier one.
class CuevaneReader {
 public:
  // More marks than a presentation can sensibly hold: a file that has them is refused as soon as
  // the reader meets one too many.
  static constexpr std::size_t maxMarks = 1000000;

  // None when the text is the JSON literal null. Throws FormatError for malformed text or a value
  // of the wrong kind.
  static std::shared_ptr<Cuevane> Parse(std::string_view text);
};

}  // namespace marvisto
