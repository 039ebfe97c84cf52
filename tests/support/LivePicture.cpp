/*
 * Samples every eighth pixel of the middle row and wants at least five different colours there.
 */
#include "support/LivePicture.h"

#include <set>

namespace marvisto {

bool ShowsTestPattern(const QImage& picture) {
  if (picture.isNull()) return false;
  std::set<QRgb> colours;
  for (int x = 0; x < picture.width(); x += 8) colours.insert(picture.pixel(x, picture.height() / 2));
  return colours.size() > 4;
}

}  // namespace marvisto
