#pragma once

#include <QImage>

namespace marvisto {

// The part of a grabbed stage that the 16:9 visible area is fitted into, centred.
QImage VisibleAreaOf(const QImage& stage);

}  // namespace marvisto
