/*
 * Moves the panel over several frames in one routine; isSliding is held from its first step to its
 * last, and isOpen flips only after the panel has arrived, just before the matching event.
 */
#include "screens/SlidingDrawer.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "platform/ui/RectTransform.h"

namespace marvisto {

void SlidingDrawer::ToggleSlide() { StartRoutine(SlideRoutine()); }

engine::Routine SlidingDrawer::SlideRoutine() {
  if (isSliding) co_return;
  isSliding = true;
  const float startX = drawer.anchoredPosition.x;
  const float targetX = isOpen ? closedX : openX;
  float elapsed = 0;
  while (elapsed < duration) {
    drawer.anchoredPosition.x = std::lerp(startX, targetX, elapsed / duration);
    co_await engine::EndOfFrame();
    elapsed += GetTime().DeltaTime();
  }
  // The loop ends without writing the end value, so the exact target is set here; a zero duration
  // jumps straight to it.
  drawer.anchoredPosition.x = targetX;
  isOpen = !isOpen;
  isSliding = false;
  if (isOpen) {
    onOpened.Invoke();
  } else {
    onClosed.Invoke();
  }
}

}  // namespace marvisto
