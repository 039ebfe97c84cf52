#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/media/MediaPlayer.h"

namespace marvisto {

// A player that makes the one it stands for the first time media is opened on it, so players that
// only work in the background (thumbnails, probes, a link check) cost nothing until they are used.
// Until then it reads as a closed player; its events are raised with itself as the player.
class PlayerOnDemand : public MediaPlayer {
 public:
  using Make = std::function<std::unique_ptr<MediaPlayer>()>;

  explicit PlayerOnDemand(Make make);
  ~PlayerOnDemand() override;
  PlayerOnDemand(const PlayerOnDemand&) = delete;
  PlayerOnDemand& operator=(const PlayerOnDemand&) = delete;

  bool Made() const { return player != nullptr; }

  void OpenMedia(const std::string& pathOrUrl) override;
  void CloseMedia() override;
  const std::string& MediaPath() const override;
  bool HasControl() const override;

  void Play() override;
  void Pause() override;
  void Stop() override;
  bool IsPlaying() const override;

  void Seek(double timeMs) override;
  bool IsSeeking() const override;

  void SetPlaybackRate(float rate) override;
  float PlaybackRate() const override;
  void SetVolume(float volume) override;
  float Volume() const override;

  double CurrentTimeMs() const override;
  double DurationMs() const override;

  // Before any media was opened there is no frame: the callback gets a null image, later.
  void ExtractFrame(double timeMs, FrameCallback done) override;

 private:
  Make make;
  std::unique_ptr<MediaPlayer> player;
  engine::ListenerId listener = 0;
  // Set before the player is made, handed to it when it is.
  float rate = 1;
  float volume = 1;
};

}  // namespace marvisto
