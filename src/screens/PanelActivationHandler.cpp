/*
 * Shows a panel by first moving all five out of view and then placing the wanted one at the
 * origin.
 */
#include "screens/PanelActivationHandler.h"

#include <QLineEdit>

#include "platform/ui/RectTransform.h"

namespace marvisto {

void PanelActivationHandler::LowerElementsPanel() { panels.elementsPanel.anchoredPosition = {0, loweredElementsY}; }

void PanelActivationHandler::DeactivatePanels() {
  // A y of 0 marks the open-video panel as shown, so this is tested before the loop moves it;
  // typed addresses are kept if it was already hidden.
  if (panels.openVideoPanel.anchoredPosition.y == 0) {
    if (panels.localAddressInput) panels.localAddressInput->clear();
    if (panels.urlAddressInput) panels.urlAddressInput->clear();
  }
  for (RectTransform* panel : {&panels.filePanel, &panels.elementsPanel, &panels.unsavedChangesPanel,
                               &panels.openVideoPanel, &panels.cvnSharePanel}) {
    panel->anchoredPosition = {0, hiddenY};
  }
}

void PanelActivationHandler::Open(RectTransform& panel) {
  DeactivatePanels();
  panel.anchoredPosition = {0, 0};
}

}  // namespace marvisto
