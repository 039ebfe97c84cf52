/*
 * Names the platforms and tells which one the code was compiled for, all settled by the
 * preprocessor and not by asking the system.
 */
#include "platform/sys/RuntimePlatform.h"

namespace marvisto {

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // about a missing one.
  return "Unknown";
}

RuntimePlatform RunningPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

const std::vector<RuntimePlatform>& BuildTargetPlatforms() {
  // The build must define MARVISTO_BUILD_TARGET as an enumerator's bare name, such as LinuxPlayer.
  static const std::vector<RuntimePlatform> targets{RuntimePlatform::MARVISTO_BUILD_TARGET};
  return targets;
}

}  // namespace marvisto
