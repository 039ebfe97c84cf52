/*
 * Builds a working set of screens for tests: a simulated player, display, handler and transparency
 * per screen, one controller over them all, and the widgets it drives. The constructor wires
 * everything and runs a frame; a test then acts through the controller and moves time with
 * Frames(). Callbacks read the rig's members when they are called, so a test may change durations
 * or the document later. What the controller logs or sends to a screen is recorded for the test to
 * compare.
 */
#include "ScreenRig.h"

#include <algorithm>

namespace marvisto {

// The widgets are created with a parent, so window deletes them and the raw pointers need no
// cleanup. Each text field hangs from its container, which must therefore be initialised before
// it.
ScreenRig::ScreenRig(int screenCount)
    : seekSlider(new QSlider(&window)),
      counter(new QLabel(&window)),
      playPauseToggle(new QPushButton(&window)),
      loadingIcon(new QWidget(&window)),
      audioFileImage(new QWidget(&window)),
      nextButton(new QPushButton(&window)),
      previousButton(new QPushButton(&window)),
      applyButton(new QPushButton(&window)),
      pathContainer(new QWidget(&window)),
      pathField(new QLineEdit(pathContainer)),
      linkContainer(new QWidget(&window)),
      linkField(new QLineEdit(linkContainer)) {
  // Registered before the rest is wired, so messages logged during the wiring are recorded too.
  logListener =
      Log::AddListener([this](const std::string& message, const std::string&, LogKind) { log.push_back(message); });
  playPauseToggle->setCheckable(true);
  for (int index = 0; index < 3; ++index) markButtons.push_back(new QPushButton(&window));
  visibleArea.SetRootRect({-800, -450, 1600, 900});
  videoPanel1.SetParent(&visibleArea);
  videoPanel1.FillParent();

  for (int screen = 0; screen < screenCount; ++screen) {
    auto& player = scene.Add<SimulatedPlayer>([this](const std::string& path) {
      // The map is searched at call time; a path missing from it gives -1, which the player takes
      // as media that cannot be opened.
      const auto found = durations.find(path);
      return found == durations.end() ? -1.0 : found->second;
    });
    player.SetPictureLookup([](const std::string& path) { return !path.ends_with(".m4a"); });
    players.push_back(&player);
    auto display = std::make_unique<DisplaySurface>("screen" + std::to_string(screen + 1));
    display->Transform().SetParent(&videoPanel1);
    display->SetPlayer(&player);
    handlers.push_back(std::make_unique<VideoPanelHandler>(&player));
    transparencies.push_back(std::make_unique<VideoScreenTransparency>(display.get()));
    displays.push_back(std::move(display));
  }

  controller = &scene.Add<VideoPanelController>();
  for (int screen = 0; screen < screenCount; ++screen) {
    controller->videoPanels.push_back({handlers[screen].get(), transparencies[screen].get(), displays[screen].get()});
  }
  // front() needs at least one screen, so screenCount must be 1 or more.
  controller->maxLengthVideoPanelHandler = handlers.front().get();
  controller->cuevaneButtons.assign(markButtons.begin(), markButtons.end());
  controller->seekSlider = seekSlider;
  controller->videoTimeCounter = counter;
  controller->playPauseToggle = playPauseToggle;
  controller->loadingIcon = loadingIcon;
  controller->audioFileImage = audioFileImage;
  controller->videoPanel1 = &videoPanel1;
  controller->nextVideoButton = nextButton;
  controller->previousVideoButton = previousButton;
  controller->addVideoApplyButton = applyButton;
  controller->addressContainers = {pathContainer, linkContainer};
  controller->webCamDisplay = &webCamDisplay;
  controller->input = &input;
  controller->currentDocument = [this] { return document; };
  controller->onFirstVideoSelected.AddListener([this] { ++firstVideoSelected; });
  controller->onNoVideosLoaded.AddListener([this] { ++noVideosLoaded; });
  controller->onVideoSentToPanel.AddListener([this](const std::string& path, int, const VideoPanel& panel) {
    // The display's position in the vector becomes the screen number, so a.mp4 on the first screen
    // is recorded as "a.mp4@0".
    const auto screen = std::ranges::find(displays, panel.displaySurface, &std::unique_ptr<DisplaySurface>::get);
    sentToPanel.push_back(path + "@" + std::to_string(screen - displays.begin()));
  });
  // The toggle's scene listener, as the editor wires it.
  QObject::connect(playPauseToggle, &QPushButton::toggled, [this](bool on) {
    if (on) {
      controller->PlayAll();
    } else {
      controller->PauseAll();
    }
  });
  Frames(1);
}

// The listener captures this, so it must not outlive the rig.
ScreenRig::~ScreenRig() { Log::RemoveListener(logListener); }

void ScreenRig::Frames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    // The clock moves before the tick, so components see the new time in the same frame.
    clock->Advance(frameSeconds);
    scene.Tick();
  }
}

void ScreenRig::Load(const std::string& path) {
  controller->SetVideo(path);
  FramesUntilShown();
  // After the source reaches its player, one frame brings the metadata and the next the first
  // picture.
  Frames(2);
}

bool ScreenRig::Logged(const std::string& line) const { return std::ranges::find(log, line) != log.end(); }

FakeWebcam& ScreenRig::AddWebcam(const std::string& name) {
  // A duration of 1e9 ms is over eleven days, so the feed does not end during a test.
  auto& feed = scene.Add<SimulatedPlayer>([](const std::string&) { return 1e9; });
  feed.OpenMedia("camera " + name);
  webcams.push_back(std::make_unique<FakeWebcam>(name, feed));
  controller->webcamTextures.push_back(webcams.back().get());
  return *webcams.back();
}

}  // namespace marvisto
