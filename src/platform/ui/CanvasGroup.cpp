#include "platform/ui/CanvasGroup.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>
#include <algorithm>

namespace marvisto {

CanvasGroup::CanvasGroup(QWidget& widget) : widget(widget), effect(new QGraphicsOpacityEffect(&widget)) {
  // An opaque group draws directly; the effect only costs while something shows through.
  effect->setEnabled(false);
  widget.setGraphicsEffect(effect);
}

void CanvasGroup::SetAlpha(float value) {
  alpha = std::clamp(value, 0.0F, 1.0F);
  effect->setOpacity(alpha);
  effect->setEnabled(alpha < 1);
  ApplyVisibility();
}

void CanvasGroup::SetInteractable(bool value) {
  interactable = value;
  widget.setEnabled(value);
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
  blocksRaycasts = value;
  widget.setAttribute(Qt::WA_TransparentForMouseEvents, !value);
  ApplyVisibility();
}

// An invisible group that lets the pointer through does nothing at all, so it is not drawn.
void CanvasGroup::ApplyVisibility() {
  const bool idle = alpha <= 0 && !blocksRaycasts;
  if (idle && !hiddenByGroup && !widget.isHidden()) {
    hiddenByGroup = true;
    widget.hide();
    return;
  }
  if (!idle && hiddenByGroup) {
    hiddenByGroup = false;
    widget.show();
  }
}

}  // namespace marvisto
