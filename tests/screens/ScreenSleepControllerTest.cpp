/*
 * Checks when the controller asks the display to stay awake and when it hands sleep back to the
 * system. A fake display records every request in order, so repeated or missing requests show up
 * as well. On a desktop the full-screen state, looked at as frames pass, decides; on a phone
 * gaining and losing focus does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/sys/DisplaySleep.h"
#include "screens/PlatformCheck.h"
#include "screens/ScreenSleepController.h"

namespace marvisto {
namespace {

using Timeout = DisplaySleep::Timeout;

class FakeDisplaySleep : public DisplaySleep {
 public:
  void SetSleepTimeout(Timeout timeout) override { asked.push_back(timeout); }
  std::vector<Timeout> asked;
};

class ScreenSleepControllerTest : public testing::Test {
 protected:
  // The platform is a parameter because the controller is built with the fixture; the phone
  // fixture below passes Android.
  explicit ScreenSleepControllerTest(RuntimePlatform platform = RuntimePlatform::LinuxPlayer)
      : platformCheck({platform}, platform) {
    controller.playingInFullScreen = [this] { return presenting; };
    // One frame passes with nothing playing, and the tests rely on it leaving the record empty.
    scene.Tick();
  }

  PlatformCheck platformCheck;
  FakeDisplaySleep display;
  bool presenting = false;
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  // Has to follow the platform check, the display and the scene, since its initializer uses all
  // three.
  ScreenSleepController& controller = scene.Add<ScreenSleepController>(platformCheck, display);
};

TEST_F(ScreenSleepControllerTest, OnADesktopFocusChangesNothing) {
  scene.SetFocus(true);
  scene.SetFocus(false);
  scene.Tick();
  EXPECT_TRUE(display.asked.empty());
}

TEST_F(ScreenSleepControllerTest, OnADesktopTheDisplayStaysAwakeWhileTheScreensPlayInFullScreen) {
  presenting = true;
  scene.Tick();
  scene.Tick();
  // Two frames in full screen give a single request: it is made on the change, not on every frame.
  EXPECT_EQ(display.asked, std::vector<Timeout>{Timeout::NeverSleep});
  presenting = false;
  scene.Tick();
  EXPECT_EQ(display.asked, (std::vector<Timeout>{Timeout::NeverSleep, Timeout::SystemSetting}));
  // Ends while still presenting, so the restoring request has to come from quitting rather than
  // from a frame.
  presenting = true;
  scene.Tick();
  scene.Quit();
  EXPECT_EQ(display.asked.back(), Timeout::SystemSetting) << "quitting gives the display back";
}

class ScreenSleepControllerOnPhoneTest : public ScreenSleepControllerTest {
 protected:
  ScreenSleepControllerOnPhoneTest() : ScreenSleepControllerTest(RuntimePlatform::Android) {}
};

TEST_F(ScreenSleepControllerOnPhoneTest, GainingFocusKeepsTheDisplayAwakeAndLosingItRestores) {
  scene.SetFocus(true);
  EXPECT_EQ(display.asked, std::vector<Timeout>{Timeout::NeverSleep});
  scene.SetFocus(false);
  EXPECT_EQ(display.asked, (std::vector<Timeout>{Timeout::NeverSleep, Timeout::SystemSetting}));
}

}  // namespace
}  // namespace marvisto
