/*
 * Assembles four screens, their players, a scene with its controllers and an optional raster
 * stage, then runs them from one frame callback. The constructor builds the screens first, since
 * the controllers are given pointers into them, ticks the scene once and only then starts the
 * frames. After that each frame grabs the stage's picture, hands it to the listeners and ticks the
 * scene. Transport calls go through the video panel controller, while FrameNumbers uses the rig's
 * own layout to find each screen in a picture.
 */
#include "EditorRig.h"

#include <algorithm>

#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/ui/Stage.h"
#include "playback/VideoPanelController.h"
#include "support/TestMedia.h"

namespace marvisto::bench {
namespace {

constexpr Rect layoutArea{-800, -450, 1600, 900};

// A view of part of a picture, without copying its pixels.
QImage Part(const QImage& picture, const QRect& area) {
  // Clipping keeps the pointer below inside the picture. The offset counts four bytes a pixel, and
  // the result borrows the pixels, so the picture must outlive it.
  const QRect inside = area.intersected(picture.rect());
  if (inside.isEmpty()) return {};
  const uchar* first = picture.constBits() + inside.y() * picture.bytesPerLine() + inside.x() * 4;
  return QImage(first, inside.width(), inside.height(), picture.bytesPerLine(), picture.format());
}

}  // namespace

EditorRig::EditorRig(Options options) : frames([this] { Frame(); }) {
  if (options.stage) {
    stage = std::make_unique<RasterStage>();
    stage->resize(options.stageSize);
  }
  BuildScreens(options);
  BuildScene();
  // The first tick starts every component, as the app's first frame does.
  scene.Tick();
  frames.Start();
}

// Frames stop first so that no tick reaches a scene that has quit. The displays leave the stage
// here because the screens are destroyed before the stage, which would otherwise be left with
// pointers to them.
EditorRig::~EditorRig() {
  frames.Stop();
  scene.Quit();
  if (!stage) return;
  for (Screen& screen : screens) stage->RemoveDisplay(screen.display.get());
}

void EditorRig::BuildScreens(const Options& options) {
  visibleArea.SetRootRect(layoutArea);
  videoPanel1.SetParent(&visibleArea);
  videoPanel1.FillParent();
  if (stage) stage->SetRoot(&visibleArea);
  layout.SetRoot(&visibleArea);
  const MpvPlayer::Config config{.audio = false, .video = true, .renderApi = options.stage};
  std::vector<DisplaySurface*> displays;
  for (int i = 0; i < screenCount; ++i) {
    Screen& screen = screens[i];
    screen.display = std::make_unique<DisplaySurface>("videoScreen" + std::to_string(i + 1));
    screen.display->Transform().SetParent(&videoPanel1);
    screen.display->Transform().FillParent();
    screen.player = std::make_unique<MpvPlayer>(config);
    screen.display->SetPlayer(screen.player.get());
    screen.handler = std::make_unique<VideoPanelHandler>(screen.player.get());
    screen.transparency = std::make_unique<VideoScreenTransparency>(screen.display.get());
    // Before any media opens: the stage must be ready to show the picture.
    if (stage) stage->AddDisplay(screen.display.get());
    layout.AddDisplay(screen.display.get());
    displays.push_back(screen.display.get());
  }
  ApplyScreenLayout(options.layout, displays);
}

void EditorRig::BuildScene() {
  videos = &scene.Add<VideoPanelController>();
  for (Screen& screen : screens) {
    videos->videoPanels.push_back({screen.handler.get(), screen.transparency.get(), screen.display.get(), nullptr});
  }
  videos->videoPanel1 = &videoPanel1;
  videos->maxLengthVideoPanelHandler = screens[0].handler.get();
  marks = &scene.Add<CuevaneController>(*videos);
  // The two controllers need each other: marks is built from videos, and videos asks for the
  // current document through this function, which reads marks when called.
  videos->currentDocument = [this] { return marks->cuevane(); };
}

void EditorRig::Load(std::shared_ptr<Cuevane> document, const std::vector<std::string>& paths) {
  // The document goes in before the videos, so that it is already current when SetVideo runs.
  marks->SetDocument(std::move(document));
  for (const std::string& path : paths) videos->SetVideo(path);
}

void EditorRig::LoadGrid(const std::vector<std::string>& videos) {
  Load(std::make_shared<Cuevane>("tempfilename.cvn", nullptr, PlaybackType::MultiScreen), videos);
}

bool EditorRig::Ready() const {
  if (!videos->VideoReady()) return false;
  // A screen without a file does not hold this back; one with a file must also know its duration.
  return std::ranges::all_of(screens, [](const Screen& screen) {
    return !screen.handler->HasFile() || screen.player->DurationMs() > 0;
  });
}

void EditorRig::Play() { videos->PlayAll(); }

void EditorRig::Pause() { videos->PauseAll(); }

void EditorRig::SeekAll(double timeMs) { videos->SeekAll(timeMs); }

void EditorRig::SetRateAll(float rate) { videos->SetPlaybackRates(rate); }

std::vector<int> EditorRig::FrameNumbers(const QImage& picture) const {
  const std::vector<StageDrawItem> items = layout.Compose(picture.size());
  std::vector<int> numbers;
  // Screen order, whatever order the stage draws them in.
  for (const Screen& screen : screens) {
    const auto item = std::ranges::find(items, screen.display.get(), &StageDrawItem::display);
    // A screen missing from the composition is skipped, so the result can be shorter than the
    // number of screens.
    if (item == items.end()) continue;
    numbers.push_back(TestMedia::FrameNumberOf(Part(picture, item->target.toAlignedRect())));
  }
  return numbers;
}

std::vector<double> EditorRig::PlayerTimesMs() const {
  std::vector<double> times;
  for (const Screen& screen : screens) {
    if (screen.handler->HasFile()) times.push_back(screen.handler->GetCurrentTimeMs());
  }
  return times;
}

void EditorRig::Frame() {
  const QImage picture = stage ? stage->Grab() : QImage();
  onFrameDrawn.Invoke(picture);
  scene.Tick();
}

}  // namespace marvisto::bench
