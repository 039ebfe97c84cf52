#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Event.h"

namespace marvisto {

// PictureReloaded: the picture was brought back on a new render context; the video restarted on
// its own, so its frames may have fallen behind its clock's.
enum class MediaPlayerEvent { MetaDataReady, FirstFrameReady, FinishedPlaying, Closing, PictureReloaded };

// Error codes carried by player events.
namespace MediaError {
constexpr int none = 0;
constexpr int loadFailed = 100;
constexpr int decodeFailed = 200;
}  // namespace MediaError

// One player of the media layer. All calls and all events happen on the main thread; events
// are delivered between frames, never from inside a call.
class MediaPlayer {
 public:
  using Events = engine::Event<MediaPlayer&, MediaPlayerEvent, int>;
  using FrameCallback = std::function<void(const QImage& frame)>;

  virtual ~MediaPlayer() = default;

  // Opens a local path or an http(s) address without starting playback.
  virtual void OpenMedia(const std::string& pathOrUrl) = 0;
  virtual void CloseMedia() = 0;
  // The path or address last opened; empty when closed.
  virtual const std::string& MediaPath() const = 0;
  // True from a successful open until the media is closed or fails.
  virtual bool HasControl() const = 0;

  virtual void Play() = 0;
  virtual void Pause() = 0;
  // Halts playback and keeps the position.
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;

  virtual void Seek(double timeMs) = 0;
  virtual bool IsSeeking() const = 0;

  virtual void SetPlaybackRate(float rate) = 0;
  virtual float PlaybackRate() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual float Volume() const = 0;

  virtual double CurrentTimeMs() const = 0;
  // 0 until the media's metadata is read.
  virtual double DurationMs() const = 0;

  // The still frame at a time, handed to the callback on the main thread (a null image on failure).
  virtual void ExtractFrame(double timeMs, FrameCallback done) = 0;

  Events& GetEvents() { return events; }

  // The player whose clock this one's pictures keep to (the presentation's); null for its own.
  // Compared, never followed, so a leader that goes first leaves nothing dangling behind.
  void FollowClockOf(const MediaPlayer* leader) { clockLeader = leader; }
  const MediaPlayer* ClockLeader() const { return clockLeader; }

  // The media time after which playing forward leaves for elsewhere (a leap that fires once the
  // reported time passes it): a stage shows no frame past it, so the cut falls on the frame that
  // holds it. None while no leap lies ahead.
  void SetNextCutMs(std::optional<double> timeMs) { nextCutMs = timeMs; }
  std::optional<double> NextCutMs() const { return nextCutMs; }

 protected:
  Events events;

 private:
  const MediaPlayer* clockLeader = nullptr;
  std::optional<double> nextCutMs;
};

}  // namespace marvisto
