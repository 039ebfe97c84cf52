/*
 * These tests check that the controller moves several screens as one presentation, with the first
 * screen as the reference for the time, slider and counter. Commands such as SeekAll, PlayAll and
 * SetPlaybackRates reach the players at once, while seeks need frames to arrive, so tests run
 * frames to see the screens held and then released together. SetSeekFrames makes one player slower
 * to arrive, which opens the gap in which that hold can be observed. Most tests use a fixture with
 * a 120 s and a 60 s video, so that positions past the shorter one can be tried too.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ScreenRig.h"

namespace marvisto {
namespace {

// Two screens: a.mp4 (120 s) on the first, b.mp4 (60 s) on the second, both ready.
class VideoPanelControllerTransportTest : public ::testing::Test {
 protected:
  VideoPanelControllerTransportTest() {
    controller.SetVideo("a.mp4");
    controller.SetVideo("b.mp4");
    rig.FramesUntilShown();
    // Showing the files is not enough: the first screen needs two more frames before the
    // controller reports it ready.
    rig.Frames(2);
  }

  // The rig must stay declared before controller, since members are initialized in that order and
  // the reference is bound through the rig.
  ScreenRig rig{2};
  VideoPanelController& controller = *rig.controller;
};

TEST_F(VideoPanelControllerTransportTest, PlayPauseAndStopActOnEveryScreen) {
  rig.playPauseToggle->setChecked(true);
  EXPECT_TRUE(controller.IsPlaying());
  rig.Frames(30);
  // 30 frames at 60 per second make 500 ms, which the counter shows as 00:00.50, its last two
  // digits being hundredths of a second.
  EXPECT_NEAR(rig.Player(0).CurrentTimeMs(), 500, 1);
  EXPECT_NEAR(rig.Player(1).CurrentTimeMs(), 500, 1);
  EXPECT_EQ(rig.seekSlider->value(), static_cast<int>(rig.Player(0).CurrentTimeMs()));
  EXPECT_EQ(rig.counter->text(), "00:00.50 / 02:00.00");

  rig.playPauseToggle->setChecked(false);
  EXPECT_FALSE(controller.IsPlaying());
  EXPECT_FALSE(rig.Player(0).IsPlaying());
  EXPECT_FALSE(rig.Player(1).IsPlaying());

  controller.StopAll();
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), 0);
  EXPECT_EQ(rig.Player(1).CurrentTimeMs(), 0);
  EXPECT_EQ(rig.seekSlider->value(), 0);
  // Stopped, the video keeps its length on the counter.
  EXPECT_EQ(rig.counter->text(), "00:00.00 / 02:00.00");
}

// The toggle's state before the seek, and whether the first screen should be playing after it.
struct SeekAllCase {
  bool toggleOn;
  bool firstPlaying;
};

class VideoPanelControllerSeekAllTest : public VideoPanelControllerTransportTest,
                                        public ::testing::WithParamInterface<SeekAllCase> {};

TEST_P(VideoPanelControllerSeekAllTest, ScreenWithAShorterVideoWaitsAtItsStart) {
  rig.playPauseToggle->setChecked(GetParam().toggleOn);
  // Qt emits valueChanged when a slider's value changes, so a count of zero after the move to
  // 90000 shows that the controller sets it silently. Code listening to the slider then does not
  // take the controller's own update for a new position.
  QSignalSpy moved(rig.seekSlider, &QSlider::valueChanged);
  controller.SeekAll(90000);
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), 90000);
  // 90000 ms lies past the 60000 ms of b.mp4, so that screen goes to 0 and stays paused, even with
  // the toggle on.
  EXPECT_EQ(rig.Player(1).CurrentTimeMs(), 0);
  EXPECT_FALSE(rig.Player(1).IsPlaying());
  EXPECT_EQ(rig.seekSlider->value(), 90000);
  EXPECT_EQ(moved.count(), 0);
  EXPECT_EQ(rig.counter->text(), "01:30.00 / 02:00.00");
  // Playing goes on once the seek has arrived.
  rig.Frames(2);
  EXPECT_EQ(rig.Player(0).IsPlaying(), GetParam().firstPlaying);
  EXPECT_FALSE(rig.Player(1).IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Toggle, VideoPanelControllerSeekAllTest,
                         ::testing::Values(SeekAllCase{true, true}, SeekAllCase{false, false}));

TEST_F(VideoPanelControllerTransportTest, ScreensSeekingWhilePlayingGoOnTogetherOnceAllHaveArrived) {
  rig.playPauseToggle->setChecked(true);
  rig.Frames(10);
  // The second seek takes 6 frames. After 3 the first screen has arrived and is held at 30000;
  // after 8 both have arrived and play.
  rig.Player(1).SetSeekFrames(6);
  controller.SeekAll(30000);
  rig.Frames(3);
  EXPECT_FALSE(rig.Player(0).IsSeeking());
  EXPECT_FALSE(rig.Player(0).IsPlaying()) << "the first screen arrived early and waits for the second";
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), 30000);
  rig.Frames(5);
  EXPECT_TRUE(rig.Player(0).IsPlaying());
  EXPECT_TRUE(rig.Player(1).IsPlaying());
  rig.Frames(30);
  // The times must be exactly equal, without tolerance: both screens start from the same position
  // in the same frame.
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), rig.Player(1).CurrentTimeMs());
  EXPECT_TRUE(controller.IsPlaying());
}

// A new render context brings each screen's picture back on its own, each behind by its own amount.
TEST_F(VideoPanelControllerTransportTest, ScreensWhosePicturesWereReloadedGoOnTogetherFromTheFirstScreensTime) {
  rig.playPauseToggle->setChecked(true);
  rig.Frames(60);
  // The slower seek keeps the second screen away long enough for the first one's hold to be seen.
  // The reloads leave the pictures 150 ms apart (100 against 250), and the second screen is
  // brought to the first one's time, not the other way round.
  rig.Player(1).SetSeekFrames(4);
  rig.Player(0).ReloadVideo(100);
  rig.Player(1).ReloadVideo(250);
  rig.Frames(3);
  EXPECT_EQ(rig.Player(1).CurrentTimeMs(), rig.Player(0).CurrentTimeMs());
  EXPECT_FALSE(rig.Player(0).IsPlaying()) << "held until the second screen is there too";
  rig.Frames(10);
  EXPECT_TRUE(rig.Player(0).IsPlaying());
  EXPECT_TRUE(rig.Player(1).IsPlaying());
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), rig.Player(1).CurrentTimeMs());
}

// At a new rate a player's clock moves by the sound it had buffered at the old one, each its own way.
TEST_F(VideoPanelControllerTransportTest, ScreensChangingRateWhilePlayingGoOnTogetherFromTheFirstScreensTime) {
  rig.playPauseToggle->setChecked(true);
  rig.Frames(60);
  // Above 1x a seek's hold would buy nothing: the screens play on.
  controller.SetPlaybackRates(2);
  rig.Frames(1);
  EXPECT_TRUE(rig.Player(0).IsPlaying());
  EXPECT_EQ(rig.Player(1).PlaybackRate(), 2);

  // The setback moves the second player's clock by 40 ms at the change back to 1x, which the
  // controller must undo with a seek, while the 4 seek frames make the first screen's hold
  // visible.
  rig.Player(1).SetRateChangeSetback(40);
  rig.Player(1).SetSeekFrames(4);
  controller.SetPlaybackRates(1);
  rig.Frames(2);
  EXPECT_EQ(rig.Player(1).CurrentTimeMs(), rig.Player(0).CurrentTimeMs());
  EXPECT_FALSE(rig.Player(0).IsPlaying()) << "held until the second screen is there too";
  rig.Frames(10);
  for (const int screen : {0, 1}) {
    EXPECT_TRUE(rig.Player(screen).IsPlaying());
    EXPECT_EQ(rig.Player(screen).PlaybackRate(), 1);
  }
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), rig.Player(1).CurrentTimeMs());

  // Paused, each screen stays on its frame.
  rig.playPauseToggle->setChecked(false);
  const double pausedAtMs = rig.Player(0).CurrentTimeMs();
  // While paused, a change of rate must reach each player without starting a seek, or the frame on
  // show could change.
  controller.SetPlaybackRates(0.5F);
  rig.Frames(2);
  EXPECT_FALSE(rig.Player(0).IsSeeking());
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), pausedAtMs);
  EXPECT_EQ(rig.Player(1).PlaybackRate(), 0.5F);
}

TEST_F(VideoPanelControllerTransportTest, PausingWhileScreensSeekKeepsThemPaused) {
  rig.playPauseToggle->setChecked(true);
  rig.Player(1).SetSeekFrames(6);
  controller.SeekAll(30000);
  // The pause comes while both seeks are under way. It must cancel the joint start that would
  // follow their arrival, and 10 frames are more than the 6 the slower seek needs.
  rig.playPauseToggle->setChecked(false);
  rig.Frames(10);
  EXPECT_FALSE(rig.Player(0).IsPlaying());
  EXPECT_FALSE(rig.Player(1).IsPlaying());
}

// Playing follows the presentation's position, not each player's own: the second screen stands at
// 0 and could play, but its 60 s end before the 90 s mark.
TEST_F(VideoPanelControllerTransportTest, PlayAllLeavesScreensWhoseVideoEndsBeforeThePosition) {
  controller.SeekAll(90000);
  controller.PlayAll();
  EXPECT_TRUE(rig.Player(0).IsPlaying());
  EXPECT_FALSE(rig.Player(1).IsPlaying());
}

TEST_F(VideoPanelControllerTransportTest, EndOfTheFirstScreenSwitchesTheToggleOff) {
  controller.SeekAll(119900);
  // This frame lets the seek arrive before playing starts. From 119900 ms only 100 ms remain, and
  // the 10 frames below cover about 167 ms, enough to reach the end.
  rig.Frames(1);
  rig.playPauseToggle->setChecked(true);
  rig.Frames(10);
  EXPECT_FALSE(rig.playPauseToggle->isChecked());
  EXPECT_FALSE(controller.IsPlaying());
}

// The toggle is optional: the end of the first video must pause the presentation even when there
// is no toggle to switch off.
TEST_F(VideoPanelControllerTransportTest, EndWithoutAToggleStillPausesThePresentation) {
  controller.playPauseToggle = nullptr;
  controller.SeekAll(119900);
  controller.PlayAll();
  rig.Frames(10);
  EXPECT_FALSE(controller.IsPlaying());
}

TEST_F(VideoPanelControllerTransportTest, PausedPositionChangeMakesEveryScreenShowItsFrame) {
  rig.Frames(1);
  rig.Player(1).Play();
  rig.Frames(1);
  // A screen started on its own goes on playing while the reference stands still. It is the change
  // of the first screen's time, to 4000 below, that makes the controller pause the others and take
  // over the new time.
  EXPECT_TRUE(rig.Player(1).IsPlaying());
  rig.Player(0).Seek(4000);
  rig.Frames(1);
  EXPECT_FALSE(rig.Player(1).IsPlaying());
  EXPECT_EQ(controller.currentTime, 4000);
}

// Screens showing the reference's media stop on its frame, wherever each had got to; others are
// left where they are.
TEST(VideoPanelControllerPausedTwins, StopWhereTheReferenceStopped) {
  ScreenRig rig{3};
  for (const char* path : {"a.mp4", "a.mp4", "b.mp4"}) rig.controller->SetVideo(path);
  rig.FramesUntilShown();
  rig.Frames(2);
  rig.playPauseToggle->setChecked(true);
  rig.Frames(20);
  // The second screen is put 40 ms off the reference with the same file, the third far away with
  // another file. After the pause the first gap must be closed, while the third screen keeps its
  // own time.
  rig.Player(1).Seek(rig.Player(1).CurrentTimeMs() + 40);
  rig.Player(2).Seek(7000);
  rig.Frames(2);
  rig.playPauseToggle->setChecked(false);
  rig.Frames(3);
  EXPECT_EQ(rig.Player(1).CurrentTimeMs(), rig.Player(0).CurrentTimeMs());
  EXPECT_NE(rig.Player(2).CurrentTimeMs(), rig.Player(0).CurrentTimeMs());
  EXPECT_FALSE(rig.Player(1).IsPlaying());
}

TEST_F(VideoPanelControllerTransportTest, SavedPlayStateIsRestoredAndLoggedWhenDebugging) {
  controller.debugOn = true;
  controller.PlayAll();
  controller.SavePlayState();
  controller.PauseAll();
  controller.RestorePlayState();
  EXPECT_TRUE(controller.IsPlaying());
  EXPECT_TRUE(rig.Player(0).IsPlaying());
  // The two log texts are not alike: the saving one has two spaces before True, the restoring one
  // has one.
  EXPECT_TRUE(rig.Logged("SavePlayState - wasPlaying:  True"));
  EXPECT_TRUE(rig.Logged("RestorePlayState - wasPlaying: True"));
  controller.TogglePlay();
  EXPECT_FALSE(controller.IsPlaying());
}

// The fixture's videos are ready but paused, so the first check fails on playing alone.
TEST_F(VideoPanelControllerTransportTest, CanApplyMarksNeedsReadyAndPlaying) {
  EXPECT_FALSE(controller.CanApplyMarks());
  controller.PlayAll();
  EXPECT_TRUE(controller.CanApplyMarks());
}

// One step of the clock: where it starts, the step asked for, whether shift is held, and the
// position and counter text expected. The name becomes the test's name, so it may hold only
// letters, digits or underscores.
struct IncrementCase {
  const char* name;
  bool shift;
  double startMs;
  double deltaMs;
  double expectedMs;
  const char* counter;
};

class VideoPanelControllerIncrementTest : public VideoPanelControllerTransportTest,
                                          public ::testing::WithParamInterface<IncrementCase> {};

TEST_P(VideoPanelControllerIncrementTest, StepsThePresentationClock) {
  controller.SeekAll(GetParam().startMs);
  // The seek must have arrived first, so that the step is counted from startMs.
  rig.Frames(1);
  rig.input.shift = GetParam().shift;
  controller.IncrementBy(GetParam().deltaMs);
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), GetParam().expectedMs);
  EXPECT_EQ(rig.counter->text().toStdString(), GetParam().counter);
}

// The two ends are treated differently. A step that would reach or pass the duration is refused
// whole: 119000 + 1000 equals 120000, so the clock stays at 119000 and not at the end. A step
// below zero is cut to zero: 300 - 1000 gives 0. With shift, 1000 counts as 100, so 5000 becomes
// 5100.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoPanelControllerIncrementTest,
    ::testing::Values(IncrementCase{"Forward", false, 5000, 1000, 6000, "00:06.00 / 02:00.00"},
                      IncrementCase{"Backward", false, 5000, -1000, 4000, "00:04.00 / 02:00.00"},
                      IncrementCase{"ShiftIsATenth", true, 5000, 1000, 5100, "00:05.10 / 02:00.00"},
                      IncrementCase{"ReachingTheEnd", false, 119000, 1000, 119000, "01:59.00 / 02:00.00"},
                      IncrementCase{"PastTheEnd", false, 119500, 1000, 119500, "01:59.50 / 02:00.00"},
                      IncrementCase{"NeverBelowZero", false, 300, -1000, 0, "00:00.00 / 02:00.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no file the duration is 0, and steps in both directions must leave the slider and counter
// at zero.
TEST(VideoPanelControllerNoVideoTest, IncrementsDoNothingWithoutADuration) {
  ScreenRig rig;
  rig.controller->IncrementForward();
  rig.controller->IncrementBackward();
  EXPECT_EQ(rig.seekSlider->value(), 0);
  EXPECT_EQ(rig.counter->text(), "00:00.00 / 00:00.00");
}

TEST(VideoPanelControllerNoVideoTest, NoMarkCanBeStartedBeforeAVideoIsOpen) {
  ScreenRig rig;
  for (QPushButton* button : rig.markButtons) EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(rig.seekSlider->isEnabled());
  rig.Load("a.mp4");
  for (QPushButton* button : rig.markButtons) EXPECT_TRUE(button->isEnabled());
}

TEST_F(VideoPanelControllerTransportTest, RateTogglesSetTheFirstScreenAndResetEveryScreen) {
  controller.ToggleFastForward();
  EXPECT_EQ(rig.Player(0).PlaybackRate(), 2);
  EXPECT_TRUE(controller.isFastForwarding);
  controller.ToggleRewind();
  EXPECT_EQ(rig.Player(0).PlaybackRate(), -1.5F);
  // The second screen gets a rate of its own so that the reset can be seen there: switching rewind
  // off must put both screens back to 1, though switching it on changed the first.
  rig.Player(1).SetPlaybackRate(3);
  controller.ToggleRewind();
  EXPECT_EQ(rig.Player(0).PlaybackRate(), 1);
  EXPECT_EQ(rig.Player(1).PlaybackRate(), 1);
  EXPECT_FALSE(controller.isRewinding);
  EXPECT_TRUE(controller.isFastForwarding);
  EXPECT_FALSE(rig.Player(0).IsPlaying());
}

TEST_F(VideoPanelControllerTransportTest, LoadingIconShowsOnlyWhileASeekLastsASecondOrMore) {
  rig.loadingIcon->hide();
  // The seek lasts 90 frames, or 1.5 s. The icon is still hidden at 30 frames (0.5 s), shown at 72
  // (1.2 s) and hidden again at 132 (2.2 s), after the seek has ended.
  rig.Player(0).SetSeekFrames(90);
  rig.Player(0).Seek(30000);
  controller.ShowLoadingIconWhileSeeking();
  rig.Frames(30);
  EXPECT_TRUE(rig.loadingIcon->isHidden());
  rig.Frames(42);
  EXPECT_FALSE(rig.loadingIcon->isHidden());
  rig.Frames(60);
  EXPECT_TRUE(rig.loadingIcon->isHidden());

  // This seek is over after one frame, so at 1.2 s, where the icon showed before, it must stay
  // hidden.
  rig.Player(0).SetSeekFrames(1);
  rig.Player(0).Seek(10000);
  controller.ShowLoadingIconWhileSeeking();
  rig.Frames(72);
  EXPECT_TRUE(rig.loadingIcon->isHidden());
}

}  // namespace
}  // namespace marvisto
