#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Geometry.h"

namespace marvisto {

class DisplaySurface;
class RectTransform;
class SetUpWizardHandler;
class ToggleHandler;

// Rearranges screens laid out side by side or in a grid: a screen dragged onto another swaps
// places with it, and a playlist entry dragged onto a free screen plays there. While something is
// dragged it floats at half opacity and the side panels fold away. Nothing is dragged with one
// screen, or with two overlaid.
class DragAndDropHandler : public engine::Component {
 public:
  static constexpr float draggedAlpha = 0.5F;

  // Where the pointer is, in the toolkit's pixels (y down), and how they map onto the screens'
  // container: the pixel of its lower-left corner and pixels per layout unit.
  struct Canvas {
    Vector2 lowerLeftPixel;
    float scale = 1;
  };

  // A side panel's fold button and its state.
  struct SidePanelToggle {
    ToggleHandler* toggleHandler = nullptr;
    std::function<void()> press;
  };

  DragAndDropHandler(RectTransform& videoPanelContainer, std::vector<DisplaySurface*> screens);

  void PickUpScreen(Vector2 pointerPixels);
  void DragScreen(Vector2 pointerPixels);
  void DropScreen(Vector2 pointerPixels);
  // path: the video of the entry picked up; the entry floats as the toolkit draws it.
  void PickUpEntry(const std::string& path);
  void DropEntry(Vector2 pointerPixels);

  void OnBeginDrag();
  void OnEndDrag();

  bool DraggingAllowed() const;
  bool PickedUp() const { return pickedUp; }
  // The screen being dragged, if it is a screen.
  const DisplaySurface* ClickedObject() const { return clickedObject; }
  // The screen under the pointer (the dragged one aside), if any.
  DisplaySurface* ScreenAt(Vector2 pointerPixels) const;
  // The pointer in the container's layout units, from its lower-left corner.
  Vector2 PointerUnits(Vector2 pointerPixels) const;

  // Read each time, since the window may have changed size.
  std::function<Canvas()> canvas;
  std::function<int()> screenCount;
  const SetUpWizardHandler* setUpWizardHandler = nullptr;
  // The layout chosen since the wizard (from a menu, say) may overlay the screens too.
  std::function<bool()> screensOverlaid;
  // Puts the video on that screen if the screen is free.
  std::function<void(const std::string&, const DisplaySurface*)> setVideoOnDisplay;
  // Switches pointer catching of the controls over the screens off while dragging.
  std::function<void(bool)> setPointerBlocking;
  SidePanelToggle rightPanelToggle;
  SidePanelToggle leftPanelToggle;

  engine::Event<> onBeginDrag;
  engine::Event<> onEndDrag;

 private:
  // The geometry of the dragged rectangle before it was picked up.
  struct SavedPlacement {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 offsetMin;
    Vector2 offsetMax;
    int siblingIndex = 0;
  };

  static SavedPlacement SavePosition(const RectTransform& rect);
  static void RestorePosition(RectTransform& rect, const SavedPlacement& placement);
  void FoldPanel(SidePanelToggle& toggle, bool& closedByThisDrag);
  void UnfoldPanel(SidePanelToggle& toggle, bool& closedByThisDrag);
  void SetBlocking(bool on);

  RectTransform& videoPanelContainer;
  std::vector<DisplaySurface*> screens;
  DisplaySurface* clickedObject = nullptr;
  std::optional<std::string> clickedEntry;
  SavedPlacement previousPositionData{};
  bool pickedUp = false;
  bool rightPanelClosed = false;
  bool leftPanelClosed = false;
};

}  // namespace marvisto
