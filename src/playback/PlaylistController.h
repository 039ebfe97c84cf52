#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/media/MediaPlayer.h"
#include "playback/FirstPictureGate.h"
#include "playback/OnVideoSetEvent.h"

class QSlider;

namespace marvisto {

class VideoPanelController;
class VideoPanelHandler;

// Background music: a list of audio tracks played one after another on a hidden player of its
// own, following the presentation's play and pause; the music slider shows the position within
// the whole list as if it were one long recording.
class PlaylistController : public engine::Component {
 public:
  // One track (or one video record); durations in ms.
  struct PlayListItem {
    std::string fileName;
    int id = 0;
    float duration = 0;
    int playlistPosition = 0;
    float volume = 0.5F;
  };

  // How long a file may take to report its duration before it is kept without one.
  static constexpr float probeTimeoutSeconds = 10;

  VideoPanelController* videoPanelController = nullptr;
  // Plays the music.
  VideoPanelHandler* playlistHandler = nullptr;
  // Only opens files to read their durations.
  VideoPanelHandler* fileDurationChecker = nullptr;
  // Its range is in milliseconds.
  QSlider* audioSlider = nullptr;
  // Probes wait until it opens; none probes at once.
  const FirstPictureGate* firstPicture = nullptr;
  // Raised for every added track, with its id and the first screen, so the music list can show it.
  OnVideoSetEvent onMusicSet;
  // Raised whenever the tracks, their order or their volumes change.
  engine::Event<> onMusicPlaylistChanged;

  std::vector<PlayListItem> videoPlaylist;
  float musicPlaylistDurationMs = 0;
  float videoPlaylistDurationMs = 0;
  int musicPlaylistID = 0;
  int videoPlaylistID = 0;
  int currentPlaylistPosition = 0;
  bool isPlaying = false;
  bool isWithinPlaylistDuration = true;
  bool isWaitingToSeek = false;
  float seekTimeTarget = 0;

  PlaylistController() = default;
  ~PlaylistController() override;

  void Start() override;
  void Update() override;

  void SetMusic(const std::string& path, float volume = 0.5F);
  void RemoveMusicPlaylistEntry(int id);
  void AdjustMusicVolume(const std::string& path, float volume);
  void PauseMusic();
  void PlayMusic();
  // Back to the first track's start, as Stop does to the presentation.
  void RewindMusic();
  void MoveMusicEntry(std::string_view direction, int index);
  void MoveVideoEntry(std::string_view direction, int index);
  void AddVideoToPlaylist(const std::string& path, int position);
  void RemoveVideoFromPlaylist(const std::string& path);
  void SyncMusicToVideo(const std::string& videoPath, float videoTimeMs);
  // Drops the files still waiting for their durations, so they are not added after all.
  void CancelProbes();

  // The tracks in playing order, for saving; tracks still being probed come last, without a
  // duration, so a save made meanwhile keeps them.
  std::vector<PlayListItem> MusicPlayList() const;
  // The tracks whose durations are known, in playing order.
  const std::vector<PlayListItem>& Tracks() const { return musicPlaylist; }
  bool IsProbing() const { return !probeQueue.empty(); }

  void OnMusicPlayerEvent(MediaPlayer& player, MediaPlayerEvent event, int errorCode);

 private:
  struct Probe {
    PlayListItem item;
    bool isMusic = true;
  };

  void QueueProbe(Probe probe);
  engine::Routine ProbeQueuedFiles();
  float ProbeResult(const std::string& path);
  void AddProbedMusic(PlayListItem track);
  void AddProbedVideo(PlayListItem record);
  void PlayTrack(int position);
  void StartMusic();
  double ReferenceTimeMs() const;
  void AdjustMusicDuration(bool add, float amount);
  void UpdateMusicSlider();
  bool IsLoaded(int position) const;
  float DurationBefore(int position) const;
  MediaPlayer* MusicPlayer() const;

  std::vector<PlayListItem> musicPlaylist;
  std::deque<Probe> probeQueue;
  bool probing = false;
  bool probeFailed = false;
  // Bumped by CancelProbes, so a probe running meanwhile adds nothing.
  int probeGeneration = 0;
  // The first track joins a presentation already under way at the time it has reached once loaded.
  bool joiningPresentation = false;
  std::optional<engine::ListenerId> musicListener;
  std::optional<engine::ListenerId> probeListener;
  std::optional<engine::ListenerId> stopListener;
};

}  // namespace marvisto
