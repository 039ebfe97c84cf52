/*
 * Writes a configured message to the log once, from Awake or from Start depending on the mode.
 * Both go through Print, which picks the log function by kind.
 */
#include "services/DebugLogMessager.h"

#include "platform/log/Log.h"

namespace marvisto {

DebugLogMessager::DebugLogMessager(LogKind messageType, std::string message, LogMoment mode)
    : messageType(messageType), message(std::move(message)), mode(mode) {}

void DebugLogMessager::Awake() {
  if (mode == LogMoment::Creation) Print(messageType, message);
}

void DebugLogMessager::Start() {
  if (mode == LogMoment::Start) Print(messageType, message);
}

void DebugLogMessager::Print(LogKind type, const std::string& message) {
  if (message.empty()) return;
  switch (type) {
    case LogKind::Error: Log::Error(message); return;
    case LogKind::Warning: Log::Warning(message); return;
    case LogKind::Message: Log::Message(message); return;
    // Assertions and exceptions are dropped without output, even with a message.
    case LogKind::Assertion:
    case LogKind::Exception: return;
  }
}

}  // namespace marvisto
