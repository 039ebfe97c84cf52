/*
 * Puts an annotation's lines on a label, shows its panel and hides it again through a timed
 * routine.
 */
#include "marks/AnnotationDisplay.h"

#include <QLabel>

#include "marks/AnnotationFormatter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wait.h"

namespace marvisto {

AnnotationDisplay::AnnotationDisplay(engine::Component& owner, QLabel* annotationText)
    : owner(owner), annotationText(annotationText) {}

void AnnotationDisplay::Show(const std::optional<std::string>& extraData) {
  const std::vector<std::string> lines = AnnotationFormatter::FormatAnnotation(extraData.value_or(""));
  text.clear();
  // The line break goes before each line but the first, so the text does not end in one.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
  if (annotationText != nullptr) annotationText->setText(QString::fromStdString(text));
  SetPanelShown(true);
  RestartAnnotationTimer();
}

void AnnotationDisplay::RestartAnnotationTimer() {
  // Without the stop, an annotation shown 5 s after another would vanish after 3 s, when the first
  // timer ran out.
  owner.StopRoutine(annotationTimer);
  annotationTimer = owner.StartRoutine(AnnotationTimer(shownSeconds));
}

engine::Routine AnnotationDisplay::AnnotationTimer(float seconds) {
  co_await engine::Seconds(seconds);
  SetPanelShown(false);
}

void AnnotationDisplay::SetPanelShown(bool value) {
  shown = value;
  if (annotationText == nullptr) return;
  // A label without a parent is shown and hidden itself.
  QWidget* panel = annotationText->parentWidget() != nullptr ? annotationText->parentWidget() : annotationText;
  panel->setVisible(value);
}

}  // namespace marvisto
