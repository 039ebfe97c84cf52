#pragma once

#include <memory>
#include <string>
#include <vector>

#include "marks/CuevaneController.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/SimulatedPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RectTransform.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "playback/VideoScreenTransparency.h"
#include "screens/ScreenLayout.h"

namespace marvisto {

class Cuevane;

// The mark engine and the screens of a layout with simulated players, on a manual clock and
// without widgets: the editor's playback wiring, stepped frame by frame.
class TimelineScene {
 public:
  struct Video {
    std::string path;
    double durationMs;
  };

  // The videos fill the layout's screens in order, as the editor fills them; the scene starts
  // with its first frame.
  TimelineScene(std::shared_ptr<Cuevane> document, std::vector<Video> videos, int fps,
                ScreenLayout layout = ScreenLayout::One);
  TimelineScene(const TimelineScene&) = delete;
  TimelineScene& operator=(const TimelineScene&) = delete;

  // Puts the videos on the screens as the editor does; false when the first never became ready.
  bool LoadVideo();
  void Play();
  void StepFrame();
  // The first screen's player has stopped at the end of its media.
  bool Ended() const;

  CuevaneController& Controller() const { return *controller; }
  const SimulatedPlayer& Player() const { return *screens.front()->player; }
  int ScreenCount() const { return static_cast<int>(screens.size()); }
  const SimulatedPlayer& PlayerOf(int screen) const { return *screens[screen]->player; }
  // The screens' tree as the stage draws it: the visible area is its root.
  const RectTransform& VisibleArea() const { return visibleArea; }
  DisplaySurface& Display(int screen) const { return screens[screen]->display; }

 private:
  struct Screen {
    explicit Screen(int index) : display("videoScreen" + std::to_string(index + 1)) {}
    DisplaySurface display;
    VideoScreenTransparency transparency{&display};
    VideoPanelHandler handler;
    SimulatedPlayer* player = nullptr;
  };

  void BuildScreens(ScreenLayout layout);

  std::shared_ptr<Cuevane> document;
  std::vector<Video> videos;
  double frameSeconds;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel1{"videoPanel1"};
  std::vector<std::unique_ptr<Screen>> screens;
  engine::Scene scene;
  VideoPanelController* videoPanelController;
  CuevaneController* controller;
};

}  // namespace marvisto
