// How long `marvisto --play FILE.cvn` takes from the process start to the first picture on every
// screen, beside mpv's own command-line start of the same clips, on the benchmark's X display.
// Ours says when its stage drew a frame on every screen (MARVISTO_REPORT_FIRST_PICTURE); mpv's
// processes say it from a script on their first `playback-restart`, the moment mpv shows a file's
// first frame. Each sample is a fresh process (four for mpv's four clips), killed once it has told;
// the two sides alternate, on all cores and on cores 0 and 1.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../support/BenchDisplay.h"
#include "../support/ChildProcess.h"
#include "model/Cuevane.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// An odd count, so that Median finds a true middle value.
constexpr int samples = 7;
constexpr double clipSeconds = 30;
// Limits the whole wait for a sample, not the wait for each child.
constexpr int timeoutMs = 20000;
// Looked for anywhere in the child's output, so it has to match the text the app prints.
const char* const reportLine = "first picture on every screen";
// Written into the mpv script and also searched for, which keeps both ends the same.
const char* const mpvLine = "first frame shown";

using bench::Child;
using bench::ChildErrors;
using bench::CoresOf;
using bench::LoadAverage;

// Milliseconds from `start` until every child has written `line`; -1 past the timeout.
double UntilAllSaid(std::vector<Child>& children, const std::string& line, Clock::time_point start) {
  // A child is counted once: done makes the loop pass over it after its line was seen, and told
  // ends the loop when it reaches the number of children.
  std::size_t told = 0;
  std::vector<bool> done(children.size(), false);
  while (told < children.size()) {
    std::vector<pollfd> polled;
    for (const Child& child : children) polled.push_back({child.output, POLLIN, 0});
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The wait is cut at 50 ms so that the timeout is still checked while all children are silent.
    // A failing poll gives -1 as well.
    if (elapsed > timeoutMs || poll(polled.data(), polled.size(), 50) < 0) return -1;
    for (std::size_t index = 0; index < children.size(); ++index) {
      if (done[index] || !(polled[index].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t count = read(children[index].output, buffer, sizeof buffer);
      // End of output or a read error before the line came: this child will never say it, so the
      // sample fails at once without using up the timeout.
      if (count <= 0) return -1;
      children[index].seen.append(buffer, static_cast<std::size_t>(count));
      // The whole text so far is searched, not just this buffer, because the line may arrive split
      // over two reads.
      if (children[index].seen.find(line) != std::string::npos) {
        done[index] = true;
        ++told;
      }
    }
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What both sides' starts share: the programs' home folder and display, our executable, and the
// script that makes mpv report.
struct Setup {
  fs::path marvisto;
  fs::path home;
  fs::path mpvScript;
  std::string display;
};

// The clock starts before the fork, so creating the process and loading the program are part of
// the figure. The child is stopped after a timeout too, so that it cannot load the machine during
// the next sample; the -1 is passed on to the caller.
double OursOnce(const Setup& setup, const fs::path& presentation, const std::optional<std::vector<int>>& cores) {
  const auto start = Clock::now();
  std::vector<Child> children{StartChild({setup.marvisto.string(), "--play", presentation.string()},
                                         {{"MARVISTO_REPORT_FIRST_PICTURE", "1"},
                                          {"HOME", setup.home.string()},
                                          {"DISPLAY", setup.display},
                                          {"QT_QPA_PLATFORM", "xcb"}},
                                         cores, ChildErrors::Dropped)};
  const double ms = UntilAllSaid(children, reportLine, start);
  StopChild(children.front());
  return ms;
}

// One clock covers all the clips: the processes are started one after another without waiting, and
// the time ends when the last of them has reported. They are stopped only after that, so each one
// competes with the others as the screens of one window do.
double MpvOnce(const Setup& setup, const std::vector<fs::path>& clips, const std::optional<std::vector<int>>& cores) {
  const auto start = Clock::now();
  std::vector<Child> children;
  for (const fs::path& clip : clips) {
    children.push_back(StartChild({"mpv", "--no-config", "--script=" + setup.mpvScript.string(), clip.string()},
                                  {{"HOME", setup.home.string()}, {"DISPLAY", setup.display}}, cores,
                                  ChildErrors::Dropped));
  }
  const double ms = UntilAllSaid(children, mpvLine, start);
  for (Child& child : children) StopChild(child);
  return ms;
}

// Takes a copy, so the caller's samples keep their order. Seven values give index 3, the fourth
// smallest; an even count would give the upper of the two middle ones. The list must not be empty.
double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// Saves a document with one collection per clip and returns its path. The playback type follows
// the number of clips, so that a single clip gets one screen.
fs::path WritePresentation(const std::vector<fs::path>& clips, const fs::path& file) {
  Cuevane document("unused.cvn", nullptr, clips.size() > 1 ? PlaybackType::MultiScreen : PlaybackType::SingleScreen);
  for (const fs::path& clip : clips) document.AddCollection(clip.string());
  document.SaveTo(file.string(), true);
  return file;
}

// Prepares the script, clips and documents, then prints a table row for each pair of core choice
// and clip count. It ends with 1 as soon as a counted start fails; a ratio above 1 marks its row
// FAIL but does not change the result.
int Run(const std::string& display) {
  const fs::path folder = fs::path(MARVISTO_TEST_BUILD_DIR) / "start";
  fs::create_directories(folder / "home");
  // The app is looked for one folder above this program's own: from build/bench/bench_start it is
  // build/marvisto.
  Setup setup{.marvisto = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "marvisto",
              .home = folder / "home",
              .mpvScript = folder / "first-frame.lua",
              .display = display};
  // The stream is a temporary, so the script is written out and closed at the end of this
  // statement, before any mpv reads it. The script flushes because its output goes to a pipe,
  // where the line could otherwise wait in a buffer and be timed late.
  std::ofstream(setup.mpvScript) << "mp.register_event('playback-restart', function()\n"
                                    "  io.stdout:write('"
                                 << mpvLine
                                 << "\\n')\n"
                                    "  io.stdout:flush()\n"
                                    "end)\n";
  std::vector<fs::path> clips;
  // The clips last 30, 31, 32 and 33 seconds, each far longer than the timeout of a sample.
  for (int index = 0; index < 4; ++index) {
    clips.push_back(
        TestMedia::Video({.seconds = clipSeconds + index, .width = 1280, .height = 720, .keyframeSeconds = 2}));
  }
  const std::vector<std::pair<std::string, std::vector<fs::path>>> cases{{"one clip", {clips.front()}},
                                                                         {"four clips", clips}};
  // Same order as cases: one index picks the document for our side and the clips for mpv.
  std::vector<fs::path> presentations;
  for (const auto& [name, caseClips] : cases) {
    presentations.push_back(WritePresentation(caseClips, folder / (std::to_string(caseClips.size()) + "-clips.cvn")));
  }

  std::printf("start to the first frame on every screen, %d samples each (ms), load average %.1f\n", samples,
              LoadAverage());
  std::printf("| cores | clips | ours median / max | mpv median / max | ours / mpv (median) |\n");
  std::printf("|---|---|---|---|---|\n");
  const std::vector<std::optional<std::vector<int>>> coreChoices{std::nullopt, std::vector<int>{0, 1}};
  for (const auto& cores : coreChoices) {
    for (std::size_t index = 0; index < cases.size(); ++index) {
      // The first start of each makes the caches and the app's settings; it is not counted.
      OursOnce(setup, presentations[index], cores);
      // The result is dropped, so a failure here shows only when a counted start fails too.
      MpvOnce(setup, cases[index].second, cores);
      std::vector<double> ours;
      std::vector<double> mpv;
      for (int sample = 0; sample < samples; ++sample) {
        ours.push_back(OursOnce(setup, presentations[index], cores));
        mpv.push_back(MpvOnce(setup, cases[index].second, cores));
        // A -1 must not get into the medians, where it would pass for a very fast start.
        if (ours.back() < 0 || mpv.back() < 0) {
          std::fprintf(stderr, "a start never showed its first frame (ours %.0f, mpv %.0f)\n", ours.back(), mpv.back());
          return 1;
        }
      }
      // Below 1 means ours is faster: 450 ms against 500 ms prints 0.90x and passes, as does an
      // exact tie.
      const double ratio = Median(ours) / Median(mpv);
      std::printf("| %d%s | %s | %.0f / %.0f | %.0f / %.0f | %.2fx %s |\n", CoresOf(cores), cores ? " (cores 0,1)" : "",
                  cases[index].first.c_str(), Median(ours), *std::ranges::max_element(ours), Median(mpv),
                  *std::ranges::max_element(mpv), ratio, ratio <= 1.0 ? "pass" : "FAIL");
      // Shows each finished row at once, even when the output goes to a file or pipe.
      std::fflush(stdout);
    }
  }
  std::printf("load average at the end %.1f\n", LoadAverage());
  return 0;
}

}  // namespace
}  // namespace marvisto

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::optional<std::string> display = marvisto::bench::BenchDisplay("bench_start");
  // Without a display the run counts as skipped and exits with 0, not as a failure.
  return display ? marvisto::Run(*display) : 0;
}
