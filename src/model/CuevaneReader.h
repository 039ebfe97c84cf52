#pragma once

#include <memory>

#include "model/Cuevane.h"
#include "model/JsonValue.h"

namespace marvisto {

// Maps a parsed .cvn object onto a document. Keys match exactly, else ignoring
// ASCII case; unknown keys are skipped; a later key overwrites an earlier one.
class CuevaneReader {
 public:
  // Throws FormatError when a value has the wrong kind.
  static std::shared_ptr<Cuevane> Read(const JsonValue& root);
};

}  // namespace marvisto
