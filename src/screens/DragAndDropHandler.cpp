/*
 * Runs two kinds of drag, a screen or a playlist entry, through one pickedUp flag; clickedObject
 * or clickedEntry tells which is under way, so a drop of the other kind returns at once. Picking
 * up needs DraggingAllowed, turns pointer blocking off and, for a screen, records its place in
 * previousPositionData. Moves and drops find their position through PointerUnits and their target
 * through ScreenAt. A drop turns blocking on again and clears the state, which the next pick-up
 * depends on.
 */
#include "screens/DragAndDropHandler.h"

#include <algorithm>

#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RectTransform.h"
#include "screens/SetUpWizardHandler.h"
#include "screens/ToggleHandler.h"

namespace marvisto {

DragAndDropHandler::DragAndDropHandler(RectTransform& videoPanelContainer, std::vector<DisplaySurface*> screens)
    : videoPanelContainer(videoPanelContainer), screens(std::move(screens)) {}

// Each unset callback or handler counts as no objection, so with none of them set dragging is
// allowed.
bool DragAndDropHandler::DraggingAllowed() const {
  if (screenCount && screenCount() == 1) return false;
  if (screensOverlaid && screensOverlaid()) return false;
  return !setUpWizardHandler || setUpWizardHandler->SetUpInformation()[4] != SetUpWizardHandler::overlay;
}

Vector2 DragAndDropHandler::PointerUnits(Vector2 pointerPixels) const {
  const Canvas mapping = canvas ? canvas() : Canvas{};
  // Pixels grow downwards and are scale to a unit; the layout grows upwards.
  const float scale = mapping.scale > 0 ? mapping.scale : 1;
  // With the corner at pixel (100, 700) and scale 2, a pointer at (300, 500) gives (100, 100).
  return {(pointerPixels.x - mapping.lowerLeftPixel.x) / scale, (mapping.lowerLeftPixel.y - pointerPixels.y) / scale};
}

DisplaySurface* DragAndDropHandler::ScreenAt(Vector2 pointerPixels) const {
  const Vector2 units = PointerUnits(pointerPixels);
  const Rect container = videoPanelContainer.RootRect();
  const Vector2 point{container.x + units.x, container.y + units.y};
  DisplaySurface* found = nullptr;
  // Below the first sibling index, so a screen at index 0 can still be found.
  int foundOrder = -1;
  for (DisplaySurface* screen : screens) {
    // The dragged screen lies under the pointer and is drawn last, so without this skip it would
    // be its own drop target.
    if (screen == clickedObject || !screen->IsActive()) continue;
    const Rect rect = screen->Transform().RootRect();
    // The right and top edges are left out: of screens spanning 0 to 400 and 400 to 800, x = 400
    // hits only the second.
    const bool inside = point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
                        point.y < rect.y + rect.height;
    // Of screens lying over each other, the one drawn last is the one seen.
    if (inside && screen->Transform().SiblingIndex() > foundOrder) {
      found = screen;
      foundOrder = screen->Transform().SiblingIndex();
    }
  }
  return found;
}

void DragAndDropHandler::PickUpScreen(Vector2 pointerPixels) {
  if (!DraggingAllowed() || pickedUp) return;
  DisplaySurface* screen = ScreenAt(pointerPixels);
  if (!screen) return;
  clickedObject = screen;
  SetBlocking(false);
  RectTransform& rect = screen->Transform();
  // Must come before the anchors, size and sibling order change below, or the drop would restore
  // the floating state.
  previousPositionData = SavePosition(rect);
  // It floats with the pointer at its own size, anchored at the container's lower-left corner.
  const Vector2 size = rect.RectIn(videoPanelContainer.LocalRect()).Size();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {0, 0};
  rect.pivot = {0.5F, 0.5F};
  // With both anchors on one point, sizeDelta is the whole size.
  rect.sizeDelta = size;
  rect.anchoredPosition = PointerUnits(pointerPixels);
  screen->SetAlpha(draggedAlpha);
  rect.SetAsLastSibling();
  pickedUp = true;
}

void DragAndDropHandler::DragScreen(Vector2 pointerPixels) {
  if (!pickedUp || !clickedObject) return;
  clickedObject->Transform().anchoredPosition = PointerUnits(pointerPixels);
}

void DragAndDropHandler::DropScreen(Vector2 pointerPixels) {
  if (!pickedUp || !clickedObject) return;
  // Only a screen takes a drop: over its own place, or over nothing, the screen goes back.
  if (DisplaySurface* target = ScreenAt(pointerPixels)) {
    const SavedPlacement targetPlace = SavePosition(target->Transform());
    RestorePosition(target->Transform(), previousPositionData);
    previousPositionData = targetPlace;
  }
  RestorePosition(clickedObject->Transform(), previousPositionData);
  clickedObject->SetAlpha(1);
  SetBlocking(true);
  clickedObject = nullptr;
  pickedUp = false;
}

void DragAndDropHandler::PickUpEntry(const std::string& path) {
  if (!DraggingAllowed() || pickedUp) return;
  clickedEntry = path;
  SetBlocking(false);
  pickedUp = true;
}

void DragAndDropHandler::DropEntry(Vector2 pointerPixels) {
  if (!pickedUp || !clickedEntry) return;
  // Over no screen the entry is simply let go; the state below is reset either way.
  if (DisplaySurface* target = ScreenAt(pointerPixels); target && setVideoOnDisplay) {
    setVideoOnDisplay(*clickedEntry, target);
  }
  clickedEntry.reset();
  SetBlocking(true);
  pickedUp = false;
}

void DragAndDropHandler::OnBeginDrag() {
  // Listeners hear of the drag even where dragging is not allowed; only the folding depends on
  // that.
  onBeginDrag.Invoke();
  if (!DraggingAllowed()) return;
  FoldPanel(rightPanelToggle, rightPanelClosed);
  FoldPanel(leftPanelToggle, leftPanelClosed);
}

void DragAndDropHandler::OnEndDrag() {
  onEndDrag.Invoke();
  UnfoldPanel(rightPanelToggle, rightPanelClosed);
  UnfoldPanel(leftPanelToggle, leftPanelClosed);
}

void DragAndDropHandler::FoldPanel(SidePanelToggle& toggle, bool& closedByThisDrag) {
  // A toggle that is already on is left alone and its flag stays false, so the end of the drag
  // does not press it.
  if (!toggle.toggleHandler || toggle.toggleHandler->isOn || !toggle.press) return;
  toggle.press();
  closedByThisDrag = true;
}

void DragAndDropHandler::UnfoldPanel(SidePanelToggle& toggle, bool& closedByThisDrag) {
  // Presses back only what this drag pressed, so a panel the user had folded stays folded.
  if (!closedByThisDrag) return;
  if (toggle.press) toggle.press();
  closedByThisDrag = false;
}

void DragAndDropHandler::SetBlocking(bool on) {
  if (setPointerBlocking) setPointerBlocking(on);
}

DragAndDropHandler::SavedPlacement DragAndDropHandler::SavePosition(const RectTransform& rect) {
  return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.OffsetMin(), rect.OffsetMax(), rect.SiblingIndex()};
}

void DragAndDropHandler::RestorePosition(RectTransform& rect, const SavedPlacement& placement) {
  // Anchors and pivot go first, because the offsets are set relative to the anchors in force.
  rect.anchorMin = placement.anchorMin;
  rect.anchorMax = placement.anchorMax;
  rect.pivot = placement.pivot;
  rect.SetOffsetMin(placement.offsetMin);
  rect.SetOffsetMax(placement.offsetMax);
  rect.SetSiblingIndex(placement.siblingIndex);
}

}  // namespace marvisto
