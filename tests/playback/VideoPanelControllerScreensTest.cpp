/*
 * These tests drive the controller's choice of screen for each source, mostly through a ScreenRig
 * that runs frames on a simulated clock. SetVideo and SetVideoOnFreeScreen put a source in the
 * playlist at once, but a screen is filled only when a frame runs, so tests call Frames or
 * FramesUntilShown before reading a handler. SetVideoOnDisplay fills its screen within the call.
 * The rig's sentToPanel records queued sources as "path@screen index", which lets a test check
 * order and target together. The later tests cover readiness, error logging, audio files, volume
 * and the path entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenRig.h"

namespace marvisto {
namespace {

using Sent = std::vector<std::string>;

// Screen 1 is inactive, so of the free screens 0, 1 and 2 the second source skips to 2, and
// ScreenCount ends at 2. Nothing is sent before the frame runs, which lets several calls made in
// one frame be shared out together.
TEST(VideoPanelControllerScreensTest, SourcesAddedTogetherFillFreeActiveScreensInCallOrderAtTheFramesEnd) {
  ScreenRig rig(3);
  rig.ScreenObject(1).SetActive(false);
  rig.controller->SetVideo("a.mp4");
  rig.controller->SetVideo("b.mp4");
  EXPECT_TRUE(rig.sentToPanel.empty());
  EXPECT_FALSE(rig.Handler(0).HasFile());
  rig.Frames(1);
  EXPECT_EQ(rig.sentToPanel, (Sent{"a.mp4@0", "b.mp4@2"}));
  EXPECT_EQ(rig.Handler(0).FilePath(), "a.mp4");
  EXPECT_FALSE(rig.Handler(1).HasFile());
  EXPECT_EQ(rig.Handler(2).FilePath(), "b.mp4");
  EXPECT_EQ(rig.controller->ScreenCount(), 2);
}

// With one screen in the rig, b.mp4 finds none free in the same batch. It does not push a.mp4 off,
// and it still counts in the playlist.
TEST(VideoPanelControllerScreensTest, SourceWithoutAFreeScreenStaysInThePlaylistOnly) {
  ScreenRig rig;
  rig.controller->SetVideo("a.mp4");
  rig.controller->SetVideo("b.mp4");
  rig.FramesUntilShown();
  EXPECT_EQ(rig.sentToPanel, (Sent{"a.mp4@0"}));
  EXPECT_EQ(rig.controller->PlaylistCount(), 2);
  EXPECT_EQ(rig.controller->ScreenCount(), 1);
}

// The free screen 1 is not used here: a source added in a later frame starts again at screen 0.
// Compare the first test, where both calls fall in one frame and spread over the screens.
TEST(VideoPanelControllerScreensTest, LaterSourceReplacesWhatTheFirstScreenShows) {
  ScreenRig rig(2);
  rig.Load("a.mp4");
  rig.Load("b.mp4");
  EXPECT_EQ(rig.Handler(0).FilePath(), "b.mp4");
  EXPECT_FALSE(rig.Handler(1).HasFile());
}

// SetVideoOnFreeScreen differs from SetVideo in keeping what is already shown: b.mp4 goes to
// screen 1 while a.mp4 stays on 0.
TEST(VideoPanelControllerScreensTest, ASourceForAFreeScreenLeavesTheFirstScreensAlone) {
  ScreenRig rig(2);
  rig.Load("a.mp4");
  rig.controller->SetVideoOnFreeScreen("b.mp4");
  rig.FramesUntilShown();
  EXPECT_EQ(rig.Handler(0).FilePath(), "a.mp4");
  EXPECT_EQ(rig.Handler(1).FilePath(), "b.mp4");
  EXPECT_EQ(rig.controller->PlaylistCount(), 2);
}

TEST(VideoPanelControllerScreensTest, WebcamSourceGoesOnTopOfTheNextFreeScreenMirrored) {
  ScreenRig rig(2);
  // The webcam's name starts with a space because the text after "Webcam Stream:" is compared with
  // the space kept.
  FakeWebcam& webcam = rig.AddWebcam(" Cam");
  rig.controller->SetVideo("a.mp4");
  rig.controller->SetVideo("Webcam Stream: Cam");
  rig.FramesUntilShown();
  EXPECT_EQ(rig.sentToPanel, (Sent{"a.mp4@0", "Webcam Stream: Cam@1"}));
  EXPECT_EQ(rig.Display(1).Texture(), &webcam);
  EXPECT_TRUE(rig.ScreenObject(1).Mirrored());
  EXPECT_TRUE(webcam.Feed()->IsPlaying());
  // The last child is drawn over its siblings, so being at the back of the list is what puts the
  // webcam screen on top.
  EXPECT_EQ(rig.videoPanel1.Children().back(), &rig.ScreenObject(1));
}

// A source string that must find no webcam, and whether the one webcam present is released
// beforehand.
struct UnmatchedWebcamCase {
  std::string source;
  bool released;
};

class VideoPanelControllerUnmatchedWebcamTest : public ::testing::TestWithParam<UnmatchedWebcamCase> {};

// A source that matches no usable webcam still enters the playlist, but no screen is taken, so the
// playlist count is 1 while nothing is sent.
TEST_P(VideoPanelControllerUnmatchedWebcamTest, LeavesEveryScreenFree) {
  ScreenRig rig;
  FakeWebcam& webcam = rig.AddWebcam(" Cam");
  if (GetParam().released) webcam.Release();
  rig.controller->SetVideo(GetParam().source);
  rig.FramesUntilShown();
  EXPECT_TRUE(rig.sentToPanel.empty());
  EXPECT_EQ(rig.Display(0).Texture(), nullptr);
  EXPECT_FALSE(rig.Handler(0).HasFile());
  EXPECT_EQ(rig.controller->PlaylistCount(), 1);
}

// The cases are another name, the right name without its space, and the right name on a webcam
// already released.
INSTANTIATE_TEST_SUITE_P(Sources, VideoPanelControllerUnmatchedWebcamTest,
                         ::testing::Values(UnmatchedWebcamCase{"Webcam Stream: Other", false},
                                           UnmatchedWebcamCase{"Webcam Stream:Cam", false},
                                           UnmatchedWebcamCase{"Webcam Stream: Cam", true}));

TEST(VideoPanelControllerScreensTest, NewSourceOnTheFirstScreenClearsItsWebcam) {
  ScreenRig rig;
  FakeWebcam& webcam = rig.AddWebcam(" Cam");
  rig.controller->SetVideo("Webcam Stream: Cam");
  rig.FramesUntilShown();
  rig.controller->SetVideo("a.mp4");
  // The old webcam is released and the mirroring undone inside SetVideo, before any frame runs;
  // the file itself arrives with the later frames.
  EXPECT_TRUE(webcam.Released());
  EXPECT_FALSE(rig.ScreenObject(0).Mirrored());
  rig.FramesUntilShown();
  EXPECT_EQ(rig.Handler(0).FilePath(), "a.mp4");
}

TEST(VideoPanelControllerScreensTest, DropOnADisplayFillsOnlyThatScreenAndOnlyWhenFree) {
  ScreenRig rig(2);
  rig.Load("a.mp4");
  // Screen 0 already shows a.mp4, so this drop changes nothing, while the next one fills the free
  // screen 1 with no frame in between. Neither drop goes through the queue, hence the single entry
  // in sentToPanel.
  rig.controller->SetVideoOnDisplay("b.mp4", &rig.Display(0));
  rig.controller->SetVideoOnDisplay("c.mp4", &rig.Display(1));
  EXPECT_EQ(rig.Handler(0).FilePath(), "a.mp4");
  EXPECT_EQ(rig.Handler(1).FilePath(), "c.mp4");
  EXPECT_EQ(rig.sentToPanel, (Sent{"a.mp4@0"}));
  EXPECT_EQ(rig.controller->ScreenCount(), 2);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. plays and timeMs are the state expected of the second screen.
struct JoiningSource {
  std::string name;
  std::string path;
  bool dropped;
  bool plays;
  double timeMs;
};

class VideoPanelControllerJoiningTest : public ::testing::TestWithParam<JoiningSource> {};

// Ten seconds into the presentation a source joins the second screen, dropped there or added to
// the playlist: it comes in at the presentation's time and plays, or waits at its end if shorter.
TEST_P(VideoPanelControllerJoiningTest, ASourceJoiningWhilePlayingTakesUpThePresentationsTime) {
  const JoiningSource& source = GetParam();
  ScreenRig rig(2);
  rig.durations["clip.mp4"] = 4000;
  rig.Load("a.mp4");
  rig.playPauseToggle->setChecked(true);
  // 600 frames at 60 per second are 10 s, past the 4000 ms of clip.mp4, so that clip has to wait
  // at its end. The 6 frames after joining add 100 ms, and the tolerance of 150 ms around 10050
  // covers the frames spent on loading and seeking.
  rig.Frames(600);
  if (source.dropped) {
    rig.controller->SetVideoOnDisplay(source.path, &rig.Display(1));
  } else {
    rig.controller->SetVideoOnFreeScreen(source.path);
  }
  rig.Frames(6);
  // This must stop the test on failure, since the readings below mean nothing if the source did
  // not reach the screen.
  ASSERT_EQ(rig.Handler(1).FilePath(), source.path);
  EXPECT_EQ(rig.Player(1).IsPlaying(), source.plays);
  EXPECT_NEAR(rig.Player(1).CurrentTimeMs(), source.timeMs, 150);
  EXPECT_TRUE(rig.Player(0).IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Sources, VideoPanelControllerJoiningTest,
                         ::testing::Values(JoiningSource{"Dropped", "c.mp4", true, true, 10050},
                                           JoiningSource{"Added", "c.mp4", false, true, 10050},
                                           JoiningSource{"DroppedShorter", "clip.mp4", true, false, 4000}),
                         [](const auto& info) { return info.param.name; });

TEST(VideoPanelControllerScreensTest, FirstScreenBecomesReadyOnItsFirstFrameAndUnreadyWhenClosed) {
  ScreenRig rig;
  rig.controller->SetVideo("a.mp4");
  rig.FramesUntilShown();
  // One frame after the file is shown the controller is still not ready; it takes the second, when
  // the slider also gets the duration in milliseconds as its maximum.
  rig.Frames(1);
  EXPECT_FALSE(rig.controller->VideoReady());
  rig.Frames(1);
  EXPECT_TRUE(rig.controller->VideoReady());
  EXPECT_EQ(rig.seekSlider->maximum(), 120000);
  rig.Handler(0).Unload();
  rig.Frames(1);
  EXPECT_FALSE(rig.controller->VideoReady());
}

TEST(VideoPanelControllerScreensTest, PlayerErrorIsLogged) {
  ScreenRig rig;
  rig.controller->SetVideo("missing.mp4");
  rig.FramesUntilShown();
  rig.Frames(1);
  EXPECT_TRUE(rig.Logged("Video: 'missing.mp4' Could not be played. Error Code: 100"));
  // A failed open leaves the path on the handler, so the screen does not become free by itself.
  EXPECT_EQ(rig.Handler(0).FilePath(), "missing.mp4");
}

TEST(VideoPanelControllerScreensTest, AudioFileIsReadyAQuarterSecondAfterItsMetadataAndShowsItsPicture) {
  ScreenRig rig;
  rig.controller->SetVideo("talk.m4a");
  rig.FramesUntilShown();
  EXPECT_FALSE(rig.audioFileImage->isHidden());
  EXPECT_TRUE(rig.markButtons[2]->isHidden());
  EXPECT_FALSE(rig.markButtons[1]->isHidden());
  rig.Frames(1);
  const double metadataSeconds = rig.clock->Now();
  while (!rig.controller->VideoReady() && rig.clock->Now() < metadataSeconds + 1) rig.Frames(1);
  // Readiness comes from a delay here, as an audio file has no first frame to wait for. The loop
  // gives up after 1 s, so a controller that never gets ready fails the test instead of hanging
  // it, and one frame is the finest step the clock can be read at.
  EXPECT_NEAR(rig.clock->Now() - metadataSeconds, 0.25, ScreenRig::frameSeconds);
  EXPECT_EQ(rig.seekSlider->maximum(), 30000);

  rig.Load("a.mp4");
  EXPECT_TRUE(rig.audioFileImage->isHidden());
  EXPECT_FALSE(rig.markButtons[2]->isHidden());
}

TEST(VideoPanelControllerScreensTest, VolumeGoesToEveryScreenShowingThePath) {
  ScreenRig rig(3);
  rig.controller->SetVideo("a.mp4");
  rig.controller->SetVideo("b.mp4");
  rig.controller->SetVideo("a.mp4");
  rig.FramesUntilShown();
  rig.controller->SetVolume("a.mp4", 0.3F);
  EXPECT_EQ(rig.Player(0).Volume(), 0.3F);
  EXPECT_EQ(rig.Player(1).Volume(), 1);
  EXPECT_EQ(rig.Player(2).Volume(), 0.3F);
}

TEST(VideoPanelControllerScreensTest, ApplyAddsThePathTypedAndIsOfferedOnlyWithText) {
  ScreenRig rig;
  rig.Frames(1);
  EXPECT_FALSE(rig.applyButton->isEnabled());
  EXPECT_FALSE(rig.nextButton->isEnabled());
  rig.linkField->setText("https://example.org/v.mp4");
  rig.Frames(1);
  EXPECT_TRUE(rig.applyButton->isEnabled());
  rig.pathField->setText("a.mp4");
  // Both fields hold text now; with the path entry visible, the path wins over the link.
  rig.controller->ApplyVideo();
  rig.FramesUntilShown();
  EXPECT_EQ(rig.Handler(0).FilePath(), "a.mp4");
  // With the path entry hidden, the link typed is what gets added.
  rig.pathContainer->hide();
  rig.controller->ApplyVideo();
  EXPECT_EQ(rig.controller->PlaylistCount(), 2);
  rig.FramesUntilShown();
  EXPECT_EQ(rig.Handler(0).FilePath(), "https://example.org/v.mp4");
}

}  // namespace
}  // namespace marvisto
