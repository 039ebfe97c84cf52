/*
 * An entry that arrives while disabled is dropped, not kept for later.
 */
#include "screens/PointerEnterRelay.h"

namespace marvisto {

void PointerEnterRelay::OnPointerEnter(const UiEvent& event) {
  if (Enabled()) onPointerEnter.Invoke(event);
}

}  // namespace marvisto
