/*
 * These tests cover putting a webcam's picture on a screen and taking it off again. Set gives the
 * display the webcam as its texture, starts the feed and mirrors the screen depending on the
 * platform. Clear stops and releases the webcam it is given, and empties the screen if that webcam
 * is the one shown.
 */
#include <gtest/gtest.h>

#include "ScreenRig.h"
#include "playback/WebCamDisplay.h"

namespace marvisto {
namespace {

struct MirrorCase {
  RuntimePlatform buildTarget;
  bool mirrored;
};

class WebCamDisplayMirrorTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(WebCamDisplayMirrorTest, SetShowsAndStartsTheWebcamMirroredOnlyOnDesktops) {
  ScreenRig rig;
  FakeWebcam& webcam = rig.AddWebcam(" Cam");
  rig.Frames(2);
  // The second argument is LinuxPlayer in both cases, so the mirroring checked here follows the
  // build target alone.
  WebCamDisplay display(PlatformCheck({GetParam().buildTarget}, RuntimePlatform::LinuxPlayer));
  display.Set(rig.controller->videoPanels[0], webcam);
  EXPECT_EQ(rig.Display(0).Texture(), &webcam);
  EXPECT_EQ(rig.ScreenObject(0).Mirrored(), GetParam().mirrored);
  EXPECT_TRUE(webcam.Feed()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Platforms, WebCamDisplayMirrorTest,
                         ::testing::Values(MirrorCase{RuntimePlatform::LinuxPlayer, true},
                                           MirrorCase{RuntimePlatform::Android, false}));

class WebCamDisplayClearTest : public ::testing::Test {
 protected:
  WebCamDisplayClearTest() { rig.Frames(2); }

  ScreenRig rig;
  FakeWebcam& shown = rig.AddWebcam(" Front");
  FakeWebcam& other = rig.AddWebcam(" Back");
  // This and the webcam references are bound through the rig, which therefore has to be declared
  // first.
  const VideoPanel& panel = rig.controller->videoPanels[0];
};

TEST_F(WebCamDisplayClearTest, ClearTakesTheWebcamOffAndReleasesIt) {
  rig.webCamDisplay.Set(panel, shown);
  rig.webCamDisplay.Clear(panel, shown);
  EXPECT_EQ(rig.Display(0).Texture(), nullptr);
  EXPECT_FALSE(rig.ScreenObject(0).Mirrored());
  EXPECT_FALSE(shown.Feed()->IsPlaying());
  EXPECT_TRUE(shown.Released());
}

TEST_F(WebCamDisplayClearTest, ClearOfAnotherTextureStillReleasesItButLeavesTheScreensOwn) {
  rig.webCamDisplay.Set(panel, shown);
  // Set did not start this feed, so it is started by hand; otherwise finding it stopped after
  // Clear would prove nothing.
  other.Feed()->Play();
  rig.webCamDisplay.Clear(panel, other);
  EXPECT_EQ(rig.Display(0).Texture(), &shown);
  EXPECT_FALSE(other.Feed()->IsPlaying());
  EXPECT_TRUE(other.Released());
  EXPECT_FALSE(shown.Released());
}

}  // namespace
}  // namespace marvisto
