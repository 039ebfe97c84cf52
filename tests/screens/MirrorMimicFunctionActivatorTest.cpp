/*
 * Tests a webcam picker that probes the devices it finds, lists the working ones as buttons and
 * shows the chosen feed mirrored in an overlay. Devices, feeds and time are all simulated: the
 * fixture supplies callbacks for listing and opening devices, and each opened feed plays on a
 * player in a separate camera scene. RunFor advances both scenes together, and the tests then look
 * at the option names, buttons, overlay texture, number of openings and reported errors.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/media/SimulatedPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/StillTexture.h"
#include "screens/MirrorMimicFunctionActivator.h"

namespace marvisto {
namespace {

// A device's feed on a simulated player, opened when first started, as a camera's is.
class SimulatedFeed : public VideoTexture {
 public:
  SimulatedFeed(std::string name, std::string url, SimulatedPlayer& player)
      : name(std::move(name)), url(std::move(url)), player(player) {}

  const std::string& Name() const override { return name; }
  MediaPlayer* Feed() const override { return &player; }
  const QImage& Still() const override { return still; }
  bool Released() const override { return released; }
  // Closes the media but does not destroy the player, which belongs to the camera scene and is
  // only referenced here.
  void Release() override {
    released = true;
    player.CloseMedia();
  }
  // Opens the media just when the player has none under control, so starting a feed that is
  // already open resumes it without opening it again.
  void Start() override {
    if (!player.HasControl()) player.OpenMedia(url);
    player.Play();
  }

 private:
  std::string name;
  std::string url;
  SimulatedPlayer& player;
  QImage still;
  bool released = false;
};

class MirrorMimicTest : public testing::Test {
 protected:
  MirrorMimicTest() {
    optionPanel.setLayout(new QVBoxLayout);
    activator = &scene.Add<MirrorMimicFunctionActivator>(
        PlatformCheck({RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer));
    activator->webcamPanel = &overlay;
    activator->blackTexture = &black;
    activator->webcamEntryPicture = &entryPicture;
    activator->webcamEntryEmptyState = &entryEmptyState;
    activator->webcamEntryLabel = &entryLabel;
    activator->webcamOptionPanel = &optionPanel;
    // Returns the fixture's current list on each call, so a test can plug in or remove a device
    // simply by editing `devices` between runs.
    activator->listDevices = [this] { return devices; };
    activator->inUseElsewhere = [this](const std::string& name) { return name == onAScreen; };
    activator->openFeed = [this](const WebcamDevice& device) -> std::unique_ptr<VideoTexture> {
      // Each opening adds a new player and raises the device's count. The lambda yields a huge
      // duration for paths made by Device and -1 for those made by Broken, which is what makes the
      // latter fail to open.
      auto& player = cameras.Add<SimulatedPlayer>(
          [](const std::string& url) { return url.starts_with("stand-in:") ? 1e9 : -1.0; }, 0);
      ++opened[device.name];
      return std::make_unique<SimulatedFeed>(device.name, device.path, player);
    };
    logListener = Log::AddListener([this](const std::string& message, const std::string&, LogKind kind) {
      // Keeps just the errors that the activator does not claim as its own probing failures; the
      // tests treat these as the ones a user would see.
      if (kind == LogKind::Error && !activator->IsProbeError(message)) shownErrors.push_back(message);
    });
  }
  // The listener captures `this`, so it is removed before the members go; an error logged during
  // their destruction would otherwise reach `shownErrors` and the activator.
  ~MirrorMimicTest() override { Log::RemoveListener(logListener); }

  void RunFor(double seconds) {
    // Runs whole frames at 60 per second, dropping any fraction: 0.1 s gives 6 frames. The cameras
    // tick first, so the activator sees the players' state of the same frame.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      clock->Advance(1.0 / 60);
      cameras.Tick();
      scene.Tick();
    }
    // No event loop runs in these tests, so objects passed to deleteLater would stay alive, and
    // removed buttons would still be found by Entries and Entry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static WebcamDevice Device(const std::string& name) { return {name, "stand-in:" + name}; }
  static WebcamDevice Broken(const std::string& name) { return {name, "missing:" + name}; }

  int Entries() const {
    return static_cast<int>(
        optionPanel.findChildren<QPushButton*>(MirrorMimicFunctionActivator::optionName, Qt::FindDirectChildrenOnly)
            .size());
  }

  // Matches on the visible text and gives nullptr when no button carries the name.
  QPushButton* Entry(const std::string& name) const {
    for (auto* entry : optionPanel.findChildren<QPushButton*>(MirrorMimicFunctionActivator::optionName)) {
      if (entry->text().toStdString() == name) return entry;
    }
    return nullptr;
  }

  std::vector<WebcamDevice> devices{Device("Desk Camera"), Device("Test Pattern")};
  std::string onAScreen;
  std::map<std::string, int> opened;
  std::vector<std::string> shownErrors;
  Log::ListenerId logListener{};
  DisplaySurface overlay{"webcamPanel"};
  StillTexture black{"black"};
  QWidget entryPicture;
  QWidget entryEmptyState;
  QLabel entryLabel;
  QWidget optionPanel;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  // The devices' players outlive the activator, as a real feed's own player does.
  engine::Scene cameras{"cameras", clock};
  // Declared after the widgets and textures as well, so the scene destroys the activator while
  // everything it points to still exists.
  engine::Scene scene{"mirror", clock};
  MirrorMimicFunctionActivator* activator = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(MirrorMimicTest, ListFollowsDevicesThatAppearAndGo) {
  RunFor(1.1);
  EXPECT_EQ(activator->OptionNames(), (Names{"Desk Camera", "Test Pattern"}));
  EXPECT_EQ(Entries(), 2);
  EXPECT_EQ(entryLabel.text(), "Webcam");
  EXPECT_EQ(overlay.Texture(), &black);

  devices.push_back(Device("USB Camera"));
  // Long enough to reach the next refill and probe the new device; the first 1.1 s covered the
  // initial probing of two devices.
  RunFor(3.1);
  EXPECT_EQ(activator->OptionNames(), (Names{"Desk Camera", "Test Pattern", "USB Camera"}));

  devices.erase(devices.begin());
  RunFor(3.1);
  EXPECT_EQ(activator->OptionNames(), (Names{"Test Pattern", "USB Camera"}));
  EXPECT_EQ(Entries(), 2);
  // Each device was opened once: a listed device is not probed again.
  EXPECT_EQ(opened, (std::map<std::string, int>{{"Desk Camera", 1}, {"Test Pattern", 1}, {"USB Camera", 1}}));
}

TEST_F(MirrorMimicTest, ChoosingPutsTheWebcamInTheOverlayAndOffersOnlyTheOthers) {
  RunFor(1.1);
  Entry("Test Pattern")->click();
  RunFor(0.1);
  ASSERT_NE(activator->CurrentInUseTexture(), nullptr);
  EXPECT_EQ(overlay.Texture(), activator->CurrentInUseTexture());
  EXPECT_TRUE(activator->CurrentInUseTexture()->Feed()->IsPlaying());
  EXPECT_TRUE(overlay.Transform().Mirrored());
  EXPECT_EQ(entryLabel.text(), "Test Pattern");
  EXPECT_FALSE(entryPicture.isHidden());
  EXPECT_TRUE(entryEmptyState.isHidden());
  // Choosing empties the list at once; the remaining device comes back with the refill in the next
  // run.
  EXPECT_EQ(Entries(), 0);

  RunFor(3.1);
  EXPECT_EQ(activator->OptionNames(), Names{"Desk Camera"});
  // The chosen webcam goes on using the feed from its probe: a second opening would raise this to
  // 2.
  EXPECT_EQ(opened["Test Pattern"], 1);
}

TEST_F(MirrorMimicTest, RemovingTheWebcamShowsBlackAndListsItAgain) {
  RunFor(1.1);
  activator->SelectWebcam("Test Pattern");
  activator->RemoveWebcam();
  EXPECT_EQ(overlay.Texture(), &black);
  EXPECT_EQ(entryLabel.text(), "Webcam");
  EXPECT_TRUE(entryPicture.isHidden());
  EXPECT_FALSE(entryEmptyState.isHidden());
  EXPECT_EQ(activator->CurrentInUseTexture(), nullptr);
  // Shorter than the 3.1 s used elsewhere to reach a refill, so removing the webcam has to bring
  // the list up to date without waiting for the regular one.
  RunFor(1.1);
  EXPECT_EQ(activator->OptionNames(), (Names{"Desk Camera", "Test Pattern"}));
}

TEST_F(MirrorMimicTest, ADeviceOnAScreenIsNotOffered) {
  onAScreen = "Desk Camera";
  RunFor(1.1);
  EXPECT_EQ(activator->OptionNames(), Names{"Test Pattern"});
  // The claimed device changes while both are connected, so use elsewhere has to be asked again at
  // refill: one name must go and the other return.
  onAScreen = "Test Pattern";
  RunFor(3.1);
  EXPECT_EQ(activator->OptionNames(), Names{"Desk Camera"});
}

TEST_F(MirrorMimicTest, AFailingDeviceGetsNoEntryAndItsErrorIsNotShown) {
  devices.insert(devices.begin(), Broken("Unplugged Camera"));
  RunFor(1.3);
  EXPECT_EQ(activator->OptionNames(), (Names{"Desk Camera", "Test Pattern"}));
  EXPECT_TRUE(shownErrors.empty());
  // It is tried again at the next refill.
  RunFor(2.6);
  // One opening in the first 1.3 s and one more by 3.9 s. A failed device is not remembered as
  // listed, so it gets a new probe, whereas a working one keeps its count of 1.
  EXPECT_EQ(opened["Unplugged Camera"], 2);
}

TEST_F(MirrorMimicTest, AnUnrelatedErrorDuringAProbeIsShownAndDropsNoDevice) {
  RunFor(0.55);
  // Logged while probing is still under way, so the activator has to tell its own failures from
  // others by the message and not by the moment; otherwise the error would be swallowed or the
  // probed device dropped.
  Log::Error("disk is full");
  RunFor(0.6);
  EXPECT_EQ(shownErrors, Names{"disk is full"});
  EXPECT_EQ(activator->OptionNames(), (Names{"Desk Camera", "Test Pattern"}));
}

TEST_F(MirrorMimicTest, TwoTurnsRestoreTheOverlay) {
  RunFor(0.1);
  EXPECT_TRUE(overlay.Transform().Mirrored());
  activator->RotateWebcamPanel();
  EXPECT_FALSE(overlay.Transform().Mirrored());
  activator->RotateWebcamPanel();
  EXPECT_TRUE(overlay.Transform().Mirrored());
  // Two half turns must come back to exactly 180 and not add up to 540, which would look the same
  // on screen.
  EXPECT_EQ(overlay.Transform().rotationY, 180);
}

}  // namespace
}  // namespace marvisto
