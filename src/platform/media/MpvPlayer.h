#pragma once

#include <QElapsedTimer>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/media/MediaPlayer.h"

struct mpv_handle;
struct mpv_event;

namespace marvisto {

class MpvClient;
class MpvFrameGrabber;

// A player on libmpv. Files open paused and stay open at their end, keeping the last frame and
// position. Negative rates, which mpv lacks, are played by stepping the position back every frame.
class MpvPlayer : public MediaPlayer {
 public:
  struct Config {
    // Without audio the sound goes nowhere, but keeps the clock.
    bool audio = true;
    // Without video the picture goes nowhere: for headless runs. Frames are still decoded, so
    // seeks and still frames behave as with a picture.
    bool video = true;
    // With it the picture goes to a render context that a stage attaches before media is opened;
    // without it the picture goes nowhere.
    bool renderApi = true;
  };

  MpvPlayer();
  explicit MpvPlayer(Config config);
  ~MpvPlayer() override;
  MpvPlayer(const MpvPlayer&) = delete;
  MpvPlayer& operator=(const MpvPlayer&) = delete;

  // Raised first thing on destruction: a render context on this handle must be freed before it goes.
  engine::Event<> onDestroying;

  // For the stage's render context only.
  mpv_handle* Handle() const;
  // The picture's display size; empty until the first frame is decoded.
  QSize VideoSize() const { return videoSize; }

  // Only what MediaSourceGate admits; anything else closes with a load failure.
  void OpenMedia(const std::string& pathOrUrl) override;
  // A feed the platform's webcam list named ("av://v4l2:/dev/video0"), which OpenMedia refuses.
  void OpenLiveSource(const std::string& address);
  void CloseMedia() override;
  const std::string& MediaPath() const override { return mediaPath; }
  bool HasControl() const override { return hasControl; }

  void Play() override;
  void Pause() override;
  void Stop() override;
  bool IsPlaying() const override { return playing; }

  void Seek(double timeMs) override;
  bool IsSeeking() const override;
  // A seek asked for that mpv has not begun: the frames it hands over meanwhile are from before it.
  bool SeekPending() const { return seekRequested && !seekBegun; }

  void SetPlaybackRate(float rate) override;
  float PlaybackRate() const override { return rate; }
  void SetVolume(float volume) override;
  float Volume() const override { return volume; }

  double CurrentTimeMs() const override { return timeMs; }
  double DurationMs() const override { return durationMs; }

  void ExtractFrame(double timeMs, FrameCallback done) override;
  // After the stage's render context was made anew: the picture comes back without reopening,
  // and PictureReloaded tells it.
  void ReloadVideo();
  // A stage's renderer took or gave up this player's picture (given up once its render context is
  // freed). Media opened with none decodes to the null output (mpv ends media whose render output
  // has no context), and its picture moves to the renderer once one comes.
  void SetRendererAttached(bool attached);

  // The time of the frame mpv queued last, while it plays steadily; none while paused, seeking or
  // rewinding.
  std::optional<double> QueuedFrameMs() const;
  // Counts the stretches of steady play: a new one begins at every play, pause, seek, rate change
  // and new media. Within one, frames follow each other at the rate.
  std::uint64_t PlayStretch() const { return playStretch; }
  // Plays this much faster (above 1) or slower than the rate asked for, to keep to another clock.
  // A new rate starts again at 1.
  void SetClockCorrection(double factor);
  double ClockCorrection() const { return clockCorrection; }

 private:
  void ResetMedia();
  void Open(const std::string& pathOrUrl, bool live);
  void LoadFile();
  void Halt();
  void ApplySpeed();
  void Raise(MediaPlayerEvent event, int errorCode);
  void IssueSeek(double targetMs);
  std::uint64_t NextReplyId() { return nextReplyId++; }

  void OnEvent(const mpv_event& event);
  void OnLoadReply(const mpv_event& event);
  void OnFileLoaded();
  void OnPropertyReply(const mpv_event& event);
  void OnDurationRead(const mpv_event& event);
  void OnPlaybackRestart();
  void OnFileEnded(const mpv_event& event);
  void OnCommandReply(const mpv_event& event);
  void OnDecoderChange(const mpv_event& event);
  void OnPropertyChange(const mpv_event& event);
  void OnEndReached(bool reached);

  bool Rewinding() const { return rewindTimer.isActive(); }
  void StartRewind();
  void StopRewind();
  void StepBack();

  std::unique_ptr<MpvClient> client;
  std::unique_ptr<MpvFrameGrabber> grabber;

  std::string mediaPath;
  bool liveSource = false;
  std::optional<std::int64_t> entryId;
  std::optional<std::int64_t> startedEntryId;
  // The entry mpv loaded last, which may be ours before the load's reply names it.
  std::optional<std::int64_t> loadedEntryId;
  std::optional<std::uint64_t> loadReplyId;
  bool hasControl = false;
  bool loaded = false;
  bool firstFrameRaised = false;
  bool pictured = false;
  bool rendererAttached = false;
  bool endReached = false;
  bool playing = false;
  float rate = 1;
  float volume = 1;
  double timeMs = 0;
  double durationMs = 0;
  double reportedMs = 0;
  double clockCorrection = 1;
  std::uint64_t playStretch = 0;
  QSize videoSize;

  // A seek asked for is done at the playback restart after mpv took the command, whatever
  // time-pos says meanwhile.
  std::optional<double> seekBeforeLoadMs;
  bool seekRequested = false;
  bool seekAccepted = false;
  // mpv's seek event since the seek was asked for: from then on its frames are from the target on.
  bool seekBegun = false;
  bool mpvSeeking = false;
  std::uint64_t nextReplyId = 1;
  std::optional<std::uint64_t> seekReplyId;
  // mpv may run a queued stop after a later load, stopping the new media: a load waits for it.
  std::optional<std::uint64_t> stopReplyId;
  // The duration is read without waiting: right after loading, mpv's core waits for the first frame
  // to be drawn, on this thread. Until it comes, a playback restart waits too, so the metadata is
  // told first.
  std::optional<std::uint64_t> durationReplyId;
  bool restartAfterDuration = false;
  // Positions asked for after a halt and a playback restart, and whether the media has a picture.
  std::optional<std::uint64_t> haltReplyId;
  std::optional<std::uint64_t> restartTimeReplyId;
  std::optional<std::uint64_t> videoTrackReplyId;
  bool loadAfterStop = false;

  QTimer rewindTimer;
  QElapsedTimer sinceLastStep;
  std::optional<std::uint64_t> stepReplyId;
  bool rewindStepPending = false;
  // Bumped by every open and close, so posted outcomes of earlier media fall away.
  int mediaGeneration = 0;
};

}  // namespace marvisto
