#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "screens/PlatformCheck.h"

class QWidget;

namespace marvisto {

// Shows or hides widgets and enables or disables components, once at creation, on the listed
// platforms only; elsewhere it leaves everything as it was and runs nothing.
class PlatformDependentActivator : public engine::Component {
 public:
  enum class State { Activate = 0, Deactivate = 1 };

  struct Settings {
    std::vector<QWidget*> actOn;
    std::vector<engine::Component*> behaviours;
    std::vector<RuntimePlatform> platforms;
    State state = State::Activate;
    std::function<void()> onRun;
  };

  PlatformDependentActivator(const PlatformCheck& platformCheck, Settings settings)
      : platformCheck(platformCheck), settings(std::move(settings)) {}

  void Awake() override;

 private:
  const PlatformCheck& platformCheck;
  Settings settings;
};

}  // namespace marvisto
