#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/UiEvent.h"

namespace marvisto {

// Passes the pointer's entering on while it is enabled.
class PointerEnterRelay : public engine::Component {
 public:
  void OnPointerEnter(const UiEvent& event);

  engine::Event<const UiEvent&> onPointerEnter;
};

}  // namespace marvisto
