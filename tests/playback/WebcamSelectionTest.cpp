/*
 * Checks the add bar's webcam selection: which devices are offered, what is said when none can be,
 * and when the preview cameras are started and let go. The fixture hands the list callbacks that
 * read its own device vector and the name of the webcam shown, so a test changes those and then
 * refreshes the list or lets its refresh time pass. Recorded feeds and the choice callback write
 * to one shared log, which makes the order of start, release and choice testable. The last two
 * tests use real feeds playing a generated test pattern instead of recorded ones.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "../services/ModalPanelRig.h"
#include "platform/sys/WebcamFeed.h"
#include "platform/sys/Webcams.h"
#include "platform/ui/FeedPreview.h"
#include "platform/ui/DisplaySurface.h"
#include "playback/VideoPanel.h"
#include "playback/WebCamDisplay.h"
#include "playback/WebcamSelectionList.h"
#include "support/LivePicture.h"

namespace marvisto {
namespace {

WebcamDevice Device(const std::string& name) { return {name, "/dev/" + name}; }

// A preview feed that only remembers being started and let go.
class RecordedFeed : public VideoTexture {
 public:
  // The log is held by reference, so it has to outlive every feed that writes to it.
  RecordedFeed(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

  const std::string& Name() const override { return name; }
  MediaPlayer* Feed() const override { return nullptr; }
  const QImage& Still() const override { return still; }
  bool Released() const override { return released; }
  void Start() override { log.push_back("start " + name); }
  void Release() override {
    // The flag is checked before it is set, so a second Release adds no line. A test that counts
    // log lines therefore sees one release per feed, however often the feed is let go.
    if (!released) log.push_back("release " + name);
    released = true;
  }

 private:
  std::string name;
  std::vector<std::string>& log;
  QImage still;
  bool released = false;
};


// The add bar's webcam list on the modal panel's scene, with devices the test plugs in and out.
class WebcamSelectionTest : public testing::Test {
 protected:
  // The callbacks capture the fixture and read its members when they are called, not now. A test
  // can thus change devices or shown afterwards, and the list sees the new values the next time it
  // asks.
  WebcamSelectionTest() {
    panel.setLayout(new QVBoxLayout);
    list.panel = &panel;
    list.listDevices = [this] { return devices; };
    list.inUse = [this](const std::string& name) { return name == shown; };
    // A choice goes into the feeds' log as well as into its own vector, so that its place among
    // the starts and releases can be checked.
    list.onChosen = [this](const std::string& name) {
      feedLog.push_back("chosen " + name);
      chosen.push_back(name);
    };
    list.openFeed = [this](const WebcamDevice& device) { return std::make_unique<RecordedFeed>(device.name, feedLog); };
    display.webCamSelectionPanel = &panel;
    // This tells a computer without webcams from one whose webcams are all in use already; the
    // selection shows a different message for the two.
    display.anyWebcam = [this] { return !devices.empty(); };
    rig.Frames(1);
  }

  WebcamOptionEntry* Entry(int index) const { return WebcamSelectionList::Entries(panel).at(index); }
  QPushButton* Option(int index) const { return &Entry(index)->Button(); }

  // First, so the list's last releases still find it.
  std::vector<std::string> feedLog;
  ModalPanelRig rig;
  QWidget panel;
  // The scene makes and holds the list, and the fixture keeps only a reference, so the rig must be
  // declared before this line.
  WebcamSelectionList& list = rig.scene.Add<WebcamSelectionList>();
  WebCamDisplay display{PlatformCheck({RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer)};
  std::vector<WebcamDevice> devices{Device("Desk Camera")};
  std::string shown;
  std::vector<std::string> chosen;
};

TEST_F(WebcamSelectionTest, TheListFollowsDevicesAndLeavesOutTheOneShown) {
  rig.Frames(1);
  EXPECT_EQ(list.Options(), std::vector<std::string>{"Desk Camera"});
  devices.push_back(Device("USB Camera"));
  // Nothing tells the list about the new device. It is found because the list asks for the devices
  // again once its refresh time has passed.
  rig.RunFor(WebcamSelectionList::refreshSeconds);
  EXPECT_EQ(list.Options(), (std::vector<std::string>{"Desk Camera", "USB Camera"}));
  EXPECT_EQ(WebcamSelectionList::OptionCount(panel), 2);

  shown = "Desk Camera";
  // Only the desk camera is left, and it is the one shown. The list is then empty because of the
  // use check, while the device itself is still plugged in.
  devices.erase(devices.begin() + 1);
  rig.RunFor(WebcamSelectionList::refreshSeconds);
  EXPECT_TRUE(list.Options().empty());
  EXPECT_EQ(WebcamSelectionList::OptionCount(panel), 0);
}

TEST_F(WebcamSelectionTest, ShowingTheSelectionWithNothingLeftSaysSo) {
  shown = "Desk Camera";
  // The refresh takes the option away before the selection is asked for. The device vector still
  // holds one camera, so the message is about no more webcams and not about none found.
  list.Refresh();
  display.ShowWebcamSelection();
  EXPECT_TRUE(rig.panel.Showing());
  EXPECT_EQ(rig.Message(), WebCamDisplay::noMoreWebcamsMessage);
  EXPECT_EQ(rig.Label(*rig.cancelButton), "OK");
  EXPECT_TRUE(panel.isHidden());
}

TEST_F(WebcamSelectionTest, ShowingTheSelectionOnAMachineWithoutAWebcamSaysNoneWasFound) {
  // With no device at all, anyWebcam answers false, which leads to the other message. The panel
  // stays hidden here too, as there is nothing to pick from.
  devices.clear();
  list.Refresh();
  display.ShowWebcamSelection();
  EXPECT_TRUE(rig.panel.Showing());
  EXPECT_EQ(rig.Message(), "No webcam was found on this computer.");
  EXPECT_TRUE(panel.isHidden());
}

TEST_F(WebcamSelectionTest, ChoosingAnOptionAddsThatWebcam) {
  rig.Frames(1);
  display.ShowWebcamSelection();
  // With an option to offer, the webcam panel itself opens and the modal message panel stays away.
  EXPECT_FALSE(rig.panel.Showing());
  EXPECT_FALSE(panel.isHidden());
  Option(0)->click();
  EXPECT_EQ(chosen, std::vector<std::string>{"Desk Camera"});
  EXPECT_TRUE(panel.isHidden());
}

TEST_F(WebcamSelectionTest, PreviewsShowWhileThePanelIsOpenAndLetGoWhenItCloses) {
  devices.push_back(Device("USB Camera"));
  list.Refresh();
  rig.Frames(1);
  // The refresh and the frame have made both entries by now, so the empty log shows that making an
  // entry does not start its camera.
  EXPECT_TRUE(feedLog.empty()) << "no camera is on while the panel is closed";
  display.ShowWebcamSelection();
  rig.Frames(1);
  EXPECT_EQ(feedLog, (std::vector<std::string>{"start Desk Camera", "start USB Camera"}));
  for (int index = 0; index < 2; ++index) {
    ASSERT_NE(Entry(index)->Preview().Texture(), nullptr);
    // Comparing the feed's name with the entry's device catches previews that are handed to the
    // wrong entry.
    EXPECT_EQ(Entry(index)->Preview().Texture()->Name(), Entry(index)->DeviceName());
    EXPECT_TRUE(Entry(index)->Preview().Mirrored());
  }
  panel.hide();
  rig.Frames(1);
  // Two starts and two releases make four lines; a fifth would mean that a feed was started or
  // opened again while closing.
  EXPECT_EQ(feedLog.size(), 4U);
  EXPECT_EQ(feedLog[2], "release Desk Camera");
  EXPECT_EQ(feedLog[3], "release USB Camera");
  // The entry outlives its preview: closing the panel takes the texture away but leaves the option
  // in the list.
  EXPECT_EQ(Entry(0)->Preview().Texture(), nullptr);
}

TEST_F(WebcamSelectionTest, ChoosingLetsGoOfThePreviewsBeforeTheScreenOpensTheCamera) {
  display.ShowWebcamSelection();
  rig.Frames(1);
  Option(0)->click();
  // The release has to stand before the choice, because whoever handles the choice may open the
  // same camera, and many cameras can be opened only once at a time.
  EXPECT_EQ(feedLog, (std::vector<std::string>{"start Desk Camera", "release Desk Camera", "chosen Desk Camera"}));
}

TEST_F(WebcamSelectionTest, ADeviceThatComesWhileThePanelIsOpenGetsALivePreview) {
  display.ShowWebcamSelection();
  rig.Frames(1);
  devices.push_back(Device("USB Camera"));
  rig.RunFor(WebcamSelectionList::refreshSeconds);
  // An assertion that ends the test, since the next line reaches for the second entry.
  ASSERT_EQ(WebcamSelectionList::OptionCount(panel), 2);
  EXPECT_NE(Entry(1)->Preview().Texture(), nullptr);
  // The start of the new camera is the last line, so nothing was released or restarted after it.
  EXPECT_EQ(feedLog.back(), "start USB Camera");
}

TEST_F(WebcamSelectionTest, TheStandInWebcamsFramesReachItsPreview) {
  // The device path is a generated FFmpeg test source instead of a camera, so real frames arrive
  // without hardware. Its 320 x 180 picture gives the 16:9 shape that the size check below relies
  // on.
  devices = {{"Stand-in webcam", "av://lavfi:testsrc=size=320x180:rate=30"}};
  list.openFeed = [](const WebcamDevice& device) -> std::unique_ptr<VideoTexture> {
    return Webcams::Open(device, {.audio = false});
  };
  list.Refresh();
  display.ShowWebcamSelection();
  rig.Frames(1);
  const FeedPreview& preview = Entry(0)->Preview();
  ASSERT_NE(preview.Texture(), nullptr);
  // The frames come from a running player, so the test keeps the event loop going until the
  // pattern is seen, for 15 seconds at most.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsTestPattern(preview.Picture()); }, 15000));
  // The height is fixed and the width follows the feed: 533 x 9 / 16 is 299.8, so this width
  // belongs to a height of 300. It is waited for as well, as the feed's size is known only once it
  // plays.
  EXPECT_TRUE(QTest::qWaitFor([&] { return preview.size() == QSize(533, WebcamOptionEntry::previewHeight); }, 15000))
      << "fitted to the feed's 16:9";
  panel.hide();
  rig.Frames(1);
  EXPECT_EQ(preview.Texture(), nullptr);
  EXPECT_FALSE(list.PreviewsOpen());
}

// The feed is only opened by being started, so showing it must start it.
TEST(WebCamDisplayFeed, ShowingAStandInFeedOpensAndPlaysIt) {
  // Without sound, picture or render interface the player still opens the source and its time
  // still advances, and that is all this test looks at.
  WebcamFeed feed(" Test Pattern", "av://lavfi:testsrc=size=640x360:rate=30",
                  MpvPlayer::Config{.audio = false, .video = false, .renderApi = false});
  DisplaySurface surface("screen");
  WebCamDisplay display(PlatformCheck({RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer));
  display.Set(VideoPanel{.displaySurface = &surface}, feed);
  // The path is checked directly after Set, with no call to Start in the test, so it was Set that
  // opened the feed.
  EXPECT_EQ(feed.Player().MediaPath(), "av://lavfi:testsrc=size=640x360:rate=30");
  // A path alone would only show that the feed was opened; a time beyond 100 ms shows that it
  // plays.
  EXPECT_TRUE(QTest::qWaitFor([&] { return feed.Player().CurrentTimeMs() > 100; }, 15000));
  // Clear has to undo both halves of Set: the feed is released and the surface no longer holds its
  // texture.
  display.Clear(VideoPanel{.displaySurface = &surface}, feed);
  EXPECT_TRUE(feed.Released());
  EXPECT_EQ(surface.Texture(), nullptr);
}

}  // namespace
}  // namespace marvisto
