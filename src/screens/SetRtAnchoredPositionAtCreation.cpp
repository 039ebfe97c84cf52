/*
 * Awake sets the position before invoking onCreated, so listeners find the rectangle placed; with
 * a null rectangle it logs a warning and still invokes onCreated.
 */
#include "screens/SetRtAnchoredPositionAtCreation.h"

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"

namespace marvisto {

void SetRtAnchoredPositionAtCreation::Awake() {
  if (rectTransform) {
    rectTransform->anchoredPosition = anchoredPosAtCreation;
  } else {
    Log::Warning("SetRtAnchoredPositionAtCreation: the RectTransform it places is missing");
  }
  onCreated.Invoke();
}

}  // namespace marvisto
