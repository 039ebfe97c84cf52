#pragma once

#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"

class QLabel;

namespace marvisto {

namespace engine {
class Component;
}

// Shows an annotation mark's text on the annotation panel (the text's parent) for a few seconds.
// The text widget may be null; the shown state and text are kept either way.
class AnnotationDisplay {
 public:
  static constexpr float shownSeconds = 8;

  // The timer runs as a routine of owner.
  AnnotationDisplay(engine::Component& owner, QLabel* annotationText);

  void Show(const std::optional<std::string>& extraData);
  // A later annotation keeps the panel up for the full time again.
  void RestartAnnotationTimer();

  bool IsShown() const { return shown; }
  const std::string& Text() const { return text; }

 private:
  engine::Routine AnnotationTimer(float seconds);
  void SetPanelShown(bool value);

  engine::Component& owner;
  QLabel* annotationText;
  engine::RoutineHandle annotationTimer;
  bool shown = false;
  std::string text;
};

}  // namespace marvisto
