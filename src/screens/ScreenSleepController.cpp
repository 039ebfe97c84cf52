/*
 * Merges two reasons to stay awake, mobile focus and full-screen play, into one timeout request.
 * Focus changes, frame updates and quitting set the flags and then go through Apply, which calls
 * the display only when the wanted timeout changes.
 */
#include "screens/ScreenSleepController.h"

#include "screens/PlatformCheck.h"

namespace marvisto {

void ScreenSleepController::OnApplicationFocus(bool focused) {
  if (!platformCheck.IsMobile()) return;
  focusedOnMobile = focused;
  Apply();
}

void ScreenSleepController::Update() {
  presenting = playingInFullScreen && playingInFullScreen();
  Apply();
}

// With both flags cleared, Apply returns the timeout to the system setting if it was ever held.
void ScreenSleepController::OnApplicationQuit() {
  focusedOnMobile = false;
  presenting = false;
  Apply();
}

void ScreenSleepController::Apply() {
  const DisplaySleep::Timeout wanted =
      focusedOnMobile || presenting ? DisplaySleep::Timeout::NeverSleep : DisplaySleep::Timeout::SystemSetting;
  // Nothing is asked of the system until something wants the display awake.
  if (!applied && wanted == DisplaySleep::Timeout::SystemSetting) return;
  if (applied == wanted) return;
  applied = wanted;
  display.SetSleepTimeout(wanted);
}

}  // namespace marvisto
