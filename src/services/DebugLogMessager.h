#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/log/LogKind.h"

namespace marvisto {

// Writes one message to the log when it is created or when it starts, to mark a scene or a panel
// in the log.
class DebugLogMessager : public engine::Component {
 public:
  enum class LogMoment { Creation = 0, Start = 1 };

  DebugLogMessager(LogKind messageType = LogKind::Warning, std::string message = "The message to print.",
                   LogMoment mode = LogMoment::Creation);

  void Awake() override;
  void Start() override;

  // Errors, warnings and plain messages only; nothing for an empty message.
  static void Print(LogKind type, const std::string& message);

  LogKind messageType;
  std::string message;
  LogMoment mode;
};

}  // namespace marvisto
