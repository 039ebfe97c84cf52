/*
 * Checks the scrub handler by reading the player's position after steps, holds, wheel notches and
 * real Qt events. Time passes by running frames on the rig, so a hold is tested by running part of
 * its interval and then the rest. The parameterised cases cover both step sizes and both ends of
 * the video. The last test covers the button labels on a rig of its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "ScreenRig.h"
#include "playback/IncrementButtonTextHandler.h"
#include "playback/IncrementalScrubHandler.h"

namespace marvisto {
namespace {

// a.mp4 (120 s), paused at 10 s.
class IncrementalScrubHandlerTest : public ::testing::Test {
 protected:
  IncrementalScrubHandlerTest() {
    rig.Load("a.mp4");
    scrub.videoPanelController = rig.controller;
    scrub.input = &rig.input;
    rig.controller->SeekAll(10000);
  }

  double Now() { return rig.Player(0).CurrentTimeMs(); }

  // Adding 0.5 rounds to the nearest frame before the cast truncates, so 0.7 s gives 42 frames
  // even if the product falls just below 42.
  void RunSeconds(double seconds) { rig.Frames(static_cast<int>(seconds * 60 + 0.5)); }

  ScreenRig rig;
  // Initialised from rig, so rig must stay declared above it.
  IncrementalScrubHandler& scrub = rig.scene.Add<IncrementalScrubHandler>();
};

struct StepCase {
  double startMs;
  bool shift;
  bool forward;
  double expectedMs;
};

class ScrubStepTest : public IncrementalScrubHandlerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ScrubStepTest, StepsASecondOrATenthAndNeverLeavesTheVideo) {
  const StepCase& c = GetParam();
  rig.controller->SeekAll(c.startMs);
  rig.input.shift = c.shift;
  if (c.forward) {
    scrub.StepForward();
  } else {
    scrub.StepBackward();
  }
  EXPECT_DOUBLE_EQ(Now(), c.expectedMs);
}

// The last three cases would overshoot: 400 - 1000 and 50 - 100 end at 0, and 119500 + 1000 ends
// at the video's 120000 ms.
INSTANTIATE_TEST_SUITE_P(Steps, ScrubStepTest,
                         ::testing::Values(StepCase{10000, false, true, 11000}, StepCase{10000, false, false, 9000},
                                           StepCase{10000, true, true, 10100}, StepCase{10000, true, false, 9900},
                                           StepCase{400, false, false, 0}, StepCase{50, true, false, 0},
                                           StepCase{119500, false, true, 120000}));

TEST_F(IncrementalScrubHandlerTest, HoldingStepsEveryThreeQuartersOfASecondUntilReleased) {
  scrub.StartHoldForward();
  EXPECT_TRUE(scrub.pointerIsDown);
  RunSeconds(0.7);
  EXPECT_EQ(Now(), 10000);
  // The hold waits a full interval before its first step, so steps at 0.75 s and 1.5 s make two by
  // 2.0 s.
  RunSeconds(1.3);
  EXPECT_EQ(Now(), 12000);
  scrub.StopHold();
  EXPECT_FALSE(scrub.pointerIsDown);
  RunSeconds(2);
  EXPECT_EQ(Now(), 12000);
}

TEST_F(IncrementalScrubHandlerTest, PressingAgainRestartsTheHoldInsteadOfAddingOne) {
  scrub.StartHoldBackward();
  RunSeconds(0.5);
  scrub.StartHoldBackward();
  // The second press at 0.5 s moves the only step to 1.25 s. If the first hold still ran, it would
  // add steps at 0.75 s and 1.5 s and the position would drop below 9000.
  RunSeconds(1);
  EXPECT_EQ(Now(), 9000);
}

TEST_F(IncrementalScrubHandlerTest, ScrollingStepsASecondPerNotchAndStopsAtZero) {
  scrub.ScrollStep(2);
  EXPECT_EQ(Now(), 12000);
  scrub.ScrollStep(-20);
  EXPECT_EQ(Now(), 0);
}

TEST_F(IncrementalScrubHandlerTest, ButtonsAndWheelReachTheHandler) {
  QPushButton back;
  QPushButton forward;
  scrub.Connect(back, forward, *rig.seekSlider);

  QTest::mousePress(&forward, Qt::LeftButton);
  // A real press steps at once and then starts the hold, unlike StartHoldForward alone.
  EXPECT_EQ(Now(), 11000);
  RunSeconds(0.8);
  EXPECT_EQ(Now(), 12000);
  QTest::mouseRelease(&forward, Qt::LeftButton);
  RunSeconds(1);
  EXPECT_EQ(Now(), 12000);

  const QPointF at(5, 5);
  // Qt counts 120 units as one wheel notch, so -240 is two notches back: 12000 - 2 * 1000 = 10000.
  QWheelEvent wheel(at, rig.seekSlider->mapToGlobal(at), {}, {0, -240}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(rig.seekSlider, &wheel);
  EXPECT_EQ(Now(), 10000);
}

TEST(IncrementButtonTextHandlerTest, ShiftLabelsATenthUnlessTypingIsUnderway) {
  ScreenRig rig;
  QPushButton back;
  QPushButton forward;
  auto& labels = rig.scene.Add<IncrementButtonTextHandler>();
  labels.incrementForwardText = &forward;
  labels.incrementBackwardText = &back;
  labels.input = &rig.input;
  rig.Frames(1);
  EXPECT_EQ(forward.text(), "+1");
  EXPECT_EQ(back.text(), "-1");
  rig.input.shift = true;
  rig.Frames(1);
  EXPECT_EQ(forward.text(), "+0.1");
  EXPECT_EQ(back.text(), "-0.1");
  rig.input.shift = false;
  rig.Frames(1);
  // Set after a frame without shift has put the labels back to whole seconds, so the last check
  // shows that shift is ignored while typing.
  labels.inputFieldIsInUse = true;
  rig.input.shift = true;
  rig.Frames(1);
  EXPECT_EQ(forward.text(), "+1");
}

}  // namespace
}  // namespace marvisto
