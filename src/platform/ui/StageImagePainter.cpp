/*
 * Draws part of an image with QPainter, and computes where a letterboxed video lies in its render
 * target.
 */
#include "platform/ui/StageImagePainter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace marvisto::StageImagePainter {

void Draw(QPainter& painter, const QRectF& target, const QRectF& source, bool mirrored, const QImage& image) {
  const QRectF pixels(source.x() * image.width(), source.y() * image.height(), source.width() * image.width(),
                      source.height() * image.height());
  painter.save();
  // Flipping about the target's own centre leaves the target where it is; a bare scale by -1 would
  // move it across the painter's origin.
  if (mirrored) {
    painter.translate(target.center());
    painter.scale(-1, 1);
    painter.translate(-target.center());
  }
  painter.drawImage(target, image, pixels);
  painter.restore();
}

QRect PictureRect(const QSize& targetSize, const QSize& videoSize) {
  if (videoSize.isEmpty() || targetSize.isEmpty()) return QRect(QPoint(), targetSize);
  const double scale = std::min(static_cast<double>(targetSize.width()) / videoSize.width(),
                                static_cast<double>(targetSize.height()) / videoSize.height());
  // A 640 by 480 video in a 1280 by 720 target gets scale 1.5, so 960 by 720 at x 160. The clamp
  // keeps extreme shapes at least one pixel thick and inside the target.
  const int width = std::clamp(static_cast<int>(std::lround(videoSize.width() * scale)), 1, targetSize.width());
  const int height = std::clamp(static_cast<int>(std::lround(videoSize.height() * scale)), 1, targetSize.height());
  return {(targetSize.width() - width) / 2, (targetSize.height() - height) / 2, width, height};
}

}  // namespace marvisto::StageImagePainter
