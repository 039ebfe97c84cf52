#pragma once

#include <QWidget>
#include <optional>

#include "screens/CropFramePart.h"

namespace marvisto {

class CropAndZoomHandler;

// The crop frame drawn over the first screen's mask. Its own geometry is the mask's in pixels (the
// scene keeps it there); it paints the frame with its handles, shows the cursor of the part under
// the pointer, and forwards drags to the handler, which converts them by the main canvas's scale.
class ZoomCropAreaBorder : public QWidget {
 public:
  static constexpr int handleSize = 10;

  explicit ZoomCropAreaBorder(CropAndZoomHandler& handler, QWidget* parent = nullptr);

  // The frame in this widget's pixels.
  QRectF FrameRectPixels() const;
  std::optional<CropFramePart> PartAt(QPointF point) const;
  static Qt::CursorShape CursorOf(CropPointerType type);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetPointerType(QPointF point);
  void SetDefaultPointer();

  CropAndZoomHandler& handler;
};

}  // namespace marvisto
