/*
 * Passes a pointer entry on to the listeners, judging by the running platform and not by the build
 * targets.
 */
#include "screens/OnPointerEnterPlatformSpecific.h"

namespace marvisto {

void OnPointerEnterPlatformSpecific::OnPointerEnter(const UiEvent& event) {
  if (enabled && platformCheck.MatchesPlatform(platforms, PlatformCheckMode::RunningPlatform)) {
    onPointerEnter.Invoke(event);
  }
}

}  // namespace marvisto
