#include "platform/media/PlayerOnDemand.h"

#include <gtest/gtest.h>

#include <vector>

namespace marvisto {
namespace {

// Records what it is asked; raises what the test tells it to.
class RecordingPlayer : public MediaPlayer {
 public:
  void OpenMedia(const std::string& pathOrUrl) override { path = pathOrUrl; }
  void CloseMedia() override { path.clear(); }
  const std::string& MediaPath() const override { return path; }
  // The path doubles as the open state: OpenMedia fills it and CloseMedia empties it.
  bool HasControl() const override { return !path.empty(); }
  void Play() override { playing = true; }
  void Pause() override { playing = false; }
  void Stop() override { playing = false; }
  bool IsPlaying() const override { return playing; }
  void Seek(double timeMs) override { time = timeMs; }
  bool IsSeeking() const override { return false; }
  void SetPlaybackRate(float newRate) override { rate = newRate; }
  float PlaybackRate() const override { return rate; }
  void SetVolume(float newVolume) override { volume = newVolume; }
  float Volume() const override { return volume; }
  double CurrentTimeMs() const override { return time; }
  // A fixed length, different from the 0 the wrapper reports while it has no inner player, so the
  // test can tell who answered.
  double DurationMs() const override { return 5000; }
  void ExtractFrame(double, FrameCallback done) override { done(QImage(1, 1, QImage::Format_RGB32)); }
  // Sends the event with this inner player as the sender, which the wrapper has to replace with
  // itself.
  void Raise(MediaPlayerEvent event) { events.Invoke(*this, event, MediaError::none); }

  std::string path;
  bool playing = false;
  float rate = 1;
  float volume = 1;
  double time = 0;
};

TEST(PlayerOnDemandTest, NothingIsMadeUntilMediaIsOpenedAndWhatWasSetMeanwhileIsKept) {
  int made = 0;
  RecordingPlayer* inner = nullptr;
  PlayerOnDemand player([&] {
    ++made;
    auto recording = std::make_unique<RecordingPlayer>();
    // Ownership passes to the wrapper on return, so `inner` is valid only as long as `player`
    // lives.
    inner = recording.get();
    return recording;
  });
  player.SetVolume(0.3F);
  player.SetPlaybackRate(2);
  // Playing and seeking without media have no lasting effect, whereas volume and rate are
  // remembered and handed over when the inner player is made.
  player.Play();
  player.Seek(1000);
  player.CloseMedia();
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(player.Made());
  EXPECT_TRUE(player.MediaPath().empty());
  EXPECT_FALSE(player.HasControl());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.DurationMs(), 0);
  EXPECT_EQ(player.Volume(), 0.3F);

  player.OpenMedia("/media/a.mp4");
  // The second file goes to the same inner player, so the factory still has run once.
  player.OpenMedia("/media/b.mp4");
  ASSERT_EQ(made, 1);
  EXPECT_EQ(inner->path, "/media/b.mp4");
  EXPECT_EQ(inner->volume, 0.3F);
  EXPECT_EQ(inner->rate, 2);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.DurationMs(), 5000);
}

TEST(PlayerOnDemandTest, ItsEventsNameItselfAsThePlayer) {
  RecordingPlayer* inner = nullptr;
  PlayerOnDemand player([&] {
    auto recording = std::make_unique<RecordingPlayer>();
    inner = recording.get();
    return recording;
  });
  std::vector<const MediaPlayer*> raisedBy;
  player.GetEvents().AddListener(
      [&](MediaPlayer& from, MediaPlayerEvent event, int) {
        if (event == MediaPlayerEvent::MetaDataReady) raisedBy.push_back(&from);
      });
  player.OpenMedia("/media/a.mp4");
  inner->Raise(MediaPlayerEvent::MetaDataReady);
  // The listener sits on the wrapper and must see the wrapper's address. Given the inner one, a
  // caller could bypass the wrapper.
  EXPECT_EQ(raisedBy, std::vector<const MediaPlayer*>{&player});
}

}  // namespace
}  // namespace marvisto
