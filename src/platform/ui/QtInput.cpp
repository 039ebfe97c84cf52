/*
 * Asks the window system directly, not Qt's last processed event.
 */
#include "platform/ui/QtInput.h"

#include <QGuiApplication>

namespace marvisto {

bool QtInput::ShiftHeld() const { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

}  // namespace marvisto
