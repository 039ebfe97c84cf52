#pragma once

#include <string_view>

namespace marvisto {

// Stored in files as the integer value, so the numbers never change.
enum class MarkType : int {
  Speed = 0,
  Zoom = 1,
  CropZoom = 2,
  Jump = 3,
  Loop = 4,
  Annotation = 5,
};

std::string_view MarkTypeName(MarkType type);

}  // namespace marvisto
