/*
 * Turns the music player's state into at most one line per call, by comparing it with the state
 * the previous calls remembered.
 */
#include "app/TimelineMusicLines.h"

#include "app/SecondsText.h"
#include "app/TimelineScene.h"

namespace marvisto {

std::optional<std::string> TimelineMusicLines::Next() {
  const SimulatedPlayer& player = timeline.MusicPlayer();
  const bool playing = player.IsPlaying();
  const int position = timeline.Music().currentPlaylistPosition;
  // A track changed while paused is still new when playing starts, because the remembered position
  // and path are updated only there.
  const bool newTrack = position != startedPosition || player.MediaPath() != startedPath;
  if (playing && (newTrack || !wasPlaying)) {
    wasPlaying = true;
    if (!newTrack) return "music play";
    startedPosition = position;
    startedPath = player.MediaPath();
    // Positions count from zero, so position 0 prints as "music 1".
    return "music " + std::to_string(position + 1) + " from " + SecondsText(player.CurrentTimeMs() / 1000.0);
  }
  if (!playing && wasPlaying) {
    wasPlaying = false;
    return "music pause";
  }
  return std::nullopt;
}

}  // namespace marvisto
