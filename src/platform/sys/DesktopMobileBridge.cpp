/*
 * Throws on every attempt to share text, so callers must check Available first.
 */
#include "platform/sys/DesktopMobileBridge.h"

#include <stdexcept>

namespace marvisto {

void DesktopMobileBridge::ShareText(const std::string& /*subject*/, const std::string& /*text*/) {
  throw std::runtime_error("The share sheet is not available on this platform.");
}

}  // namespace marvisto
