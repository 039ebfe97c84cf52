/*
 * Computes the scale afresh from the widget's size on each call, with 1 standing in where a size
 * is not positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <QWidget>
#include <algorithm>

namespace marvisto {

CanvasScaler::CanvasScaler(const QWidget& canvas) : canvas(canvas) {}

float CanvasScaler::ScaleFactor() const {
  return ScaleFactorAt({static_cast<float>(canvas.width()), static_cast<float>(canvas.height())});
}

float CanvasScaler::PixelsPerUnit(float layoutWidth) const {
  if (layoutWidth <= 0) return 1;
  // At scale 1.5, a reference width of 800 laid out as 10 units gives 120 pixels per unit.
  return ScaleFactor() * referenceResolution.x / layoutWidth;
}

float CanvasScaler::ScaleFactorAt(Vector2 pixels) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return 1;
  // The smaller ratio fits both sides: 1600x900 over 800x600 gives min(2, 1.5) = 1.5.
  return std::min(pixels.x / referenceResolution.x, pixels.y / referenceResolution.y);
}

}  // namespace marvisto
