/*
 * Gives each mark type the text that Mark::ToString prints.
 */
#include "model/MarkType.h"

namespace marvisto {

std::string_view MarkTypeName(MarkType type) {
  switch (type) {
    case MarkType::Speed: return "Speed";
    case MarkType::Zoom: return "Zoom";
    case MarkType::CropZoom: return "CropZoom";
    case MarkType::Jump: return "Jump";
    case MarkType::Loop: return "Loop";
    case MarkType::Annotation: return "Annotation";
  }
  // Reached when an integer cast to MarkType matches no enumerator.
  return "Unknown";
}

}  // namespace marvisto
