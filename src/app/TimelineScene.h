#pragma once

#include <map>
#include <memory>
#include <string>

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

namespace marvisto {

class Cuevane;

// The mark engine and one screen with a simulated player, on a manual clock and without widgets:
// the editor's playback wiring, stepped frame by frame.
class TimelineScene {
 public:
  // The video at videoPath lasts durationMs; the scene starts with its first frame. The
  // document's music tracks with a length in musicLengths (ms) play alongside.
  TimelineScene(std::shared_ptr<Cuevane> document, std::string videoPath, double durationMs, int fps,
                std::map<std::string, double> musicLengths = {});
  TimelineScene(const TimelineScene&) = delete;
  TimelineScene& operator=(const TimelineScene&) = delete;

  // Puts the video on the screen and the music on its playlist as the editor does; false when
  // the video never became ready.
  bool LoadVideo();
  void Play();
  void StepFrame();
  // The player has stopped at the end of its media.
  bool Ended() const;

  CuevaneController& Controller() const { return *controller; }
  const SimulatedPlayer& Player() const { return *player; }
  const SimulatedPlayer& MusicPlayer() const { return *musicPlayer; }
  const PlaylistController& Music() const { return *music; }

 private:
  void BuildScreen();
  void BuildMusic();

  std::shared_ptr<Cuevane> document;
  std::string videoPath;
  std::map<std::string, double> musicLengths;
  double frameSeconds;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel1{"videoPanel1"};
  DisplaySurface display{"videoScreen1"};
  VideoScreenTransparency transparency{&display};
  VideoPanelHandler handler;
  VideoPanelHandler musicHandler;
  VideoPanelHandler musicLengthChecker;
  engine::Scene scene;
  SimulatedPlayer* player;
  SimulatedPlayer* musicPlayer = nullptr;
  PlaylistController* music = nullptr;
  VideoPanelController* videoPanelController;
  CuevaneController* controller;
};

}  // namespace marvisto
