/*
 * Runs the timeline command on presentation files and compares its report: a line per mark effect,
 * then one saying how playback ended. Timeline() calls RunTimelineCommand in this process with
 * string streams, and two tables feed it: runs whose whole output must match, and failures that
 * must print nothing to standard output and exit 1. The later tests write their own presentations
 * to cover measuring a video's length, and the last one starts the built program.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/TimelineCommand.h"
#include "model/TerminalText.h"
#include "support/LoopbackWebService.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

struct TimelineResult {
  int exitCode;
  std::string out;
  std::string err;
};

// Takes the options by value because it replaces the bare file name from the table with the full
// path of that test data file.
TimelineResult Timeline(TimelineOptions options) {
  options.file = DataFile(options.file).string();
  std::ostringstream out, err;
  const int exitCode = RunTimelineCommand(options, out, err);
  return {exitCode, out.str(), err.str()};
}

struct TimelineCase {
  std::string name;
  TimelineOptions options;
  std::string out;
};

// Keeps failure messages to the case's name, where GoogleTest would otherwise dump the struct's
// bytes.
void PrintTo(const TimelineCase& c, std::ostream* out) { *out << c.name; }

class TimelineRuns : public testing::TestWithParam<TimelineCase> {};

TEST_P(TimelineRuns, PrintsEveryMarkEffectAndHowPlaybackEnded) {
  const TimelineResult result = Timeline(GetParam().options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, GetParam().out);
}

// The first number on a line is the time since playback began and the second the time in the
// video, and they part after a seek. In LoopThreeTimes the jump at 3.017 goes back to 1 s, so the
// video is at 3.017 again when 5.033 s have passed. A mark acts on the frame after its time: a
// mark at 1 s shows as 1.017 at the default rate and as 1.033 at 30 frames per second.
INSTANTIATE_TEST_SUITE_P(
    Table, TimelineRuns,
    testing::Values(
        // A seek lands within its frame, and playback goes on from the target in the next.
        TimelineCase{"Jump", {.file = "timeline-jump.cvn"}, "2.017 2.017 Jump seek 6\nend 6.017\n"},
        // The section from 1 s to 3 s plays four times: three jumps back, then on to the end.
        TimelineCase{"LoopThreeTimes",
                     {.file = "timeline-loop-three-times.cvn"},
                     "3.017 3.017 Loop seek 1\n5.033 3.017 Loop seek 1\n7.050 3.017 Loop seek 1\nend 11.050\n"},
        TimelineCase{"SpeedChange", {.file = "timeline-speed-change.cvn"}, "1.017 1.017 Speed rate 2\nend 3.017\n"},
        TimelineCase{
            "CropZoom", {.file = "timeline-crop-zoom.cvn"}, "1.017 1.017 CropZoom crop -100 -200 100 200\nend 2.000\n"},
        // The loop goes back before the crop-zoom: the zoom comes off until the mark fires again.
        TimelineCase{"CropZoomLoopedBack",
                     {.file = "timeline-crop-zoom-looped-back.cvn"},
                     "1.017 1.017 CropZoom crop -100 -200 100 200\n2.017 2.017 Loop seek 0.5\n2.050 0.533 Back zoom 1\n"
                     "2.533 1.017 CropZoom crop -100 -200 100 200\nend 4.517\n"},
        TimelineCase{"Annotation",
                     {.file = "timeline-annotation.cvn"},
                     "1.017 1.017 Annotation annotation title:     Welcome\nend 2.000\n"},
        TimelineCase{"Limit",
                     {.file = "timeline-long-video.cvn", .limitSeconds = 2},
                     "0.517 0.517 Zoom zoom 1.5\nlimit 2.000\n"},
        // Marks that are not finite are passed over; the playable one after them still acts.
        TimelineCase{"MarksNotFinite", {.file = "timeline-marks-not-finite.cvn"}, "3.017 3.017 Jump seek 5\nend 4.017\n"},
        // The chosen video's marks act, not the first one's; 30 frames per second.
        TimelineCase{"ChosenVideoAtThirtyFrames",
                     {.file = "timeline-two-videos.cvn", .video = "/videos/talk.mp4", .fps = 30},
                     "1.033 1.033 Speed rate 0.5\nend 4.967\n"}),
    [](const testing::TestParamInfo<TimelineCase>& info) { return info.param.name; });

struct FailureCase {
  std::string name;
  TimelineOptions options;
  // The start of what goes to standard error.
  std::string err;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class TimelineFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(TimelineFailures, ExplainsOnStandardErrorAndExitsOne) {
  const TimelineResult result = Timeline(GetParam().options);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  // Only the start is compared, since the parse error goes on with a byte position and details
  // that the table leaves out.
  EXPECT_TRUE(result.err.starts_with(GetParam().err)) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimelineFailures,
    testing::Values(FailureCase{"NoCollections", {.file = "timeline-no-videos.cvn"}, "error: no mark collections\n"},
                    FailureCase{"UnknownVideo",
                                {.file = "timeline-two-videos.cvn", .video = "/videos/missing.mp4"},
                                "error: no mark collection for the video '/videos/missing.mp4'\n"},
                    FailureCase{"Unreadable", {.file = "truncated.cvn"}, "error: parse error at byte "},
                    FailureCase{"DurationZero",
                                {.file = "timeline-unknown-duration.cvn"},
                                "error: the duration of '/videos/talk.mp4' is unknown; name its file with --video to "
                                "measure it\n"},
                    FailureCase{"DurationNotANumber",
                                {.file = "timeline-nan-duration.cvn"},
                                "error: the duration of '/videos/talk.mp4' is unknown; name its file with --video to "
                                "measure it\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The presentation stores a duration of 0, so the run depends on measuring the real 2 s file named
// in the options. The jump at 0.517 lands on 1.5 s, which leaves 0.5 s to play, and the run ends
// at 1.017.
TEST(TimelineCommand, AnUnknownDurationIsMeasuredFromTheVideoNamed) {
  const ScratchFolder folder;
  const std::string video = TestMedia::Video({.seconds = 2, .width = 160, .height = 90, .audio = false}).string();
  const auto file = folder.File("unmeasured.cvn");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command reads it. The path goes into the JSON as it is, which needs a path without quotes or
  // backslashes.
  std::ofstream(file) << R"({"markCollections":[{"marks":[{"bc":0.5,"bd":1.5,"be":3,"bf":0}],"DurationSec":0.0,"bm":")" +
                             video + R"("}]})";

  std::ostringstream out, err;
  EXPECT_EQ(RunTimelineCommand({.file = file.string(), .video = video}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "0.517 0.517 Jump seek 1.5\nend 1.017\n");
}

TEST(TimelineCommand, AVideoLinkIsMeasuredOnlyOverATrustedConnection) {
  const LoopbackWebService service;
  const ScratchFolder folder;
  const std::string link =
      service.FileLink(TestMedia::Video({.seconds = 2, .width = 160, .height = 90, .audio = false}));
  const auto file = folder.File("linked.cvn");
  std::ofstream(file) << R"({"markCollections":[{"marks":[{"bc":0.5,"bd":1.5,"be":3,"bf":0}],"DurationSec":0.0,"bm":")" +
                             link + R"("}]})";
  {
    // Lives until the end of this block. The second run of the same file must come after it is
    // gone, and then the link is measured like a local file.
    const LoopbackWebService::WithoutExtraTrust untrusted;
    std::ostringstream out, err;
    EXPECT_EQ(RunTimelineCommand({.file = file.string(), .video = link}, out, err), 1);
    EXPECT_NE(err.str().find("its file cannot be measured"), std::string::npos) << err.str();
  }
  std::ostringstream out, err;
  EXPECT_EQ(RunTimelineCommand({.file = file.string(), .video = link}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "0.517 0.517 Jump seek 1.5\nend 1.017\n");
}

// Both addresses are FFmpeg filter graphs whose metadata filter prints to a file as frames pass
// through. If either graph were run, written.txt would appear, so its absence at the end shows
// that neither was.
TEST(TimelineCommand, FilterGraphsAsVideoOrMusicWriteNothingAndAreNamed) {
  const ScratchFolder folder;
  const std::string written = folder.File("written.txt").string();
  const std::string music = "av://lavfi:sine=d=0.05,ametadata=mode=print:file=" + written;
  const std::string video = "av://lavfi:testsrc=d=1,metadata=mode=print:file=" + written;
  const auto file = folder.File("hostile.cvn");
  std::ofstream(file) << R"({"markCollections":[{"marks":[{"bc":0.5,"bd":1.5,"be":3,"bf":0}],"DurationSec":0.0,"bm":")" +
                             video + R"("}],"audioTracks":[{"ow":")" + music + R"(","ox":1}]})";

  std::ostringstream out, err;
  // The video decides the exit code: its length is unknown and measuring it fails. The music alone
  // would only give a warning, and the run would go on without that track.
  EXPECT_EQ(RunTimelineCommand({.file = file.string(), .video = video}, out, err), 1);
  // Named as the terminal is given them: a long word is cut, whatever folder the test runs in.
  EXPECT_NE(err.str().find("warning: " + TerminalMessage("the music track '" + music + "' has no length and is left out")),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find(TerminalMessage("'" + video + "' cannot be measured: no such file")), std::string::npos)
      << err.str();
  EXPECT_FALSE(std::filesystem::exists(written));
}

// Covers the way from real command line arguments to the exit code, which the tests above skip by
// filling in the options themselves. With --fps 30 the jump shows at 2.033, where the same file
// gives 2.017 in the table.
TEST(TimelineCommandProgram, RunsFromTheCommandLine) {
  QProcess program;
  program.start(QString::fromUtf8(MARVISTO_EXECUTABLE),
                {"timeline", QString::fromStdString(DataFile("timeline-jump.cvn").string()), "--fps", "30"});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(program.readAllStandardOutput().toStdString(), "2.033 2.033 Jump seek 6\nend 6.033\n");
}

}  // namespace
}  // namespace marvisto
