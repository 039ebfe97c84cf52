/*
 * Draws the crop frame over the mask and turns mouse input into drags on the handler, which holds
 * the frame and the drag state. FrameRectPixels converts the handler's layout units to widget
 * pixels, and both painting and the hit test in PartAt work from that rectangle. A left press on a
 * part begins a drag, moves feed it and the release ends it. Between drags the same hit test picks
 * the cursor.
 */
#include "screens/ZoomCropAreaBorder.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "screens/CropAndZoomHandler.h"

namespace marvisto {
namespace {

Vector2 PixelsOf(QPointF point) { return {static_cast<float>(point.x()), static_cast<float>(point.y())}; }

bool Near(double a, double b) { return std::abs(a - b) <= ZoomCropAreaBorder::handleSize / 2.0; }

}  // namespace

ZoomCropAreaBorder::ZoomCropAreaBorder(CropAndZoomHandler& handler, QWidget* parent)
    : QWidget(parent), handler(handler) {
  setObjectName(QStringLiteral("zoomCropAreaBorder"));
  // Without tracking, Qt sends move events only while a button is held, and the cursor could not
  // change on hover.
  setMouseTracking(true);
  // Shown only while an area is being chosen.
  hide();
}

// The widget covers the mask from its top-left corner, so the insets are the frame's edges.
QRectF ZoomCropAreaBorder::FrameRectPixels() const {
  const float scale = handler.CanvasScale();
  const Rect frame = handler.FrameRect();
  // Layout y grows upwards and widget y downwards, so the top edge is the negated maximum: at
  // scale 2, an OffsetMax y of -30 gives a top of 60 pixels.
  return {handler.cropAreaBorder.OffsetMin().x * scale, -handler.cropAreaBorder.OffsetMax().y * scale,
          frame.width * scale, frame.height * scale};
}

std::optional<CropFramePart> ZoomCropAreaBorder::PartAt(QPointF point) const {
  const QRectF frame = FrameRectPixels();
  const double reach = handleSize / 2.0;
  // The frame is widened by half a handle, so the outer half of a handle can be grabbed too.
  if (!frame.adjusted(-reach, -reach, reach, reach).contains(point)) return std::nullopt;
  const bool west = Near(point.x(), frame.left());
  const bool east = Near(point.x(), frame.right());
  const bool north = Near(point.y(), frame.top());
  const bool south = Near(point.y(), frame.bottom());
  // Corners come before sides, because a point near a corner is also near two sides and would
  // otherwise count as one of them. On a frame so small that opposite edges are both near, north
  // wins over south and west over east.
  if (north && west) return CropFramePart::NWCorner;
  if (north && east) return CropFramePart::NECorner;
  if (south && west) return CropFramePart::SWCorner;
  if (south && east) return CropFramePart::SECorner;
  if (north) return CropFramePart::NorthSide;
  if (south) return CropFramePart::SouthSide;
  if (west) return CropFramePart::WestSide;
  if (east) return CropFramePart::EastSide;
  return CropFramePart::Body;
}

Qt::CursorShape ZoomCropAreaBorder::CursorOf(CropPointerType type) {
  switch (type) {
    case CropPointerType::Move: return Qt::SizeAllCursor;
    case CropPointerType::DiagonalNwSe: return Qt::SizeFDiagCursor;
    case CropPointerType::DiagonalNeSw: return Qt::SizeBDiagCursor;
    case CropPointerType::Vertical: return Qt::SizeVerCursor;
    case CropPointerType::Horizontal: return Qt::SizeHorCursor;
    case CropPointerType::None: return Qt::ArrowCursor;
  }
  return Qt::ArrowCursor;
}

void ZoomCropAreaBorder::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::optional<CropFramePart> part = PartAt(event->position());
  if (!part) return;
  // Kept for the whole drag, whatever the pointer passes over.
  SetPointerType(event->position());
  // Has to follow SetPointerType, which returns early once the handler reports a drag.
  handler.OnBeginDrag(PixelsOf(event->position()), part);
}

void ZoomCropAreaBorder::mouseMoveEvent(QMouseEvent* event) {
  if (!handler.IsDragging()) {
    SetPointerType(event->position());
    return;
  }
  // Shift frees a handle from the screen's shape.
  handler.OnDrag(PixelsOf(event->position()), event->modifiers().testFlag(Qt::ShiftModifier));
  update();
}

void ZoomCropAreaBorder::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !handler.IsDragging()) return;
  // The drag is ended first so that SetPointerType can act again and fit the cursor to what now
  // lies under the pointer.
  handler.OnEndDrag();
  SetPointerType(event->position());
}

void ZoomCropAreaBorder::leaveEvent(QEvent* /*event*/) {
  // A drag may carry the pointer out of the widget; its cursor is kept until the release.
  if (!handler.IsDragging()) SetDefaultPointer();
}

void ZoomCropAreaBorder::SetPointerType(QPointF point) {
  if (handler.IsDragging()) return;
  const CropPointerType type = PointerTypeOf(PartAt(point));
  if (type == CropPointerType::None) {
    SetDefaultPointer();
    return;
  }
  setCursor(CursorOf(type));
}

void ZoomCropAreaBorder::SetDefaultPointer() { unsetCursor(); }

void ZoomCropAreaBorder::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRectF frame = FrameRectPixels();
  // A painter path fills by the odd-even rule unless told otherwise, so the area covered by both
  // rectangles stays clear and only the surroundings of the frame are darkened.
  QPainterPath outside;
  outside.addRect(rect());
  outside.addRect(frame);
  painter.fillPath(outside, QColor(0, 0, 0, 110));
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  painter.setBrush(Qt::white);
  painter.setPen(QPen(Qt::black, 1));
  const double half = handleSize / 2.0;
  // The squares are centred on the four corners and the four side middles, matching the
  // half-handle reach used by PartAt. A side can be grabbed along its whole length, not just at
  // its square.
  for (const QPointF& at : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight(),
                            QPointF(frame.center().x(), frame.top()), QPointF(frame.center().x(), frame.bottom()),
                            QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y())}) {
    painter.drawRect(QRectF(at.x() - half, at.y() - half, handleSize, handleSize));
  }
}

}  // namespace marvisto
