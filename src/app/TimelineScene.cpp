#include "app/TimelineScene.h"

#include <utility>

#include "model/Cuevane.h"

namespace marvisto {

namespace {

// Room for the screen to fill and the first frame to arrive, with margin.
constexpr int loadFrameLimit = 600;

}  // namespace

TimelineScene::TimelineScene(std::shared_ptr<Cuevane> document, std::string videoPath, double durationMs, int fps,
                             std::map<std::string, double> musicLengths)
    : document(std::move(document)),
      videoPath(std::move(videoPath)),
      musicLengths(std::move(musicLengths)),
      frameSeconds(1.0 / fps),
      scene("timeline", clock) {
  BuildScreen();
  const std::string path = this->videoPath;
  player = &scene.Add<SimulatedPlayer>(
      [path, durationMs](const std::string& opened) { return opened == path ? durationMs : -1.0; });
  handler.mediaPlayer = player;
  videoPanelController = &scene.Add<VideoPanelController>();
  videoPanelController->videoPanels = {VideoPanel{&handler, &transparency, &display, nullptr}};
  videoPanelController->videoPanel1 = &videoPanel1;
  videoPanelController->maxLengthVideoPanelHandler = &handler;
  controller = &scene.Add<CuevaneController>(*videoPanelController);
  videoPanelController->currentDocument = [this] { return controller->cuevane(); };
  BuildMusic();
}

void TimelineScene::BuildMusic() {
  const auto lookup = [this](const std::string& path) {
    const auto found = musicLengths.find(path);
    return found == musicLengths.end() ? -1.0 : found->second;
  };
  musicPlayer = &scene.Add<SimulatedPlayer>(lookup);
  musicHandler.mediaPlayer = musicPlayer;
  musicLengthChecker.mediaPlayer = &scene.Add<SimulatedPlayer>(lookup);
  music = &scene.Add<PlaylistController>();
  music->videoPanelController = videoPanelController;
  music->playlistHandler = &musicHandler;
  music->fileDurationChecker = &musicLengthChecker;
}

void TimelineScene::BuildScreen() {
  visibleArea.SetRootRect({-800, -450, 1600, 900});
  visibleArea.sizeDelta = {1600, 900};
  videoPanel1.SetParent(&visibleArea);
  videoPanel1.FillParent();
  display.Transform().SetParent(&videoPanel1);
  display.Transform().FillParent();
}

bool TimelineScene::LoadVideo() {
  // The first frame starts every component; the document replaces the empty one made at start.
  StepFrame();
  controller->SetDocument(document);
  videoPanelController->SetVideo(videoPath);
  for (const AudioTrack& track : document->audioTracks) {
    if (musicLengths.contains(track.fileName)) music->SetMusic(track.fileName, track.volume);
  }
  for (int frame = 0; frame < loadFrameLimit; ++frame) {
    if (videoPanelController->VideoReady() && !music->IsProbing()) return true;
    StepFrame();
  }
  return videoPanelController->VideoReady();
}

void TimelineScene::Play() { videoPanelController->PlayAll(); }

void TimelineScene::StepFrame() {
  clock->Advance(frameSeconds);
  scene.Tick();
}

bool TimelineScene::Ended() const {
  return !player->IsPlaying() && player->DurationMs() > 0 && player->CurrentTimeMs() >= player->DurationMs();
}

}  // namespace marvisto
