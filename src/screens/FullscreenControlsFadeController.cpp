/*
 * Brings the floating controls to full opacity on demand and leaves the fading itself to the
 * UiFadeController. How visible they are is read from the canvas group's alpha. Hovering runs a
 * routine that resets the fade-out timer again and again until the hover ends, and Update shows
 * the controls in the same way while keepShown answers true.
 */
#include "screens/FullscreenControlsFadeController.h"

#include "platform/engine/Wait.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/UiFadeController.h"

namespace marvisto {

FullscreenControlsFadeController::FullscreenControlsFadeController(CanvasGroup& fullscreenContainer,
                                                                   UiFadeController& uiFadeController,
                                                                   CanvasGroup* clickToShowPlaybackControls)
    : fullscreenContainer(fullscreenContainer),
      uiFadeController(uiFadeController),
      clickToShowPlaybackControls(clickToShowPlaybackControls) {}

void FullscreenControlsFadeController::Update() {
  if (clickToShowPlaybackControls) clickToShowPlaybackControls->SetBlocksRaycasts(fullscreenContainer.Alpha() != 1);
  if (keepShown && keepShown()) MakePlaybackControlsVisible();
}

void FullscreenControlsFadeController::MakePlaybackControlsVisible() {
  const float alpha = fullscreenContainer.Alpha();
  // A fully hidden overlay fades in from nothing, one caught at 0.4 jumps straight to 1, and one
  // already at 1 just has its countdown restarted.
  if (alpha == 0) {
    uiFadeController.FadeIn();
  } else if (alpha < 1) {
    fullscreenContainer.SetAlpha(1);
    // A fade-out under way would otherwise carry on from where it was.
    uiFadeController.FadeIn();
  } else {
    uiFadeController.ResetAutoFadeOutTimer();
  }
}

void FullscreenControlsFadeController::HandlePlaybackControlsHover() {
  uiFadeController.FadeIn();
  StartRoutine(KeepPlaybackControlsVisible());
}

void FullscreenControlsFadeController::HandlePlaybackControlsStopHover() { StopAllRoutines(); }

engine::Routine FullscreenControlsFadeController::KeepPlaybackControlsVisible() {
  // The loop has no end of its own: it runs until HandlePlaybackControlsStopHover stops it.
  while (true) {
    uiFadeController.ResetAutoFadeOutTimer();
    co_await engine::Seconds(keepVisibleSeconds);
  }
}

}  // namespace marvisto
