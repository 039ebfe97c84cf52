#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "marks/CuevaneController.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/SimulatedPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RectTransform.h"
#include "playback/PlaylistController.h"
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
  // with its first frame. The document's music tracks with a length in musicLengths (ms) play
  // alongside.
  TimelineScene(std::shared_ptr<Cuevane> document, std::vector<Video> videos, int fps,
                ScreenLayout layout = ScreenLayout::One, std::map<std::string, double> musicLengths = {});
  TimelineScene(const TimelineScene&) = delete;
  TimelineScene& operator=(const TimelineScene&) = delete;

  // Puts the videos on the screens and the music on its playlist as the editor does; false when
  // the first video never became ready.
  bool LoadVideo();
  void Play();
  void StepFrame();
  // The first screen's player has stopped at the end of its media.
  bool Ended() const;

  CuevaneController& Controller() const { return *controller; }
  const SimulatedPlayer& Player() const { return *screens.front()->player; }
  int ScreenCount() const { return static_cast<int>(screens.size()); }
  const SimulatedPlayer& PlayerOf(int screen) const { return *screens[screen]->player; }
  // What the screen was given to play; empty for a screen left free.
  const std::string& SourceOf(int screen) const { return screens[screen]->handler.FilePath(); }
  // The screens' tree as the stage draws it: the visible area is its root.
  const RectTransform& VisibleArea() const { return visibleArea; }
  DisplaySurface& Display(int screen) const { return screens[screen]->display; }
  const SimulatedPlayer& MusicPlayer() const { return *musicPlayer; }
  const PlaylistController& Music() const { return *music; }

 private:
  struct Screen {
    explicit Screen(int index) : display("videoScreen" + std::to_string(index + 1)) {}
    DisplaySurface display;
    VideoScreenTransparency transparency{&display};
    VideoPanelHandler handler;
    SimulatedPlayer* player = nullptr;
  };

  void BuildScreens(ScreenLayout layout);
  void BuildMusic();

  std::shared_ptr<Cuevane> document;
  std::vector<Video> videos;
  std::map<std::string, double> musicLengths;
  int fps;
  // Frames stepped so far; the clock stands at frames / fps, never at a sum of frame steps.
  std::int64_t frames = 0;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel1{"videoPanel1"};
  std::vector<std::unique_ptr<Screen>> screens;
  VideoPanelHandler musicHandler;
  VideoPanelHandler musicLengthChecker;
  engine::Scene scene;
  SimulatedPlayer* musicPlayer = nullptr;
  PlaylistController* music = nullptr;
  VideoPanelController* videoPanelController;
  CuevaneController* controller;
};

}  // namespace marvisto
