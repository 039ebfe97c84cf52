#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/log/LogKind.h"

namespace marvisto {

// The engine's log: one per process, like the terminal it stands in for. Every line goes to the
// listeners in the order they were added and to the player log file once one is opened.
class Log {
 public:
  using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogKind kind)>;
  using ListenerId = engine::ListenerId;

  static ListenerId AddListener(Listener listener);
  static void RemoveListener(ListenerId id);

  static void Write(LogKind kind, const std::string& message, const std::string& stackTrace = {});
  static void Error(const std::string& message);
  static void Assertion(const std::string& message);
  static void Warning(const std::string& message);
  static void Message(const std::string& message);
  static void Exception(const std::exception& exception);

  // Starts a fresh player log file for this run; earlier runs' copies are kept by the product.
  static void OpenPlayerLog(const std::filesystem::path& file);
  static void ClosePlayerLog();
};

}  // namespace marvisto
