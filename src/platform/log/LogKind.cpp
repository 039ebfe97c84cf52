/*
 * Turns a log kind into the label written to the player log; a value outside the enumeration gives
 * "Unknown".
 */
#include "platform/log/LogKind.h"

namespace marvisto {

std::string_view LogKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Error: return "Error";
    case LogKind::Assertion: return "Assertion";
    case LogKind::Warning: return "Warning";
    case LogKind::Message: return "Message";
    case LogKind::Exception: return "Exception";
  }
  return "Unknown";
}

}  // namespace marvisto
