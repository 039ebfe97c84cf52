#pragma once

#include <QElapsedTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/EditorScene.h"
#include "platform/engine/SceneManager.h"
#include "platform/media/MpvPlayer.h"
#include "platform/sys/WebcamFeed.h"
#include "platform/ui/FrameDriver.h"
#include "platform/ui/QtInput.h"
#include "playback/WebCamDisplay.h"
#include "screens/PlatformCheck.h"
#include "screens/ScreenLayout.h"

namespace marvisto {

class AddVideoPanel;
class EditorWindow;
class ScreenArea;
class ScreenSet;
class Stage;
class TransportPanel;

// One running editor: its window, screens, webcams and the engine ticking its scene once per
// frame shown. Destroyed in the reverse order of what depends on what: scene, webcams, screens,
// then the window with the stage that drew them.
class EditorSession {
 public:
  enum class StageKind { OpenGl, Raster };

  struct Options {
    StageKind stage = StageKind::OpenGl;
    MpvPlayer::Config players{};
  };

  explicit EditorSession(Options options);
  ~EditorSession();

  // Loads a presentation and puts its videos on the screens; false (after telling the user) when
  // the file cannot be read.
  bool OpenPresentation(const std::string& path);
  // Presses play once the first screen's video is ready.
  void PlayWhenReady() { playWhenReady = true; }
  void AddWebcam(const std::string& deviceName);
  void ChooseLayout(ScreenLayout layout);

  EditorWindow& Window() { return *window; }
  Stage& GetStage() { return *stage; }
  ScreenSet& Screens() { return *screens; }
  TransportPanel& Transport() { return *transport; }
  AddVideoPanel& AddVideo() { return *addVideo; }
  VideoPanelController& Videos() { return *current.videos; }
  CuevaneController& Marks() { return *current.marks; }
  engine::Scene& Scene() { return *scenes.Current(); }

 private:
  void BuildWindow(StageKind kind);
  void RegisterScene();
  void TickOnFrame();
  void TickIfNoFrameWasShown();

  PlatformCheck platformCheck;
  QtInput input;
  WebCamDisplay webCamDisplay{platformCheck};
  std::unique_ptr<EditorWindow> window;
  Stage* stage = nullptr;
  ScreenArea* screenArea = nullptr;
  TransportPanel* transport = nullptr;
  AddVideoPanel* addVideo = nullptr;
  std::unique_ptr<ScreenSet> screens;
  std::vector<std::unique_ptr<WebcamFeed>> webcams;
  engine::SceneManager scenes;
  EditorScene current;
  QElapsedTimer sinceLastTick;
  bool playWhenReady = false;
  FrameDriver fallbackFrames;
};

}  // namespace marvisto
