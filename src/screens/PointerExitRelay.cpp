/*
 * An exit that arrives while disabled is dropped, not kept for later.
 */
#include "screens/PointerExitRelay.h"

namespace marvisto {

void PointerExitRelay::OnPointerExit(const UiEvent& event) {
  if (Enabled()) onPointerExit.Invoke(event);
}

}  // namespace marvisto
