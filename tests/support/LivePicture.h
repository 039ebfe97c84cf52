#pragma once

#include <QImage>

namespace marvisto {

// Whether a picture shows the stand-in webcam's test pattern, with its many colours, rather than
// a blank or a single colour.
bool ShowsTestPattern(const QImage& picture);

}  // namespace marvisto
