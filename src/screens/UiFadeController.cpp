/*
 * Runs alpha fades on a canvas group as frame-by-frame routines. FadeIn and FadeOut check whether
 * they may run, then StartFade stops the running routines and starts a FadeRoutine. A finished
 * fade-in can start AutoFadeOut, which counts up autoFadeOutTimer and then calls FadeOut. Awake
 * has to run first: it disables the component when there is no canvas group, and the fades rely on
 * that instead of testing the pointer.
 */
#include "screens/UiFadeController.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/FloatText.h"
#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/PlatformCheck.h"

namespace marvisto {

namespace {

std::string FadeStartText(bool fadeIn, float alphaStart, float alphaEnd) {
  return std::string("fadeIn: ") + (fadeIn ? "True" : "False") + "  alphaStart: " + FloatText(alphaStart) +
         "  alphaEnd: " + FloatText(alphaEnd);
}

}  // namespace

UiFadeController::UiFadeController(std::string objectName, CanvasGroup* canvasGroup, const PlatformCheck& platformCheck,
                                   Settings settings)
    : startFadedOut(settings.startFadedOut),
      debugMessages(settings.debugMessages),
      autoFadeOut(settings.autoFadeOut),
      autoFadeOutTime(settings.autoFadeOutTime),
      objectName(std::move(objectName)),
      canvasGroup(canvasGroup),
      platformCheck(platformCheck),
      duration(std::max(settings.duration, 0.0F)) {}

void UiFadeController::Awake() {
  if (canvasGroup == nullptr) {
    Log::Error("Canvas group cannot be null - " + objectName);
    SetEnabled(false);
    return;
  }
  canvasGroup->SetAlpha(startFadedOut ? 0 : 1);
  canvasGroup->SetInteractable(!startFadedOut);
  canvasGroup->SetBlocksRaycasts(!startFadedOut);
}

void UiFadeController::FadeIn() {
  if (!Enabled()) return;
  StartFade(true);
}

void UiFadeController::FadeOut() {
  if (!Enabled() || ExitTutorialButtonShown()) return;
  StartFade(false);
}

void UiFadeController::PlatformFadeHandler() {
  if (platformCheck.IsMobile()) {
    FadeIn();
    return;
  }
  FadeOut();
}

// Called during the wait in AutoFadeOut, this starts the countdown over.
void UiFadeController::ResetAutoFadeOutTimer() { autoFadeOutTimer = 0; }

void UiFadeController::SetDuration(float seconds) { duration = std::max(seconds, 0.0F); }

void UiFadeController::StartFade(bool fadeIn) {
  // One fade at a time may write the alpha. This also ends a pending auto fade-out, so its handle
  // is cleared too.
  StopAllRoutines();
  autoFadeOutRoutine = {};
  StartRoutine(FadeRoutine(fadeIn));
}

bool UiFadeController::ExitTutorialButtonShown() const {
  return exitTutorialButton != nullptr && exitTutorialButton->isVisibleTo(exitTutorialButton->window());
}

engine::Routine UiFadeController::FadeRoutine(bool fadeIn) {
  // Starting from the current alpha lets an interrupted fade turn round without a jump: stopped at
  // 0.4, a fade-in runs from 0.4 to 1, still over the full duration.
  const float alphaStart = canvasGroup->Alpha();
  const float alphaEnd = fadeIn ? 1 : 0;
  float timer = 0;
  // Raycasts switch at the start in both directions, while interactable goes on at the start of a
  // fade-in and off only once a fade-out has ended.
  canvasGroup->SetBlocksRaycasts(fadeIn);
  if (fadeIn) canvasGroup->SetInteractable(true);
  if (debugMessages) Log::Message(FadeStartText(fadeIn, alphaStart, alphaEnd));
  while (timer <= duration) {
    timer += GetTime().DeltaTime();
    // A zero duration jumps straight to the end instead of dividing by it.
    const float progress = duration > 0 ? std::clamp(timer / duration, 0.0F, 1.0F) : 1.0F;
    canvasGroup->SetAlpha(std::lerp(alphaStart, alphaEnd, progress));
    co_await engine::EndOfFrame();
  }
  if (debugMessages) Log::Message("Done");
  canvasGroup->SetAlpha(alphaEnd);
  if (!fadeIn) canvasGroup->SetInteractable(false);
  if (fadeIn && autoFadeOut) {
    autoFadeOutRoutine = StartRoutine(AutoFadeOut());
    co_return;
  }
  StopRoutine(autoFadeOutRoutine);
  autoFadeOutRoutine = {};
}

engine::Routine UiFadeController::AutoFadeOut() {
  autoFadeOutTimer = 0;
  while (autoFadeOutTimer <= autoFadeOutTime) {
    autoFadeOutTimer += GetTime().DeltaTime();
    co_await engine::EndOfFrame();
  }
  FadeOut();
}

}  // namespace marvisto
