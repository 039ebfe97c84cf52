/*
 * Crops a grab to its largest centred 16:9 area: 1000x1000 gives 1000x562 from row 219.
 */
#include "support/StagePicture.h"

#include <algorithm>

namespace marvisto {

QImage VisibleAreaOf(const QImage& stage) {
  const int width = std::min(stage.width(), stage.height() * 16 / 9);
  const int height = width * 9 / 16;
  return stage.copy((stage.width() - width) / 2, (stage.height() - height) / 2, width, height);
}

}  // namespace marvisto
