// How long the editor takes to show a presentation of one video with many marks, from the process
// start to the first picture on screen, beside the same presentation without marks; what the
// process used by then (CPU, peak memory), and its CPU in the 2 s after, which stays near the empty
// presentation's when the window is free to answer. Then `marvisto check` on the same files and on
// one past the mark limit, and on a 64 MiB file of empty marks: its time and peak memory. Each
// sample is a fresh process, on all cores and on cores 0 and 1.
#include <poll.h>
#include <sys/resource.h>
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
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/BenchDisplay.h"
#include "../support/ChildProcess.h"
#include "app/FirstPictureReport.h"
#include "model/CuevaneReader.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int samples = 3;
constexpr double clipSeconds = 600;
constexpr int timeoutMs = 60000;
constexpr int afterMs = 2000;
constexpr std::size_t maxPresentationBytes = 64U << 20;

using bench::Child;
using bench::ChildErrors;
using bench::Cores;
using bench::CoresOf;
using bench::LoadAverage;

// Reads what the child writes until `line` shows or `until` passes; false at the end of its output.
bool ReadUntil(Child& child, const std::string& line, Clock::time_point until) {
  while (line.empty() || child.seen.find(line) == std::string::npos) {
    const int left =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
    if (left <= 0) return line.empty();
    pollfd polled{child.output, POLLIN, 0};
    if (poll(&polled, 1, std::min(left, 50)) <= 0) continue;
    char buffer[4096];
    const ssize_t count = read(child.output, buffer, sizeof buffer);
    if (count <= 0) return false;
    child.seen.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's name, which may hold spaces, in parentheses.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14 || index == 15) ticks += std::stod(field);
    if (index == 15) break;
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PeakMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

struct WindowSample {
  bool shown = false;
  double ms = 0;
  double cpuSeconds = 0;
  double peakMb = 0;
  double cpuAfterPercent = 0;
};

struct Setup {
  fs::path marvisto;
  fs::path home;
  std::string display;
};

WindowSample WindowOnce(const Setup& setup, const fs::path& presentation, const Cores& cores) {
  const auto start = Clock::now();
  Child child = StartChild({setup.marvisto.string(), presentation.string()},
                           {{FirstPictureReport::variable, "1"},
                            {"HOME", setup.home.string()},
                            {"DISPLAY", setup.display},
                            {"QT_QPA_PLATFORM", "xcb"}},
                           cores, ChildErrors::ToThePipe);
  WindowSample sample;
  sample.shown = ReadUntil(child, FirstPictureReport::line, start + std::chrono::milliseconds(timeoutMs));
  sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  sample.cpuSeconds = CpuSeconds(child.pid);
  if (sample.shown) {
    // Drained meanwhile, so the child never blocks on a full pipe.
    ReadUntil(child, {}, Clock::now() + std::chrono::milliseconds(afterMs));
    sample.cpuAfterPercent = (CpuSeconds(child.pid) - sample.cpuSeconds) * 100 * 1000 / afterMs;
  }
  sample.peakMb = PeakMegabytes(child.pid);
  StopChild(child);
  return sample;
}

struct CheckSample {
  double ms = 0;
  double peakMb = 0;
  int status = 0;
  std::string firstLine;
};

CheckSample CheckOnce(const Setup& setup, const fs::path& presentation, const Cores& cores) {
  const auto start = Clock::now();
  Child child = StartChild({setup.marvisto.string(), "check", presentation.string()}, {{"HOME", setup.home.string()}},
                           cores, ChildErrors::ToThePipe);
  ReadUntil(child, "\n", start + std::chrono::milliseconds(timeoutMs));
  CheckSample sample;
  sample.firstLine = child.seen.substr(0, child.seen.find('\n'));
  // The rest of the listing is read and dropped, so the child never waits on the pipe.
  char buffer[65536];
  while (read(child.output, buffer, sizeof buffer) > 0) {
  }
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  close(child.output);
  sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  sample.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
  sample.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return sample;
}

// One video's marks in a shuffled order: speed, zoom and crop-zoom marks in turn.
fs::path WritePresentation(const fs::path& clip, int marks, const fs::path& file) {
  std::mt19937 random(11);
  std::vector<int> order(static_cast<std::size_t>(marks));
  for (int index = 0; index < marks; ++index) order[static_cast<std::size_t>(index)] = index;
  std::shuffle(order.begin(), order.end(), random);
  std::ofstream out(file);
  out << R"({"markCollections":[{"marks":[)";
  const double step = (clipSeconds - 20) / std::max(marks, 1);
  for (int index = 0; index < marks; ++index) {
    const int at = order[static_cast<std::size_t>(index)];
    const double time = 10 + step * at;
    const int type = at % 4 == 0 ? 1 : at % 4 == 1 ? 2 : 0;
    const double value = type == 1 ? time + 5 : type == 2 ? time - 3 : 1.5;
    char mark[96];
    std::snprintf(mark, sizeof mark, R"(%s{"bc":%.3f,"bd":%.3f,"be":%d,"bf":%d})", index ? "," : "", time, value, type,
                  type == 2 ? 2 : 0);
    out << mark;
  }
  out << R"(],"DurationSec":)" << clipSeconds << R"(,"bl":"clip","bm":")" << clip.string()
      << R"("}],"playbackType":0})";
  return file;
}

// Empty marks up to the size limit.
fs::path WriteEmptyMarks(const fs::path& file) {
  std::ofstream out(file);
  const std::string head = R"({"markCollections":[{"marks":[{})";
  const std::string tail = "]}]}";
  out << head;
  for (std::size_t size = head.size() + tail.size(); size + 3 <= maxPresentationBytes; size += 3) out << ",{}";
  out << tail;
  return file;
}

template <typename Sample, typename Field>
double Median(const std::vector<Sample>& all, Field field) {
  std::vector<double> values;
  for (const Sample& sample : all) values.push_back(field(sample));
  std::ranges::sort(values);
  return values[values.size() / 2];
}

std::string Count(int marks) {
  if (marks >= 1000000 && marks % 1000000 == 0) return std::to_string(marks / 1000000) + " M";
  if (marks >= 1000 && marks % 1000 == 0) return std::to_string(marks / 1000) + " k";
  return std::to_string(marks);
}

int Run(const std::string& display) {
  const fs::path folder = fs::path(MARVISTO_TEST_BUILD_DIR) / "load";
  fs::create_directories(folder / "home");
  Setup setup{.marvisto = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "marvisto",
              .home = folder / "home",
              .display = display};
  const fs::path clip = TestMedia::Video({.seconds = clipSeconds, .audio = false});
  const std::vector<int> markCounts{0, 100000, 200000, 1000000};
  std::vector<fs::path> presentations;
  for (const int marks : markCounts) {
    const fs::path file = folder / (std::to_string(marks) + "-marks.cvn");
    if (!fs::exists(file)) WritePresentation(clip, marks, file);
    presentations.push_back(file);
  }
  const fs::path overLimit = folder / "over-the-limit.cvn";
  if (!fs::exists(overLimit)) WritePresentation(clip, CuevaneReader::maxMarks + 1, overLimit);
  const fs::path emptyMarks = folder / "64-mib-of-empty-marks.cvn";
  if (!fs::exists(emptyMarks)) WriteEmptyMarks(emptyMarks);

  std::printf("open in the window, process start to the first picture, %d samples each (median), load average %.1f\n",
              samples, LoadAverage());
  std::printf(
      "| cores | marks | shown (ms) | beyond the empty one (ms) | CPU by then (s) | peak memory (MB) | "
      "CPU in the 2 s after (%%) |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  const std::vector<Cores> coreChoices{std::nullopt, std::vector<int>{0, 1}};
  for (const Cores& cores : coreChoices) {
    // The first start makes the caches and the app's settings; it is not counted.
    WindowOnce(setup, presentations.front(), cores);
    double emptyMs = 0;
    for (std::size_t index = 0; index < presentations.size(); ++index) {
      std::vector<WindowSample> all;
      for (int sample = 0; sample < samples; ++sample) {
        all.push_back(WindowOnce(setup, presentations[index], cores));
        // Past the timeout once, it would be again.
        if (!all.back().shown) break;
      }
      const std::string label = std::to_string(CoresOf(cores)) + (cores ? " (cores 0,1)" : "");
      if (!all.back().shown) {
        std::printf("| %s | %s | not shown in %d s | | %.1f | %.0f | |\n", label.c_str(),
                    Count(markCounts[index]).c_str(), timeoutMs / 1000, all.back().cpuSeconds, all.back().peakMb);
        std::fflush(stdout);
        continue;
      }
      const double ms = Median(all, [](const WindowSample& s) { return s.ms; });
      if (index == 0) emptyMs = ms;
      std::printf("| %s | %s | %.0f | %.0f | %.2f | %.0f | %.0f |\n", label.c_str(), Count(markCounts[index]).c_str(),
                  ms, ms - emptyMs, Median(all, [](const WindowSample& s) { return s.cpuSeconds; }),
                  Median(all, [](const WindowSample& s) { return s.peakMb; }),
                  Median(all, [](const WindowSample& s) { return s.cpuAfterPercent; }));
      std::fflush(stdout);
    }
  }

  std::printf("\n`marvisto check`, %d samples each (median)\n", samples);
  std::printf("| cores | file | time (ms) | peak memory (MB) | exit | what it said |\n");
  std::printf("|---|---|---|---|---|---|\n");
  std::vector<std::pair<std::string, fs::path>> checked;
  for (std::size_t index = 1; index < presentations.size(); ++index) {
    checked.emplace_back(Count(markCounts[index]) + " marks", presentations[index]);
  }
  checked.emplace_back("one mark past the limit", overLimit);
  checked.emplace_back("64 MiB of empty marks", emptyMarks);
  for (const Cores& cores : coreChoices) {
    for (const auto& [name, file] : checked) {
      std::vector<CheckSample> all;
      for (int sample = 0; sample < samples; ++sample) all.push_back(CheckOnce(setup, file, cores));
      // A listing starts with the video's path: only an error is shown.
      const std::string line = all.back().status == 0 ? "(listed)" : all.back().firstLine.substr(0, 110);
      std::printf("| %d%s | %s | %.0f | %.0f | %d | %s |\n", CoresOf(cores), cores ? " (cores 0,1)" : "", name.c_str(),
                  Median(all, [](const CheckSample& s) { return s.ms; }),
                  Median(all, [](const CheckSample& s) { return s.peakMb; }), all.back().status, line.c_str());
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
  const std::optional<std::string> display = marvisto::bench::BenchDisplay("bench_load");
  return display ? marvisto::Run(*display) : 0;
}
