// Exports a 720p single-screen presentation with `marvisto export` and transcodes its video with
// the `ffmpeg` program at the same encoder settings, side by side, on all cores and on two.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/media/Mp4Writer.h"
#include "support/TestMedia.h"

namespace {

namespace fs = std::filesystem;
using marvisto::Mp4Writer;
using marvisto::TestMedia;

constexpr int runs = 3;
constexpr double clipSeconds = 60;

struct Usage {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double maxRssMiB = 0;
};

// Runs a program to its end; the wall time, the CPU time of all its threads and its peak memory.
Usage Run(std::vector<std::string> arguments, bool twoCores) {
  if (twoCores) arguments.insert(arguments.begin(), {"taskset", "-c", "0,1"});
  // The child would write out what the parent's buffer still holds.
  std::cout.flush();
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "failed: " << arguments.front() << " ... (" << status << ")\n";
    std::exit(1);
  }
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return {wall, seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

Usage Median(const std::vector<Usage>& samples) {
  std::vector<Usage> sorted = samples;
  std::ranges::sort(sorted, {}, &Usage::wallSeconds);
  return sorted[sorted.size() / 2];
}

void WritePresentation(const fs::path& file, const fs::path& video, const std::string& marks) {
  std::ofstream(file) << R"({"markCollections":[{"marks":[)" << marks << R"(],"DurationSec":0.0,"bl":"talk","bm":")"
                      << video.string() << R"(","bp":1.0,"bq":1.0}],"audioTracks":[],"playbackType":0})";
}

// The length of the video stream ffprobe reads from a file, or 0.
double VideoSeconds(const fs::path& video) {
  const std::string command = "ffprobe -v error -select_streams v -show_entries stream=duration -of csv=p=0 '" +
                              video.string() + "'";
  FILE* probe = popen(command.c_str(), "r");
  if (!probe) return 0;
  char text[64] = {};
  const bool read = std::fgets(text, sizeof text, probe) != nullptr;
  pclose(probe);
  return read ? std::atof(text) : 0;
}

std::string Number(double value, int decimals = 2) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const fs::path program = fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path() / "marvisto";
  const fs::path work = fs::path(MARVISTO_TEST_BUILD_DIR) / "export";
  fs::create_directories(work);
  std::cout << "Making the 60 s 1280x720 clip (kept for later runs)...\n" << std::flush;
  const fs::path clip =
      TestMedia::Video({.seconds = clipSeconds, .width = 1280, .height = 720, .fps = 30, .keyframeSeconds = 2});
  const fs::path plain = work / "plain.cvn";
  const fs::path marked = work / "marks.cvn";
  WritePresentation(plain, clip, "");
  // A jump, a loop played twice, a faster stretch, a crop-zoom and its end, and an annotation.
  WritePresentation(marked, clip,
                    R"({"bc":10.0,"bd":15.0,"be":3,"bf":0},{"bc":22.0,"bd":20.0,"be":4,"bf":1},)"
                    R"({"bc":30.0,"bd":1.5,"be":0,"bf":0},{"bc":36.0,"bd":1.0,"be":0,"bf":0},)"
                    R"({"bc":40.0,"bd":-1.0,"be":2,"bf":0,"bj":[-100.0,-200.0,100.0,200.0]},)"
                    R"({"bc":46.0,"bd":-1.0,"be":2,"bf":0,"bj":[0.0,0.0,0.0,0.0]},)"
                    R"({"bc":50.0,"bd":0.0,"be":5,"bf":0,"bk":"{\"title\":\"Thanks\"}"})");
  const fs::path output = work / "out.mp4";

  std::vector<std::string> ffmpeg{"ffmpeg", "-v", "error", "-y", "-i", clip.string()};
  for (const std::string& argument : Mp4Writer::EncoderArguments()) ffmpeg.push_back(argument);
  ffmpeg.push_back(output.string());
  const auto exportOf = [&](const fs::path& presentation, const std::string& limit) {
    std::vector<std::string> arguments{program.string(), "export", presentation.string(), output.string(), "--force"};
    if (!limit.empty()) arguments.insert(arguments.end(), {"--limit", limit});
    return arguments;
  };

  std::cout << "\n| cores | run | wall s | CPU s | peak MiB | output s | x real time | wall vs ffmpeg |\n"
            << "|---|---|---|---|---|---|---|---|\n";
  for (const bool twoCores : {false, true}) {
    const std::string cores = twoCores ? "2 (taskset -c 0,1)" : "all";
    std::vector<Usage> peer, ours, oursMarked, oursShort;
    double peerSeconds = 0, plainSeconds = 0, markedSeconds = 0, shortSeconds = 0;
    // Interleaved, so a change in the machine's load falls on both sides alike.
    for (int run = 0; run < runs; ++run) {
      peer.push_back(Run(ffmpeg, twoCores));
      peerSeconds = VideoSeconds(output);
      ours.push_back(Run(exportOf(plain, ""), twoCores));
      plainSeconds = VideoSeconds(output);
      oursMarked.push_back(Run(exportOf(marked, ""), twoCores));
      markedSeconds = VideoSeconds(output);
    }
    oursShort.push_back(Run(exportOf(plain, "20"), twoCores));
    shortSeconds = VideoSeconds(output);
    const Usage base = Median(peer);
    const auto row = [&](const std::string& name, const Usage& usage, double outputSeconds) {
      std::cout << "| " << cores << " | " << name << " | " << Number(usage.wallSeconds) << " | "
                << Number(usage.cpuSeconds) << " | " << Number(usage.maxRssMiB, 0) << " | " << Number(outputSeconds, 3)
                << " | " << Number(outputSeconds / usage.wallSeconds) << " | "
                << Number(usage.wallSeconds / base.wallSeconds) << "x |\n";
    };
    row("ffmpeg transcode", base, peerSeconds);
    row("export, no marks", Median(ours), plainSeconds);
    // 60 s less the 5 s jumped, plus the 2 s looped, less a third of the 6 s played at 1.5; each
    // leap shows the mark's frame for its period too.
    row("export, with marks", Median(oursMarked), markedSeconds);
    row("export, first 20 s", oursShort.front(), shortSeconds);
  }
  std::cout << "\nMedians of " << runs
            << " interleaved runs (the 20 s export once). Targets: faster than real time "
               "on 2 cores; wall time no more than 1.3x ffmpeg's; peak memory the same for 20 s and 60 s.\n";
  fs::remove(output);
  return 0;
}
