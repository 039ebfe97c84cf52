#pragma once

#include <functional>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/sys/DisplaySleep.h"

namespace marvisto {

class PlatformCheck;

// Keeps the display awake while the app is the one in use on a phone, and on a desktop while the
// screens play in full screen, as a presentation is watched without touching anything; otherwise
// the display sleeps as the system is set.
class ScreenSleepController : public engine::Component {
 public:
  ScreenSleepController(const PlatformCheck& platformCheck, DisplaySleep& display)
      : platformCheck(platformCheck), display(display) {}

  void OnApplicationFocus(bool focused) override;
  void Update() override;
  void OnApplicationQuit() override;

  // Whether the screens are playing in full screen now; absent, they never are.
  std::function<bool()> playingInFullScreen;

 private:
  void Apply();

  const PlatformCheck& platformCheck;
  DisplaySleep& display;
  bool focusedOnMobile = false;
  bool presenting = false;
  std::optional<DisplaySleep::Timeout> applied;
};

}  // namespace marvisto
