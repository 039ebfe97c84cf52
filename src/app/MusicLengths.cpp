/*
 * Measures audio files by running the playlist's own probing in a small scene without a window.
 * The call blocks until the playlist has finished, and the result is keyed by path, so a path
 * given twice appears once.
 */
#include "app/MusicLengths.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>

#include "platform/engine/RealClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/MpvPlayer.h"
#include "playback/PlaylistController.h"
#include "playback/VideoPanelHandler.h"

namespace marvisto {
namespace {

constexpr int tickMs = 5;

}  // namespace

std::map<std::string, double> ProbeMusicLengths(const std::vector<std::string>& paths) {
  std::map<std::string, double> lengths;
  if (paths.empty()) return lengths;
  // The player's events come through the event loop, which a command-line run has not made yet.
  std::unique_ptr<QCoreApplication> application;
  if (!QCoreApplication::instance()) {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // are static.
    static int argc = 1;
    static char name[] = "marvisto";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  MpvPlayer player(MpvPlayer::Config{.audio = false, .video = false, .renderApi = false});
  VideoPanelHandler checker(&player);
  engine::Scene scene("music lengths", std::make_shared<engine::RealClock>());
  auto& playlist = scene.Add<PlaylistController>();
  playlist.fileDurationChecker = &checker;
  scene.Tick();
  for (const std::string& path : paths) playlist.SetMusic(path);
  // Nothing else drives the player or the scene here: each round delivers pending events, waits
  // briefly, then lets the playlist react to them.
  while (playlist.IsProbing()) {
    QCoreApplication::processEvents();
    QThread::msleep(tickMs);
    scene.Tick();
  }
  for (const auto& track : playlist.Tracks()) {
    if (track.duration > 0) lengths[track.fileName] = track.duration;
  }
  return lengths;
}

}  // namespace marvisto
