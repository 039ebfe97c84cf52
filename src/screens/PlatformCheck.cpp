/*
 * Answers platform questions by building a set of candidate platforms from the build targets, the
 * running platform or both, and looking for an overlap with the platforms asked about. Both values
 * are fixed at construction, and IsMobile and IsStandalone are the same test with different lists.
 */
#include "screens/PlatformCheck.h"

#include <algorithm>

namespace marvisto {

const std::vector<RuntimePlatform> PlatformCheck::mobilePlatforms{RuntimePlatform::Android,
                                                                  RuntimePlatform::IPhonePlayer};
const std::vector<RuntimePlatform> PlatformCheck::desktopPlatforms{
    RuntimePlatform::LinuxPlayer, RuntimePlatform::OSXPlayer, RuntimePlatform::WindowsPlayer};

PlatformCheck::PlatformCheck() : PlatformCheck(BuildTargetPlatforms(), RunningPlatform()) {}

PlatformCheck::PlatformCheck(std::vector<RuntimePlatform> buildTargetPlatforms, RuntimePlatform runningPlatform)
    : buildTargetPlatforms(std::move(buildTargetPlatforms)), runningPlatform(runningPlatform) {}

bool PlatformCheck::IsMobile(PlatformCheckMode mode) const { return MatchesPlatform(mobilePlatforms, mode); }

bool PlatformCheck::IsStandalone(PlatformCheckMode mode) const { return MatchesPlatform(desktopPlatforms, mode); }

// Default counts as Either, so IsMobile and IsStandalone are not opposites: with Android as build
// target and LinuxPlayer running, both are true. An empty platform list matches nothing.
bool PlatformCheck::MatchesPlatform(std::span<const RuntimePlatform> platforms, PlatformCheckMode mode) const {
  const PlatformCheckMode effective = mode == PlatformCheckMode::Default ? PlatformCheckMode::Either : mode;
  std::vector<RuntimePlatform> candidates;
  if (effective == PlatformCheckMode::BuildTarget || effective == PlatformCheckMode::Either) {
    candidates = buildTargetPlatforms;
  }
  if (effective == PlatformCheckMode::RunningPlatform || effective == PlatformCheckMode::Either) {
    candidates.push_back(runningPlatform);
  }
  return std::ranges::any_of(platforms, [&](RuntimePlatform platform) {
    return std::ranges::find(candidates, platform) != candidates.end();
  });
}

}  // namespace marvisto
