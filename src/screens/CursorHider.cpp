/*
 * Polls the pointer on each update and calls show only when its visibility changes, timing the
 * rest by the real clock.
 */
#include "screens/CursorHider.h"

#include "platform/engine/Time.h"

namespace marvisto {

CursorHider::CursorHider(Pointer pointer, float delay) : delay(delay), pointer(std::move(pointer)) {}

void CursorHider::Update() {
  const Vector2 position = pointer.position();
  const double now = GetTime().RealtimeSinceStartup();
  // The first update only starts the clock, so the delay never counts from zero.
  if (!lastMousePosition) lastMoveTime = now;
  if (lastMousePosition && !(position == *lastMousePosition)) {
    lastMoveTime = now;
    if (!shown) {
      shown = true;
      pointer.show(true);
    }
  }
  lastMousePosition = position;
  if (now - lastMoveTime > delay && shown) {
    shown = false;
    pointer.show(false);
  }
}

}  // namespace marvisto
