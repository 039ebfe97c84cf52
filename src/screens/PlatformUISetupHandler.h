#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

class QWidget;

namespace marvisto {

class PlatformCheck;

// Fits the UI to the platform: close buttons large enough for a finger on phones, and on a desktop
// a window instead of a start in full screen.
class PlatformUISetupHandler : public engine::Component {
 public:
  static constexpr int touchCloseButtonSize = 75;
  static constexpr int windowedWidth = 1024;
  static constexpr int windowedHeight = 768;

  // What the handler may do with the app's window.
  struct AppWindow {
    std::function<bool()> isFullScreen;
    std::function<void(int width, int height)> showWindowed;
  };

  PlatformUISetupHandler(const PlatformCheck& platformCheck, std::vector<QWidget*> panelCloseButtonIcons,
                         AppWindow window)
      : platformCheck(platformCheck),
        panelCloseButtonIcons(std::move(panelCloseButtonIcons)),
        window(std::move(window)) {}

  void Awake() override;
  void Start() override;

 private:
  const PlatformCheck& platformCheck;
  std::vector<QWidget*> panelCloseButtonIcons;
  AppWindow window;
};

}  // namespace marvisto
