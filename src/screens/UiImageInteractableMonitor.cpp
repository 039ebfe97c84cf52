/*
 * Polls the control's enabled state on each Update and recolours the image only when that state
 * differs from the one last seen.
 */
#include "screens/UiImageInteractableMonitor.h"

#include <QWidget>

#include "platform/ui/UiImage.h"

namespace marvisto {

UiImageInteractableMonitor::UiImageInteractableMonitor(QWidget& selectable, UiImage& target, Colors colors)
    : selectable(selectable), target(target), colors(colors), interactable(!selectable.isEnabled()) {}

UiImageInteractableMonitor::UiImageInteractableMonitor(QWidget& selectable, UiImage& target)
    : UiImageInteractableMonitor(selectable, target, Colors{}) {}

void UiImageInteractableMonitor::Update() {
  const bool now = selectable.isEnabled();
  // A colour given to the image from elsewhere therefore stays until the control's state next
  // changes.
  if (now == interactable) return;
  target.SetColor(now ? colors.normalColor : colors.disabledColor);
  interactable = now;
}

}  // namespace marvisto
