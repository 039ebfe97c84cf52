#pragma once

#include "platform/engine/Event.h"
#include "screens/PlatformCheck.h"

namespace marvisto {

// A two-state switch, such as the button that folds a side panel. Its events are raised on
// desktops only; on phones it changes state silently.
class ToggleHandler {
 public:
  explicit ToggleHandler(RuntimePlatform runningPlatform, bool isOn = false)
      : isOn(isOn), runningPlatform(runningPlatform) {}

  void Toggle() { SetState(!isOn); }
  void SetState(bool on);

  bool isOn;
  engine::Event<> onToggleOn;
  engine::Event<> onToggleOff;

 private:
  RuntimePlatform runningPlatform;
};

}  // namespace marvisto
