/*
 * Declares a recorder that hears the log for as long as it lives.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace marvisto {

// Every line written to the log while it lives.
class LogRecorder {
 public:
  struct Line {
    std::string message;
    std::string stackTrace;
    LogKind kind;
  };

  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  bool Contains(const std::string& text) const;
  bool Has(LogKind kind, const std::string& message) const;
  int Count(LogKind kind) const;

  std::vector<Line> lines;

 private:
  // Declared after lines, so the vector already exists when the constructor registers the listener
  // that fills it.
  Log::ListenerId id;
};

}  // namespace marvisto
