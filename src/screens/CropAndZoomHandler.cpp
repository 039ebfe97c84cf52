/*
 * Moves and resizes a crop frame inside its mask by changing the frame's two offsets. OnBeginDrag
 * records the pointer and the part, and each OnDrag turns the pointer's movement since the last
 * call into mask units, saves the offsets, applies the step and restores the saved offsets if the
 * result breaks the limits. Offsets coming from a stored mark take another path: PutOffsets clamps
 * them into the mask rather than rejecting them.
 */
#include "screens/CropAndZoomHandler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/ui/CanvasScaler.h"

namespace marvisto {

namespace {

// NaN would pass through std::clamp unchanged, so it is replaced before any clamping.
float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// One axis: the frame's edges at lower and upper inside a mask of this size, at least minimum long.
std::pair<float, float> ClampSpan(float lower, float upper, float size, float minimum) {
  lower = std::clamp(lower, 0.0F, size);
  upper = std::clamp(upper, 0.0F, size);
  // Too short or reversed spans are regrown around their middle, then slid inside. With size 100
  // and minimum 35, edges 90 and 120 clamp to 90 and 100; the start of 77.5 is held to 65, giving
  // 65 to 100. A mask shorter than the minimum is filled whole.
  if (upper - lower >= minimum) return {lower, upper};
  const float length = std::min(minimum, size);
  const float start = std::clamp((lower + upper - length) / 2, 0.0F, size - length);
  return {start, start + length};
}

}  // namespace

CropAndZoomHandler::CropAndZoomHandler(RectTransform& videoPanelMask) : videoPanelMask(videoPanelMask) {
  cropAreaBorder.SetParent(&videoPanelMask);
  cropAreaBorder.FillParent();
}

std::array<float, 4> CropAndZoomHandler::ClampedIntoMask(std::span<const float> offsets, Vector2 maskSize) {
  const float top = FiniteOr(offsets[0], 0);
  const float right = FiniteOr(offsets[1], 0);
  const float bottom = FiniteOr(offsets[2], 0);
  const float left = FiniteOr(offsets[3], 0);
  // Offsets become edges measured from the mask's bottom-left corner: in a mask 200 wide, left 20
  // and right -50 give edges 20 and 150. The return line turns them back into offsets.
  const auto [x0, x1] = ClampSpan(left, maskSize.x + right, maskSize.x, minimumSize);
  const auto [y0, y1] = ClampSpan(bottom, maskSize.y + top, maskSize.y, minimumSize);
  return {y1 - maskSize.y, x1 - maskSize.x, y0, x0};
}

void CropAndZoomHandler::PutOffsets(RectTransform& frame, std::span<const float> offsets) {
  // A wrong count leaves the frame as it was, whereas SetOffsets throws.
  if (offsets.size() != 4) return;
  std::array<float, 4> placed{offsets[0], offsets[1], offsets[2], offsets[3]};
  // A frame without a parent has no mask to be held to, so its offsets are used as given.
  if (const RectTransform* mask = frame.Parent()) placed = ClampedIntoMask(offsets, mask->LocalRect().Size());
  frame.SetOffsetMax({placed[1], placed[0]});
  frame.SetOffsetMin({placed[3], placed[2]});
}

void CropAndZoomHandler::OnBeginDrag(Vector2 pointerPixels, std::optional<CropFramePart> part) {
  dragging = true;
  previousPointerPosition = pointerPixels;
  draggingObject = part;
}

void CropAndZoomHandler::OnDrag(Vector2 pointerPixels, bool freeShape) {
  // A drag begun on no part is tracked but changes nothing.
  if (!dragging || !draggingObject) return;
  if (*draggingObject == CropFramePart::Body) {
    PositionCropArea(pointerPixels);
  } else {
    SizeCropArea(pointerPixels, freeShape);
  }
}

void CropAndZoomHandler::OnEndDrag() {
  // draggingObject is kept, so DraggingObject still names the last part after the drag.
  dragging = false;
  previousPointerPosition.reset();
}

void CropAndZoomHandler::PositionCropArea(Vector2 pointerPixels) {
  const std::optional<Vector2> delta = DeltaUnits(pointerPixels);
  // Advanced even if the step is later undone, so each delta covers one pointer move only. The
  // first call without a previous position just records it.
  previousPointerPosition = pointerPixels;
  if (!delta) return;
  SaveOffsets();
  // The same delta on both offsets keeps the frame's size.
  cropAreaBorder.SetOffsetMax(cropAreaBorder.OffsetMax() + *delta);
  cropAreaBorder.SetOffsetMin(cropAreaBorder.OffsetMin() + *delta);
  RevertIfOutOfBounds();
}

void CropAndZoomHandler::SizeCropArea(Vector2 pointerPixels, bool freeShape) {
  const std::optional<Vector2> delta = DeltaUnits(pointerPixels);
  previousPointerPosition = pointerPixels;
  if (!delta) return;
  SaveOffsets();
  ResizeBy(*delta);
  // Reshaping can push edges out of the mask, so the limits are checked after it.
  if (!freeShape) KeepMaskShape();
  RevertIfOutOfBounds();
}

void CropAndZoomHandler::RevertIfOutOfBounds() {
  if (!Breaks()) return;
  // Both axes go back together: a step too far to the right also loses its vertical part.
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

float CropAndZoomHandler::CanvasScale() const {
  if (!mainCanvas) return 1;
  const float scale = mainCanvas->PixelsPerUnit(MaskSize().x);
  // DeltaUnits divides by this, so zero or less becomes 1.
  return scale > 0 ? scale : 1;
}

// Toolkit pixels grow downwards and are CanvasScale to a unit; the layout grows upwards.
std::optional<Vector2> CropAndZoomHandler::DeltaUnits(Vector2 pointerPixels) const {
  if (!previousPointerPosition) return std::nullopt;
  const float scale = CanvasScale();
  const Vector2 pixels = pointerPixels - *previousPointerPosition;
  // At scale 2, a pointer move of 10 right and 6 down becomes (5, -3).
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

// A corner takes the size of the screen's shape nearest to where the pointer put it, the opposite
// corner staying put; a side sets the other size, shared evenly by the two edges beside it.
void CropAndZoomHandler::KeepMaskShape() {
  const Vector2 mask = MaskSize();
  // A mask without area has no shape, and the divisions below would fail.
  if (!draggingObject || mask.x <= 0 || mask.y <= 0) return;
  const float aspect = mask.x / mask.y;
  // Edges in mask units from its bottom-left corner.
  float left = cropAreaBorder.OffsetMin().x;
  float bottom = cropAreaBorder.OffsetMin().y;
  float right = mask.x + cropAreaBorder.OffsetMax().x;
  float top = mask.y + cropAreaBorder.OffsetMax().y;
  const float width = right - left;
  const float height = top - bottom;
  // Projects the dragged size onto the line of sizes with the mask's aspect. For a 200 by 100 mask
  // the aspect is 2, so a dragged 100 by 80 gives (100 + 40) / 1.25 = 112, and the height becomes
  // 56.
  const float nearestWidth = (width + height / aspect) / (1 + 1 / (aspect * aspect));
  // The edge that does not move is the anchor; when both move, the middle is.
  const auto setWidth = [&](float w, bool movesLeft, bool movesRight) {
    if (movesLeft && movesRight) {
      const float middle = (left + right) / 2;
      left = middle - w / 2;
      right = middle + w / 2;
    } else if (movesLeft) {
      left = right - w;
    } else {
      right = left + w;
    }
  };
  const auto setHeight = [&](float h, bool movesBottom, bool movesTop) {
    if (movesBottom && movesTop) {
      const float middle = (bottom + top) / 2;
      bottom = middle - h / 2;
      top = middle + h / 2;
    } else if (movesBottom) {
      bottom = top - h;
    } else {
      top = bottom + h;
    }
  };
  switch (*draggingObject) {
    case CropFramePart::NWCorner:
    case CropFramePart::NECorner:
    case CropFramePart::SWCorner:
    case CropFramePart::SECorner: {
      const bool west = *draggingObject == CropFramePart::NWCorner || *draggingObject == CropFramePart::SWCorner;
      const bool south = *draggingObject == CropFramePart::SWCorner || *draggingObject == CropFramePart::SECorner;
      setWidth(nearestWidth, west, !west);
      setHeight(nearestWidth / aspect, south, !south);
      break;
    }
    case CropFramePart::WestSide:
    // The dragged side fixes the width and the height follows: in a 200 by 100 mask, a width of
    // 100 gives a height of 50 about the same middle.
    case CropFramePart::EastSide: setHeight(width / aspect, true, true); break;
    case CropFramePart::NorthSide:
    case CropFramePart::SouthSide: setWidth(height * aspect, true, true); break;
    case CropFramePart::Body: return;
  }
  cropAreaBorder.SetOffsetMin({left, bottom});
  cropAreaBorder.SetOffsetMax({right - mask.x, top - mask.y});
}

bool CropAndZoomHandler::Breaks() const {
  const Vector2 size = MaskSize();
  const Vector2 max = cropAreaBorder.OffsetMax();
  const Vector2 min = cropAreaBorder.OffsetMin();
  // Offset max is zero or negative inside the mask, so it shortens the span: 200 - (40 - -130) =
  // 30, which is under the minimum. Offsets of exactly 0 are allowed.
  const float width = size.x - (min.x - max.x);
  const float height = size.y - (min.y - max.y);
  return width < minimumSize || height < minimumSize || max.x > 0 || max.y > 0 || min.x < 0 || min.y < 0;
}

}  // namespace marvisto
