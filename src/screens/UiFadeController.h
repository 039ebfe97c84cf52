#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"

class QWidget;

namespace marvisto {

class CanvasGroup;
class PlatformCheck;

// Fades a group of controls in and out, and can fade it out by itself a while after it came in.
class UiFadeController : public engine::Component {
 public:
  // What the scene sets; the starting state is taken from it at creation.
  struct Settings {
    float duration = 1;
    bool startFadedOut = true;
    bool debugMessages = false;
    bool autoFadeOut = false;
    float autoFadeOutTime = 0;
  };

  UiFadeController(std::string objectName, CanvasGroup* canvasGroup, const PlatformCheck& platformCheck,
                   Settings settings);

  void Awake() override;

  void FadeIn();
  void FadeOut();
  void PlatformFadeHandler();
  void ResetAutoFadeOutTimer();

  float Duration() const { return duration; }
  void SetDuration(float seconds);

  bool startFadedOut;
  bool debugMessages;
  bool autoFadeOut;
  float autoFadeOutTime;
  // While this button is shown the controls stay: fading out is refused.
  QWidget* exitTutorialButton = nullptr;
  float autoFadeOutTimer = 0;

 private:
  engine::Routine FadeRoutine(bool fadeIn);
  engine::Routine AutoFadeOut();
  void StartFade(bool fadeIn);
  bool ExitTutorialButtonShown() const;

  std::string objectName;
  CanvasGroup* canvasGroup;
  const PlatformCheck& platformCheck;
  float duration;
  engine::RoutineHandle autoFadeOutRoutine;
};

}  // namespace marvisto
