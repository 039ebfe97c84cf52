/*
 * On mobile, Awake gives each non-null icon a fixed square size; elsewhere, Start leaves full
 * screen, but only with both window callbacks set, since calling an empty std::function throws.
 */
#include "screens/PlatformUISetupHandler.h"

#include <QWidget>

#include "screens/PlatformCheck.h"

namespace marvisto {

void PlatformUISetupHandler::Awake() {
  if (!platformCheck.IsMobile()) return;
  for (QWidget* icon : panelCloseButtonIcons) {
    if (icon) icon->setFixedSize(touchCloseButtonSize, touchCloseButtonSize);
  }
}

void PlatformUISetupHandler::Start() {
  if (platformCheck.IsMobile() || !window.isFullScreen || !window.showWindowed) return;
  if (window.isFullScreen()) window.showWindowed(windowedWidth, windowedHeight);
}

}  // namespace marvisto
