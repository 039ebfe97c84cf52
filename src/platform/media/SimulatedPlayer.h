#pragma once

#include <cstdint>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/MediaPlayer.h"

namespace marvisto {

// A player without media: it runs on the scene's frame clock, so tests and the timeline command
// get the same results on every run. Add it to the scene; its Update delivers queued events and
// sets the media time from the clock: the time and rate it last changed course at plus the clock
// time since, times the rate, so no rounding of frame steps adds up.
class SimulatedPlayer : public MediaPlayer, public engine::Component {
 public:
  // Duration in ms of the media at a path, or a negative value when it cannot be opened.
  using DurationLookup = std::function<double(const std::string& path)>;

  // Whether the media at a path has a picture; media without one (audio) never report a first frame.
  using PictureLookup = std::function<bool(const std::string& path)>;

  explicit SimulatedPlayer(DurationLookup durations, int seekFrames = 1);

  // Without a lookup every medium has a picture.
  void SetPictureLookup(PictureLookup lookup) { pictures = std::move(lookup); }

  // Frames a seek takes to complete; 0 completes it inside the call.
  int SeekFrames() const { return seekFrames; }
  void SetSeekFrames(int frames) { seekFrames = frames; }

  void OpenMedia(const std::string& pathOrUrl) override;
  void CloseMedia() override;
  const std::string& MediaPath() const override { return mediaPath; }
  bool HasControl() const override { return hasControl; }

  void Play() override;
  void Pause() override;
  void Stop() override;
  bool IsPlaying() const override { return playing; }

  void Seek(double timeMs) override;
  bool IsSeeking() const override { return seekFramesLeft > 0; }

  void SetPlaybackRate(float rate) override;
  float PlaybackRate() const override { return playbackRate; }
  void SetVolume(float value) override { volume = value; }
  float Volume() const override { return volume; }

  double CurrentTimeMs() const override { return positionMs; }
  double DurationMs() const override { return durationMs; }

  void ExtractFrame(double timeMs, FrameCallback done) override;
  // As a real player's picture on a new render context: it comes back this much behind where it
  // was, and PictureReloaded tells it.
  void ReloadVideo(double fallenBehindMs);
  // As a real player's clock at a new rate, moved by the sound it had buffered at the old one: a
  // rate change while playing sets the time back this much.
  void SetRateChangeSetback(double ms) { rateChangeSetbackMs = ms; }

  void Update() override;

 private:
  // A step of the media that was open when it was queued, or of none (anyMedia).
  struct Pending {
    std::int64_t dueFrame;
    int generation;
    std::function<void()> apply;
  };
  static constexpr int anyMedia = -1;

  std::int64_t FrameNow() const;
  void Queue(int framesAhead, int generation, std::function<void()> apply);
  void Raise(MediaPlayerEvent event, int errorCode);
  void ResetMedia();
  void RunDue();
  void Advance();
  // From here on the media time runs from where it stands, as of the last update's clock time.
  void SetCourse();

  DurationLookup durations;
  PictureLookup pictures;
  int seekFrames;
  std::vector<Pending> pending;
  // Bumped by every open and close, so steps queued for earlier media fall away.
  int mediaGeneration = 0;
  std::string mediaPath;
  bool hasControl = false;
  bool hasPicture = false;
  bool playing = false;
  bool finishRaised = false;
  int seekFramesLeft = 0;
  float playbackRate = 1;
  float volume = 1;
  double positionMs = 0;
  double durationMs = 0;
  double rateChangeSetbackMs = 0;
  // Where the current course starts: a media time and the clock time it held at.
  double courseStartMs = 0;
  double courseStartSeconds = 0;
  // The clock time of the last update; none before the first.
  std::optional<double> updatedSeconds;
};

}  // namespace marvisto
