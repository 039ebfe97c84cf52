/*
 * Runs one player as a child process, passing on its standard output with the time it was noticed,
 * and ends it on request or on destruction.
 */
#include "MpvProcess.h"

#include <QProcessEnvironment>
#include <stdexcept>

namespace marvisto::bench {
namespace {

constexpr int startDeadlineMs = 10000;
constexpr int stopDeadlineMs = 5000;

}  // namespace

MpvProcess::MpvProcess(const engine::RealClock& clock, OutputHandler onOutput)
    : clock(clock), onOutput(std::move(onOutput)) {
  // Nothing here reads standard error, which would otherwise pile up in the process object's
  // buffer.
  process.setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [this] {
    // Taken before the read, so copying the bytes adds nothing to the arrival time.
    const double now = this->clock.Now();
    const QByteArray bytes = process.readAllStandardOutput();
    this->onOutput(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), now);
  });
}

MpvProcess::~MpvProcess() { Stop(); }

QStringList MpvProcess::BaseArguments() {
  return {"--no-config", "--load-scripts=no", "--ytdl=no", "--osc=no", "--no-input-default-bindings",
          "--input-terminal=no", "--hr-seek=yes", "--ao=null"};
}

void MpvProcess::Start(const QStringList& arguments, const QString& display) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (display.isEmpty()) {
    // Without this the player would inherit the display of the parent process.
    environment.remove("DISPLAY");
  } else {
    environment.insert("DISPLAY", display);
  }
  process.setProcessEnvironment(environment);
  // The caller's arguments come last, so they win where both set the same mpv option.
  process.start("mpv", BaseArguments() + arguments);
  if (!process.waitForStarted(startDeadlineMs)) throw std::runtime_error("the mpv command-line player did not start");
}

void MpvProcess::Stop() {
  if (!Running()) return;
  process.terminate();
  // Waiting can still deliver output, so whatever the handler refers to must be alive until this
  // returns. A player that ignores the polite request is killed after 5 s.
  if (process.waitForFinished(stopDeadlineMs)) return;
  process.kill();
  process.waitForFinished(stopDeadlineMs);
}

}  // namespace marvisto::bench
