/*
 * Checks how a fader changes a canvas group's alpha, interactable flag and raycast blocking, with
 * time supplied by a manual clock in steps of a quarter second. Tests add a fader to the fixture's
 * scene, start a fade and run whole frames before comparing the group's state. Faders added in one
 * test share the scene and the group, so a second one starts from what the first left.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/PlatformCheck.h"
#include "screens/UiFadeController.h"

namespace marvisto {
namespace {

constexpr double frameSeconds = 0.25;

class UiFadeControllerTest : public testing::Test {
 protected:
  UiFadeController& AddFader(UiFadeController::Settings settings, CanvasGroup* group) {
    UiFadeController& fader = scene.Add<UiFadeController>("overlay", group, platformCheck, settings);
    // Two frames, so the scene has started and frames have a delta time.
    Frames(2);
    return fader;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(frameSeconds);
      scene.Tick();
    }
  }

  void ExpectState(float alpha, bool interactable, bool blocks) {
    EXPECT_FLOAT_EQ(group.Alpha(), alpha);
    EXPECT_EQ(group.Interactable(), interactable);
    EXPECT_EQ(group.BlocksRaycasts(), blocks);
  }

  QWidget widget;
  CanvasGroup group{widget};
  PlatformCheck platformCheck{{RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer};
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"fade", clock};
};

TEST_F(UiFadeControllerTest, StartsAsTheSceneSays) {
  AddFader({.startFadedOut = true}, &group);
  ExpectState(0, false, false);
  AddFader({.startFadedOut = false}, &group);
  ExpectState(1, true, true);
}

TEST_F(UiFadeControllerTest, WithoutACanvasGroupItLogsAndDisablesItself) {
  std::vector<std::string> errors;
  // Registered before the fader is added, since the error comes while it is added or in its first
  // two frames. The listener holds errors by reference, so it is removed before that vector goes
  // away.
  const auto id = Log::AddListener([&](const std::string& message, const std::string&, LogKind kind) {
    if (kind == LogKind::Error) errors.push_back(message);
  });
  UiFadeController& fader = AddFader({}, nullptr);
  Log::RemoveListener(id);
  EXPECT_EQ(errors, std::vector<std::string>{"Canvas group cannot be null - overlay"});
  EXPECT_FALSE(fader.Enabled());
}

TEST_F(UiFadeControllerTest, FadesInLinearlyOverItsDuration) {
  UiFadeController& fader = AddFader({.duration = 1}, &group);
  // The call itself takes the first step from the last frame's delta: 0.25 s of a 1 s fade gives
  // 0.25. One more frame gives 0.5, and the four after it run past the end, where alpha stops at
  // 1.
  fader.FadeIn();
  // Input is caught at once; the picture follows frame by frame.
  ExpectState(0.25F, true, true);
  Frames(1);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5F);
  Frames(4);
  ExpectState(1, true, true);
}

TEST_F(UiFadeControllerTest, AZeroDurationCompletesInOneFrame) {
  UiFadeController& fader = AddFader({.duration = 0, .startFadedOut = false}, &group);
  fader.FadeOut();
  Frames(1);
  ExpectState(0, false, false);
}

TEST_F(UiFadeControllerTest, AFadeOutIsRefusedWhileTheExitButtonIsShown) {
  UiFadeController& fader = AddFader({.duration = 0, .startFadedOut = false}, &group);
  QWidget tutorial;
  // The parent is never shown, yet the button counts as shown until it is hidden explicitly, and
  // that alone blocks the fade.
  auto* exitButton = new QWidget(&tutorial);
  fader.exitTutorialButton = exitButton;
  fader.FadeOut();
  Frames(2);
  ExpectState(1, true, true);
  exitButton->hide();
  fader.FadeOut();
  Frames(1);
  ExpectState(0, false, false);
}

TEST_F(UiFadeControllerTest, FadesOutByItselfUnlessTheTimerIsReset) {
  UiFadeController& fader = AddFader({.duration = 0, .autoFadeOut = true, .autoFadeOutTime = 1}, &group);
  fader.FadeIn();
  // Four frames are exactly 1 s and the group is still visible. The reset starts that second
  // again, so the group is still there four frames later and gone by the eighth.
  Frames(4);
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  fader.ResetAutoFadeOutTimer();
  Frames(4);
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  Frames(4);
  ExpectState(0, false, false);
}

TEST_F(UiFadeControllerTest, ANewFadeStopsTheRunningOne) {
  UiFadeController& fader = AddFader({.duration = 1, .startFadedOut = false}, &group);
  fader.FadeOut();
  Frames(1);
  fader.FadeIn();
  // Six frames are 1.5 s, longer than the fade, so a fade-out still running would have pulled
  // alpha down.
  Frames(6);
  ExpectState(1, true, true);
}

TEST_F(UiFadeControllerTest, ThePlatformDecidesTheDirection) {
  UiFadeController& fader = AddFader({.duration = 0, .startFadedOut = false}, &group);
  fader.PlatformFadeHandler();
  Frames(1);
  ExpectState(0, false, false);
  const PlatformCheck phone({RuntimePlatform::Android}, RuntimePlatform::Android);
  // Added directly because AddFader passes the fixture's own platform check. The first fader left
  // alpha at 0, so the 1 below comes from this one fading in.
  UiFadeController& mobileFader =
      scene.Add<UiFadeController>("phone", &group, phone, UiFadeController::Settings{.duration = 0});
  Frames(2);
  mobileFader.PlatformFadeHandler();
  Frames(1);
  ExpectState(1, true, true);
}

}  // namespace
}  // namespace marvisto
