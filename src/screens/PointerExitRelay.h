#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/UiEvent.h"

namespace marvisto {

// Passes the pointer's leaving on while it is enabled.
class PointerExitRelay : public engine::Component {
 public:
  void OnPointerExit(const UiEvent& event);

  engine::Event<const UiEvent&> onPointerExit;
};

}  // namespace marvisto
