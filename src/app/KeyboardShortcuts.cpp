/*
 * Ties keys to the transport controls and to the video controller. Space and Home act through the
 * panel's own widgets, while the arrow keys call the controller directly. The panel is held by
 * reference and must outlive the shortcuts.
 */
#include "app/KeyboardShortcuts.h"

#include <QShortcut>
#include <QToolButton>
#include <functional>

#include "app/TransportPanel.h"
#include "playback/VideoPanelController.h"
#include "screens/UiButtonOnClickController.h"

namespace marvisto {
namespace {

// The shortcut is a child of the window and is deleted with it.
void Bind(QWidget& window, QKeySequence keys, std::function<void()> action) {
  auto* shortcut = new QShortcut(keys, &window);
  QObject::connect(shortcut, &QShortcut::activated, &window, std::move(action));
}

}  // namespace

void InstallKeyboardShortcuts(QWidget& window, TransportPanel& transport,
                              std::function<VideoPanelController*()> controller) {
  Bind(window, Qt::Key_Space, [&transport] { transport.PlayPauseToggle()->toggle(); });
  Bind(window, Qt::Key_Home, [stop = UiButtonOnClickController(transport.StopButton())] { stop.Click(); });
  // Qt treats Shift with an arrow as a key sequence of its own, so both forms are bound to the
  // same step.
  for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    // The function must return a controller whenever a key can be pressed, as its result is used
    // without a null check.
    Bind(window, QKeySequence(modifiers | Qt::Key_Left), [controller] { controller()->IncrementBackward(); });
    Bind(window, QKeySequence(modifiers | Qt::Key_Right), [controller] { controller()->IncrementForward(); });
  }
}

}  // namespace marvisto
