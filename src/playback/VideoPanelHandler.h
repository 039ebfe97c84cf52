#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace marvisto {

class MediaPlayer;

// A null-safe wrapper of one player: without a player every operation does nothing and every
// reading is 0.
class VideoPanelHandler {
 public:
  explicit VideoPanelHandler(MediaPlayer* mediaPlayer = nullptr) : mediaPlayer(mediaPlayer) {}

  MediaPlayer* mediaPlayer;
  // Raised right after a file or link has been opened.
  engine::Event<> onFileLoaded;

  // The path or link last opened; empty when the handler has no file.
  const std::string& FilePath() const { return filePath; }
  bool HasFile() const { return !filePath.empty(); }
  bool IsPlaying() const { return isPlaying; }

  // Opens without starting playback.
  void SetVideo(const std::string& path);
  void Play();
  // Halts and keeps the position.
  void Pause();
  // Halts and rewinds to 0 when a file is set.
  void Stop();
  // Stops, then closes the media, so the player is rewound before its media goes.
  void Unload();
  // Forgets the path without touching the player.
  void ClearFilePath() { filePath.clear(); }
  void SetVolume(float volume);

  // 0 until the player has read the media's metadata.
  double GetDurationMs() const;
  double GetCurrentTimeMs() const;

 private:
  std::string filePath;
  bool isPlaying = false;
};

}  // namespace marvisto
