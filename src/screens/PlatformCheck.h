#pragma once

#include <span>
#include <vector>

#include "platform/sys/RuntimePlatform.h"

namespace marvisto {

enum class PlatformCheckMode { Default = 0, RunningPlatform = 1, BuildTarget = 2, Either = 3 };

// The one platform question every behaviour that differs between phones and desktops asks.
class PlatformCheck {
 public:
  static const std::vector<RuntimePlatform> mobilePlatforms;
  static const std::vector<RuntimePlatform> desktopPlatforms;

  // This build on this machine.
  PlatformCheck();
  PlatformCheck(std::vector<RuntimePlatform> buildTargetPlatforms, RuntimePlatform runningPlatform);

  bool IsMobile(PlatformCheckMode mode = PlatformCheckMode::Default) const;
  bool IsStandalone(PlatformCheckMode mode = PlatformCheckMode::Default) const;
  bool MatchesPlatform(std::span<const RuntimePlatform> platforms, PlatformCheckMode mode) const;

 private:
  std::vector<RuntimePlatform> buildTargetPlatforms;
  RuntimePlatform runningPlatform;
};

}  // namespace marvisto
