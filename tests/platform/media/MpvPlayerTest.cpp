/*
 * Plays generated clips in a real MpvPlayer without audio or video output and compares three views
 * of it: what the player reports, what mpv itself reports through its handle, and the frame number
 * read from a screenshot. The player takes commands at once while mpv follows later, so tests
 * check the immediate answer first and then wait for mpv to catch up. Events arrive while the
 * event loop runs, which is what WaitFor does, and the fixture records them in order. Several
 * tests rely on nothing being delivered inside the call itself.
 */
#include <gtest/gtest.h>
#include <mpv/client.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/MpvFrameGrabber.h"
#include "platform/media/MpvPlayer.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

// The clips run at 30 frames per second, so a frame lasts about 33.3 ms and a position of 5000 ms
// belongs to frame 150.
constexpr double frameMs = 1000.0 / 30;
// Generous: these wait for a real decoder on a possibly busy machine, they time nothing.
constexpr int deadlineMs = 15000;
// How long a halted player is watched for movement it must not make.
constexpr int stillWindowMs = 400;

// Handles Qt events between checks of the condition, which is how player events reach their
// listeners. A plain sleep would deliver none. Returns false when the time runs out.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = deadlineMs) {
  return QTest::qWaitFor(condition, timeoutMs);
}

// Reads the number drawn into the test picture, so it proves what mpv shows and not what the
// player believes.
int ShownFrame(const MpvPlayer& player) {
  return TestMedia::FrameNumberOf(MpvFrameGrabber::Screenshot(player.Handle()));
}

double MpvDouble(const MpvPlayer& player, const char* property) {
  // Stays -1 when mpv has no value for the property, which no test expects as a result.
  double value = -1;
  mpv_get_property(player.Handle(), property, MPV_FORMAT_DOUBLE, &value);
  return value;
}

bool MpvPaused(const MpvPlayer& player) {
  // mpv writes a flag as an int, so a bool here would be too small.
  int paused = 0;
  mpv_get_property(player.Handle(), "pause", MPV_FORMAT_FLAG, &paused);
  return paused != 0;
}

using Received = std::pair<MediaPlayerEvent, int>;

class MpvPlayerTest : public testing::Test {
 protected:
  static constexpr MpvPlayer::Config headless{.audio = false, .video = false};

  MpvPlayerTest() {
    player.GetEvents().AddListener(
        [this](MediaPlayer&, MediaPlayerEvent event, int code) { received.emplace_back(event, code); });
  }

  static std::string Clip() {
    // Made once and shared by the tests in this process. Ten seconds at 30 frames per second give
    // frames 0 to 299.
    static const std::string clip = TestMedia::Video({.seconds = 10}).string();
    return clip;
  }

  // Searches everything received so far, so an event that came before the call counts too. Clear
  // `received` first when a fresh one is needed.
  bool Got(MediaPlayerEvent event) const {
    for (const auto& [kind, code] : received) {
      if (kind == event) return true;
    }
    return false;
  }

  bool WaitForEvent(MediaPlayerEvent event) {
    return WaitFor([&] { return Got(event); });
  }

  // On success the player stands paused at the first frame, which is where most tests begin.
  bool OpenClip() {
    player.OpenMedia(Clip());
    return WaitForEvent(MediaPlayerEvent::FirstFrameReady);
  }

  // Seek marks the player as seeking before it returns, so the wait cannot end before the seek has
  // begun.
  bool SeekAndWait(double timeMs) {
    player.Seek(timeMs);
    return WaitFor([&] { return !player.IsSeeking(); });
  }

  // Leaves the player running when it returns.
  bool PlayPast(double timeMs) {
    player.Play();
    return WaitFor([&] { return player.CurrentTimeMs() > timeMs; });
  }

  MpvPlayer player{headless};
  std::vector<Received> received;
};

TEST_F(MpvPlayerTest, OpensWithoutStarting) {
  // Read inside the listener, because a later reading would not show whether the length was known
  // when the event was raised.
  double durationAtMetaData = -1;
  player.GetEvents().AddListener([&](MediaPlayer& source, MediaPlayerEvent event, int) {
    if (event == MediaPlayerEvent::MetaDataReady) durationAtMetaData = source.DurationMs();
  });
  player.OpenMedia(Clip());
  EXPECT_TRUE(received.empty()) << "events come between frames, never inside a call";
  EXPECT_EQ(player.DurationMs(), 0);

  ASSERT_TRUE(WaitForEvent(MediaPlayerEvent::FirstFrameReady));
  const std::vector<Received> expected{{MediaPlayerEvent::MetaDataReady, MediaError::none},
                                       {MediaPlayerEvent::FirstFrameReady, MediaError::none}};
  EXPECT_EQ(received, expected);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(player.HasControl());
  EXPECT_EQ(player.MediaPath(), Clip());
  EXPECT_EQ(player.CurrentTimeMs(), 0);
  EXPECT_NEAR(durationAtMetaData, 10000, 1) << "known when the metadata is announced";
  EXPECT_EQ(ShownFrame(player), 0);
}

// The parameter is the member function that halts the player, so Pause and Stop are held to the
// same contract. Neither may rewind.
class HaltTest : public MpvPlayerTest, public testing::WithParamInterface<void (MediaPlayer::*)()> {};

TEST_P(HaltTest, KeepsThePositionAndResumesFromIt) {
  ASSERT_TRUE(OpenClip());
  ASSERT_TRUE(PlayPast(300));
  EXPECT_TRUE(player.IsPlaying());
  (player.*GetParam())();
  EXPECT_FALSE(player.IsPlaying());
  // The halt does not wait for mpv: the position settles on where it stopped once mpv answers.
  ASSERT_TRUE(WaitFor([&] { return MpvPaused(player) && player.CurrentTimeMs() == MpvDouble(player, "time-pos") * 1000; }));
  const double haltedAt = player.CurrentTimeMs();
  // Here the timeout is the success: the position must not change during the whole 400 ms.
  EXPECT_FALSE(WaitFor([&] { return player.CurrentTimeMs() != haltedAt; }, stillWindowMs));

  player.Play();
  // Checked before any event is handled, so resuming must not make the position jump back even for
  // a moment.
  EXPECT_GE(player.CurrentTimeMs(), haltedAt);
  EXPECT_TRUE(WaitFor([&] { return player.CurrentTimeMs() > haltedAt + 200; }));
}

INSTANTIATE_TEST_SUITE_P(PauseAndStop, HaltTest, testing::Values(&MediaPlayer::Pause, &MediaPlayer::Stop),
                         [](const auto& info) { return info.index == 0 ? "Pause" : "Stop"; });

TEST_F(MpvPlayerTest, ExactSeeksShowTheFrameAtTheTarget) {
  struct Case {
    double requestMs;
    double landsMs;
    int frame;
  };
  // The frame is the time multiplied by 30 and rounded up: 1250 ms gives 37.5, hence 38. A request
  // of 20000 ms is held to the length of 10000, where the last frame is 299. The rows share one
  // open player, so their order matters: 2500 is a backward seek because 5000 comes before it.
  const std::vector<Case> cases{
      {5000, 5000, 150},   {2500, 2500, 75},  // backwards, past a keyframe
      {1250, 1250, 38},                       // between frames: the first frame from the target on
      {-500, 0, 0},                           // mpv would count a negative time from the end
      {20000, 10000, 299},
  };
  ASSERT_TRUE(OpenClip());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requestMs);
    player.Seek(c.requestMs);
    EXPECT_TRUE(player.IsSeeking());
    EXPECT_EQ(player.CurrentTimeMs(), c.landsMs) << "the target is the position at once";
    ASSERT_TRUE(WaitFor([&] { return !player.IsSeeking(); }));
    EXPECT_NEAR(player.CurrentTimeMs(), c.landsMs, frameMs);
    EXPECT_EQ(ShownFrame(player), c.frame);
  }
}

// Blocks the main thread, so no event is delivered, until mpv has shown the first frame itself.
bool BusyUntilMpvShowsAFrame(const MpvPlayer& player) {
  QElapsedTimer busy;
  busy.start();
  while (busy.elapsed() < deadlineMs) {
    // Starts as seeking, and a failed read counts as not ready, because mpv has no such property
    // value until a file is loaded.
    int seeking = 1;
    if (mpv_get_property(player.Handle(), "seeking", MPV_FORMAT_FLAG, &seeking) >= 0 && !seeking) return true;
    QThread::yieldCurrentThread();
  }
  return false;
}

// Seeks asked for while the file is still opening.
enum class EarlySeek {
  beforeLoad,
  atMetaData,
  // The metadata event is delivered late, together with mpv's news that the first frame is shown.
  atLateMetaData,
};

std::string EarlySeekName(EarlySeek when) {
  switch (when) {
    case EarlySeek::beforeLoad: return "BeforeLoad";
    case EarlySeek::atMetaData: return "AtMetaData";
    case EarlySeek::atLateMetaData: return "AtLateMetaData";
  }
  return {};
}

void PrintTo(EarlySeek when, std::ostream* out) { *out << EarlySeekName(when); }

class EarlySeekTest : public MpvPlayerTest, public testing::WithParamInterface<EarlySeek> {};

TEST_P(EarlySeekTest, LandsOnceTheFileIsReady) {
  const EarlySeek when = GetParam();
  player.GetEvents().AddListener([&](MediaPlayer& source, MediaPlayerEvent event, int) {
    if (when != EarlySeek::beforeLoad && event == MediaPlayerEvent::MetaDataReady) source.Seek(4000);
  });
  player.OpenMedia(Clip());
  // OpenMedia has returned but no event has been handled yet, so the player must keep this target
  // until the file can take it.
  if (when == EarlySeek::beforeLoad) player.Seek(4000);
  if (when == EarlySeek::atLateMetaData) {
    ASSERT_TRUE(BusyUntilMpvShowsAFrame(player));
  }
  ASSERT_TRUE(WaitForEvent(MediaPlayerEvent::FirstFrameReady));
  ASSERT_TRUE(WaitFor([&] { return !player.IsSeeking(); }));
  EXPECT_NEAR(player.CurrentTimeMs(), 4000, frameMs);
  // 4000 ms at 30 frames per second is frame 120. Checking the picture as well catches a seek that
  // changed just the reported position.
  EXPECT_EQ(ShownFrame(player), 120);
}

INSTANTIATE_TEST_SUITE_P(Opening, EarlySeekTest,
                         testing::Values(EarlySeek::beforeLoad, EarlySeek::atMetaData, EarlySeek::atLateMetaData),
                         [](const auto& info) { return EarlySeekName(info.param); });

TEST_F(MpvPlayerTest, ExtractFrameLeavesPlaybackAlone) {
  ASSERT_TRUE(OpenClip());
  ASSERT_TRUE(SeekAndWait(2000));
  // Queued together: the first loads the file, the others seek in it.
  const std::vector<std::pair<double, int>> stills{{5000, 150}, {9900, 297}, {100, 3}};
  std::map<double, QImage> frames;
  for (const auto& still : stills) {
    // Copied for the callback, which runs after this loop has ended.
    const double atMs = still.first;
    player.ExtractFrame(atMs, [&frames, atMs](const QImage& image) { frames[atMs] = image; });
  }
  EXPECT_TRUE(frames.empty());
  ASSERT_TRUE(WaitFor([&] { return frames.size() == stills.size(); }));

  for (const auto& [atMs, frame] : stills) {
    SCOPED_TRACE(atMs);
    const QImage& image = frames[atMs];
    ASSERT_EQ(image.size(), QSize(640, 360));
    EXPECT_EQ(TestMedia::FrameNumberOf(image), frame);
    // The number must also be readable at half and double size, so the scaled pictures are held to
    // the same frame.
    EXPECT_EQ(TestMedia::FrameNumberOf(image.scaled(320, 180)), frame);
    EXPECT_EQ(TestMedia::FrameNumberOf(image.scaled(1280, 720)), frame);
  }
  EXPECT_FALSE(player.IsPlaying());
  // The player was left at 2000 ms, frame 60. Stills taken at other times must not have moved it.
  EXPECT_NEAR(player.CurrentTimeMs(), 2000, frameMs);
  EXPECT_EQ(ShownFrame(player), 60);
}

TEST_F(MpvPlayerTest, ExtractFrameWithoutMediaGivesANullImage) {
  std::optional<QImage> frame;
  player.ExtractFrame(1000, [&](const QImage& image) { frame = image; });
  EXPECT_FALSE(frame) << "never inside the call";
  ASSERT_TRUE(WaitFor([&] { return frame.has_value(); }));
  EXPECT_TRUE(frame->isNull());
}

TEST_F(MpvPlayerTest, RateAndVolumeReachMpv) {
  struct Case {
    float rate;
    float volume;
    double mpvSpeed;
    double mpvVolume;
    float keptVolume;
  };
  // Volume runs from 0 to 1 here and from 0 to 100 in mpv. Values outside are held to the range:
  // 1.5 is kept as 1 and reaches mpv as 100, while -1 becomes 0.
  const std::vector<Case> cases{{2, 0.5F, 2, 50, 0.5F}, {0.5F, 1.5F, 0.5, 100, 1}, {1, -1, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    player.SetPlaybackRate(c.rate);
    player.SetVolume(c.volume);
    EXPECT_EQ(player.PlaybackRate(), c.rate);
    EXPECT_EQ(player.Volume(), c.keptVolume);
    // Set without waiting for mpv, which takes them a moment later.
    EXPECT_TRUE(WaitFor([&] { return MpvDouble(player, "speed") == c.mpvSpeed; })) << MpvDouble(player, "speed");
    EXPECT_TRUE(WaitFor([&] { return MpvDouble(player, "volume") == c.mpvVolume; })) << MpvDouble(player, "volume");
  }
}

TEST_F(MpvPlayerTest, NegativeRateRewindsWhilePlaying) {
  ASSERT_TRUE(OpenClip());
  ASSERT_TRUE(SeekAndWait(3000));
  player.SetPlaybackRate(-1.5F);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  // The player reports that it is playing while mpv is paused, because it moves the position back
  // by itself.
  EXPECT_TRUE(MpvPaused(player)) << "mpv itself cannot play backwards";
  double previous = player.CurrentTimeMs();
  bool wentForward = false;
  ASSERT_TRUE(WaitFor([&] {
    // The condition runs many times, and one step forward at any check sets the flag for good.
    // From 3000 ms at 1.5 times the speed, passing 2000 takes roughly 670 ms.
    wentForward = wentForward || player.CurrentTimeMs() > previous;
    previous = player.CurrentTimeMs();
    return previous < 2000;
  }));
  EXPECT_FALSE(wentForward);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FALSE(player.IsSeeking()) << "the rewind's steps are not seeks anyone asked for";

  // Turning the rate positive is enough to go on forwards, with no second Play.
  player.SetPlaybackRate(1);
  const double turnedAt = player.CurrentTimeMs();
  EXPECT_TRUE(WaitFor([&] { return player.CurrentTimeMs() > turnedAt + 200; }));
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MpvPlayerTest, RewindStopsAtTheStart) {
  ASSERT_TRUE(OpenClip());
  ASSERT_TRUE(SeekAndWait(300));
  player.SetPlaybackRate(-1.5F);
  player.Play();
  ASSERT_TRUE(WaitFor([&] { return player.CurrentTimeMs() == 0; }));
  EXPECT_TRUE(player.IsPlaying());
  // The position reaches 0 before the picture does, so the first frame is waited for separately.
  ASSERT_TRUE(WaitFor([&] { return ShownFrame(player) == 0; }));

  player.Pause();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.CurrentTimeMs(), 0);
}

TEST_F(MpvPlayerTest, FinishesAtTheEndAndCanStartAgain) {
  ASSERT_TRUE(OpenClip());
  ASSERT_TRUE(SeekAndWait(9500));
  player.Play();
  ASSERT_TRUE(WaitForEvent(MediaPlayerEvent::FinishedPlaying));
  EXPECT_FALSE(player.IsPlaying());
  // The last frame begins at about 9967 ms and not at 10000, so two frames of slack put the limit
  // near 9933.
  EXPECT_GT(player.CurrentTimeMs(), 10000 - 2 * frameMs);
  EXPECT_EQ(ShownFrame(player), 299) << "the last frame stays";

  player.Seek(0);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  // Seek makes 0 the position at once, so a value above 200 can only come from new playback.
  EXPECT_TRUE(WaitFor([&] { return player.CurrentTimeMs() > 200 && !player.IsSeeking(); }));
}

TEST_F(MpvPlayerTest, MissingFileClosesWithLoadFailed) {
  ScratchFolder scratch;
  const std::string missing = (scratch.Path() / "missing.mp4").string();
  player.OpenMedia(missing);
  ASSERT_TRUE(WaitForEvent(MediaPlayerEvent::Closing));
  // Comparing the whole list also proves that neither metadata nor a first frame was announced
  // before the failure.
  EXPECT_EQ(received, (std::vector<Received>{{MediaPlayerEvent::Closing, MediaError::loadFailed}}));
  EXPECT_FALSE(player.HasControl());
  // A failed load keeps the path, unlike CloseMedia, which empties it.
  EXPECT_EQ(player.MediaPath(), missing);
}

TEST_F(MpvPlayerTest, CloseRaisesClosingAfterTheCall) {
  ASSERT_TRUE(OpenClip());
  // Drops the two events from opening, so the final comparison sees what closing raises and
  // nothing else.
  received.clear();
  player.CloseMedia();
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(player.MediaPath().empty());
  EXPECT_FALSE(player.HasControl());
  EXPECT_EQ(player.DurationMs(), 0);
  ASSERT_TRUE(WaitForEvent(MediaPlayerEvent::Closing));
  EXPECT_EQ(received, (std::vector<Received>{{MediaPlayerEvent::Closing, MediaError::none}}));
}

TEST_F(MpvPlayerTest, AudioOnlyMediaShowsNoFirstFrame) {
  player.OpenMedia(TestMedia::Audio(2).string());
  ASSERT_TRUE(WaitForEvent(MediaPlayerEvent::MetaDataReady));
  EXPECT_NEAR(player.DurationMs(), 2000, 50);
  // A finished seek means mpv has restarted playback at least twice.
  ASSERT_TRUE(SeekAndWait(1000));
  EXPECT_FALSE(Got(MediaPlayerEvent::FirstFrameReady));
}

TEST(MpvPlayer, RaisesOnDestroyingWhileTheHandleStillWorks) {
  // MpvPaused gives false when the read fails, so true proves that mpv still answered inside the
  // callback. The inner block ends the player's life before the check.
  bool paused = false;
  {
    MpvPlayer player(MpvPlayer::Config{.audio = false, .video = false});
    player.onDestroying.AddListener([&] { paused = MpvPaused(player); });
  }
  EXPECT_TRUE(paused);
}

TEST_F(MpvPlayerTest, MediaOpenedRightAfterAClose) {
  // The two lengths, 2 and 3 seconds, tell which file the player is describing.
  const std::string other = TestMedia::Audio(3).string();
  player.OpenMedia(TestMedia::Audio(2).string());
  ASSERT_TRUE(WaitFor([&] { return player.DurationMs() > 0; }));
  // These commands are still under way in mpv when the first file is closed. Their late answers
  // must not be taken for news of the second file.
  player.Stop();
  player.Seek(0);
  player.CloseMedia();
  player.OpenMedia(other);
  EXPECT_TRUE(WaitFor([&] { return player.DurationMs() > 0; }));
  // The slack of 100 ms is far below the one second between the files, so a length left over from
  // the first would fail.
  EXPECT_NEAR(player.DurationMs(), 3000, 100);
  EXPECT_TRUE(player.HasControl());
}

}  // namespace
}  // namespace marvisto
