/*
 * Writes log entries to the player log file, if one is open, and then to the listeners. The
 * shorthand methods all go through Write, and everything shares the one state behind State().
 */
#include "platform/log/Log.h"

#include <fstream>
#include <utility>

namespace marvisto {
namespace {

struct LogState {
  engine::Event<const std::string&, const std::string&, LogKind> listeners;
  std::ofstream playerLog;
};

LogState& State() {
  // Built on first use, so logging also works from the initialisers of other static objects.
  static LogState state;
  return state;
}

void WriteToPlayerLog(LogKind kind, const std::string& message, const std::string& stackTrace) {
  auto& file = State().playerLog;
  if (!file.is_open()) return;
  file << '[' << LogKindName(kind) << "] " << message << '\n';
  if (!stackTrace.empty()) file << stackTrace << '\n';
  // Flushed after each entry, so what was logged before a crash of the process is already out of
  // the stream's buffer.
  file.flush();
}

}  // namespace

Log::ListenerId Log::AddListener(Listener listener) {
  return State().listeners.AddListener(std::move(listener));
}

void Log::RemoveListener(ListenerId id) {
  State().listeners.RemoveListener(id);
}

void Log::Write(LogKind kind, const std::string& message, const std::string& stackTrace) {
  // The file comes first, so the entry is written even if a listener throws.
  WriteToPlayerLog(kind, message, stackTrace);
  State().listeners.Invoke(message, stackTrace, kind);
}

void Log::Error(const std::string& message) { Write(LogKind::Error, message); }
void Log::Assertion(const std::string& message) { Write(LogKind::Assertion, message); }
void Log::Warning(const std::string& message) { Write(LogKind::Warning, message); }
void Log::Message(const std::string& message) { Write(LogKind::Message, message); }
void Log::Exception(const std::exception& exception) { Write(LogKind::Exception, exception.what()); }

void Log::OpenPlayerLog(const std::filesystem::path& file) {
  // Opening a stream that is already open fails, so an earlier file is closed first.
  ClosePlayerLog();
  std::error_code ignored;
  // A folder that cannot be created raises no error here: the file then fails to open, and
  // WriteToPlayerLog skips it while listeners still get their entries.
  std::filesystem::create_directories(file.parent_path(), ignored);
  State().playerLog.open(file, std::ios::out | std::ios::trunc);
}

void Log::ClosePlayerLog() {
  auto& file = State().playerLog;
  if (file.is_open()) file.close();
}

}  // namespace marvisto
