/*
 * Keeps a music playlist in step with the presentation. Added files wait in probeQueue while one
 * routine measures them with fileDurationChecker; only then do they join musicPlaylist or
 * videoPlaylist. SyncMusicToVideo turns a video's time into a place along the summed track
 * lengths, then seeks the loaded track or loads another through PlayTrack. After such a load
 * isWaitingToSeek stays set until the player reports MetaDataReady, and Update leaves the player
 * alone meanwhile. Otherwise Update plays and pauses the music with the screens.
 */
#include "playback/PlaylistController.h"

#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"

namespace marvisto {
namespace {

using Item = PlaylistController::PlayListItem;

// The neighbour a move swaps with, or none when it does not exist.
std::optional<int> Neighbour(std::string_view direction, int index, int count) {
  if (index < 0 || index >= count) return std::nullopt;
  if (direction == "up" && index > 0) return index - 1;
  if (direction == "down" && index < count - 1) return index + 1;
  return std::nullopt;
}

void Renumber(std::vector<Item>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) items[i].playlistPosition = static_cast<int>(i);
}

// Positions belong to the slots, not to the entries, so both are written again after the exchange.
void Swap(std::vector<Item>& items, int a, int b) {
  std::swap(items[a], items[b]);
  items[a].playlistPosition = a;
  items[b].playlistPosition = b;
}

// Adds up the first count entries, stopping at the list's end: for 1000, 2000 and 3000 with a
// count of 2 the sum is 3000.
float SumOfDurations(const std::vector<Item>& items, int count) {
  float sum = 0;
  for (int i = 0; i < count && i < static_cast<int>(items.size()); ++i) sum += items[i].duration;
  return sum;
}

}  // namespace

// The listeners capture this object, so they must be gone before it is. The music listener goes
// before the unload, so no event of that unload can arrive here. Each removal needs the handle
// Start stored, so nothing is removed if Start never ran.
PlaylistController::~PlaylistController() {
  if (videoPanelController && stopListener) videoPanelController->onStopped.RemoveListener(*stopListener);
  if (MediaPlayer* player = MusicPlayer(); player && musicListener) player->GetEvents().RemoveListener(*musicListener);
  // The players outlive the scene: a presentation that replaces this one starts without music.
  if (playlistHandler && playlistHandler->HasFile()) playlistHandler->Unload();
  if (fileDurationChecker && fileDurationChecker->mediaPlayer && probeListener) {
    fileDurationChecker->mediaPlayer->GetEvents().RemoveListener(*probeListener);
  }
}

void PlaylistController::Start() {
  if (videoPanelController) stopListener = videoPanelController->onStopped.AddListener([this] { RewindMusic(); });
  if (MediaPlayer* player = MusicPlayer()) {
    musicListener = player->GetEvents().AddListener(
        [this](MediaPlayer& from, MediaPlayerEvent event, int errorCode) { OnMusicPlayerEvent(from, event, errorCode); });
  }
  if (fileDurationChecker && fileDurationChecker->mediaPlayer) {
    probeListener = fileDurationChecker->mediaPlayer->GetEvents().AddListener(
        [this](MediaPlayer&, MediaPlayerEvent, int errorCode) {
          if (errorCode != MediaError::none) probeFailed = true;
        });
  }
}

void PlaylistController::Update() {
  // Past the last track the screens may still be playing; without this test the finished music
  // would be started again every frame.
  if (!isWithinPlaylistDuration || isWaitingToSeek) return;
  MediaPlayer* player = MusicPlayer();
  if (!player || !playlistHandler) return;
  UpdateMusicSlider();
  isPlaying = player->IsPlaying();
  const bool presentationPlays = videoPanelController && videoPanelController->IsPlaying();
  if (presentationPlays && !isPlaying) playlistHandler->Play();
  if (!presentationPlays && isPlaying) playlistHandler->Pause();
  isPlaying = player->IsPlaying();
}

// The id is given before the length is known. MusicPlayList already includes queued tracks, which
// is why the change is announced here and again once the track is measured.
void PlaylistController::SetMusic(const std::string& path, float volume) {
  QueueProbe({.item = {.fileName = path, .id = musicPlaylistID, .volume = volume}, .isMusic = true});
  ++musicPlaylistID;
  onMusicPlaylistChanged.Invoke();
}

// Drops queued videos as well as music. The routine may be waiting on a file just dropped; the
// raised generation tells it not to use that result.
void PlaylistController::CancelProbes() {
  if (probeQueue.empty()) return;
  probeQueue.clear();
  ++probeGeneration;
  onMusicPlaylistChanged.Invoke();
}

void PlaylistController::AddVideoToPlaylist(const std::string& path, int position) {
  QueueProbe({.item = {.fileName = path, .id = videoPlaylistID, .playlistPosition = position}, .isMusic = false});
  ++videoPlaylistID;
}

void PlaylistController::QueueProbe(Probe probe) {
  probeQueue.push_back(std::move(probe));
  // While probing is set, the running routine finds the new entry itself, because it checks the
  // queue again after each file.
  if (!probing) StartRoutine(ProbeQueuedFiles());
}

// One file at a time, so the tracks keep the order in which they were added.
engine::Routine PlaylistController::ProbeQueuedFiles() {
  probing = true;
  if (!FirstPictureGate::Passes(firstPicture)) {
    co_await engine::Until([this] { return FirstPictureGate::Passes(firstPicture); });
  }
  while (!probeQueue.empty()) {
    const std::string path = probeQueue.front().item.fileName;
    const int generation = probeGeneration;
    probeFailed = false;
    if (fileDurationChecker) fileDurationChecker->SetVideo(path);
    const double deadline = GetTime().RealtimeSinceStartup() + probeTimeoutSeconds;
    // The wait ends on a known length, a reported error, the timeout or a missing checker, so one
    // unreadable file cannot block those behind it.
    co_await engine::Until([this, deadline] {
      return !fileDurationChecker || fileDurationChecker->GetDurationMs() > 0 || probeFailed ||
             GetTime().RealtimeSinceStartup() >= deadline;
    });
    // The queue was cleared during the wait, so its front is gone or is a newer request. Nothing
    // is popped, and the loop begins again with whatever is queued now.
    if (generation != probeGeneration) {
      if (fileDurationChecker) fileDurationChecker->Unload();
      continue;
    }
    // Taken off the queue before it joins a playlist: MusicPlayList merges both, and a track in
    // both would be listed twice when the change is announced.
    Probe probe = std::move(probeQueue.front());
    probeQueue.pop_front();
    probe.item.duration = ProbeResult(path);
    if (probe.isMusic) {
      AddProbedMusic(std::move(probe.item));
    } else {
      AddProbedVideo(std::move(probe.item));
    }
  }
  probing = false;
}

float PlaylistController::ProbeResult(const std::string& path) {
  if (!fileDurationChecker) return 0;
  const auto duration = static_cast<float>(fileDurationChecker->GetDurationMs());
  fileDurationChecker->Unload();
  fileDurationChecker->ClearFilePath();
  // An infinite length counts as none, since adding it would spoil every sum of durations after
  // it.
  if (duration > 0 && std::isfinite(duration)) return duration;
  // Kept without a length rather than dropped, so the next save still has it.
  Log::Warning("Song: '" + path + "' reported no duration; it is kept with a duration of 0.");
  return 0;
}

void PlaylistController::AddProbedMusic(PlayListItem track) {
  track.playlistPosition = static_cast<int>(musicPlaylist.size());
  musicPlaylist.push_back(track);
  VideoPanel firstScreen;
  if (videoPanelController && !videoPanelController->videoPanels.empty()) {
    firstScreen = videoPanelController->videoPanels.front();
  }
  onMusicSet.Invoke(track.fileName, track.id, firstScreen);
  // Only a track that finds the list empty starts the music; later ones just lengthen it.
  if (musicPlaylist.size() == 1) StartMusic();
  AdjustMusicDuration(true, track.duration);
  onMusicPlaylistChanged.Invoke();
}

void PlaylistController::AddProbedVideo(PlayListItem record) {
  videoPlaylist.push_back(record);
  videoPlaylistDurationMs += record.duration;
}

// Removes the first entry with this path and closes the gap in the positions; an unknown path
// changes nothing.
void PlaylistController::RemoveVideoFromPlaylist(const std::string& path) {
  const auto found = std::ranges::find(videoPlaylist, path, &Item::fileName);
  if (found == videoPlaylist.end()) return;
  videoPlaylistDurationMs -= found->duration;
  videoPlaylist.erase(found);
  Renumber(videoPlaylist);
}

void PlaylistController::RemoveMusicPlaylistEntry(int id) {
  const auto found = std::ranges::find(musicPlaylist, id, &Item::id);
  if (found == musicPlaylist.end()) return;
  const int removed = static_cast<int>(found - musicPlaylist.begin());
  // Must come before the erase, because IsLoaded compares the player's file with the entry at this
  // position.
  if (playlistHandler && IsLoaded(removed)) {
    playlistHandler->Unload();
    playlistHandler->ClearFilePath();
  }
  // Copied now, as the erase makes found invalid.
  const float duration = found->duration;
  musicPlaylist.erase(found);
  AdjustMusicDuration(false, duration);
  // The sync below reads positions, so they must already describe the shortened list.
  Renumber(musicPlaylist);
  // A removal in front moves the current track down: with 3 current and 1 removed, it is now 2.
  if (removed < currentPlaylistPosition) --currentPlaylistPosition;
  // Needed when the current track was the last and is the one removed: position 2 in a list now
  // two long becomes 1. An empty list gives 0.
  currentPlaylistPosition = std::clamp(currentPlaylistPosition, 0, std::max(0, static_cast<int>(musicPlaylist.size()) - 1));
  const VideoPanelHandler* reference = videoPanelController ? videoPanelController->GetCurrentVideoPanelHandler() : nullptr;
  if (reference) SyncMusicToVideo(reference->FilePath(), static_cast<float>(reference->GetCurrentTimeMs()));
  onMusicPlaylistChanged.Invoke();
}

// Goes by path, so each entry of a file listed more than once gets the volume, and the player only
// if it holds that file.
void PlaylistController::AdjustMusicVolume(const std::string& path, float volume) {
  if (playlistHandler && playlistHandler->FilePath() == path) playlistHandler->SetVolume(volume);
  for (Item& track : musicPlaylist) {
    if (track.fileName == path) track.volume = volume;
  }
  onMusicPlaylistChanged.Invoke();
}

void PlaylistController::PauseMusic() {
  if (playlistHandler) playlistHandler->Pause();
  isPlaying = false;
}

void PlaylistController::PlayMusic() {
  if (playlistHandler) playlistHandler->Play();
  isPlaying = true;
}

void PlaylistController::RewindMusic() {
  if (musicPlaylist.empty()) return;
  PauseMusic();
  // Lets Update drive the music again after it had run past its last track.
  isWithinPlaylistDuration = true;
  seekTimeTarget = 0;
  if (IsLoaded(0)) {
    MusicPlayer()->Seek(0);
    UpdateMusicSlider();
    return;
  }
  // Another track is loaded, or none, so the first one is loaded and the seek to 0 left to
  // MetaDataReady.
  PlayTrack(0);
  isWaitingToSeek = true;
}

void PlaylistController::MoveMusicEntry(std::string_view direction, int index) {
  const std::optional<int> other = Neighbour(direction, index, static_cast<int>(musicPlaylist.size()));
  if (!other) return;
  Swap(musicPlaylist, index, *other);
  // The current position follows its track, so the player need not reload: current 1 moved up
  // becomes 0, and a current 0 pushed aside becomes 1.
  if (currentPlaylistPosition == index) {
    currentPlaylistPosition = *other;
  } else if (currentPlaylistPosition == *other) {
    currentPlaylistPosition = index;
  }
  onMusicPlaylistChanged.Invoke();
}

void PlaylistController::MoveVideoEntry(std::string_view direction, int index) {
  const std::optional<int> other = Neighbour(direction, index, static_cast<int>(videoPlaylist.size()));
  if (other) Swap(videoPlaylist, index, *other);
}

// With videos of 10000 and 20000 ms, 5000 into the second is 15000 overall. Tracks of 8000 and
// 12000 end at 8000 and 20000, so the second is wanted, at 15000 - 8000 = 7000. A path not in the
// video list counts as the first entry.
void PlaylistController::SyncMusicToVideo(const std::string& videoPath, float videoTimeMs) {
  if (musicPlaylist.empty()) return;
  int videoPosition = 0;
  for (const Item& record : videoPlaylist) {
    if (record.fileName == videoPath) videoPosition = record.playlistPosition;
  }
  const float wanted = SumOfDurations(videoPlaylist, videoPosition) + videoTimeMs;
  float total = 0;
  for (int k = 0; k < static_cast<int>(musicPlaylist.size()); ++k) {
    total += musicPlaylist[k].duration;
    // A time exactly at a track's end belongs to the next track, and tracks kept with a duration
    // of 0 are passed over.
    if (total <= wanted) continue;
    isWithinPlaylistDuration = true;
    seekTimeTarget = wanted - DurationBefore(k);
    if (IsLoaded(k)) {
      MusicPlayer()->Seek(seekTimeTarget);
    } else {
      PlayTrack(k);
      isWaitingToSeek = true;
    }
    return;
  }
  // The video is beyond all the music: the last track is put at its end and paused, and the
  // cleared flag keeps Update from playing it.
  const int last = static_cast<int>(musicPlaylist.size()) - 1;
  seekTimeTarget = musicPlaylist[last].duration;
  if (IsLoaded(last)) {
    MusicPlayer()->Seek(seekTimeTarget);
    UpdateMusicSlider();
  } else {
    PlayTrack(last);
    isWaitingToSeek = true;
  }
  PauseMusic();
  isWithinPlaylistDuration = false;
}

std::vector<Item> PlaylistController::MusicPlayList() const {
  std::vector<Item> tracks = musicPlaylist;
  for (const Probe& probe : probeQueue) {
    if (!probe.isMusic) continue;
    tracks.push_back(probe.item);
    // Queued tracks continue the numbering: after two measured ones the first queued gets position
    // 2.
    tracks.back().playlistPosition = static_cast<int>(tracks.size()) - 1;
  }
  return tracks;
}

void PlaylistController::OnMusicPlayerEvent(MediaPlayer& player, MediaPlayerEvent event, int errorCode) {
  if (errorCode != MediaError::none) {
    Log::Message("Song: '" + player.MediaPath() + "' Could not be played. Error Code: " + std::to_string(errorCode));
  }
  if (event == MediaPlayerEvent::FinishedPlaying) {
    if (currentPlaylistPosition + 1 >= static_cast<int>(musicPlaylist.size())) {
      isWithinPlaylistDuration = false;
      PauseMusic();
      return;
    }
    // No seek is requested here, so the next track plays from its own start.
    PlayTrack(currentPlaylistPosition + 1);
    return;
  }
  // Metadata also arrives for loads that asked for no particular place; those must not be moved to
  // an old target.
  if (event == MediaPlayerEvent::MetaDataReady && isWaitingToSeek) {
    // The presentation played on while the track loaded.
    if (joiningPresentation) seekTimeTarget = static_cast<float>(ReferenceTimeMs()) - DurationBefore(currentPlaylistPosition);
    joiningPresentation = false;
    player.Seek(seekTimeTarget);
    UpdateMusicSlider();
    isWaitingToSeek = false;
  }
}

// Music that comes after the presentation started plays in step with it, from where it is.
void PlaylistController::StartMusic() {
  const VideoPanelHandler* reference = videoPanelController ? videoPanelController->GetCurrentVideoPanelHandler() : nullptr;
  if (reference == nullptr || ReferenceTimeMs() <= 0) {
    PlayTrack(0);
    return;
  }
  SyncMusicToVideo(reference->FilePath(), static_cast<float>(ReferenceTimeMs()));
  // Set only if the sync had to load a track. The target is then worked out again when the
  // metadata arrives, as it has aged during the load.
  joiningPresentation = isWaitingToSeek;
}

double PlaylistController::ReferenceTimeMs() const {
  const VideoPanelHandler* reference = videoPanelController ? videoPanelController->GetCurrentVideoPanelHandler() : nullptr;
  return reference ? reference->GetCurrentTimeMs() : 0;
}

// By position rather than by file name, so a file listed twice plays from the right place.
void PlaylistController::PlayTrack(int position) {
  // A position outside the list is ignored and leaves the current track and position alone.
  if (!playlistHandler || position < 0 || position >= static_cast<int>(musicPlaylist.size())) return;
  const Item& track = musicPlaylist[position];
  playlistHandler->SetVideo(track.fileName);
  playlistHandler->SetVolume(track.volume);
  currentPlaylistPosition = position;
}

// Called for each track added or removed, so the slider's range stays the length of the whole list
// in milliseconds.
void PlaylistController::AdjustMusicDuration(bool add, float amount) {
  musicPlaylistDurationMs += add ? amount : -amount;
  if (audioSlider) audioSlider->setMaximum(static_cast<int>(std::lround(musicPlaylistDurationMs)));
}

void PlaylistController::UpdateMusicSlider() {
  if (!audioSlider || !playlistHandler) return;
  // The slider spans all tracks: 3000 ms into the second track, after a first of 8000, shows as
  // 11000.
  const double value = DurationBefore(currentPlaylistPosition) + playlistHandler->GetCurrentTimeMs();
  // Keeps this move from reaching the slider's listeners as if the user had dragged it.
  const QSignalBlocker quiet(audioSlider);
  audioSlider->setValue(static_cast<int>(std::lround(value)));
}

// The file name alone is not enough, since a file may be listed twice. The range test must precede
// the list access. True also means that MusicPlayer() is not null, which callers rely on when they
// seek through it unchecked.
bool PlaylistController::IsLoaded(int position) const {
  return playlistHandler && MusicPlayer() && position == currentPlaylistPosition && playlistHandler->HasFile() &&
         position < static_cast<int>(musicPlaylist.size()) &&
         playlistHandler->FilePath() == musicPlaylist[position].fileName;
}

float PlaylistController::DurationBefore(int position) const { return SumOfDurations(musicPlaylist, position); }

MediaPlayer* PlaylistController::MusicPlayer() const { return playlistHandler ? playlistHandler->mediaPlayer : nullptr; }

}  // namespace marvisto
