/*
 * Logs the start of a swipe and passes its event to the listeners.
 */
#include "screens/DrawerHandlerSwipeController.h"

#include "platform/log/Log.h"

namespace marvisto {

void DrawerHandlerSwipeController::OnBeginDrag(const UiEvent& event) {
  Log::Message("BeginDrag");
  onBegineDrag.Invoke(event);
}

}  // namespace marvisto
