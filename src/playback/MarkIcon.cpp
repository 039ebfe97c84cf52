/*
 * Maps each mark kind to a fixed colour; a value outside the listed kinds leaves the switch and
 * gets gray.
 */
#include "playback/MarkIcon.h"

namespace marvisto {

QColor MarkKindColour(MarkType type) {
  switch (type) {
    case MarkType::Speed: return {0x2e, 0x9e, 0x4f};
    case MarkType::Zoom: return {0x7b, 0x4f, 0xc9};
    case MarkType::CropZoom: return {0x3d, 0x7e, 0xd8};
    case MarkType::Jump: return {0xe0, 0x8a, 0x1e};
    case MarkType::Loop: return {0xd8, 0x3d, 0x6a};
    case MarkType::Annotation: return {0x55, 0x55, 0x55};
  }
  return Qt::gray;
}

}  // namespace marvisto
