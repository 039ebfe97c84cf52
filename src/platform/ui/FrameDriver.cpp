/*
 * Runs the given tick from a repeating timer between Start and Stop; an interval of 16 ms makes
 * about 62 ticks a second.
 */
#include "platform/ui/FrameDriver.h"

namespace marvisto {
namespace {

constexpr int frameIntervalMs = 16;

}  // namespace

FrameDriver::FrameDriver(std::function<void()> tick, QObject* parent) : QObject(parent), tick(std::move(tick)) {
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(frameIntervalMs);
  connect(&timer, &QTimer::timeout, this, [this] { this->tick(); });
}

void FrameDriver::Start() { timer.start(); }
void FrameDriver::Stop() { timer.stop(); }

}  // namespace marvisto
