#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace marvisto {

class CanvasGroup;
class UiFadeController;

// The controls floating over the screens in full screen: they come in when the pointer moves or
// clicks, stay while it rests on them, and fade out by themselves otherwise.
class FullscreenControlsFadeController : public engine::Component {
 public:
  static constexpr float keepVisibleSeconds = 0.5F;

  // clickToShowPlaybackControls catches clicks on the screens while the controls are not fully shown.
  FullscreenControlsFadeController(CanvasGroup& fullscreenContainer, UiFadeController& uiFadeController,
                                   CanvasGroup* clickToShowPlaybackControls);

  void Update() override;

  void MakePlaybackControlsVisible();
  void HandlePlaybackControlsHover();
  void HandlePlaybackControlsStopHover();
  void OnPointerClick() { onPointerClick.Invoke(); }

  engine::Event<> onPointerClick;
  // While it answers true (paused, say) the controls stay.
  std::function<bool()> keepShown;

 private:
  engine::Routine KeepPlaybackControlsVisible();

  CanvasGroup& fullscreenContainer;
  UiFadeController& uiFadeController;
  CanvasGroup* clickToShowPlaybackControls;
};

}  // namespace marvisto
