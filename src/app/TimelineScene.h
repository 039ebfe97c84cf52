#pragma once

#include <memory>
#include <string>

#include "marks/CuevaneController.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/SimulatedPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RectTransform.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "playback/VideoScreenTransparency.h"

namespace marvisto {

class Cuevane;

// The mark engine and one screen with a simulated player, on a manual clock and without widgets:
// the editor's playback wiring, stepped frame by frame.
class TimelineScene {
 public:
  // The video at videoPath lasts durationMs; the scene starts with its first frame.
  TimelineScene(std::shared_ptr<Cuevane> document, std::string videoPath, double durationMs, int fps);
  TimelineScene(const TimelineScene&) = delete;
  TimelineScene& operator=(const TimelineScene&) = delete;

  // Puts the video on the screen as the editor does; false when it never became ready.
  bool LoadVideo();
  void Play();
  void StepFrame();
  // The player has stopped at the end of its media.
  bool Ended() const;

  CuevaneController& Controller() const { return *controller; }
  const SimulatedPlayer& Player() const { return *player; }

 private:
  void BuildScreen();

  std::shared_ptr<Cuevane> document;
  std::string videoPath;
  double frameSeconds;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel1{"videoPanel1"};
  DisplaySurface display{"videoScreen1"};
  VideoScreenTransparency transparency{&display};
  VideoPanelHandler handler;
  engine::Scene scene;
  SimulatedPlayer* player;
  VideoPanelController* videoPanelController;
  CuevaneController* controller;
};

}  // namespace marvisto
