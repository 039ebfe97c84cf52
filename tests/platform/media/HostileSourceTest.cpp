/*
 * Runs a table of sources that must not be opened through each way in: the gate, the player, the
 * length probe and the reader used for exports. The fixture builds each source in a scratch
 * folder, makes that the current folder, and afterwards looks for traces that something ran or was
 * opened. Separate tests check what the gate does admit, and that WebcamFeed can still play a
 * generated input.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/media/AvInput.h"
#include "platform/media/MediaDuration.h"
#include "platform/media/MediaSourceGate.h"
#include "platform/media/MpvPlayer.h"
#include "platform/sys/WebcamFeed.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

constexpr int deadlineMs = 15000;
constexpr MpvPlayer::Config headless{.audio = false, .video = false};
// The filter graphs print their metadata to a file of this name, so its presence proves that a
// graph ran. The relative graph spells the name out and must be changed with it.
constexpr const char* written = "written.txt";

struct HostileCase {
  std::string name;
  // The source, made in the scratch folder, which is also the current folder while it is tried.
  std::function<std::string(const ScratchFolder&)> make;
};

// GoogleTest finds this by its name and uses it to print the parameter, which holds a
// std::function and would otherwise show up as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::string WritingVideo(const ScratchFolder& folder) {
  return "av://lavfi:testsrc=d=1,metadata=mode=print:file=" + folder.File(written).string();
}

std::string WritingMusic(const ScratchFolder& folder) {
  return "av://lavfi:sine=d=0.05,ametadata=mode=print:file=" + folder.File(written).string();
}

// A folder "av:" holding a file whose name is a filter graph: a regular file to the file system, a
// generated input to a player that is given the relative path.
std::string RelativeAvFolder(const ScratchFolder& folder) {
  const std::string name = "lavfi:testsrc=d=1,metadata=mode=print:file=written.txt";
  std::filesystem::create_directory(folder.File("av:"));
  std::ofstream(folder.File("av:") / name) << "x";
  return "av://" + name;
}

// A plain open for reading would block here until a writer came along, and the .mp4 ending gives
// no hint of that.
std::string Fifo(const ScratchFolder& folder) {
  const std::string path = folder.File("pipe.mp4").string();
  mkfifo(path.c_str(), 0600);
  return path;
}

std::string NewlineInName(const ScratchFolder& folder) {
  const std::string path = folder.File("clip\nforged line.mp4").string();
  // The content is a real, playable clip, so a refusal can come from the name alone.
  std::filesystem::copy_file(TestMedia::Video({.seconds = 1}), path);
  return path;
}

class HostileSource : public testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override {
    // The old folder is noted before the change so that TearDown can go back to it. `make` runs
    // last because the relative sources count on the scratch folder being current.
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    source = GetParam().make(folder);
  }

  // Leaves the scratch folder before the fixture, and `folder` with it, is destroyed.
  void TearDown() override { std::filesystem::current_path(previousFolder); }

  // Nothing was written, and a pipe among the cases has no reader left holding it.
  void ExpectNothingTouched() const {
    EXPECT_FALSE(std::filesystem::exists(folder.File(written))) << "a filter graph ran";
    if (GetParam().name == "Fifo") {
      // Opening a pipe for writing without blocking fails with ENXIO when nobody has it open for
      // reading, so the error shows that no reader is left. The check hangs on the case name
      // "Fifo" and would be skipped without notice if the case were renamed.
      const int writer = ::open(source.c_str(), O_WRONLY | O_NONBLOCK);
      EXPECT_EQ(writer, -1) << "the pipe was opened for reading";
      EXPECT_EQ(errno, ENXIO);
      if (writer >= 0) ::close(writer);
    }
  }

  ScratchFolder folder;
  std::filesystem::path previousFolder;
  std::string source;
};

TEST_P(HostileSource, IsRefusedByTheGate) {
  EXPECT_TRUE(MediaSourceGate::Refusal(source).has_value());
  EXPECT_FALSE(MediaSourceGate::IsWebAddress(source));
}

TEST_P(HostileSource, APlayerClosesWithLoadFailedAndOpensNothing) {
  MpvPlayer player(headless);
  // Empty until Closing arrives, which keeps "not closed yet" apart from "closed with code 0".
  std::optional<int> closedWith;
  player.GetEvents().AddListener([&](MediaPlayer&, MediaPlayerEvent event, int code) {
    if (event == MediaPlayerEvent::Closing) closedWith = code;
  });
  player.OpenMedia(source);
  ASSERT_TRUE(QTest::qWaitFor([&] { return closedWith.has_value(); }, deadlineMs));
  EXPECT_EQ(*closedWith, MediaError::loadFailed);
  ExpectNothingTouched();
}

TEST_P(HostileSource, TheLengthProbeAndTheExportsReaderRefuseIt) {
  EXPECT_FALSE(MeasureMediaDurationMs(source).has_value());
  EXPECT_FALSE(AvInput::Has(source, AvInput::Kind::Audio));
  EXPECT_FALSE(AvInput::Has(source, AvInput::Kind::Video));
  ExpectNothingTouched();
}

// The last argument turns the case name into the test name, so names must be unique and without
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileSource,
    testing::Values(HostileCase{"FilterGraphAsVideo", WritingVideo}, HostileCase{"FilterGraphAsMusic", WritingMusic},
                    HostileCase{"RelativeAvFolder", RelativeAvFolder},
                    HostileCase{"LavfiProtocol",
                                [](const ScratchFolder& folder) {
                                  return "lavfi://sine=d=0.05,ametadata=mode=print:file=" + folder.File(written).string();
                                }},
                    HostileCase{"StandardInput", [](const ScratchFolder&) { return std::string("fd://0"); }},
                    HostileCase{"Memory", [](const ScratchFolder&) { return std::string("memory://0123456789"); }},
                    HostileCase{"LinkResolver",
                                [](const ScratchFolder&) { return std::string("ytdl://https://127.0.0.1/clip"); }},
                    HostileCase{"FileUrlOfADevice", [](const ScratchFolder&) { return std::string("file:///dev/zero"); }},
                    HostileCase{"Device", [](const ScratchFolder&) { return std::string("/dev/zero"); }},
                    HostileCase{"Fifo", Fifo},
                    HostileCase{"LeadingDashes",
                                [](const ScratchFolder& folder) {
                                  // The file does exist in the current folder, so the refusal is
                                  // not simply that of a missing file.
                                  std::ofstream(folder.File("--vf=lavfi.mp4")) << "x";
                                  return std::string("--vf=lavfi.mp4");
                                }},
                    HostileCase{"NewlineInName", NewlineInName}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST(MediaSourceGate, AdmitsAbsoluteRegularFilesAndWebAddresses) {
  const std::string clip = TestMedia::Video({.seconds = 1}).string();
  EXPECT_TRUE(MediaSourceGate::Admits(clip));
  EXPECT_TRUE(MediaSourceGate::Admits("https://127.0.0.1:8443/clip.mp4?token=1"));
  EXPECT_TRUE(MediaSourceGate::Admits("http://example.org/clip.mp4"));
  // This address has no host between the slashes. The next one hides a second line behind a valid
  // address, and the last is a folder, which exists but is not a regular file.
  EXPECT_FALSE(MediaSourceGate::Admits("https:///clip.mp4"));
  EXPECT_FALSE(MediaSourceGate::Admits("https://example.org/clip.mp4\n--vf=x"));
  EXPECT_FALSE(MediaSourceGate::Admits(std::filesystem::path(clip).parent_path().string()));
}

// The one way in for generated inputs: the platform's own feed, which still plays.
TEST(MediaSourceGate, TheWebcamStandInStillPlaysThroughTheLiveSourcePath) {
  // The same kind of address is refused when it comes in through OpenMedia, as the table's first
  // case shows.
  WebcamFeed feed("Stand-in", "av://lavfi:testsrc=size=320x180:rate=30", headless);
  bool firstFrame = false;
  // The listener is added before Start, so the first frame cannot be missed.
  feed.Player().GetEvents().AddListener([&](MediaPlayer&, MediaPlayerEvent event, int) {
    if (event == MediaPlayerEvent::FirstFrameReady) firstFrame = true;
  });
  feed.Start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return firstFrame; }, deadlineMs));
}

}  // namespace
}  // namespace marvisto
