/*
 * Carries a signal from OnQuitSignal through a socket pair to Drain, which runs onQuit from the
 * event loop. The handler gets no object, so the write end is shared through a file-wide variable.
 * That end must be set before the handlers go in and outlive them.
 */
#include "platform/sys/QuitSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <system_error>

namespace marvisto {
namespace {

// Read by the handler, which may touch nothing but async-signal-safe calls and this.
volatile std::sig_atomic_t writeEnd = -1;

void OnQuitSignal(int) {
  // The signal may interrupt code that is about to read errno, which write can change.
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a request: the byte may be lost.
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) : onQuit(std::move(onQuit)) {
  int ends[2];
  // Non-blocking, so the handler cannot hang on a full buffer and Drain's read loop ends once it
  // is empty.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot make the pipe for quit signals");
  }
  readEnd = ends[0];
  writeEnd = ends[1];
  notifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this] { Drain(); });
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previousTerm);
  sigaction(SIGHUP, &action, &previousHangUp);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGHUP, &previousHangUp, nullptr);
  notifier.reset();
  ::close(writeEnd);
  writeEnd = -1;
  ::close(readEnd);
}

void QuitSignals::Drain() {
  char bytes[16];
  // Signals that piled up are emptied together and give one onQuit call.
  while (::read(readEnd, bytes, sizeof bytes) > 0) {
  }
  if (onQuit) onQuit();
}

}  // namespace marvisto
