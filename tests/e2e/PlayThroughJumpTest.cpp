/*
 * Opens a presentation with one jump mark in an editor session and plays it past the target. A
 * render listener collects the reference player's time at every frame, and those times must show
 * the start but not the section jumped over. The frame number read from the stage then confirms
 * that the picture followed the clock.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <vector>

#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/TransportPanel.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Stage.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "support/ScratchFolder.h"
#include "support/StagePicture.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

constexpr int deadlineMs = 20000;
constexpr double fps = 30;
constexpr double jumpStartMs = 1000;
constexpr double jumpTargetMs = 6000;

class PlayThroughJump : public testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    const auto video = TestMedia::Video({.seconds = 10, .audio = false});
    document = scratch.File("jump.cvn").string();
    // Describes a ten-second clip with a single mark from 1.0 to 6.0, the same points as the
    // millisecond constants above.
    std::ofstream(document) << R"({"markCollections":[{"marks":[{"bc":1.0,"bd":6.0,"be":3,"bf":0}],"DurationSec":10.0,)"
                            << R"("bm":")" << video.string() << R"("}],"audioTracks":[],"playbackType":0})";
  }

  ScratchFolder scratch;
  std::string document;
};

// The real editor window, real players on the GL stage: a jump from 1 s to 6 s is taken while
// playing, as the player's clock and the picture on screen both show.
TEST_F(PlayThroughJump, PlaybackLandsPastTheJumpTarget) {
  EditorSession session({.stage = EditorSession::StageKind::OpenGl,
                         .players = {.audio = false},
                         .persistentDataFolder = scratch.Path() / "data"});
  session.Window().resize(1280, 860);
  session.Window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&session.Window()));
  ASSERT_TRUE(session.OpenPresentation(document));
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.Videos().VideoReady(); }, deadlineMs));

  // Every frame's reference time, to show the section between the jump's start and target is skipped.
  std::vector<double> times;
  VideoPanelHandler& reference = *session.Videos().GetCurrentVideoPanelHandler();
  // Added once the video is ready and before play is pressed, so the approach to the jump is
  // recorded too.
  session.Scene().onRender.AddListener([&] { times.push_back(reference.GetCurrentTimeMs()); });

  QTest::mouseClick(session.Transport().PlayPauseToggle(), Qt::LeftButton);
  ASSERT_TRUE(session.Videos().IsPlaying());
  ASSERT_TRUE(QTest::qWaitFor([&] { return reference.GetCurrentTimeMs() > jumpTargetMs + 500; }, deadlineMs));

  // The jump may be taken up to 300 ms late: a time of 1200 passes, 1500 counts as played through.
  const auto skipped = std::ranges::find_if(times, [](double t) { return t > jumpStartMs + 300 && t < jumpTargetMs; });
  // The iterator is read only when the expectation fails, and then it points at a real entry.
  EXPECT_EQ(skipped, times.end()) << "played through the skipped section at " << *skipped << " ms";
  EXPECT_TRUE(std::ranges::any_of(times, [](double t) { return t > 0 && t <= jumpStartMs + 300; }))
      << "never seen before the jump";

  const int frame = TestMedia::FrameNumberOf(VisibleAreaOf(session.GetStage().Grab()));
  // 6000 ms at 30 frames a second makes frame 180 the earliest one accepted.
  EXPECT_GE(frame, static_cast<int>(jumpTargetMs / 1000 * fps)) << "the picture shows frame " << frame;
}

}  // namespace
}  // namespace marvisto
