#include "app/EditorSession.h"

#include <QString>
#include <QToolButton>

#include "app/AddVideoPanel.h"
#include "app/EditorWindow.h"
#include "app/ScreenArea.h"
#include "app/ScreenSet.h"
#include "app/TransportPanel.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"
#include "platform/engine/RealClock.h"
#include "platform/log/Log.h"
#include "platform/sys/Webcams.h"
#include "platform/ui/RasterStage.h"
#include "platform/ui/VideoStage.h"
#include "playback/VideoPanelController.h"

namespace marvisto {
namespace {

// Past this without a frame shown (window hidden or minimised) the engine ticks on a timer, so
// marks still act on what plays.
constexpr qint64 longestFrameGapMs = 40;

const std::string webcamSourcePrefix = "Webcam Stream: ";

// A presentation made for several screens gets one screen per video, up to the grid's four.
ScreenLayout LayoutFor(std::size_t videoCount) {
  if (videoCount <= 1) return ScreenLayout::One;
  return videoCount == 2 ? ScreenLayout::SideBySide : ScreenLayout::Grid;
}

std::vector<std::string> WebcamNames() {
  std::vector<std::string> names;
  for (const WebcamDevice& device : Webcams::List()) names.push_back(device.name);
  return names;
}

}  // namespace

EditorSession::EditorSession(Options options) : fallbackFrames([this] { TickIfNoFrameWasShown(); }) {
  BuildWindow(options.stage);
  screens = std::make_unique<ScreenSet>(*stage, options.players);
  ApplyScreenLayout(ScreenLayout::One, screens->Displays());
  RegisterScene();
  scenes.Load(editorSceneName);
  stage->onFrameSwapped.AddListener([this] { TickOnFrame(); });
  sinceLastTick.start();
  fallbackFrames.Start();
}

EditorSession::~EditorSession() {
  fallbackFrames.Stop();
  if (engine::Scene* scene = scenes.Current()) scene->Quit();
}

void EditorSession::BuildWindow(StageKind kind) {
  QWidget* stageWidget = nullptr;
  if (kind == StageKind::OpenGl) {
    auto* glStage = new VideoStage;
    stage = glStage;
    stageWidget = glStage;
  } else {
    auto* rasterStage = new RasterStage;
    stage = rasterStage;
    stageWidget = rasterStage;
  }
  screenArea = new ScreenArea(*stageWidget);
  transport = new TransportPanel;
  addVideo = new AddVideoPanel;
  addVideo->SetWebcams(WebcamNames());
  window = std::make_unique<EditorWindow>(screenArea, transport, addVideo,
                                          [this](ScreenLayout layout) { ChooseLayout(layout); });
}

void EditorSession::RegisterScene() {
  scenes.Register(editorSceneName, [this] {
    current = BuildEditorScene({*screens, *screenArea, *transport, webCamDisplay, input, platformCheck},
                               std::make_shared<engine::RealClock>());
    addVideo->Connect(*current.videos, [this](const std::string& name) { AddWebcam(name); });
    return std::move(current.scene);
  });
}

bool EditorSession::OpenPresentation(const std::string& path) {
  try {
    std::shared_ptr<Cuevane> loaded;
    CuevaneFileService(false).Load(path, [&loaded](std::shared_ptr<Cuevane> document) { loaded = std::move(document); });
    loaded->fileName = path;
    Marks().SetDocument(loaded);
    if (loaded->playbackType == PlaybackType::MultiScreen) ChooseLayout(LayoutFor(loaded->markCollections.size()));
    // Sources set in one frame fill the free screens in order.
    for (const MarkCollection& collection : loaded->markCollections) {
      if (collection.FilePath) Videos().SetVideo(*collection.FilePath);
    }
    window->ShowStatus(QStringLiteral("Opened %1").arg(QString::fromStdString(path)));
    return true;
  } catch (const std::exception& error) {
    Log::Exception(error);
    window->ShowStatus(QStringLiteral("Failed to load '%1'. Please check your file.").arg(QString::fromStdString(path)));
    return false;
  }
}

void EditorSession::AddWebcam(const std::string& deviceName) {
  for (const WebcamDevice& device : Webcams::List()) {
    if (device.name != deviceName) continue;
    // The screens look a webcam up by the text after "Webcam Stream:", blank included.
    auto feed = std::make_unique<WebcamFeed>(" " + device.name, Webcams::Address(device));
    stage->Prepare(feed->Player());
    Videos().webcamTextures.push_back(feed.get());
    webcams.push_back(std::move(feed));
    Videos().SetVideo(webcamSourcePrefix + device.name);
    return;
  }
  window->ShowStatus(QStringLiteral("Webcam '%1' is gone").arg(QString::fromStdString(deviceName)));
}

void EditorSession::ChooseLayout(ScreenLayout layout) {
  ApplyScreenLayout(layout, screens->Displays());
  window->ShowLayout(layout);
}

void EditorSession::TickOnFrame() {
  sinceLastTick.restart();
  scenes.Tick();
  if (playWhenReady && Videos().VideoReady()) {
    playWhenReady = false;
    transport->PlayPauseToggle()->setChecked(true);
  }
}

void EditorSession::TickIfNoFrameWasShown() {
  if (sinceLastTick.elapsed() >= longestFrameGapMs) TickOnFrame();
}

}  // namespace marvisto
