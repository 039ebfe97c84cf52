/*
 * Runs one export from the command line: a VideoExport is stepped frame by frame until it has no
 * more to do, then finished, and the result is reported. Progress and errors go to err, the
 * closing line about the finished video to out. Signals just set a flag, which the loop reads
 * after a step that left more to do. The variant for main() prepares the Qt application and then
 * runs the same command on the standard streams.
 */
#include "app/ExportCommand.h"

#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/VideoExport.h"
#include "model/TerminalText.h"

namespace marvisto {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// Ctrl+C, a closed terminal or a polite kill end the export cleanly, its temporary file removed.
class InterruptGuard {
 public:
  // The flag is cleared before the handlers go in, so a signal left from an earlier run can't end
  // this one.
  InterruptGuard() {
    interrupted = 0;
    for (std::size_t i = 0; i < endSignals.size(); ++i) previous[i] = std::signal(endSignals[i], OnInterrupt);
  }
  ~InterruptGuard() {
    for (std::size_t i = 0; i < endSignals.size(); ++i) std::signal(endSignals[i], previous[i]);
  }

 private:
  static constexpr std::array<int, 3> endSignals{SIGINT, SIGTERM, SIGHUP};
  std::array<void (*)(int), 3> previous{};
};

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// The total is raised to at least 1 so the division holds for an empty export. Whole-number
// division rounds down: 45 of 200 frames shows 22%.
void ShowProgress(const VideoExport& job, std::ostream& err) {
  const std::int64_t total = std::max<std::int64_t>(job.TotalFrames(), 1);
  err << "\rexporting " << (100 * job.FramesDone() / total) << "%" << std::flush;
}

}  // namespace

int RunExportCommand(const ExportOptions& options, std::ostream& out, std::ostream& err) {
  try {
    // Declared before the job, so it is destroyed after it: the handlers stay in place while the
    // job cleans up.
    InterruptGuard guard;
    VideoExport job(options);
    const bool terminal = isatty(STDERR_FILENO) == 1;
    err << "exporting " << job.TotalFrames() << " frames (" << Seconds(job.TotalFrames() * job.FrameSeconds())
        << " s) to " << TerminalEscaped(options.output) << '\n'
        << std::flush;
    while (job.Step()) {
      if (interrupted) {
        job.Abandon();
        if (terminal) err << '\n';
        err << "error: export interrupted; nothing was written\n";
        // 130 is the shell's convention for Ctrl+C, 128 plus signal number 2; the other two
        // signals return it as well.
        return 130;
      }
      if (terminal && job.FramesDone() % 30 == 0) ShowProgress(job, err);
    }
    job.Finish();
    if (terminal) err << "\r";
    out << TerminalEscaped(options.output) << ": " << job.FramesDone() << " frames, " << Seconds(job.FramesDone() * job.FrameSeconds())
        << " s\n";
    return 0;
  } catch (const OutputExistsError& error) {
    err << "error: " << TerminalMessage(error.what()) << "; --force replaces it\n";
  } catch (const std::exception& error) {
    err << "error: " << TerminalMessage(error.what()) << '\n';
  }
  return 1;
}

}  // namespace marvisto

namespace marvisto {

int RunExportCommandWithWidgets(int argc, char** argv, const ExportOptions& options) {
  // Qt picks its platform while the application object is built, so this has to come first.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // QApplication takes over the user's locale on Unix. Setting numbers back to "C" afterwards
  // keeps the decimal point, 1.500 and not 1,500.
  std::setlocale(LC_NUMERIC, "C");
  return RunExportCommand(options, std::cout, std::cerr);
}

}  // namespace marvisto
