#include <sched.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <clocale>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "FigureTable.h"
#include "FourScreensBench.h"
#include "FourScreensChild.h"
#include "JumpLoopBench.h"
#include "platform/log/Log.h"
#include "support/TestMedia.h"

namespace {

using marvisto::Log;
using marvisto::LogKind;
using marvisto::TestMedia;
using namespace marvisto::bench;

constexpr const char* openGlRoundsOption = "--opengl-rounds";
constexpr const char* lockstepRoundsOption = "--lockstep-rounds";
constexpr const char* jumpRoundsOption = "--jump-rounds";
constexpr int screenCount = 4;

// Given, only that part is measured, that many times.
struct Rounds {
  std::optional<int> openGl;
  std::optional<int> lockstep;
  std::optional<int> jumps;
};

// The media every figure is measured on.
const TestMedia::Spec clip{.seconds = 70, .width = 1280, .height = 720, .fps = 30, .keyframeSeconds = 2, .audio = true};

std::string MpvVersion() {
  QProcess mpv;
  mpv.start("mpv", {"--version"});
  if (!mpv.waitForFinished()) return "unknown";
  // "mpv 0.35.1 Copyright ...": name and version.
  const QList<QByteArray> words = mpv.readAllStandardOutput().split(' ');
  return words.size() >= 2 ? (words[0] + " " + words[1]).toStdString() : "unknown";
}

std::optional<qint64> DisplayServerPid() {
  bool valid = false;
  const qint64 pid = qEnvironmentVariable("MARVISTO_BENCH_XVFB_PID").toLongLong(&valid);
  return valid ? std::optional<qint64>(pid) : std::nullopt;
}

// The cores this process may run on, which taskset narrows.
int CoresAvailable() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 0;
  return CPU_COUNT(&cores);
}

std::string LoadAverage() {
  QFile file("/proc/loadavg");
  if (!file.open(QIODevice::ReadOnly)) return "unknown";
  const QList<QByteArray> fields = file.readAll().split(' ');
  return fields.size() >= 3 ? (fields[0] + " " + fields[1] + " " + fields[2]).toStdString() : "unknown";
}

// Four files of the same frames under their own names, kept beside the clip: screens that play
// different files.
std::vector<std::string> CopiesOf(const std::filesystem::path& video) {
  std::vector<std::string> copies;
  for (int screen = 0; screen < screenCount; ++screen) {
    std::filesystem::path copy = video;
    copy.replace_filename(video.stem().string() + "-screen" + std::to_string(screen + 1) + video.extension().string());
    std::filesystem::copy_file(video, copy, std::filesystem::copy_options::skip_existing);
    copies.push_back(copy.string());
  }
  return copies;
}

// Given rounds, only four screens through OpenGL, only their lockstep (on four copies of the clip)
// or only jumps and loops is measured, that many times.
int RunBench(Rounds rounds) {
  if (QStandardPaths::findExecutable("mpv").isEmpty()) {
    std::cerr << "The mpv command-line player is missing; scripts/install-deps installs it.\n";
    return 1;
  }
  std::cout << "Playback against " << MpvVersion() << ", " << CoresAvailable()
            << " cores; media 1280x720 H.264, 30 fps, a keyframe every 2 s; load average " << LoadAverage() << ".\n"
            << std::flush;
  const std::string video = TestMedia::Video(clip).string();
  FigureTable table;
  const std::vector<std::string> videos =
      rounds.lockstep ? CopiesOf(video) : std::vector<std::string>(screenCount, video);
  const FourScreensBench fourScreens({videos, qEnvironmentVariable("MARVISTO_BENCH_DISPLAY"), DisplayServerPid()});
  if (rounds.openGl) {
    fourScreens.RunThroughOpenGl(table, *rounds.openGl);
  } else if (rounds.lockstep) {
    fourScreens.RunLockstep(table, *rounds.lockstep);
  } else if (rounds.jumps) {
    JumpLoopBench(video).Run(table, *rounds.jumps);
  } else {
    fourScreens.Run(table, JumpLoopBench(video).Run(table));
  }
  std::cout << "\n" << table.Markdown() << "\nLoad average at the end: " << LoadAverage() << ".\n" << std::flush;
  return 0;
}

// The four-screen child in the editor's real window, which needs the X display it was given.
bool InWindow(int argc, char** argv) {
  return argc >= 3 && std::string(argv[1]) == FourScreensChild::option &&
         FourScreensChild::ModeNamed(argv[2]) == FourScreensChild::Mode::Window;
}

}  // namespace

int main(int argc, char** argv) {
  // Our side draws with the raster stage and needs no display, except in the real window; mpv's
  // side gets a display of its own.
  qputenv("QT_QPA_PLATFORM", InWindow(argc, argv) ? "xcb" : "offscreen");
  QApplication application(argc, argv);
  // The media engine refuses to start unless numbers are formatted the C way.
  std::setlocale(LC_NUMERIC, "C");
  Log::AddListener([](const std::string& message, const std::string&, LogKind kind) {
    if (kind == LogKind::Error || kind == LogKind::Exception) std::cerr << message << "\n";
  });
  try {
    const QStringList arguments = QApplication::arguments();
    // --four-screens MODE LOG VIDEO...: one video per screen.
    if (arguments.size() == 4 + screenCount && arguments[1] == FourScreensChild::option) {
      std::vector<std::string> videos;
      for (qsizetype i = 4; i < arguments.size(); ++i) videos.push_back(arguments[i].toStdString());
      return FourScreensChild(FourScreensChild::ModeNamed(arguments[2].toStdString()), std::move(videos),
                              arguments[3].toStdString())
          .Run();
    }
    if (arguments.size() == 3 && (arguments[1] == openGlRoundsOption || arguments[1] == lockstepRoundsOption ||
                                  arguments[1] == jumpRoundsOption)) {
      const int count = arguments[2].toInt();
      if (count < 1) throw std::invalid_argument("the number of rounds must be 1 or more");
      if (arguments[1] == openGlRoundsOption) return RunBench({.openGl = count});
      if (arguments[1] == lockstepRoundsOption) return RunBench({.lockstep = count});
      return RunBench({.jumps = count});
    }
    return RunBench({});
  } catch (const std::exception& error) {
    std::cerr << "bench_playback: " << error.what() << "\n";
    return 1;
  }
}
