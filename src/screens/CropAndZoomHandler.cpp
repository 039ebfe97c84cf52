#include "screens/CropAndZoomHandler.h"

#include <stdexcept>

namespace marvisto {

CropAndZoomHandler::CropAndZoomHandler(const RectTransform& videoPanelMask) : videoPanelMask(videoPanelMask) {
  cropAreaBorder.FillParent();
}

void CropAndZoomHandler::OnBeginDrag(Vector2 pointerPixels, std::optional<CropFramePart> part) {
  dragging = true;
  previousPointerPosition = pointerPixels;
  draggingObject = part;
}

void CropAndZoomHandler::OnDrag(Vector2 pointerPixels) {
  if (!dragging || !draggingObject) return;
  if (*draggingObject == CropFramePart::Body) {
    PositionCropArea(pointerPixels);
  } else {
    SizeCropArea(pointerPixels);
  }
}

void CropAndZoomHandler::OnEndDrag() {
  dragging = false;
  previousPointerPosition.reset();
}

void CropAndZoomHandler::PositionCropArea(Vector2 pointerPixels) {
  const std::optional<Vector2> delta = DeltaUnits(pointerPixels);
  previousPointerPosition = pointerPixels;
  if (!delta) return;
  SaveOffsets();
  cropAreaBorder.SetOffsetMax(cropAreaBorder.OffsetMax() + *delta);
  cropAreaBorder.SetOffsetMin(cropAreaBorder.OffsetMin() + *delta);
  RevertIfOutOfBounds();
}

void CropAndZoomHandler::SizeCropArea(Vector2 pointerPixels) {
  const std::optional<Vector2> delta = DeltaUnits(pointerPixels);
  previousPointerPosition = pointerPixels;
  if (!delta) return;
  SaveOffsets();
  ResizeBy(*delta);
  RevertIfOutOfBounds();
}

void CropAndZoomHandler::RevertIfOutOfBounds() {
  if (!Breaks()) return;
  cropAreaBorder.SetOffsetMax(previousOffsetMax);
  cropAreaBorder.SetOffsetMin(previousOffsetMin);
}

std::array<float, 4> CropAndZoomHandler::Offsets() const {
  const Vector2 max = cropAreaBorder.OffsetMax();
  const Vector2 min = cropAreaBorder.OffsetMin();
  return {max.y, max.x, min.y, min.x};
}

void CropAndZoomHandler::SetOffsets(std::span<const float> offsets) {
  if (offsets.size() != 4) throw std::invalid_argument("crop offsets need four values");
  cropAreaBorder.SetOffsetMax({offsets[1], offsets[0]});
  cropAreaBorder.SetOffsetMin({offsets[3], offsets[2]});
}

void CropAndZoomHandler::ResetOffsets() {
  cropAreaBorder.SetOffsetMax({0, 0});
  cropAreaBorder.SetOffsetMin({0, 0});
}

Rect CropAndZoomHandler::FrameRect() const {
  const Rect mask = videoPanelMask.LocalRect();
  const Vector2 min = mask.Min() + cropAreaBorder.OffsetMin();
  const Vector2 max = mask.Max() + cropAreaBorder.OffsetMax();
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 CropAndZoomHandler::MaskSize() const { return videoPanelMask.LocalRect().Size(); }

// Toolkit pixels grow downwards and are canvasScale to a unit; the layout grows upwards.
std::optional<Vector2> CropAndZoomHandler::DeltaUnits(Vector2 pointerPixels) const {
  if (!previousPointerPosition) return std::nullopt;
  const float scale = canvasScale > 0 ? canvasScale : 1;
  const Vector2 pixels = pointerPixels - *previousPointerPosition;
  return Vector2{pixels.x / scale, -pixels.y / scale};
}

void CropAndZoomHandler::SaveOffsets() {
  previousOffsetMax = cropAreaBorder.OffsetMax();
  previousOffsetMin = cropAreaBorder.OffsetMin();
}

void CropAndZoomHandler::ResizeBy(Vector2 delta) {
  if (!draggingObject) return;
  Vector2 max = cropAreaBorder.OffsetMax();
  Vector2 min = cropAreaBorder.OffsetMin();
  switch (*draggingObject) {
    case CropFramePart::NWCorner: max.y += delta.y; min.x += delta.x; break;
    case CropFramePart::NECorner: max = max + delta; break;
    case CropFramePart::SWCorner: min = min + delta; break;
    case CropFramePart::SECorner: max.x += delta.x; min.y += delta.y; break;
    case CropFramePart::NorthSide: max.y += delta.y; break;
    case CropFramePart::SouthSide: min.y += delta.y; break;
    case CropFramePart::WestSide: min.x += delta.x; break;
    case CropFramePart::EastSide: max.x += delta.x; break;
    case CropFramePart::Body: return;
  }
  cropAreaBorder.SetOffsetMax(max);
  cropAreaBorder.SetOffsetMin(min);
}

bool CropAndZoomHandler::Breaks() const {
  const Vector2 size = MaskSize();
  const Vector2 max = cropAreaBorder.OffsetMax();
  const Vector2 min = cropAreaBorder.OffsetMin();
  const float width = size.x - (min.x - max.x);
  const float height = size.y - (min.y - max.y);
  return width < minimumSize || height < minimumSize || max.x > 0 || max.y > 0 || min.x < 0 || min.y < 0;
}

}  // namespace marvisto
