#pragma once

#include <QProcess>
#include <QStringList>
#include <functional>
#include <string_view>

#include "platform/engine/RealClock.h"

namespace marvisto::bench {

// One run of the mpv command-line player. Its standard output goes to a handler as it arrives,
// with the wall time of arrival on the given clock.
class MpvProcess {
 public:
  using OutputHandler = std::function<void(std::string_view bytes, double wallSeconds)>;

  MpvProcess(const engine::RealClock& clock, OutputHandler onOutput);
  // Ends a run still going.
  ~MpvProcess();
  MpvProcess(const MpvProcess&) = delete;
  MpvProcess& operator=(const MpvProcess&) = delete;

  // What every run starts with: no user configuration, scripts, key bindings or link resolver.
  static QStringList BaseArguments();

  // Throws std::runtime_error when mpv cannot be started.
  void Start(const QStringList& arguments, const QString& display = {});
  qint64 Pid() const { return process.processId(); }
  bool Running() const { return process.state() != QProcess::NotRunning; }
  void Stop();

 private:
  const engine::RealClock& clock;
  OutputHandler onOutput;
  QProcess process;
};

}  // namespace marvisto::bench
