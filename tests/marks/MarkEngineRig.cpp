/*
 * Wires simulated players, their panels, the panel controller and the mark engine into one scene,
 * and lets tests load a document and play it. Time moves only when Frame advances the manual clock
 * and ticks the scene, so runs can be repeated exactly. The other stepping methods all go through
 * Frame.
 */
#include "MarkEngineRig.h"

#include <gtest/gtest.h>

namespace marvisto::test {

namespace {

// At 60 frames per second, 3600 frames are 60 seconds of simulated time.
constexpr int minuteOfFrames = 3600;

}  // namespace

void AddPlannedMarks(Cuevane& document, const std::string& path, float durationSec,
                     const std::vector<PlannedMark>& marks) {
  for (const PlannedMark& mark : marks) {
    document.AddMarkAt(path, mark.type, mark.time, mark.value, durationSec, mark.repeatCount, mark.offsets,
                       mark.extraData);
  }
}

MarkEngineRig::MarkEngineRig(int screenCount) {
  visibleArea.SetRootRect({-800, -450, 1600, 900});
  visibleArea.sizeDelta = {1600, 900};
  videoPanel1.SetParent(&visibleArea);
  videoPanel1.FillParent();
  std::vector<VideoPanel> panels;
  for (int screen = 0; screen < screenCount; ++screen) {
    auto& display = displays.emplace_back(std::make_unique<DisplaySurface>("videoScreen" + std::to_string(screen + 1)));
    display->Transform().SetParent(&videoPanel1);
    display->Transform().FillParent();
    auto& transparency = transparencies.emplace_back(std::make_unique<VideoScreenTransparency>(display.get()));
    // The length is looked up when the player asks for it, not now, so the entries Load adds later
    // count. A path without an entry gives -1.
    players.push_back(&scene.Add<SimulatedPlayer>([this](const std::string& path) {
      const auto found = durationsMs.find(path);
      return found == durationsMs.end() ? -1.0 : found->second;
    }));
    auto& handler = handlers.emplace_back(std::make_unique<VideoPanelHandler>(players.back()));
    panels.push_back(VideoPanel{handler.get(), transparency.get(), display.get(), nullptr});
  }
  videoPanelController = &scene.Add<VideoPanelController>();
  videoPanelController->videoPanels = panels;
  videoPanelController->videoPanel1 = &videoPanel1;
  videoPanelController->maxLengthVideoPanelHandler = handlers.front().get();
  engine = &scene.Add<CuevaneController>(*videoPanelController, annotationText);
  // The engine needs the controller in its constructor, so the way back to the document can only
  // be set afterwards.
  videoPanelController->currentDocument = [this] { return engine->cuevane(); };
  Frame();
}

void MarkEngineRig::Load(std::shared_ptr<Cuevane> document, const std::vector<std::string>& paths) {
  // Has to come before SetVideo, because the players find a video's length here by its path, and
  // before the document is moved away below.
  for (const MarkCollection& collection : document->markCollections) {
    durationsMs[collection.FilePath.value_or("")] = static_cast<double>(collection.DurationSec) * 1000.0;
  }
  engine->SetDocument(std::move(document));
  for (const std::string& path : paths) videoPanelController->SetVideo(path);
  FrameUntil([this] { return videoPanelController->VideoReady(); });
}

void MarkEngineRig::Frame() {
  clock->Advance(frameSeconds);
  scene.Tick();
}

void MarkEngineRig::Frames(int count) {
  for (int frame = 0; frame < count; ++frame) Frame();
}

// The condition is tested before the first step, so nothing moves if it already holds. A failed
// ASSERT returns from this method only; the calling test runs on, marked as failed.
void MarkEngineRig::FrameUntil(const std::function<bool()>& condition) {
  for (int frame = 0; frame < minuteOfFrames && !condition(); ++frame) Frame();
  ASSERT_TRUE(condition()) << "still not there after a minute of frames";
}

// Watches the first screen and leaves it playing. The position can end up slightly past the
// target, since it is checked once per frame.
void MarkEngineRig::PlayUntil(double mediaSeconds) {
  if (!videoPanelController->IsPlaying()) videoPanelController->PlayAll();
  FrameUntil([this, mediaSeconds] { return MediaSeconds() >= mediaSeconds; });
}

double MarkEngineRig::MediaSeconds(int screen) const { return players[screen]->CurrentTimeMs() / 1000.0; }

}  // namespace marvisto::test
