#include <sched.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <clocale>
#include <exception>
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
constexpr const char* jumpRoundsOption = "--jump-rounds";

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

enum class Part { All, OpenGl, Jumps };

// Given rounds, only four screens through OpenGL, or only jumps and loops, are measured that many times.
int RunBench(Part part, int rounds) {
  if (QStandardPaths::findExecutable("mpv").isEmpty()) {
    std::cerr << "The mpv command-line player is missing; scripts/install-deps installs it.\n";
    return 1;
  }
  std::cout << "Playback against " << MpvVersion() << ", " << CoresAvailable()
            << " cores; media 1280x720 H.264, 30 fps, a keyframe every 2 s; load average " << LoadAverage() << ".\n"
            << std::flush;
  const std::string video = TestMedia::Video(clip).string();
  FigureTable table;
  const FourScreensBench fourScreens({video, qEnvironmentVariable("MARVISTO_BENCH_DISPLAY"), DisplayServerPid()});
  if (part == Part::OpenGl) {
    fourScreens.RunThroughOpenGl(table, rounds);
  } else if (part == Part::Jumps) {
    JumpLoopBench(video).Run(table, rounds);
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
    if (arguments.size() == 5 && arguments[1] == FourScreensChild::option) {
      return FourScreensChild(FourScreensChild::ModeNamed(arguments[2].toStdString()), arguments[3].toStdString(),
                              arguments[4].toStdString())
          .Run();
    }
    if (arguments.size() == 3 && (arguments[1] == openGlRoundsOption || arguments[1] == jumpRoundsOption)) {
      const int rounds = arguments[2].toInt();
      if (rounds < 1) throw std::invalid_argument("the number of rounds must be 1 or more");
      return RunBench(arguments[1] == openGlRoundsOption ? Part::OpenGl : Part::Jumps, rounds);
    }
    return RunBench(Part::All, 1);
  } catch (const std::exception& error) {
    std::cerr << "bench_playback: " << error.what() << "\n";
    return 1;
  }
}
