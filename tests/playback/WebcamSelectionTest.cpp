#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "../services/ModalPanelRig.h"
#include "platform/sys/WebcamFeed.h"
#include "platform/ui/DisplaySurface.h"
#include "playback/VideoPanel.h"
#include "playback/WebCamDisplay.h"
#include "playback/WebcamSelectionList.h"

namespace marvisto {
namespace {

WebcamDevice Device(const std::string& name) { return {name, "/dev/" + name}; }

// The add bar's webcam list on the modal panel's scene, with devices the test plugs in and out.
class WebcamSelectionTest : public testing::Test {
 protected:
  WebcamSelectionTest() {
    panel.setLayout(new QVBoxLayout);
    list.panel = &panel;
    list.listDevices = [this] { return devices; };
    list.inUse = [this](const std::string& name) { return name == shown; };
    list.onChosen = [this](const std::string& name) { chosen.push_back(name); };
    display.webCamSelectionPanel = &panel;
    rig.Frames(1);
  }

  QPushButton* Option(int index) const {
    return panel.findChildren<QPushButton*>(WebcamSelectionList::optionName).at(index);
  }

  ModalPanelRig rig;
  QWidget panel;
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
  rig.RunFor(WebcamSelectionList::refreshSeconds);
  EXPECT_EQ(list.Options(), (std::vector<std::string>{"Desk Camera", "USB Camera"}));
  EXPECT_EQ(WebcamSelectionList::OptionCount(panel), 2);

  shown = "Desk Camera";
  devices.erase(devices.begin() + 1);
  rig.RunFor(WebcamSelectionList::refreshSeconds);
  EXPECT_TRUE(list.Options().empty());
  EXPECT_EQ(WebcamSelectionList::OptionCount(panel), 0);
}

TEST_F(WebcamSelectionTest, ShowingTheSelectionWithNothingLeftSaysSo) {
  shown = "Desk Camera";
  list.Refresh();
  display.ShowWebcamSelection();
  EXPECT_TRUE(rig.panel.Showing());
  EXPECT_EQ(rig.Message(), WebCamDisplay::noMoreWebcamsMessage);
  EXPECT_EQ(rig.Label(*rig.cancelButton), "OK");
  EXPECT_TRUE(panel.isHidden());
}

TEST_F(WebcamSelectionTest, ChoosingAnOptionAddsThatWebcam) {
  rig.Frames(1);
  display.ShowWebcamSelection();
  EXPECT_FALSE(rig.panel.Showing());
  EXPECT_FALSE(panel.isHidden());
  Option(0)->click();
  EXPECT_EQ(chosen, std::vector<std::string>{"Desk Camera"});
  EXPECT_TRUE(panel.isHidden());
}

// The feed is only opened by being started, so showing it must start it.
TEST(WebCamDisplayFeed, ShowingAStandInFeedOpensAndPlaysIt) {
  WebcamFeed feed(" Test Pattern", "av://lavfi:testsrc=size=640x360:rate=30",
                  MpvPlayer::Config{.audio = false, .video = false, .renderApi = false});
  DisplaySurface surface("screen");
  WebCamDisplay display(PlatformCheck({RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer));
  display.Set(VideoPanel{.displaySurface = &surface}, feed);
  EXPECT_EQ(feed.Player().MediaPath(), "av://lavfi:testsrc=size=640x360:rate=30");
  EXPECT_TRUE(QTest::qWaitFor([&] { return feed.Player().CurrentTimeMs() > 100; }, 15000));
  display.Clear(VideoPanel{.displaySurface = &surface}, feed);
  EXPECT_TRUE(feed.Released());
  EXPECT_EQ(surface.Texture(), nullptr);
}

}  // namespace
}  // namespace marvisto
