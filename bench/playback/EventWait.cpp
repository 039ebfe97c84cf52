#include "EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace marvisto::bench {
namespace {

// Wakes the loop often enough to check the condition when nothing else happens.
constexpr int checkIntervalMs = 5;

}  // namespace

bool EventWait::Until(const std::function<bool()>& done, double seconds) {
  QElapsedTimer elapsed;
  elapsed.start();
  QTimer wake;
  wake.start(checkIntervalMs);
  while (!done()) {
    if (static_cast<double>(elapsed.elapsed()) >= seconds * 1000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void EventWait::For(double seconds) {
  Until([] { return false; }, seconds);
}

}  // namespace marvisto::bench
