#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeWebcam.h"
#include "model/Cuevane.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/media/SimulatedPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RectTransform.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "playback/VideoScreenTransparency.h"
#include "playback/WebCamDisplay.h"
#include "support/FakeInput.h"

namespace marvisto {

// A presentation's screens as the editor wires them, on simulated players and the manual clock,
// with every widget the controller drives. Media durations come from `durations` (ms).
class ScreenRig {
 public:
  static constexpr double frameSeconds = 1.0 / 60;

  explicit ScreenRig(int screenCount = 1);
  ~ScreenRig();

  void Frames(int count);
  // Lets a source added now reach its screen.
  void FramesUntilShown() { Frames(1); }
  // SetVideo, then frames until the first screen's media is ready.
  void Load(const std::string& path);
  bool Logged(const std::string& line) const;

  SimulatedPlayer& Player(int screen) { return *players.at(screen); }
  VideoPanelHandler& Handler(int screen) { return *handlers.at(screen); }
  DisplaySurface& Display(int screen) { return *displays.at(screen); }
  RectTransform& ScreenObject(int screen) { return displays.at(screen)->Transform(); }
  FakeWebcam& AddWebcam(const std::string& name);

  std::map<std::string, double> durations{
      {"a.mp4", 120000}, {"b.mp4", 60000}, {"c.mp4", 90000}, {"talk.m4a", 30000}, {"long.mp4", 3723456}};
  std::vector<std::string> log;
  std::vector<std::string> sentToPanel;
  int firstVideoSelected = 0;
  int noVideosLoaded = 0;

  QWidget window;
  QSlider* seekSlider;
  QLabel* counter;
  QPushButton* playPauseToggle;
  QWidget* loadingIcon;
  QWidget* audioFileImage;
  QPushButton* nextButton;
  QPushButton* previousButton;
  QPushButton* applyButton;
  QWidget* pathContainer;
  QLineEdit* pathField;
  QWidget* linkContainer;
  QLineEdit* linkField;
  std::vector<QPushButton*> markButtons;

  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel1{"videoPanel1"};
  std::vector<std::unique_ptr<DisplaySurface>> displays;
  std::vector<std::unique_ptr<VideoPanelHandler>> handlers;
  std::vector<std::unique_ptr<VideoScreenTransparency>> transparencies;
  std::vector<std::unique_ptr<FakeWebcam>> webcams;
  FakeInput input;
  WebCamDisplay webCamDisplay{PlatformCheck({RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer)};
  std::shared_ptr<Cuevane> document = std::make_shared<Cuevane>();

  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  // Last, so the components go before the widgets and screens they point at.
  engine::Scene scene{"rig", clock};
  std::vector<SimulatedPlayer*> players;
  VideoPanelController* controller = nullptr;

 private:
  Log::ListenerId logListener;
};

}  // namespace marvisto
