#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <optional>
#include <vector>

#include "platform/ui/StageDrawItem.h"

namespace marvisto {

class DisplaySurface;
class RectTransform;

// What a stage draws, independent of how: the registered displays found in the root's tree in
// sibling order, each with its visible rectangle in pixels, its part of the picture, mirror and
// alpha. The root's rectangle is fitted into the widget, centred, keeping its aspect ratio.
class StageComposition {
 public:
  void SetRoot(const RectTransform* value) { root = value; }

  void AddDisplay(DisplaySurface* display);
  void RemoveDisplay(DisplaySurface* display);

  // The root's rectangle in widget pixels; empty without a root.
  QRectF Viewport(const QSizeF& widgetSize) const;
  // Where a node of the tree lands in the widget's pixels, top-left origin.
  QRectF PixelsOf(const RectTransform& node, const QSizeF& widgetSize) const;
  std::vector<StageDrawItem> Compose(const QSizeF& widgetSize) const;

  // The pixel size to render a video picture at for a display of this size: the display's size,
  // shrunk to fit the video's own size when larger, since upscaling is the stage's job.
  static QSize RenderSize(const QSizeF& displayPixels, const QSize& videoSize);

 private:
  DisplaySurface* DisplayOf(const RectTransform& node) const;
  void Visit(const RectTransform& node, const QSizeF& widgetSize, std::vector<StageDrawItem>& items) const;
  std::optional<StageDrawItem> ItemFor(const DisplaySurface& display, const QSizeF& widgetSize) const;

  const RectTransform* root = nullptr;
  std::vector<DisplaySurface*> displays;
};

}  // namespace marvisto
