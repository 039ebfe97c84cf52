/*
 * Stores the new state before raising an event, so a listener that reads isOn sees the new value.
 */
#include "screens/ToggleHandler.h"

namespace marvisto {

void ToggleHandler::SetState(bool on) {
  isOn = on;
  if (runningPlatform == RuntimePlatform::Android || runningPlatform == RuntimePlatform::IPhonePlayer) return;
  if (on) {
    onToggleOn.Invoke();
  } else {
    onToggleOff.Invoke();
  }
}

}  // namespace marvisto
