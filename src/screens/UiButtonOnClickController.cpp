/*
 * Forwards a press to the button and does nothing when the pointer is null.
 */
#include "screens/UiButtonOnClickController.h"

#include <QAbstractButton>

namespace marvisto {

void UiButtonOnClickController::Click() const {
  if (button) button->click();
}

}  // namespace marvisto
