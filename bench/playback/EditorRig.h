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
#include "FourScreens.h"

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
class EditorRig : public FourScreens {
 public:

  struct Options {
    ScreenLayout layout = ScreenLayout::One;
    bool stage = true;
    QSize stageSize{1280, 720};
  };

  explicit EditorRig(Options options);
  ~EditorRig() override;
  EditorRig(const EditorRig&) = delete;
  EditorRig& operator=(const EditorRig&) = delete;

  // Makes the document current and puts each video on the next free screen, as opening does.
  void Load(std::shared_ptr<Cuevane> document, const std::vector<std::string>& paths);
  void LoadGrid(const std::vector<std::string>& videos) override;
  bool Ready() const override;
  void Play() override;
  void Pause() override;
  void SeekAll(double timeMs) override;
  void SetRateAll(float rate) override;
  std::vector<int> FrameNumbers(const QImage& picture) const override;
  std::vector<double> PlayerTimesMs() const override;
  double Now() const override { return clock->Now(); }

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
