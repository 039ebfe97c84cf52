/*
 * Exports small presentations to real video files, then reads those files back and checks the
 * frame numbers, the colours at chosen points, the sound and the container. Most tests write a
 * presentation into a scratch folder, run the export command through Export, and stop at a
 * non-zero exit code before they look at the output. The expected values come either from a dry
 * run of the same marks through TimelineScene or from numbers worked out by hand from the mark
 * times. One test drives VideoExport itself, with a document built in memory. Output times differ
 * from clip times once a mark jumps, loops or changes the speed, so sample times have to be worked
 * out along the played path.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "ExportMedia.h"
#include "app/ExportCommand.h"
#include "app/TimelineCommand.h"
#include "app/TimelineScene.h"
#include "app/VideoExport.h"
#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"
#include "platform/media/VideoFrameReader.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

// The hand-written frame numbers in the tests below, such as 30, 60 and 90 for 1 s, 2 s and 3 s,
// hold only at this rate.
constexpr int fps = 30;

using ExportMedia::CommandResult;
using ExportMedia::Export;

// The pixel positions sampled by the tests assume this 640 by 360 picture, so a change of size
// moves all of them.
ExportOptions Small(const fs::path& presentation, const fs::path& output) {
  return {.file = presentation.string(), .output = output.string(), .width = 640, .height = 360, .fps = fps};
}

// What the dry run says the window shows: the clip's frame at the first screen's time, each frame.
std::vector<int> PredictedFrames(const fs::path& presentation, const fs::path& clip) {
  std::shared_ptr<Cuevane> document;
  // The document is used right after this call, so the callback has to have run by the time Load
  // returns.
  CuevaneFileService(false).Load(presentation.string(), [&](std::shared_ptr<Cuevane> loaded) { document = loaded; });
  const double durationMs = VideoFrameReader(clip.string()).DurationMs();
  TimelineScene timeline(document, {{clip.string(), durationMs}}, fps);
  EXPECT_TRUE(timeline.LoadVideo());
  timeline.Play();
  // The number of the clip's last frame, counted from zero: 6000 ms at 30 frames a second is 180
  // frames, so 179. It caps the prediction when the player's time reaches the very end of the
  // clip.
  const int lastFrame = static_cast<int>(std::lround(durationMs * fps / 1000)) - 1;
  const auto shown = [&] {
    // The small addition keeps a time that falls just short of a frame boundary from counting as
    // the frame before: 999.99 ms gives 29.9997, which becomes 30.0007 and so frame 30 instead of
    // 29.
    return std::min(lastFrame, static_cast<int>(std::floor(timeline.Player().CurrentTimeMs() * fps / 1000 + 1e-3)));
  };
  // The frame at the start is recorded before the first step. In the loop the end is tested before
  // recording, so the step that ends the presentation adds no frame.
  std::vector<int> frames{shown()};
  for (;;) {
    timeline.StepFrame();
    if (timeline.Ended()) return frames;
    frames.push_back(shown());
  }
}

bool HasLeftovers(const fs::path& folder, const fs::path& keep) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path() != keep) return true;
  }
  return false;
}

TEST(VideoExport, ShowsTheFramesTheDryRunPredictsThroughAJumpACountedLoopAndASpeedChange) {
  ScratchFolder folder;
  const fs::path clip = TestMedia::Video({.seconds = 6});
  const fs::path presentation = folder.File("marks.cvn");
  // Jump 1 s -> 2 s; the section 2.5 s - 3 s plays twice; from 3.5 s twice as fast.
  ExportMedia::WritePresentation(presentation, {clip},
                                 R"({"bc":1.0,"bd":2.0,"be":3,"bf":0},{"bc":3.0,"bd":2.5,"be":4,"bf":1},)"
                                 R"({"bc":3.5,"bd":2.0,"be":0,"bf":0})");
  const fs::path output = folder.File("marks.mp4");

  const CommandResult result = Export(Small(presentation, output));

  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<int> predicted = PredictedFrames(presentation, clip);
  // The schedule really holds the leaps and the faster stretch.
  ASSERT_NE(std::ranges::adjacent_find(predicted, [](int a, int b) { return b - a > 20; }), predicted.end());
  // The backward step is the loop from frame 90 to 75, as the forward one above is the jump from
  // 30 to 60. Without these checks a dry run and an export that both ignored the marks would agree
  // and pass.
  ASSERT_NE(std::ranges::adjacent_find(predicted, [](int a, int b) { return b < a; }), predicted.end());
  // At double speed one output frame covers two frames of the clip, so neighbours differ by
  // exactly 2.
  ASSERT_NE(std::ranges::adjacent_find(predicted, [](int a, int b) { return b - a == 2; }), predicted.end());
  EXPECT_EQ(ExportMedia::FrameNumbers(output), predicted);
  // The length may be off by one frame for each of the two leaps, 2/30 or about 0.067 s in all.
  const double leaps = 2;
  EXPECT_NEAR(ExportMedia::DurationSeconds(output), static_cast<double>(predicted.size()) / fps, leaps / fps);
}

// Frames first to last, both included.
void AppendFrames(std::vector<int>& frames, int first, int last) {
  for (int frame = first; frame <= last; ++frame) frames.push_back(frame);
}

// The seconds `marvisto timeline` says the presentation ends at.
double DryRunSeconds(const fs::path& presentation, const fs::path& clip) {
  std::ostringstream out, err;
  // EXPECT is used because the fatal ASSERT macros need a function that returns void, and this one
  // returns a number.
  EXPECT_EQ(RunTimelineCommand({.file = presentation.string(), .video = clip.string(), .fps = fps}, out, err), 0)
      << err.str();
  const std::string text = out.str();
  // The last "end " in the text is taken, and stod reads the number after its four characters and
  // stops at whatever follows. Text without it gives -1, which no real length can match.
  const std::size_t end = text.rfind("end ");
  return end == std::string::npos ? -1 : std::stod(text.substr(end + 4));
}

// Each leap shows the frame that holds the mark's time, then the landing frame once.
TEST(VideoExport, CutsAfterTheMarksFrameAndLandsOnceAtAJumpAndALoop) {
  ScratchFolder folder;
  const fs::path clip = TestMedia::Video({.seconds = 6});
  const fs::path presentation = folder.File("cuts.cvn");
  // Jump 1 s -> 2 s; the section 2.5 s - 3 s plays twice.
  ExportMedia::WritePresentation(presentation, {clip},
                                 R"({"bc":1.0,"bd":2.0,"be":3,"bf":0},{"bc":3.0,"bd":2.5,"be":4,"bf":1})");
  const fs::path output = folder.File("cuts.mp4");

  const CommandResult result = Export(Small(presentation, output));

  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::vector<int> expected;
  // The mark at 1 s lies on frame 30, which is still shown before the cut to frame 60. The loop
  // shows frame 90 and lands on 75, then runs to the last frame, 179. That makes 31 + 31 + 105 =
  // 167 frames, or about 5.567 s.
  AppendFrames(expected, 0, 30);
  AppendFrames(expected, 60, 90);
  AppendFrames(expected, 75, 179);
  EXPECT_EQ(ExportMedia::FrameNumbers(output), expected);
  const double seconds = static_cast<double>(expected.size()) / fps;
  EXPECT_NEAR(DryRunSeconds(presentation, clip), seconds, 1e-3);
  EXPECT_NE(result.out.find(std::to_string(expected.size()) + " frames"), std::string::npos) << result.out;
  // Half a frame of tolerance means that one frame too many or too few fails the test.
  EXPECT_NEAR(ExportMedia::DurationSeconds(output), seconds, 0.5 / fps);
}

// Compares channel by channel with room for the small colour shifts of lossy video. A difference
// of 40 or more in one channel is enough to fail.
bool IsNear(const QColor& colour, const QColor& expected) {
  const int tolerance = 40;
  return std::abs(colour.red() - expected.red()) < tolerance &&
         std::abs(colour.green() - expected.green()) < tolerance &&
         std::abs(colour.blue() - expected.blue()) < tolerance;
}

TEST(VideoExport, ComposesTheScreensOfATwoScreenPresentationSideBySide) {
  ScratchFolder folder;
  const fs::path presentation = folder.File("two.cvn");
  ExportMedia::WritePresentation(presentation, {TestMedia::SolidColour("red", 2), TestMedia::SolidColour("blue", 2)},
                                 "", true);
  const fs::path output = folder.File("two.mp4");

  ASSERT_EQ(Export(Small(presentation, output)).exitCode, 0);

  // Each half shows its screen's picture letterboxed: a 16:9 picture in a half's tall box.
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 1, 160, 180), Qt::red));
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 1, 480, 180), Qt::blue));
  // Each half is 320 wide, so a 16:9 picture in it is 180 tall and fills rows 90 to 269. Row 40
  // therefore lies in the black bar above it, while row 180 above samples the middle of the
  // picture.
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 1, 160, 40), Qt::black));
  EXPECT_NEAR(ExportMedia::DurationSeconds(output), 2, 2.0 / fps);
}

TEST(VideoExport, ACropZoomShowsItsAreaAsTheWindowDoes) {
  ScratchFolder folder;
  const fs::path presentation = folder.File("crop.cvn");
  // From 0.5 s the top-right quarter of the screens' area fills the picture.
  ExportMedia::WritePresentation(presentation, {TestMedia::Quarters(2)},
                                 R"({"bc":0.5,"bd":-1.0,"be":2,"bf":0,"bj":[0.0,0.0,450.0,800.0]})");
  const fs::path output = folder.File("crop.mp4");

  ASSERT_EQ(Export(Small(presentation, output)).exitCode, 0);

  // At 0.2 s the mark has not fired, so the whole picture shows, with red at its top left and
  // white at its bottom right.
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 0.2, 160, 90), Qt::red));
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 0.2, 480, 270), Qt::white));
  // FFmpeg's colour named green is half as bright as Qt::green, which is (0, 255, 0) and would
  // fall outside the tolerance.
  const QColor ffmpegGreen(0, 128, 0);
  // Points near the four corners and the centre are all sampled, because a crop that is slightly
  // too large or shifted would let a neighbouring quarter in at an edge first.
  for (const auto& [x, y] : {std::pair{20, 20}, {620, 20}, {20, 340}, {620, 340}, {320, 180}}) {
    EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 1.0, x, y), ffmpegGreen)) << x << "," << y;
  }
}

TEST(VideoExport, ALoopBackBeforeTheCropZoomShowsTheWholePictureUntilTheMarkFiresAgain) {
  ScratchFolder folder;
  const fs::path presentation = folder.File("crop-loop.cvn");
  // The top-right quarter from 0.5 s; at 1.5 s back to 0.2 s once.
  ExportMedia::WritePresentation(presentation, {TestMedia::Quarters(3)},
                                 R"({"bc":0.5,"bd":-1.0,"be":2,"bf":0,"bj":[0.0,0.0,450.0,800.0]},)"
                                 R"({"bc":1.5,"bd":0.2,"be":4,"bf":1})");
  const fs::path output = folder.File("crop-loop.mp4");

  ASSERT_EQ(Export(Small(presentation, output)).exitCode, 0);

  const QColor ffmpegGreen(0, 128, 0);
  // The output follows the clip up to 1.5 s, so 1.3 s is inside the crop. After the loop back to
  // 0.2 s, output 1.7 s shows about 0.4 s of the clip, before the mark, and 2.2 s shows about 0.9
  // s, after it has fired again.
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 1.3, 160, 90), ffmpegGreen));
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 1.7, 160, 90), Qt::red));
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 1.7, 480, 270), Qt::white));
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 2.2, 160, 90), ffmpegGreen));
}

TEST(VideoExport, ShowsAnAnnotationForItsTime) {
  ScratchFolder folder;
  const fs::path presentation = folder.File("note.cvn");
  // The value of "bk" is itself JSON text held in a JSON string, which is why its quotes are
  // escaped; the raw literal passes the backslashes through unchanged.
  ExportMedia::WritePresentation(presentation, {TestMedia::SolidColour("white", 10)},
                                 R"({"bc":0.5,"bd":0.0,"be":5,"bf":0,"bk":"{\"title\":\"Welcome\"}"})");
  const fs::path output = folder.File("note.mp4");

  ASSERT_EQ(Export(Small(presentation, output)).exitCode, 0);

  // The panel darkens the top-left of the screens for eight seconds from the mark.
  const int x = 250, y = 125;
  // The same point is sampled on both sides of the panel's start at 0.5 s and its end at 8.5 s. On
  // the white video the panel leaves a third of the brightness, 255 / 3 = 85.
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 0.3, x, y), Qt::white));
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 1, x, y), QColor(85, 85, 85)));
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 8.3, x, y), QColor(85, 85, 85)));
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 8.8, x, y), Qt::white));
}

// The frequency of a tone from its zero crossings between two times.
double ToneBetween(const std::vector<float>& sound, double from, double to) {
  const auto first = static_cast<std::size_t>(from * 48000);
  const auto last = std::min(sound.size(), static_cast<std::size_t>(to * 48000));
  int crossings = 0;
  for (std::size_t i = first + 1; i < last; ++i) crossings += (sound[i - 1] < 0) != (sound[i] < 0);
  return crossings / 2.0 / (to - from);
}

TEST(VideoExport, FirstScreensSoundFollowsTheSpeedWithItsPitchKept) {
  ScratchFolder folder;
  const fs::path presentation = folder.File("fast.cvn");
  // 440 Hz for two seconds of the clip, then 880 Hz; played twice as fast from the start.
  ExportMedia::WritePresentation(presentation, {TestMedia::TwoTones(4)}, R"({"bc":0.0,"bd":2.0,"be":0,"bf":0})");
  const fs::path output = folder.File("fast.mp4");

  ASSERT_EQ(Export(Small(presentation, output)).exitCode, 0);

  const std::vector<float> sound = ExportMedia::Sound(output);
  // At double speed the change of tone at 2 s of the clip comes at 1 s of the output, and both
  // ranges keep clear of it. Sound that was merely sped up would rise an octave, to 880 and 1760
  // Hz.
  EXPECT_NEAR(ToneBetween(sound, 0.2, 0.8), 440, 30);
  EXPECT_NEAR(ToneBetween(sound, 1.2, 1.8), 880, 60);
  EXPECT_NEAR(static_cast<double>(sound.size()) / 48000, ExportMedia::DurationSeconds(output), 0.05);
}

// The root mean square of the samples between two times, which scales directly with the volume. An
// empty range gives 0, as the divisor is kept from being zero.
double LoudnessBetween(const std::vector<float>& sound, double from, double to) {
  const auto first = static_cast<std::size_t>(from * 48000);
  const auto last = std::min(sound.size(), static_cast<std::size_t>(to * 48000));
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += sound[i] * sound[i];
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(last - first, 1)));
}

TEST(VideoExport, TheMusicPlaysItsTracksInTurnAtTheirVolumes) {
  ScratchFolder folder;
  const fs::path presentation = folder.File("music.cvn");
  const fs::path tone = TestMedia::Audio(1);
  // A silent video under two one-second tracks, the second at a quarter of the volume.
  ExportMedia::WritePresentation(presentation, {TestMedia::Video({.seconds = 3, .audio = false})}, "", false,
                                 {{tone, 1.0F}, {tone, 0.25F}});
  const fs::path output = folder.File("music.mp4");

  ASSERT_EQ(Export(Small(presentation, output)).exitCode, 0);

  const std::vector<float> sound = ExportMedia::Sound(output);
  const double first = LoudnessBetween(sound, 0.2, 0.8);
  EXPECT_NEAR(ToneBetween(sound, 0.2, 0.8), 440, 30);
  // Makes sure the first track is really heard, because the ratio below would mean nothing between
  // two near silences.
  EXPECT_GT(first, 0.05);
  // Both tracks are the same tone, so dividing by the first cancels its own level and leaves the
  // ratio of the volumes.
  EXPECT_NEAR(LoudnessBetween(sound, 1.2, 1.8) / first, 0.25, 0.05);
  // The two tracks end after 2 s while the video lasts 3 s, so the rest has to be silent and the
  // music must not start over.
  EXPECT_LT(LoudnessBetween(sound, 2.3, 2.9), 0.01);
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

// No presentation file is named here, since the document is handed straight to VideoExport.
ExportOptions SmallOutput(const fs::path& output) {
  return {.output = output.string(), .width = 640, .height = 360, .fps = fps, .limitSeconds = 1};
}

// With one screen, the export shows the source on that screen, not the presentation's first video.
TEST(VideoExport, OneScreenShowsTheSourceOnIt) {
  ScratchFolder folder;
  const fs::path red = TestMedia::SolidColour("red", 2);
  const fs::path blue = TestMedia::SolidColour("blue", 2);
  Cuevane document;
  // Red is added first and blue is put on the screen, so an export that took the first video would
  // come out red.
  document.AddCollection(red.string());
  document.AddCollection(blue.string());
  document.arrangement = ScreenArrangement{.layout = "one", .screens = {{.source = blue.string()}}};
  const fs::path output = folder.File("shown.mp4");

  VideoExport job(SmallOutput(output), document);
  // Step does the work piece by piece until it returns false; Finish follows before the file is
  // read.
  while (job.Step()) {
  }
  job.Finish();

  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 0.5, 320, 180), Qt::blue));
}

// A first screen of sound only plays under the picture the window shows for sound.
TEST(VideoExport, AFirstScreenOfSoundOnlyPlaysUnderTheSoundPicture) {
  ScratchFolder folder;
  const fs::path presentation = folder.File("song.cvn");
  ExportMedia::WritePresentation(presentation, {TestMedia::Audio(2)}, "");
  const fs::path output = folder.File("song.mp4");

  const CommandResult result = Export(Small(presentation, output));

  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NEAR(ExportMedia::DurationSeconds(output), 2, 0.1);
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 1, 20, 20), Qt::black));
  const QColor centre = ExportMedia::ColourAt(output, 1, 320, 180);
  bool noteShown = false;
  // Searches a grid of points around the centre for the light grey of the note, so the test does
  // not depend on its exact outline. The search stops at the first match.
  for (int x = 280; x <= 360 && !noteShown; x += 4) {
    for (int y = 120; y <= 260 && !noteShown; y += 4) {
      noteShown = IsNear(ExportMedia::ColourAt(output, 1, x, y), QColor(0xdd, 0xdd, 0xdd));
    }
  }
  EXPECT_TRUE(noteShown) << "centre " << centre.name().toStdString();
  EXPECT_NEAR(ToneBetween(ExportMedia::Sound(output), 0.3, 1.7), 440, 30);
}

struct ContainerCase {
  std::string extension;
  // What ffprobe calls the container.
  std::string format;
};

// GoogleTest finds this by argument-dependent lookup and prints the extension in place of the raw
// bytes of the struct.
void PrintTo(const ContainerCase& c, std::ostream* out) { *out << c.extension; }

// Some formats come back as several names joined by commas, so callers look for a name inside the
// text. If ffprobe cannot run, the text is empty and the search fails.
std::string ProbedFormat(const fs::path& video) {
  QProcess probe;
  probe.start("ffprobe", {"-v", "error", "-show_entries", "format=format_name", "-of", "csv=p=0",
                          QString::fromStdString(video.string())});
  probe.waitForFinished(60000);
  return probe.readAllStandardOutput().trimmed().toStdString();
}

class ExportContainer : public testing::TestWithParam<ContainerCase> {};

TEST_P(ExportContainer, TheExtensionChoosesTheContainer) {
  if (GetParam().format == "webm" && !Mp4Writer::CanWrite(Mp4Writer::Container::WebM))
    GTEST_SKIP() << "no VP9 and Opus encoders here";
  ScratchFolder folder;
  const fs::path presentation = folder.File("talk.cvn");
  ExportMedia::WritePresentation(presentation, {TestMedia::SolidColour("red", 1)}, "");
  const fs::path output = folder.File("talk" + GetParam().extension);

  const CommandResult result = Export(Small(presentation, output));

  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(ProbedFormat(output).find(GetParam().format), std::string::npos) << ProbedFormat(output);
  EXPECT_TRUE(IsNear(ExportMedia::ColourAt(output, 0.5, 320, 180), Qt::red));
}

// The upper-case extension checks that the choice of container ignores case.
INSTANTIATE_TEST_SUITE_P(Table, ExportContainer,
                         testing::Values(ContainerCase{".mp4", "mp4"}, ContainerCase{".mov", "mov"},
                                         ContainerCase{".mkv", "matroska"}, ContainerCase{".webm", "webm"},
                                         ContainerCase{".MKV", "matroska"}),
                         [](const testing::TestParamInfo<ContainerCase>& info) {
                           // Test names may not hold a dot, so it is dropped. The two Matroska
                           // cases still get different names, as they differ in case.
                           return "Extension" + info.param.extension.substr(1);
                         });

// Refused before anything is opened: a missing video is not what the user hears about first.
TEST(VideoExport, AnotherExtensionIsRefusedBeforeAnyWork) {
  ScratchFolder folder;
  const fs::path presentation = folder.File("talk.cvn");
  ExportMedia::WritePresentation(presentation, {folder.File("missing.mp4")}, "");
  const fs::path output = folder.File("talk.avi");

  const CommandResult result = Export(Small(presentation, output));

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("can be made as .mp4, .mov, .mkv or .webm"), std::string::npos) << result.err;
  // A refusal must not leave an empty or partial file behind.
  EXPECT_FALSE(fs::exists(output));
}

}  // namespace
}  // namespace marvisto
