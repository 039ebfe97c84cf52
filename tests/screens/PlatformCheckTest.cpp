#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "screens/PlatformCheck.h"

namespace marvisto {
namespace {

using enum RuntimePlatform;
using Mode = PlatformCheckMode;

struct PlatformCase {
  std::vector<RuntimePlatform> buildTargets;
  RuntimePlatform running;
  Mode mode;
  bool isMobile;
  bool isStandalone;
};

class PlatformCheckCases : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformCheckCases, AnswersByModeAndBuild) {
  const PlatformCase& c = GetParam();
  const PlatformCheck check(c.buildTargets, c.running);
  EXPECT_EQ(check.IsMobile(c.mode), c.isMobile);
  EXPECT_EQ(check.IsStandalone(c.mode), c.isStandalone);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlatformCheckCases,
    testing::Values(
        // A desktop build running on Windows, asked about the running platform.
        PlatformCase{{WindowsPlayer}, WindowsPlayer, Mode::RunningPlatform, false, true},
        // An Android build is mobile by its build target on any machine...
        PlatformCase{{Android}, LinuxPlayer, Mode::BuildTarget, true, false},
        // ...and, with the default mode (either), it is both when it runs on a desktop.
        PlatformCase{{Android}, LinuxPlayer, Mode::Default, true, true},
        PlatformCase{{Android}, Android, Mode::Default, true, false},
        PlatformCase{{LinuxPlayer}, LinuxPlayer, Mode::Default, false, true},
        PlatformCase{{LinuxPlayer}, Android, Mode::RunningPlatform, true, false},
        PlatformCase{{LinuxPlayer}, Android, Mode::Either, true, true}));

TEST(PlatformCheck, ThisDesktopBuildIsNotMobile) {
  const PlatformCheck check;
  EXPECT_FALSE(check.IsMobile());
  EXPECT_TRUE(check.IsStandalone());
}

TEST(PlatformCheck, AnUnknownModeMatchesNothing) {
  const PlatformCheck check({LinuxPlayer}, LinuxPlayer);
  EXPECT_FALSE(check.IsStandalone(static_cast<Mode>(7)));
}

}  // namespace
}  // namespace marvisto
