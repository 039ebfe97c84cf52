/*
 * Holds a plain colour as a one-pixel image, which SetColour refills in place.
 */
#include "platform/ui/StillTexture.h"

#include <utility>

namespace marvisto {

StillTexture::StillTexture(std::string name, QColor colour)
    : name(std::move(name)), still(1, 1, QImage::Format_ARGB32) {
  SetColour(colour);
}

void StillTexture::SetColour(QColor colour) { still.fill(colour); }

}  // namespace marvisto
