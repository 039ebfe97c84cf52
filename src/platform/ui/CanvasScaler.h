#pragma once

#include "platform/ui/Geometry.h"

class QWidget;

namespace marvisto {

// How a canvas's layout units become the pixels of the widget that shows it. With a constant pixel
// size a unit is scaleFactor pixels; scaled with the screen size, the reference resolution is fitted
// into the widget, and Expand keeps the whole reference area in view.
// The scale is read from the widget's size when asked, so it is never behind a resize.
class CanvasScaler {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { Expand };

  explicit CanvasScaler(const QWidget& canvas);

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  // Picture pixels that cover one unit.
  float referencePixelsPerUnit = 100;

  // Pixels per layout unit at the canvas's current size.
  float ScaleFactor() const;
  // The same for a widget of that size.
  float ScaleFactorAt(Vector2 pixels) const;
  // Pixels per unit of a layout laid over the reference width in that many units.
  float PixelsPerUnit(float layoutWidth) const;

 private:
  const QWidget& canvas;
};

}  // namespace marvisto
