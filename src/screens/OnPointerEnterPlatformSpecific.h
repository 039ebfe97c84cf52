#pragma once

#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/UiEvent.h"
#include "screens/PlatformCheck.h"

namespace marvisto {

// Tells that the pointer entered a control, on the listed platforms only and while enabled.
class OnPointerEnterPlatformSpecific {
 public:
  OnPointerEnterPlatformSpecific(const PlatformCheck& platformCheck, std::vector<RuntimePlatform> platforms)
      : platforms(std::move(platforms)), platformCheck(platformCheck) {}

  void OnPointerEnter(const UiEvent& event);

  std::vector<RuntimePlatform> platforms;
  engine::Event<const UiEvent&> onPointerEnter;
  bool enabled = true;

 private:
  const PlatformCheck& platformCheck;
};

}  // namespace marvisto
