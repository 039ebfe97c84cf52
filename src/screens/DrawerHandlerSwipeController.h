#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/UiEvent.h"

namespace marvisto {

// The handle of a drawer: tells that a swipe on it has started.
class DrawerHandlerSwipeController : public engine::Component {
 public:
  void OnBeginDrag(const UiEvent& event);

  engine::Event<const UiEvent&> onBegineDrag;
};

}  // namespace marvisto
