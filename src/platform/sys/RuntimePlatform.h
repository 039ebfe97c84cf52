#pragma once

#include <string_view>
#include <vector>

namespace marvisto {

// The platform identifiers the product asks about.
enum class RuntimePlatform { LinuxPlayer, OSXPlayer, WindowsPlayer, Android, IPhonePlayer };

std::string_view RuntimePlatformName(RuntimePlatform platform);

// The platform this process runs on.
RuntimePlatform RunningPlatform();

// The platforms this build was made for, fixed when it was compiled.
const std::vector<RuntimePlatform>& BuildTargetPlatforms();

}  // namespace marvisto
