/*
 * Checks the simulated media player frame by frame: opening, closing, playback rates, seeking, the
 * end of the media and frame extraction. Time moves only when a test sets the manual clock and
 * ticks the scene, so expected positions can be worked out by hand. A listener stores each event
 * with its error code and frame number, and tests compare that record with the expected one. Most
 * tests begin from ReadyAt(), which opens the media, seeks and then empties the record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/SimulatedPlayer.h"

namespace marvisto {
namespace {

class SimulatedPlayerTest : public ::testing::Test {
 protected:
  SimulatedPlayerTest() {
    player.GetEvents().AddListener([this](MediaPlayer&, MediaPlayerEvent event, int errorCode) {
      events.push_back({event, errorCode, scene.GetTime().FrameCount()});
    });
    // One frame has already run when a test body starts, so frame numbers in the tests count from
    // there.
    Frames(1);
  }

  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      clock->Advance(0.1);
      scene.Tick();
    }
  }

  // Open, ready and at `ms`, seek done.
  void ReadyAt(double ms) {
    player.OpenMedia("ten.mp4");
    // Opening takes two frames, one for the metadata and one for the first picture; the seek below
    // takes one more.
    Frames(2);
    player.Seek(ms);
    Frames(1);
    // Drops the opening events, so a test finds only those it caused itself.
    events.clear();
  }

  struct Seen {
    MediaPlayerEvent event;
    int errorCode;
    std::int64_t frame;
    friend bool operator==(const Seen&, const Seen&) = default;
  };

  // The order of these members matters: the scene takes the clock, and the player is created
  // inside the scene.
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"player", clock};
  SimulatedPlayer& player =
      scene.Add<SimulatedPlayer>([](const std::string& path) { return path == "ten.mp4" ? 10000.0 : -1.0; });
  std::vector<Seen> events;
};

TEST_F(SimulatedPlayerTest, OpeningReportsMetadataThenFirstFrameOnTheFollowingFrames) {
  const int opened = scene.GetTime().FrameCount();
  player.OpenMedia("ten.mp4");
  // Nothing is reported from inside OpenMedia(), and the duration stays 0 until the metadata
  // arrives a frame later.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(player.DurationMs(), 0);
  Frames(1);
  EXPECT_EQ(player.DurationMs(), 10000);
  Frames(1);
  const std::vector<Seen> expected{{MediaPlayerEvent::MetaDataReady, MediaError::none, opened + 1},
                                   {MediaPlayerEvent::FirstFrameReady, MediaError::none, opened + 2}};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SimulatedPlayerTest, UnopenablePathClosesWithLoadFailureAndKeepsItsPath) {
  player.OpenMedia("missing.mp4");
  Frames(3);
  // The failure lands on frame 2, as the fixture has already run one, and the further frames must
  // not add a second event.
  const std::vector<Seen> expected{{MediaPlayerEvent::Closing, MediaError::loadFailed, 2}};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(player.HasControl());
  EXPECT_EQ(player.MediaPath(), "missing.mp4");
}

TEST_F(SimulatedPlayerTest, CloseReportsClosingOnTheNextFrameAndForgetsTheMedia) {
  ReadyAt(4000);
  player.CloseMedia();
  EXPECT_TRUE(events.empty());
  Frames(1);
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].event, MediaPlayerEvent::Closing);
  EXPECT_EQ(events[0].errorCode, MediaError::none);
  EXPECT_EQ(player.MediaPath(), "");
  EXPECT_EQ(player.CurrentTimeMs(), 0);
}

// The position expected after three frames of 100 ms, played at the given rate from startMs.
struct RateCase {
  float rate;
  double startMs;
  double expectedMs;
};

class SimulatedPlayerRateTest : public SimulatedPlayerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(SimulatedPlayerRateTest, PlayingAdvancesByFrameTimeTimesRate) {
  ReadyAt(GetParam().startMs);
  player.SetPlaybackRate(GetParam().rate);
  player.Play();
  Frames(3);
  EXPECT_NEAR(player.CurrentTimeMs(), GetParam().expectedMs, 0.01);
}

// At rate 2, 300 ms of clock time give 600 ms of media, so 1000 becomes 1600. At -1.5 the position
// falls by 450: 1000 becomes 550, while 200 would pass below zero and is held at 0.
INSTANTIATE_TEST_SUITE_P(Rates, SimulatedPlayerRateTest,
                         ::testing::Values(RateCase{1, 1000, 1300}, RateCase{2, 1000, 1600}, RateCase{-1.5F, 1000, 550},
                                           RateCase{-1.5F, 200, 0}));

TEST_F(SimulatedPlayerTest, EndStopsAtTheDurationAndFinishesOnce) {
  ReadyAt(9850);
  player.Play();
  // 9850 plus 300 would be 10150, so the position is held at the duration of 10000.
  Frames(3);
  EXPECT_EQ(player.CurrentTimeMs(), 10000);
  EXPECT_FALSE(player.IsPlaying());
  // Playing again at the end must not report a second finish.
  player.Play();
  Frames(2);
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].event, MediaPlayerEvent::FinishedPlaying);
}

TEST_F(SimulatedPlayerTest, StopHaltsAndKeepsThePosition) {
  ReadyAt(2000);
  player.Play();
  Frames(2);
  player.Stop();
  Frames(2);
  EXPECT_NEAR(player.CurrentTimeMs(), 2200, 0.01);
  EXPECT_FALSE(player.IsPlaying());
}

struct SeekCase {
  double targetMs;
  double expectedMs;
};

class SimulatedPlayerSeekTest : public SimulatedPlayerTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SimulatedPlayerSeekTest, SeekReportsTheClampedTargetAtOnceAndHoldsUntilDone) {
  ReadyAt(5000);
  // With three seek frames the position stays on the target for two frames although the player was
  // told to play, and the third frame ends the seek.
  player.SetSeekFrames(3);
  player.Play();
  player.Seek(GetParam().targetMs);
  EXPECT_TRUE(player.IsSeeking());
  EXPECT_EQ(player.CurrentTimeMs(), GetParam().expectedMs);
  Frames(2);
  EXPECT_TRUE(player.IsSeeking());
  EXPECT_EQ(player.CurrentTimeMs(), GetParam().expectedMs);
  Frames(1);
  EXPECT_FALSE(player.IsSeeking());
}

// Targets outside the media are pulled to its nearest end: -500 to 0 and 99999 to 10000.
INSTANTIATE_TEST_SUITE_P(Targets, SimulatedPlayerSeekTest,
                         ::testing::Values(SeekCase{3000, 3000}, SeekCase{-500, 0}, SeekCase{99999, 10000}));

TEST_F(SimulatedPlayerTest, DefaultSeekCompletesOnTheNextFrameThenPlaysOn) {
  ReadyAt(5000);
  player.Play();
  player.Seek(1000);
  // The frame that completes the seek does not advance playback; the one after it adds the first
  // 100 ms.
  Frames(1);
  EXPECT_FALSE(player.IsSeeking());
  EXPECT_EQ(player.CurrentTimeMs(), 1000);
  Frames(1);
  EXPECT_NEAR(player.CurrentTimeMs(), 1100, 0.01);
}

TEST_F(SimulatedPlayerTest, ExtractFrameAnswersOnTheNextFrame) {
  ReadyAt(0);
  QImage frame;
  bool answered = false;
  player.ExtractFrame(500, [&](const QImage& image) {
    frame = image;
    answered = true;
  });
  // The callback writes to locals of this test, and it must not run before the next tick.
  EXPECT_FALSE(answered);
  Frames(1);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(frame.isNull());
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

// Whole frames on the clock give whole frames of media: 150 frames at 30 fps are 5 s exactly, as a
// mark at 5 s must see them, and a rate change runs on from where it was made.
TEST_F(SimulatedPlayerTest, ItsTimeIsTheClocksTimeSinceItsCourseChangedNotASumOfSteps) {
  ReadyAt(0);
  const double start = clock->Now();
  player.Play();
  for (int frame = 1; frame <= 150; ++frame) {
    // Each time is computed from the start, so the clock itself gathers no rounding error from
    // step to step.
    clock->Set(start + frame / 30.0);
    scene.Tick();
  }
  // An exact comparison: a position summed from 150 steps could miss 5 s by a rounding error.
  EXPECT_EQ(static_cast<float>(player.CurrentTimeMs() / 1000), 5.0F);
  player.SetPlaybackRate(1.5F);
  // These 60 frames last 2 s; at rate 1.5 they add 3000 ms to the 5000 already played.
  for (int frame = 151; frame <= 210; ++frame) {
    clock->Set(start + frame / 30.0);
    scene.Tick();
  }
  EXPECT_NEAR(player.CurrentTimeMs(), 8000, 1e-6);
}

}  // namespace
}  // namespace marvisto
