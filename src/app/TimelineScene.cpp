/*
 * Wires simulated players to the playback controllers inside one scene and moves that scene on by
 * stepping a manual clock. The constructor builds the screens, then the controllers over them,
 * then the music, linked by raw pointers to objects that the scene or this class keeps. LoadVideo
 * steps frames until the sources are ready, Play starts them, and from then on the caller advances
 * time one StepFrame at a time until Ended.
 */
#include "app/TimelineScene.h"

#include <algorithm>
#include <utility>

#include "model/Cuevane.h"

namespace marvisto {

namespace {

// Room for the screens to fill and the first frame to arrive, with margin.
constexpr int loadFrameLimit = 600;

}  // namespace

TimelineScene::TimelineScene(std::shared_ptr<Cuevane> document, std::vector<Video> videos, int fps, ScreenLayout layout,
                             std::map<std::string, double> musicLengths)
    : document(std::move(document)),
      videos(std::move(videos)),
      musicLengths(std::move(musicLengths)),
      fps(fps),
      scene("timeline", clock) {
  BuildScreens(layout);
  // Copied from the member, since the parameter of the same name has already been moved from. The
  // lambda keeps its own copy, and answers -1 for a path that is not among the videos.
  const std::vector<Video> known = this->videos;
  const auto durationOf = [known](const std::string& opened) {
    const auto found = std::ranges::find(known, opened, &Video::path);
    return found == known.end() ? -1.0 : found->durationMs;
  };
  std::vector<VideoPanel> panels;
  for (const std::unique_ptr<Screen>& screen : screens) {
    // A seek lands within its frame: the dry run shows the landing frame once, right after the
    // frame that holds the mark's time.
    screen->player = &scene.Add<SimulatedPlayer>(durationOf, 0);
    screen->handler.mediaPlayer = screen->player;
    screen->display.SetPlayer(screen->player);
    panels.push_back(VideoPanel{&screen->handler, &screen->transparency, &screen->display, nullptr});
  }
  videoPanelController = &scene.Add<VideoPanelController>();
  videoPanelController->videoPanels = std::move(panels);
  videoPanelController->videoPanel1 = &videoPanel1;
  videoPanelController->maxLengthVideoPanelHandler = &screens.front()->handler;
  controller = &scene.Add<CuevaneController>(*videoPanelController);
  // Looks the controller up at each call, so it follows a document set later; it holds this, which
  // must therefore stay where it is.
  videoPanelController->currentDocument = [this] { return controller->cuevane(); };
  BuildMusic();
}

// Two players share the length lookup: one plays the tracks, the other serves only the playlist's
// duration checker, so measuring a track does not disturb the one playing.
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

void TimelineScene::BuildScreens(ScreenLayout layout) {
  visibleArea.SetRootRect({-800, -450, 1600, 900});
  visibleArea.sizeDelta = {1600, 900};
  videoPanel1.SetParent(&visibleArea);
  videoPanel1.FillParent();
  std::vector<DisplaySurface*> displays;
  for (int i = 0; i < ScreenCountOf(layout); ++i) {
    screens.push_back(std::make_unique<Screen>(i));
    DisplaySurface& display = screens.back()->display;
    display.Transform().SetParent(&videoPanel1);
    display.Transform().FillParent();
    displays.push_back(&display);
  }
  ApplyScreenLayout(layout, displays);
}

bool TimelineScene::LoadVideo() {
  // The first frame starts every component; the document replaces the empty one made at start.
  StepFrame();
  controller->SetDocument(document);
  // Sources set in one frame fill the free screens in order.
  for (const Video& video : videos) videoPanelController->SetVideo(video.path);
  // A track without an entry in musicLengths is left out of the playlist.
  for (const AudioTrack& track : document->audioTracks) {
    if (musicLengths.contains(track.fileName)) music->SetMusic(track.fileName, track.volume);
  }
  // Readiness is tested before each step, so a scene that is already ready costs no frame. The
  // limit counts frames, not time: 600 frames are 10 s at 60 fps, 20 s at 30 fps.
  for (int frame = 0; frame < loadFrameLimit; ++frame) {
    if (videoPanelController->VideoReady() && !music->IsProbing()) return true;
    StepFrame();
  }
  // Tests once more after the last step; music still being probed does not make the load fail
  // here.
  return videoPanelController->VideoReady();
}

void TimelineScene::Play() { videoPanelController->PlayAll(); }

void TimelineScene::StepFrame() {
  ++frames;
  // Dividing the count keeps rounding errors from adding up: at 60 fps, frame 90 stands at 1.5 s.
  clock->Set(static_cast<double>(frames) / fps);
  scene.Tick();
}

// The length must be above zero, or a stopped player without media would count as ended.
bool TimelineScene::Ended() const {
  const SimulatedPlayer& player = Player();
  return !player.IsPlaying() && player.DurationMs() > 0 && player.CurrentTimeMs() >= player.DurationMs();
}

}  // namespace marvisto
