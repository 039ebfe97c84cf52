#include "screens/FullScreenHandler_Holo.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace marvisto {
namespace {

// Every channel, opacity too, the same fraction of the way.
QColor Lerp(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(std::lerp(from.redF(), to.redF(), t), std::lerp(from.greenF(), to.greenF(), t),
                          std::lerp(from.blueF(), to.blueF(), t), std::lerp(from.alphaF(), to.alphaF(), t));
}

}  // namespace

FullScreenHandler_Holo::RectInfo::RectInfo(const RectTransform& rect)
    : offsetMin(rect.OffsetMin()),
      offsetMax(rect.OffsetMax()),
      sizeDelta(rect.sizeDelta),
      anchoredPosition(rect.anchoredPosition),
      parent(rect.Parent()) {}

void FullScreenHandler_Holo::RectInfo::ApplyTo(RectTransform& rect, bool restoreParent) const {
  if (restoreParent) rect.SetParent(parent);
  rect.SetOffsetMin(offsetMin);
  rect.SetOffsetMax(offsetMax);
  rect.sizeDelta = sizeDelta;
  rect.anchoredPosition = anchoredPosition;
}

FullScreenHandler_Holo::FullScreenHandler_Holo(Rects rects, CanvasGroup& fsContainer, Background background)
    : rects(rects), fsContainer(fsContainer), background(std::move(background)) {}

void FullScreenHandler_Holo::Start() {
  if (background.color) backgroundColorDefault = background.color();
  videoContainerDefault = RectInfo(rects.videoContainer);
  bottomPanelDefault = RectInfo(rects.bottomPanel);
  markerAndTimestampPanelDefault = RectInfo(rects.markerAndTimestampPanel);
}

void FullScreenHandler_Holo::Update() { FollowPointerRule(); }

// While windowed the overlay neither takes clicks nor hover, even if it is visible.
void FullScreenHandler_Holo::FollowPointerRule() {
  if (fsContainer.Interactable() != isFullScreen) fsContainer.SetInteractable(isFullScreen);
  if (fsContainer.BlocksRaycasts() != isFullScreen) fsContainer.SetBlocksRaycasts(isFullScreen);
}

void FullScreenHandler_Holo::ToggleFullscreen() {
  if (isFullScreen) {
    ExitFullScreen();
    return;
  }
  EnterFullScreen();
}

void FullScreenHandler_Holo::EnterFullScreen() { Arrange(true); }

void FullScreenHandler_Holo::ExitFullScreen() { Arrange(false); }

// The screens' container keeps its parent; the two panels go to the parent of their record.
void FullScreenHandler_Holo::Arrange(bool fullScreen) {
  (fullScreen ? onFullScreen : onWindowed).Invoke();
  CrossFadeBackground(fullScreen ? backgroundColorFullScreen : backgroundColorDefault);
  isFullScreen = fullScreen;
  (fullScreen ? videoContainerFS : videoContainerDefault).ApplyTo(rects.videoContainer, false);
  (fullScreen ? bottomPanelFS : bottomPanelDefault).ApplyTo(rects.bottomPanel, true);
  (fullScreen ? markerAndTimestampPanelFS : markerAndTimestampPanelDefault)
      .ApplyTo(rects.markerAndTimestampPanel, true);
  // At once rather than next frame, so the panels do not arrive in a disabled overlay.
  FollowPointerRule();
}

void FullScreenHandler_Holo::CrossFadeBackground(const QColor& target) {
  if (!background.color || !background.setColor) return;
  StopRoutine(backgroundFade);
  backgroundFade = StartRoutine(FadeBackground(background.color(), target));
}

// On the real clock, so a paused or slowed presentation does not hold the fade.
engine::Routine FullScreenHandler_Holo::FadeBackground(QColor from, QColor to) {
  const double started = GetTime().RealtimeSinceStartup();
  while (true) {
    const double elapsed = GetTime().RealtimeSinceStartup() - started;
    if (elapsed >= backgroundFadeSeconds) break;
    background.setColor(Lerp(from, to, elapsed / backgroundFadeSeconds));
    co_await engine::NextFrame();
  }
  background.setColor(to);
}

}  // namespace marvisto
