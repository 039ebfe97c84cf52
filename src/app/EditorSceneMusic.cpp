/*
 * Keeps the music playlist, its entries in the list and the audio tracks of the presentation in
 * step. A track set in the playlist gets an entry, a removed entry takes its track out of the
 * playlist, and each playlist change is copied into the open presentation. Loading a presentation
 * runs through the same listeners, so AddMusic and LoadMusic share a flag that keeps the
 * replacement from being reported as a user's change.
 */
#include "app/EditorSceneMusic.h"

#include <QSlider>
#include <cmath>
#include <filesystem>

#include "app/EditorScene.h"
#include "app/MusicPanel.h"
#include "app/PlaylistPanel.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/media/MediaSourceGate.h"
#include "playback/PlaylistController.h"
#include "playback/PlaylistItemView.h"
#include "playback/VideoInfoButtonController.h"

namespace marvisto {
namespace {

// The slider has whole steps, so a volume of 0.25 stands at 250.
constexpr int volumeSteps = 1000;

std::vector<AudioTrack> AudioTracksOf(const PlaylistController& music) {
  std::vector<AudioTrack> tracks;
  for (const auto& track : music.MusicPlayList()) tracks.push_back({track.fileName, track.volume});
  return tracks;
}

// Every entry of the file shows the track's volume; the slider passes it on as a user's change.
void ShowVolume(const std::string& path, float volume) {
  // This list is not tied to one controller, so entries are picked by path, and those without a
  // volume slider are skipped.
  for (VideoInfoButton* entry : VideoInfoButtonController::videoInfoButtons()) {
    if (entry->FilePath() != path || !entry->View().volumeSlider) continue;
    entry->View().volumeSlider->setValue(static_cast<int>(std::lround(volume * volumeSteps)));
  }
}

}  // namespace

MusicScene AddMusic(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                    VideoInfoButtonController& videoList, CuevaneController& marks) {
  auto& music = scene.Add<PlaylistController>();
  music.videoPanelController = &videos;
  music.playlistHandler = &parts.musicHandler;
  music.fileDurationChecker = &parts.musicLengthChecker;
  music.firstPicture = &parts.firstPicture;
  music.audioSlider = parts.musicPanel.MusicSlider();
  // With no track yet there is nothing to seek in, so the slider has a single position.
  music.audioSlider->setRange(0, 0);

  auto& entries =
      scene.Add<VideoInfoButtonController>(parts.musicPanel.MusicList(), VideoInfoButton::musicEntryName);
  entries.waveformImage = PlaylistPanel::WaveformPicture();
  const VideoInfoButtonController::MusicPlaylistHooks hooks{
      .adjustMusicVolume = [&music](const std::string& path, float volume) { music.AdjustMusicVolume(path, volume); },
      .moveVideoEntry = [&music](std::string_view direction, int index) { music.MoveVideoEntry(direction, index); },
      .moveMusicEntry = [&music](std::string_view direction, int index) { music.MoveMusicEntry(direction, index); }};
  // Both lists get the same hooks, so a volume or order changed in either reaches the one
  // playlist.
  entries.musicPlaylist = hooks;
  videoList.musicPlaylist = hooks;

  music.onMusicSet.AddListener([&music, &entries](const std::string& path, int id, const VideoPanel& screen) {
    const std::string label = std::filesystem::path(path).stem().string();
    // The label is the file name without folder and extension: /music/intro.mp3 is listed as
    // "intro".
    VideoInfoButton* entry = entries.AddButton(path, label, id, screen, [](const std::string&) {});
    entry->View().ShowThumbnail(entries.waveformImage);
    // The volume is shown last, because ShowVolume can only reach entries that already exist. It
    // is looked up by id, which tells apart two tracks of the same file.
    for (const auto& track : music.Tracks()) {
      if (track.id == id) ShowVolume(path, track.volume);
    }
  });
  entries.onVideoRemoved.AddListener([&music](int id) { music.RemoveMusicPlaylistEntry(id); });
  MusicScene built{&music, &entries};
  // The presentation keeps the tracks as the list has them, so a save has them all.
  music.onMusicPlaylistChanged.AddListener([&music, &marks, loading = built.loading] {
    const std::shared_ptr<Cuevane> document = marks.cuevane();
    if (!document) return;
    std::vector<AudioTrack> tracks = AudioTracksOf(music);
    // A change event that leaves names, volumes and order as they were stops here and does not
    // mark the presentation as changed.
    if (tracks == document->audioTracks) return;
    document->audioTracks = std::move(tracks);
    // While loading, the document's list is still rewritten; only the report of a change is held
    // back.
    if (!*loading) marks.DocumentChanged();
  });
  parts.musicPanel.OnFileChosen([&music](const std::string& path) { music.SetMusic(path); });
  return built;
}

void LoadMusic(const MusicScene& music, const Cuevane& document) {
  // Removing the old tracks rewrites the document's list, so it is read first.
  const std::vector<AudioTrack> tracks = document.audioTracks;
  *music.loading = true;
  // The flag has to be set before this, since removing entries already changes the playlist.
  music.entries->RemoveAll();
  music.music->CancelProbes();
  for (const AudioTrack& track : tracks) {
    // A stored track no player may be given is said once and kept out of the list.
    if (!MediaSourceGate::Admits(track.fileName)) {
      Log::Error("Failed to load audio track at path: '" + track.fileName + "'");
      continue;
    }
    music.music->SetMusic(track.fileName, track.volume);
  }
  *music.loading = false;
}

}  // namespace marvisto
