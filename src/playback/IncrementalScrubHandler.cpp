/*
 * Turns button presses, holds and wheel turns into seeks. They all end in StepBy, which reads the
 * reference screen's clock, limits the target and hands it to SeekAll; without a controller or a
 * reference screen a step does nothing. A hold is a routine that repeats until StopHold, so
 * Connect pairs each press with a release.
 */
#include "playback/IncrementalScrubHandler.h"

#include <QAbstractButton>
#include <QSlider>
#include <QWheelEvent>
#include <algorithm>

#include "platform/engine/Wait.h"
#include "platform/ui/Input.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"

namespace marvisto {
namespace {

constexpr double stepMs = 1000;
constexpr double notchDegrees = 15;
constexpr double eighthsPerDegree = 8;

}  // namespace

void IncrementalScrubHandler::StepForward() { StepBy(StepMs()); }

void IncrementalScrubHandler::StepBackward() { StepBy(-StepMs()); }

void IncrementalScrubHandler::StartHoldForward() { StartHold(1); }

void IncrementalScrubHandler::StartHoldBackward() { StartHold(-1); }

void IncrementalScrubHandler::StopHold() {
  pointerIsDown = false;
  StopRoutine(hold);
}

// Shift plays no part here: two notches are 2000 ms, and half a notch from a fine wheel is 500 ms.
void IncrementalScrubHandler::ScrollStep(double notches) { StepBy(notches * stepMs); }

void IncrementalScrubHandler::Connect(QAbstractButton& backward, QAbstractButton& forward, QSlider& seekBar) {
  connect(&backward, &QAbstractButton::pressed, this, [this] {
    StepBackward();
    StartHoldBackward();
  });
  connect(&forward, &QAbstractButton::pressed, this, [this] {
    StepForward();
    StartHoldForward();
  });
  connect(&backward, &QAbstractButton::released, this, [this] { StopHold(); });
  connect(&forward, &QAbstractButton::released, this, [this] { StopHold(); });
  seekBar.installEventFilter(this);
}

bool IncrementalScrubHandler::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  const auto* wheel = static_cast<QWheelEvent*>(event);
  // Qt reports eighths of a degree; a notch is 15 degrees.
  ScrollStep(wheel->angleDelta().y() / eighthsPerDegree / notchDegrees);
  return true;
}

// Read anew for each step, so pressing Shift during a hold changes its next step from 1000 to 100
// ms.
double IncrementalScrubHandler::StepMs() const { return input && input->ShiftHeld() ? stepMs / 10 : stepMs; }

void IncrementalScrubHandler::StepBy(double deltaMs) {
  if (!videoPanelController) return;
  const VideoPanelHandler* reference = videoPanelController->maxLengthVideoPanelHandler;
  if (!reference) return;
  double target = std::max(0.0, reference->GetCurrentTimeMs() + deltaMs);
  // Past the end the screens would stop and rewind; the last frame is where a step should land.
  const double duration = reference->GetDurationMs();
  // A duration of 0 or less sets no upper limit. Otherwise a step from 9500 in a 10000 ms video
  // lands on 10000, not 10500.
  if (duration > 0) target = std::min(target, duration);
  videoPanelController->SeekAll(target);
}

// One hold at a time: a new press must not leave an earlier hold stepping alongside it.
void IncrementalScrubHandler::StartHold(double direction) {
  StopRoutine(hold);
  hold = StartRoutine(HoldIncrement(direction));
}

engine::Routine IncrementalScrubHandler::HoldIncrement(double direction) {
  pointerIsDown = true;
  while (pointerIsDown) {
    co_await engine::Seconds(holdInterval);
    // The flag may have been cleared during the wait, and a step after the release would be one
    // too many.
    if (pointerIsDown) StepBy(direction * StepMs());
  }
}

}  // namespace marvisto
