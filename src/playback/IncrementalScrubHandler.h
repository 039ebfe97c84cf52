#pragma once

#include <QObject>

#include "platform/engine/Component.h"
#include "platform/engine/RoutineHandle.h"

class QAbstractButton;
class QSlider;

namespace marvisto {

class Input;
class VideoPanelController;

// Steps the presentation clock: a second per step (a tenth with Shift held), repeated while a step
// button is held, and a second per wheel notch over the seek bar. Never seeks before 0 or past the
// reference screen's duration.
class IncrementalScrubHandler : public QObject, public engine::Component {
 public:
  static constexpr float holdInterval = 0.75F;

  VideoPanelController* videoPanelController = nullptr;
  const Input* input = nullptr;
  // True from a hold's start until StopHold.
  bool pointerIsDown = false;

  void StepForward();
  void StepBackward();
  // The first repeated step comes holdInterval after the start, then one every holdInterval.
  void StartHoldForward();
  void StartHoldBackward();
  void StopHold();
  // Notches of the wheel, negative backwards.
  void ScrollStep(double notches);

  // A press steps once and starts the hold, a release stops it; the wheel over the bar scrolls
  // instead of moving the bar by its own step.
  void Connect(QAbstractButton& backward, QAbstractButton& forward, QSlider& seekBar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  double StepMs() const;
  void StepBy(double deltaMs);
  void StartHold(double direction);
  engine::Routine HoldIncrement(double direction);

  engine::RoutineHandle hold;
};

}  // namespace marvisto
