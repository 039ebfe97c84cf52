#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/SimulatedPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RectTransform.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "playback/VideoScreenTransparency.h"

namespace marvisto::test {

// A mark a test puts into a document before the engine sees it.
struct PlannedMark {
  MarkType type;
  float time;
  float value = 0;
  int repeatCount = 0;
  std::optional<std::vector<float>> offsets = std::nullopt;
  std::optional<std::string> extraData = std::nullopt;
};

// Adds the marks to the collection of path, a video of durationSec.
void AddPlannedMarks(Cuevane& document, const std::string& path, float durationSec,
                     const std::vector<PlannedMark>& marks);

// The mark engine on one or more simulated screens, stepped at 60 frames per second.
class MarkEngineRig {
 public:
  static constexpr double frameSeconds = 1.0 / 60;

  explicit MarkEngineRig(int screenCount = 1);

  // Makes the document current and puts each video on a screen, as a load does.
  void Load(std::shared_ptr<Cuevane> document, const std::vector<std::string>& paths);
  void Frame();
  void Frames(int count);
  // Steps until the condition holds; fails the test after a minute of frames.
  void FrameUntil(const std::function<bool()>& condition);
  void PlayUntil(double mediaSeconds);
  double MediaSeconds(int screen = 0) const;

  SimulatedPlayer& Player(int screen = 0) const { return *players[screen]; }
  VideoPanelController& Panels() const { return *videoPanelController; }
  CuevaneController& Engine() const { return *engine; }
  const RectTransform& ZoomArea() const { return videoPanel1; }
  const RectTransform& ScreenObject(int screen = 0) const { return displays[screen]->Transform(); }
  // For components a test adds beside the engine.
  engine::Scene& GetScene() { return scene; }

  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  QWidget annotationPanel;
  QLabel* annotationText = new QLabel(&annotationPanel);

 private:
  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel1{"videoPanel1"};
  std::vector<std::unique_ptr<DisplaySurface>> displays;
  std::vector<std::unique_ptr<VideoScreenTransparency>> transparencies;
  std::vector<std::unique_ptr<VideoPanelHandler>> handlers;
  std::map<std::string, double> durationsMs;
  engine::Scene scene{"marks", clock};
  std::vector<SimulatedPlayer*> players;
  VideoPanelController* videoPanelController;
  CuevaneController* engine;
};

}  // namespace marvisto::test
