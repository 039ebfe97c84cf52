#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "ExportMedia.h"
#include "app/ExportCommand.h"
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

constexpr int fps = 30;

struct CommandResult {
  int exitCode;
  std::string out;
  std::string err;
};

CommandResult Export(ExportOptions options) {
  std::ostringstream out, err;
  const int exitCode = RunExportCommand(options, out, err);
  return {exitCode, out.str(), err.str()};
}

ExportOptions Small(const fs::path& presentation, const fs::path& output) {
  return {.file = presentation.string(), .output = output.string(), .width = 640, .height = 360, .fps = fps};
}

// What the dry run says the window shows: the clip's frame at the first screen's time, each frame.
std::vector<int> PredictedFrames(const fs::path& presentation, const fs::path& clip) {
  std::shared_ptr<Cuevane> document;
  CuevaneFileService(false).Load(presentation.string(), [&](std::shared_ptr<Cuevane> loaded) { document = loaded; });
  const double durationMs = VideoFrameReader(clip.string()).DurationMs();
  TimelineScene timeline(document, {{clip.string(), durationMs}}, fps);
  EXPECT_TRUE(timeline.LoadVideo());
  timeline.Play();
  const int lastFrame = static_cast<int>(std::lround(durationMs * fps / 1000)) - 1;
  const auto shown = [&] {
    return std::min(lastFrame, static_cast<int>(std::floor(timeline.Player().CurrentTimeMs() * fps / 1000 + 1e-3)));
  };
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
  ASSERT_NE(std::ranges::adjacent_find(predicted, [](int a, int b) { return b < a; }), predicted.end());
  ASSERT_NE(std::ranges::adjacent_find(predicted, [](int a, int b) { return b - a == 2; }), predicted.end());
  EXPECT_EQ(ExportMedia::FrameNumbers(output), predicted);
  const double leaps = 2;
  EXPECT_NEAR(ExportMedia::DurationSeconds(output), static_cast<double>(predicted.size()) / fps, leaps / fps);
}

}  // namespace
}  // namespace marvisto
