#pragma once

#include <array>
#include <optional>
#include <span>

#include "platform/ui/Geometry.h"
#include "platform/ui/RectTransform.h"
#include "screens/CropFramePart.h"

namespace marvisto {

class CanvasScaler;

// The crop frame's drag rules, free of widgets. The frame is stretched over the screen's mask, so
// it is two insets: offsetMin (left, bottom; zero or more inside the mask) and offsetMax (right,
// top; zero or less). A body drag moves it, a handle drag moves that handle's edges; a step that
// would take it out of the mask or below the minimum size is undone whole. A handle drag keeps the
// mask's shape, which is the screen's, so the framed area is what fills the screen when the mark
// fires; held free (Shift), the handle's edges move on their own.
// Pointer positions are toolkit pixels (y down); the main canvas's scale turns them into mask units
// (y up), the mask lying over the canvas's whole reference area.
class CropAndZoomHandler {
 public:
  static constexpr float minimumSize = 35;

  // The frame becomes a child of the mask, so whoever puts offsets on it can keep them inside.
  explicit CropAndZoomHandler(RectTransform& videoPanelMask);

  // Puts a mark's offsets on a frame, moved into its parent mask at no less than the minimum size
  // when they lie outside it (a frame out of the mask could never be dragged back).
  static void PutOffsets(RectTransform& frame, std::span<const float> offsets);
  static std::array<float, 4> ClampedIntoMask(std::span<const float> offsets, Vector2 maskSize);

  // Anchored to the mask's corners; only its offsets change.
  RectTransform cropAreaBorder{"Zoom Mark Crop Area"};
  // Where the mask is shown; without one a pixel is a unit.
  const CanvasScaler* mainCanvas = nullptr;
  // Pixels per unit of the mask at the canvas's size now.
  float CanvasScale() const;

  void OnBeginDrag(Vector2 pointerPixels, std::optional<CropFramePart> part);
  // Moves for a drag begun on the body, sizes for one begun on a handle.
  void OnDrag(Vector2 pointerPixels, bool freeShape = false);
  void OnEndDrag();
  bool IsDragging() const { return dragging; }
  std::optional<CropFramePart> DraggingObject() const { return draggingObject; }

  void PositionCropArea(Vector2 pointerPixels);
  void SizeCropArea(Vector2 pointerPixels, bool freeShape = false);
  void RevertIfOutOfBounds();

  // A mark's Offsets: top (offsetMax y), right (offsetMax x), bottom (offsetMin y), left (offsetMin x).
  std::array<float, 4> Offsets() const;
  void SetOffsets(std::span<const float> offsets);
  // The whole mask.
  void ResetOffsets();
  // The frame in the mask's local rectangle.
  Rect FrameRect() const;
  Vector2 MaskSize() const;

 private:
  std::optional<Vector2> DeltaUnits(Vector2 pointerPixels) const;
  void SaveOffsets();
  void ResizeBy(Vector2 delta);
  // Gives the frame the mask's shape again, the edges the handle does not move staying put.
  void KeepMaskShape();
  bool Breaks() const;

  const RectTransform& videoPanelMask;
  std::optional<Vector2> previousPointerPosition;
  Vector2 previousOffsetMax;
  Vector2 previousOffsetMin;
  std::optional<CropFramePart> draggingObject;
  bool dragging = false;
};

}  // namespace marvisto
