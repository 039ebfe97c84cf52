/*
 * Covers finding webcams in a device folder and the life of a feed from start to release, without
 * needing a camera. Listing runs on a made-up folder tree, and playback uses a generated test
 * pattern or a path that does not exist. Feeds report through player events, which FeedEvents
 * collects while qWaitFor runs the event loop.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/Webcams.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

constexpr int deadlineMs = 15000;
constexpr MpvPlayer::Config headless{.audio = false, .video = false};

void WriteLine(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text << '\n'; }

// Builds one node as a folder with a name file and an index file; an empty index leaves that file
// out altogether.
void AddDevice(const std::filesystem::path& folder, const std::string& node, const std::string& name,
               const std::string& index) {
  std::filesystem::create_directories(folder / node);
  WriteLine(folder / node / "name", name);
  if (!index.empty()) WriteLine(folder / node / "index", index);
}

TEST(Webcams, ListsCaptureNodesByNumber) {
  ScratchFolder scratch;
  // As text, video10 would sort before video2; the list has to go by number.
  AddDevice(scratch.Path(), "video10", "Desk Camera", "0");
  AddDevice(scratch.Path(), "video2", "Laptop Camera", "0");
  AddDevice(scratch.Path(), "video3", "Laptop Camera", "1");  // its metadata node
  AddDevice(scratch.Path(), "video4", "Capture Card", "");    // no index: an older kernel
  std::filesystem::create_directories(scratch.Path() / "vbi0");

  // video3 drops out because its index is 1, while video4 has no index and stays. The vbi0 folder
  // is not listed either.
  const std::vector<WebcamDevice> expected{
      {"Laptop Camera", "/dev/video2"}, {"Capture Card", "/dev/video4"}, {"Desk Camera", "/dev/video10"}};
  EXPECT_EQ(Webcams::List(scratch.Path()), expected);
}

TEST(Webcams, NoDeviceFolderMeansNoWebcams) {
  ScratchFolder scratch;
  EXPECT_TRUE(Webcams::List(scratch.Path() / "absent").empty());
}

// Records a feed's events from the moment it is attached, so create it before Start. The listener
// keeps a pointer to this object, which therefore must not be moved or copied while events can
// arrive.
struct FeedEvents {
  explicit FeedEvents(WebcamFeed& feed) {
    feed.Feed()->GetEvents().AddListener([this](MediaPlayer&, MediaPlayerEvent event, int code) {
      if (event == MediaPlayerEvent::FirstFrameReady) firstFrame = true;
      if (event == MediaPlayerEvent::Closing) closingCode = code;
    });
  }
  bool firstFrame = false;
  // Empty until the player closes, so that "not closed yet" differs from closing without an error.
  std::optional<int> closingCode;
};

TEST(WebcamFeed, LiveStandInPlaysStopsAndIsReleased) {
  WebcamFeed feed("Test Camera", "av://lavfi:testsrc=size=640x360:rate=30", headless);
  FeedEvents events(feed);
  EXPECT_EQ(feed.Name(), "Test Camera");
  EXPECT_TRUE(feed.Still().isNull());
  EXPECT_FALSE(feed.Released());
  MediaPlayer& player = *feed.Feed();
  EXPECT_FALSE(player.HasControl()) << "nothing opens before the feed is started";

  feed.Start();
  // Playing is reported straight after Start, before the first frame has been decoded.
  EXPECT_TRUE(player.IsPlaying());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.firstFrame; }, deadlineMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.CurrentTimeMs() > 300; }, deadlineMs));
  feed.Stop();
  EXPECT_FALSE(player.IsPlaying());

  feed.Release();
  EXPECT_TRUE(feed.Released());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.closingCode.has_value(); }, deadlineMs));
  // A release is a normal end, so Closing carries no error.
  EXPECT_EQ(events.closingCode, MediaError::none);
  feed.Start();
  EXPECT_FALSE(player.IsPlaying()) << "a released feed stays gone";
}

TEST(WebcamFeed, MissingCameraClosesWithLoadFailed) {
  // Opening gives a feed even for a missing device; the failure shows up only as a Closing event
  // after Start.
  const auto feed = Webcams::Open({"Ghost Camera", "/dev/marvisto-no-such-camera"}, headless);
  FeedEvents events(*feed);
  feed->Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.closingCode.has_value(); }, deadlineMs));
  EXPECT_EQ(events.closingCode, MediaError::loadFailed);
  EXPECT_FALSE(events.firstFrame);
}

}  // namespace
}  // namespace marvisto
