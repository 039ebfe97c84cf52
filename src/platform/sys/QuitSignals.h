#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace marvisto {

// Turns SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) into a call on the main
// thread, so the app quits its own way instead of dying. The handler only writes a byte into a
// pipe that the event loop watches. One instance at a time; the old handlers come back with its end.
class QuitSignals {
 public:
  explicit QuitSignals(std::function<void()> onQuit);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  void Drain();

  std::function<void()> onQuit;
  int readEnd = -1;
  std::unique_ptr<QSocketNotifier> notifier;
  struct sigaction previousTerm {};
  struct sigaction previousHangUp {};
};

}  // namespace marvisto
