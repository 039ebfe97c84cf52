/*
 * Checks that the activator switches its widget and its component, and calls onRun, just when the
 * running platform is in its list. Each case starts both targets in the state opposite to the
 * requested one, so a switch is visible and a skipped one leaves the start state. No frame is
 * ticked, so the work has to happen while the component is being added.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "screens/PlatformDependentActivator.h"

namespace marvisto {
namespace {

using State = PlatformDependentActivator::State;

struct Case {
  RuntimePlatform running;
  State state;
  bool acts;
};

class PlatformDependentActivation : public testing::TestWithParam<Case> {};

TEST_P(PlatformDependentActivation, SwitchesOnlyOnTheListedPlatforms) {
  const Case c = GetParam();
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  const PlatformCheck platformCheck{{c.running}, c.running};
  const bool startShown = c.state == State::Deactivate;
  QWidget widget;
  // Lets isVisible() become true without a window appearing on the screen.
  widget.setAttribute(Qt::WA_DontShowOnScreen);
  widget.setVisible(startShown);
  engine::Component& behaviour = scene.Add<engine::Component>();
  behaviour.SetEnabled(startShown);
  int runs = 0;
  scene.Add<PlatformDependentActivator>(
      platformCheck, PlatformDependentActivator::Settings{.actOn = {&widget},
                                                          .behaviours = {&behaviour},
                                                          .platforms = {RuntimePlatform::Android},
                                                          .state = c.state,
                                                          .onRun = [&runs] { ++runs; }});
  // Android with Activate starts hidden, so acting gives !false, which is true; LinuxPlayer with
  // Activate does not act and stays false.
  const bool expected = c.acts ? !startShown : startShown;
  EXPECT_EQ(widget.isVisible(), expected);
  EXPECT_EQ(behaviour.Enabled(), expected);
  EXPECT_EQ(runs, c.acts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PlatformDependentActivation,
                         testing::Values(Case{RuntimePlatform::Android, State::Activate, true},
                                         Case{RuntimePlatform::Android, State::Deactivate, true},
                                         Case{RuntimePlatform::LinuxPlayer, State::Activate, false},
                                         Case{RuntimePlatform::LinuxPlayer, State::Deactivate, false}));

}  // namespace
}  // namespace marvisto
