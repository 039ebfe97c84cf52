#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace marvisto {

class RectTransform;

// Slides a panel sideways between its open and closed x over a short time; a toggle during a
// slide is ignored.
class SlidingDrawer : public engine::Component {
 public:
  explicit SlidingDrawer(RectTransform& drawer, float openX = 0, float closedX = 500)
      : openX(openX), closedX(closedX), drawer(drawer) {}

  void ToggleSlide();
  bool IsOpen() const { return isOpen; }
  bool IsSliding() const { return isSliding; }

  float openX;
  float closedX;
  float duration = 0.25F;
  engine::Event<> onOpened;
  engine::Event<> onClosed;

 private:
  engine::Routine SlideRoutine();

  RectTransform& drawer;
  bool isOpen = false;
  bool isSliding = false;
};

}  // namespace marvisto
