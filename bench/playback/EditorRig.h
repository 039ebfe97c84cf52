#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/RealClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/MpvPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/FrameDriver.h"
#include "platform/ui/RasterStage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StageComposition.h"
#include "playback/VideoPanelHandler.h"
#include "playback/VideoScreenTransparency.h"
#include "screens/ScreenLayout.h"

namespace marvisto {
class Cuevane;
class CuevaneController;
class VideoPanelController;
}  // namespace marvisto

namespace marvisto::bench {

// The editor's playback path as the app assembles it, without its widgets: four screens with real
// players drawn by the raster stage, the video panel controller and the mark engine, ticked once
// per frame the stage draws, on real time. Without a stage the players show no picture (vo=null)
// and the engine ticks at the same rate.
class EditorRig {
 public:
  static constexpr int screenCount = 4;

  struct Options {
    ScreenLayout layout = ScreenLayout::One;
    bool stage = true;
    QSize stageSize{1280, 720};
  };

  explicit EditorRig(Options options);
  ~EditorRig();
  EditorRig(const EditorRig&) = delete;
  EditorRig& operator=(const EditorRig&) = delete;

  // After each frame the stage drew, with its picture (null without a stage), before the tick.
  engine::Event<const QImage&> onFrameDrawn;

  // Makes the document current and puts each video on the next free screen, as opening does.
  void Load(std::shared_ptr<Cuevane> document, const std::vector<std::string>& paths);
  // The videos are open and the first screen shows its first frame.
  bool Ready() const;
  void Play();
  // As the transport does: every screen together.
  void Pause();
  void SeekAll(double timeMs);
  // As a speed mark does: every screen's player.
  void SetRateAll(float rate);

  // The frame each shown screen shows in a picture of the stage, in screen order.
  std::vector<int> FrameNumbers(const QImage& picture) const;
  // The media time each screen with a video reports.
  std::vector<double> PlayerTimesMs() const;

  CuevaneController& Marks() const { return *marks; }
  const engine::RealClock& Clock() const { return *clock; }

 private:
  struct Screen {
    std::unique_ptr<DisplaySurface> display;
    std::unique_ptr<MpvPlayer> player;
    std::unique_ptr<VideoPanelHandler> handler;
    std::unique_ptr<VideoScreenTransparency> transparency;
  };

  void BuildScreens(const Options& options);
  void BuildScene();
  void Frame();

  std::shared_ptr<engine::RealClock> clock = std::make_shared<engine::RealClock>();
  std::unique_ptr<RasterStage> stage;
  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel1{"videoPanel1"};
  std::array<Screen, screenCount> screens;
  // The stage's own layout of the screens, to find each screen in a picture.
  StageComposition layout;
  engine::Scene scene{"bench", clock};
  VideoPanelController* videos = nullptr;
  CuevaneController* marks = nullptr;
  FrameDriver frames;
};

}  // namespace marvisto::bench
