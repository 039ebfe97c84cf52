/*
 * Forwards playback calls to one borrowed player while keeping its own record of the path and of
 * playing. That record, not the player, answers IsPlaying and decides which calls reach the media.
 */
#include "playback/VideoPanelHandler.h"

#include "platform/media/MediaPlayer.h"

namespace marvisto {

void VideoPanelHandler::SetVideo(const std::string& path) {
  if (!mediaPlayer) return;
  filePath = path;
  mediaPlayer->OpenMedia(path);
  // Listeners run synchronously with the path already stored, so FilePath is current inside them.
  onFileLoaded.Invoke();
}

void VideoPanelHandler::Play() {
  if (!mediaPlayer || filePath.empty()) return;
  mediaPlayer->Play();
  isPlaying = true;
}

void VideoPanelHandler::Pause() {
  if (!mediaPlayer) return;
  mediaPlayer->Stop();
  isPlaying = false;
}

void VideoPanelHandler::Stop() {
  if (!mediaPlayer) return;
  mediaPlayer->Stop();
  if (!filePath.empty()) mediaPlayer->Seek(0);
  isPlaying = false;
}

void VideoPanelHandler::Unload() {
  if (!mediaPlayer) return;
  // Stop rewinds only while filePath is set, so the path is cleared last.
  Stop();
  if (!filePath.empty()) mediaPlayer->CloseMedia();
  filePath.clear();
}

void VideoPanelHandler::SetVolume(float volume) {
  if (mediaPlayer) mediaPlayer->SetVolume(volume);
}

double VideoPanelHandler::GetDurationMs() const {
  if (!mediaPlayer || filePath.empty()) return 0;
  return mediaPlayer->DurationMs();
}

double VideoPanelHandler::GetCurrentTimeMs() const {
  if (!mediaPlayer || filePath.empty() || !mediaPlayer->HasControl()) return 0;
  return mediaPlayer->CurrentTimeMs();
}

}  // namespace marvisto
